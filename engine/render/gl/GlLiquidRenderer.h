// Draws LiquidVolume components with the "Liquid/Layered" shader: a unit cube over the
// container (the bounds of the MeshFilter's mesh on the volume's object, or the unit cube
// around the object's origin without one) whose fragments trace the liquid inside. This
// class turns a volume into that cube's placement and the shader's "wb_Liquid..." uniforms.
//
// Container units: the glass takes glassThickness of the container's half size on every
// side; the level, the layer amounts and the foam thickness are fractions of the inner
// height; contact-surface smoothing blends 0.002 of the container per unit across each layer
// boundary; point lights sit in the container's space (-0.5..0.5), the first four drawn.
// A cylinder narrows with its mesh (ContainerProfile): the liquid keeps inside a bottle's
// shoulder and neck rather than filling the bounds' whole width at every height.
#pragma once

#include "engine/gl/Gl.h"

#include <map>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/ContainerProfile.h"
#include "engine/render/gl/GlProgram.h"

namespace wb {

class LiquidVolume;
class Mesh;

class GlLiquidRenderer {
public:
    static constexpr const char* kShader = "Liquid/Layered";
    static constexpr int kMaxLights = 4;

    // Container space to world: the cube to draw.
    static Matrix4 ContainerToWorld(const LiquidVolume& volume);
    // Sets the liquid's uniforms on `program` (in use).
    void SetUniforms(const GlProgram& program, const LiquidVolume& volume,
                     const Matrix4& containerToWorld, float seconds);

private:
    struct Locations {
        GLint worldToContainer, shape, inner, glass, levelY, bandCount, bandTop, bandColor,
            bandLook, smoothing, foamColor, foamThickness, bubbles, bubbleMotion, smoke, dither,
            lightCount, lightPosition, lightColor, scattering, profiled, profile;
    };
    struct CachedProfile {
        std::weak_ptr<const Mesh> mesh;
        uint64_t revision = 0;
        ContainerProfile profile;
    };
    const Locations& LocationsOf(const GlProgram& program);
    // The profile of the volume's mesh, or nullptr when it has none or is not a cylinder.
    const ContainerProfile* ProfileOf(const LiquidVolume& volume);
    std::map<GLuint, Locations> locations_;
    std::map<const Mesh*, CachedProfile> profiles_;
};

}  // namespace wb
