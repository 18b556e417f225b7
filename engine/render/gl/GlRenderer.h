// Draws the world as a camera sees it into the bound framebuffer: the background (colour
// or gradient), then the opaque queues (up to 2500) sorted by queue and shader, then the
// transparent ones sorted by queue and back to front, then the shown DebugLines that test
// depth; then, over a cleared depth buffer, the materials whose shader draws on top
// (sorted by queue and back to front), and last the debug lines that do not test depth. Mesh
// renderers draw submesh i with material i; particle systems draw as camera-facing or stretched
// quads; liquid volumes draw their layered liquid (see GlLiquidRenderer) just before their object's
// own transparent materials. Lit shaders get the brightest directional light, the ambient colour
// and up to four point lights. The frame's values (camera, time, lights, background and the
// global properties of the frame block) are sent once per frame, before the first draw.
//
// Needs a current GL 3.3 core (or GLES 3) context for its whole life.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/GlDebugLines.h"
#include "engine/render/gl/GlFrameBlock.h"
#include "engine/render/gl/GlLiquidRenderer.h"
#include "engine/render/gl/GlMaterialBindings.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlParticleBatch.h"
#include "engine/render/gl/GlShaderCache.h"
#include "engine/render/gl/GlTextureCache.h"

namespace wb {

class Camera;
class Light;
class LiquidVolume;
class Material;
class MeshRenderer;
class ParticleSystem;
class ParticleSystemRenderer;
struct ShaderDescriptor;

struct RenderStats {
    int drawCalls = 0;
    int opaqueItems = 0;
    int transparentItems = 0;
    int onTopItems = 0;
    int debugLines = 0;
    int particles = 0;
    double gatherMs = 0;  // collecting and sorting what to draw
    double submitMs = 0;  // issuing the GL calls
};

class GlRenderer {
public:
    explicit GlRenderer(bool gles);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws what `camera` sees into the bound framebuffer of `width` x `height` pixels.
    void Render(const Camera& camera, int width, int height);
    // Fills the bound framebuffer with `c` (no camera).
    void Clear(const Color& c);
    // Compiles, now, the variants every renderer of the loaded scenes needs (hidden ones
    // included) and the liquid's, with the keywords enabled at this moment.
    void Prewarm();
    // Compiles the variants `materials` need with the keywords enabled now (materials that
    // objects made later in play will use).
    void Prewarm(const std::vector<std::shared_ptr<Material>>& materials);
    // Spread: the Prewarm calls queue their variants rather than compiling them at once, and
    // PrewarmSome compiles from that queue, one variant at the most, for up to `milliseconds`
    // (a browser: no long task at a scene's start; what a frame draws before its turn is
    // compiled when first drawn, as always). Returns whether any are left.
    // With `parallel` as well, up to kCompilingAhead variants compile ahead at once, without
    // the frame waiting for them (GlShaderCache).
    void SetPrewarmSpread(bool spread, bool parallel = false) {
        spreadPrewarm_ = spread;
        shaders_.UseParallelCompile(spread && parallel);
    }
    static constexpr int kCompilingAhead = 3;
    bool PrewarmSome(double milliseconds);

    const RenderStats& stats() const { return stats_; }
    GlTextureCache& textures() { return textures_; }
    GlShaderCache& shaders() { return shaders_; }
    GlMeshCache& meshes() { return meshes_; }

private:
    struct Item {
        int queue = 2000;
        float depth = 0;  // along the camera's forward axis
        const MaterialBinding* binding = nullptr;
        const GlMesh* mesh = nullptr;
        int submesh = 0;
        int matrix = -1;  // into matrices_
        const ParticleSystem* particles = nullptr;
        const ParticleSystemRenderer* look = nullptr;
        const LiquidVolume* liquid = nullptr;
        int liquidSlot = -1;         // its values in the liquid renderer's frame
        unsigned liquidVariant = 0;  // GlLiquidRenderer::Keyword bits, kDepth left to the draw
        bool writesDepth = false;
        Bounds bounds;  // in world space (a mesh's; particles give theirs as they are drawn)
    };
    struct FrameState;

    struct PointLight {
        float distance;  // from the camera
        Vector4 position, color;
    };

    void Gather();
    void ResetLights();
    void AddLight(const Light& l);
    // Keeps the nearest point lights (the brightest directional one is kept as gathered).
    void ChooseLights();
    void AddMeshItems(MeshRenderer& r, const Vector3& eye, const Vector3& forward);
    void AddParticleItem(ParticleSystemRenderer* r, ParticleSystem& ps, const Vector3& eye,
                         const Vector3& forward);
    void AddLiquidItem(const LiquidVolume& v, const Vector3& eye, const Vector3& forward);
    void DrawLiquid(const Item& item);
    // Whether the liquid of `item` must give its fragments its own depth (LIQUID_DEPTH).
    bool LiquidNeedsItsDepth(const Item& item) const;
    const MaterialBinding* LiquidBinding(unsigned variant);
    void DrawBackground(const Camera& camera);
    void DrawItem(const Item& item);
    // The list an item of this binding's shader and `queue` draws in.
    std::vector<Item>& ListFor(const MaterialBinding* binding, int queue);
    void DrawOnTop();
    void DrawDebugLines(bool depthTested);
    void DrawNearestSurfaceOnly(const std::function<void()>& draw);
    void UseProgram(GlProgram& p);
    void SetCameraValues(const Camera& camera, int width, int height);
    void SetObjectUniforms(GlProgram& p, const Matrix4& model);
    void SetPipeline(const ShaderDescriptor* d);
    // Runs `step` now, or queues it when prewarming is spread.
    void Compile(std::function<void()> step);
    void PrewarmMaterial(std::shared_ptr<Material> m);
    std::shared_ptr<Material> LiquidMaterial(unsigned variant);

    GlShaderCache shaders_;
    GlTextureCache textures_;
    GlMeshCache meshes_;
    GlMaterialBindings bindings_;
    GlParticleBatch particleBatch_;
    GlLiquidRenderer liquids_;
    GlFrameBlock frameBlock_;
    GlDebugLines debugLines_;
    std::map<unsigned, std::shared_ptr<Material>> liquidMaterials_;  // by variant
    std::vector<Bounds> depthDrawn_;  // this frame's drawn items that wrote depth
    std::unique_ptr<FrameState> frame_;
    std::vector<Item> opaque_, transparent_, onTop_;
    std::vector<Matrix4> matrices_;
    std::vector<PointLight> pointLights_;
    RenderStats stats_;
    bool spreadPrewarm_ = false;
    std::deque<std::function<void()>> prewarmSteps_;
    // Materials whose variant compiles ahead, bound once it is done.
    struct AfterCompile {
        std::string shader;
        std::vector<std::string> keywords;
        std::shared_ptr<Material> material;
    };
    std::vector<AfterCompile> afterCompile_;
    uint64_t frameNumber_ = 0;
    GLuint emptyVao_ = 0;
};

}  // namespace wb
