// What a material gives a shader variant: the variant its keywords select and the values of
// the variant's property uniforms, resolved once and kept until the material or the global
// shader state changes. Each property uniform takes, in this order, the material's own
// value, the shader's declared default, the global property of that name, or zero (for a
// property the shader lists in "globalOverrides" the global comes before the default);
// arrays (up to Shader::kMaxArray) come from the global float and vector arrays. Samplers
// take the material's texture (sampled with its own wrap and filter modes) or the shader's
// declared default texture. Uniforms named
// "wb_..." are the renderer's own and are left alone here, and so are the global properties
// the frame block holds (GlFrameBlock): they are block members, not the program's uniforms.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/GlProgram.h"

namespace wb {

class GlShaderCache;
class GlTextureCache;
class Material;
class Texture2D;

struct MaterialBinding {
    struct Set {
        GLint location;
        GLenum type;
        GLint count;
        size_t offset;  // into floats or ints
    };
    struct Sampler {
        int unit;
        std::shared_ptr<Texture2D> texture;  // nullptr: the built-in `fallback`
        std::string fallback;
    };
    std::weak_ptr<Material> source;
    uint64_t materialRevision = 0;
    uint64_t globalsRevision = 0;
    GlProgram* program = nullptr;
    std::vector<Set> sets;
    std::vector<float> floats;
    std::vector<int> ints;
    std::vector<Sampler> samplers;
};

class GlMaterialBindings {
public:
    explicit GlMaterialBindings(GlShaderCache& shaders) : shaders_(shaders) {}

    // The binding of `m`, brought up to date (compiling its variant on first need).
    MaterialBinding* Resolve(const std::shared_ptr<Material>& m);
    // Sets the uniforms and binds the textures of `b` on its (current) program.
    void Apply(const MaterialBinding& b, GlTextureCache& textures) const;
    void Collect();

private:
    void Fill(MaterialBinding& b, const Material& m) const;
    GlShaderCache& shaders_;
    std::map<const Material*, MaterialBinding> bindings_;
};

}  // namespace wb
