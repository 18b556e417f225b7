// The renderer as a part of the frame loop, and the factory the program calls.
//
//   RenderOptions o;               // window 720 x 1280 unless headless
//   o.headless = args.headless;    // --headless
//   o.framesDir = args.framesDir;  // --frames DIR
//   o.frameEverySeconds = args.frameEvery;  // --frame-every SECONDS
//   std::string error;
//   auto render = CreateRenderSystem(o, &error);
//   if (!render) { fprintf(stderr, "%s\n", error.c_str()); return 2; }
//   app.AddSystem(std::move(render));
//
// It draws with `platform`'s GL context (the program's window, canvas or headless one).
// Without one it makes a platform of its own (CreatePlatform: a window, or headless EGL
// without a display or when the window cannot be opened); only when there is no way to
// draw does the factory fail, with one message naming what is missing. `renderingOff`
// makes a system that loads the shader declarations and draws nothing (no GL at all), for
// fast headless runs.
//
// Each Render() draws Camera::main() (a clear to black without one), writes a frame to
// framesDir when due (every frameEverySeconds of game time, or every frame for 0), and
// shows the frame in the window. The 3D view is drawn at options.renderScale of the target's
// size into a framebuffer of its own and scaled up onto the target; the overlay passes (the
// interface) and pictures come at the target's full size. Shader variants are compiled when a scene
// has loaded, not in the middle of play: those of the scene's renderers (hidden ones included) and
// those of every material file under `prewarmMaterials` (what objects made later in play may use),
// with the keywords enabled at that moment; before the first frame, those of the renderers.
// With spreadPrewarm they are queued then and compiled one a frame (what a frame draws before
// its turn compiles when first drawn); with parallelCompile too, a few at a time ahead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/render/RenderScale.h"

namespace wb {

class GlFramebuffer;
class GlTextureCache;
class Platform;
class Texture2D;
struct RenderStats;

struct RenderOptions {
    bool headless = false;
    int width = 720;  // the window's size, or the headless target's
    int height = 1280;
    std::string framesDir;         // empty: no frames written
    double frameEverySeconds = 1;  // game seconds between written frames; 0: every frame
    bool renderingOff = false;     // no GL: declarations only, nothing drawn
    std::string shaderFolder;      // empty: "Shaders" under the asset root
    std::string prewarmMaterials = "Materials";  // under the asset root; empty: none
    std::string title = "wishbottle";
    bool vsync = true;
    bool gles = false;  // headless only: an OpenGL ES 3.0 context, as phones and browsers have
    Platform* platform = nullptr;  // the program's; nullptr: the render system makes its own
    // The 3D view's share of the resolution (see RenderScale): fixed at 1 unless set.
    RenderScale renderScale = RenderScale::Fixed(1);
    // Shader variants of a loaded scene compiled one a frame rather than all at its load
    // (the browser: no long task on the page's main thread).
    bool spreadPrewarm = false;
    // With spreadPrewarm: several variants compile ahead at once, no frame waiting for them
    // (GlShaderCache: the GL's threads or process compile them meanwhile).
    bool parallelCompile = false;
};

class RenderSystem : public EngineSystem {
public:
    static std::unique_ptr<RenderSystem> Create(const RenderOptions& options, std::string* error);
    ~RenderSystem() override;

    const char* Name() const override { return "Render"; }
    void BeginFrame() override;
    void Render() override;
    void SceneLoaded() override;
    void Shutdown() override;

    // Draws Camera::main() now (tests and tools; Render() does this every frame), then the
    // overlay passes.
    void DrawNow();

    // Drawing after the scene, into the same target with the GL context current, in the
    // order added: the user interface's canvases draw this way. Called with the target's
    // size in pixels and the context's textures (the copies the 3D view uses too). Returns
    // an id for RemoveOverlayPass.
    struct OverlayTarget {
        int width, height;
        GlTextureCache& textures;
    };
    using OverlayPass = std::function<void(const OverlayTarget& target)>;
    static int AddOverlayPass(OverlayPass pass);
    static void RemoveOverlayPass(int id);
    // Waits until the GPU has finished what was submitted (benchmarks).
    void WaitForGpu();
    // The pixels of the last frame drawn, RGBA, bottom row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    std::shared_ptr<Texture2D> Capture();
    // False with the reason in *error when nothing was drawn or the file cannot be written.
    bool SaveFrame(const std::string& pngFile, std::string* error = nullptr);
    // A frame of --frames could not be written (logged once; the run should not pass).
    bool frameWriteFailed() const;

    const RenderStats& stats() const;
    // The 3D view's share of the resolution now.
    float renderScale() const;
    // Texture bytes sent to the GPU (whole images and changed rows) since the last reset.
    size_t uploadedTextureBytes() const;
    void ResetUploadCounters();
    int compiledVariants() const;
    // Whether shader variants compile ahead in the GL's own threads (RenderOptions).
    bool compilesAhead() const;
    // Spread prewarming: a frame's share of the queued variants now, without drawing (a page
    // compiles its first scene's shaders while the loading screen still shows); whether any
    // are left.
    bool PrewarmSome();
    // "EGL surfaceless", "EGL pbuffer", "SDL window" or "WebGL 2 canvas".
    const char* contextKind() const;
    bool headless() const;

private:
    static std::vector<std::pair<int, OverlayPass>>& OverlayPasses();
    struct Impl;
    explicit RenderSystem(std::unique_ptr<Impl> impl);
    void WriteFrameIfDue();
    GlFramebuffer* ScaledTarget(int width, int height);
    void SaveRequestedPictures();
    std::unique_ptr<Impl> impl_;
};

// A RenderSystem, or with renderingOff a system that draws nothing. nullptr with *error
// when no GL context can be made at all; the program should print it and exit with code 2.
std::unique_ptr<EngineSystem> CreateRenderSystem(const RenderOptions& options, std::string* error);

}  // namespace wb
