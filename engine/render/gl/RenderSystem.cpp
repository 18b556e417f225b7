/*
 * Drives the drawing of each frame around a GlRenderer, in a window or into an offscreen
 * framebuffer. Create takes the caller's platform or makes its own, makes its GL context current
 * and only then builds GL objects. Render spends a little time on queued shader variants, calls
 * DrawNow, writes a numbered picture if one is due and presents. DrawNow draws the camera's view,
 * possibly at reduced size and then stretched, saves requested pictures and runs the overlay
 * passes on top. After Shutdown the renderer and context pointers are null, which the other
 * methods test before touching GL.
 */
#include "engine/render/gl/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ShaderCatalog.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/resources/Material.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Texture2D.h"

namespace wb {
namespace {

// With spread prewarming, what each frame may spend compiling queued shader variants.
constexpr double kPrewarmMillisecondsPerFrame = 4;

// Declares the shaders and draws nothing: the game without any GL.
class NullRenderSystem : public EngineSystem {
public:
    const char* Name() const override { return "Render (off)"; }
    void Render() override { ScreenCapture::FailAll(); }
};

// Used with rendering on and off alike, so the shader declarations are loaded even when nothing is
// drawn.
int LoadShaders(const RenderOptions& o) {
    return o.shaderFolder.empty() ? ShaderCatalog::LoadDefault()
                                  : ShaderCatalog::LoadFolder(o.shaderFolder);
}

// Every material file under `folder` (a path under the asset root), each as its own copy.
std::vector<std::shared_ptr<Material>> LoadMaterials(const std::string& folder) {
    std::vector<std::shared_ptr<Material>> out;
    const std::string ending = ".mat.json";
    const std::filesystem::path root = Resources::FilePath(folder);
    std::error_code ec;
    // No folder, or one that does not exist, means no materials rather than an error.
    if (folder.empty() || !std::filesystem::is_directory(root, ec)) return out;
    std::vector<std::string> paths;
    // The error_code forms do not throw: a folder that cannot be read ends the walk, and the paths
    // found so far are still loaded.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::end(it); it.increment(ec)) {
        // generic_string gives forward slashes on every platform, as the asset paths built below
        // use.
        std::string relative = it->path().lexically_relative(root).generic_string();
        // With folder "Materials", the file "Glass/Red.mat.json" becomes "Materials/Glass/Red": 18
        // characters less the 9 of the ending. A file named only ".mat.json" has no name left and
        // is passed over.
        if (relative.size() > ending.size() &&
            relative.compare(relative.size() - ending.size(), ending.size(), ending) == 0)
            paths.push_back(folder + "/" + relative.substr(0, relative.size() - ending.size()));
    }
    // Directory order is unspecified; sorting makes the order of prewarming the same on every run.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths)
        if (auto m = Resources::LoadFresh<Material>(path)) out.push_back(m);
    return out;
}

}  // namespace

struct RenderSystem::Impl {
    RenderOptions options;
    // Declared before the GL objects, so it is destroyed after them. This matters when Create
    // gives up with the renderer already built, as no Shutdown runs then.
    std::unique_ptr<Platform> ownPlatform;  // when the caller gave none
    GlContext* context = nullptr;
    bool window = false;  // the context shows its default framebuffer (a window, a canvas)
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<GlFramebuffer> target;  // headless drawing
    std::unique_ptr<GlFramebuffer> scaled;  // the 3D view below full resolution
    // The full output size in pixels: fixed by the options when offscreen, asked of the context at
    // each DrawNow when there is a window.
    int width = 0, height = 0;
    // The zero time point means that no frame has been rendered yet.
    std::chrono::steady_clock::time_point lastFrame{};
    bool compiledWhileDrawing = false;  // the last frame's drawing compiled a variant
    bool prewarmed = false;
    bool materialsLoaded = false;
    std::vector<std::shared_ptr<Material>> materials;  // prewarmed at every scene load
    // In game time; starting at 0 makes the first rendered frame due.
    double nextFrameTime = 0;
    int framesWritten = 0;
    bool frameWriteFailed = false;
    // stats() returns a reference, so it needs an object that outlives the renderer.
    RenderStats noStats;
};

RenderSystem::RenderSystem(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RenderSystem::~RenderSystem() {
    Shutdown();
}

std::unique_ptr<RenderSystem> RenderSystem::Create(const RenderOptions& o, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->options = o;
    Platform* platform = o.platform;
    if (!platform) {
        PlatformOptions p;
        p.title = o.title;
        p.width = o.width;
        p.height = o.height;
        p.vsync = o.vsync;
        p.headless = o.headless;
        p.gles = o.gles;
        impl->ownPlatform = CreatePlatform(p, error);
        if (!impl->ownPlatform) return nullptr;
        platform = impl->ownPlatform.get();
    }
    impl->context = platform->Gl();
    if (!impl->context) {
        if (error) *error = std::string("the ") + platform->Name() + " platform has no GL context";
        return nullptr;
    }
    impl->window = impl->context->HasDefaultFramebuffer();
    // Without a window nothing else decides the size, so the options do, with at least one pixel
    // each way, and Screen is told here.
    if (!impl->window) {
        impl->width = std::max(1, o.width);
        impl->height = std::max(1, o.height);
        Screen::SetSize(impl->width, impl->height);
    }
    // Everything below creates GL objects and so needs the context current.
    impl->context->MakeCurrent();
    LoadShaders(o);
    impl->renderer = std::make_unique<GlRenderer>(impl->context->IsGles());
    impl->renderer->SetPrewarmSpread(o.spreadPrewarm, o.parallelCompile);
    if (!impl->window) impl->target = std::make_unique<GlFramebuffer>();
    if (impl->target && !impl->target->Resize(impl->width, impl->height)) {
        if (error)
            *error = "the GL driver cannot make a " + std::to_string(impl->width) + "x" +
                     std::to_string(impl->height) + " offscreen target";
        return nullptr;
    }
    return std::unique_ptr<RenderSystem>(new RenderSystem(std::move(impl)));
}

void RenderSystem::BeginFrame() {
    // A render system with a platform of its own (tests, tools) pumps its window's events.
    if (Platform* p = impl_->ownPlatform.get()) {
        p->CurrentSurface();
        p->PumpEvents();
        if (p->QuitRequested())
            if (Application* app = Application::Current()) app->Quit(0);
    }
}

// Prewarms the renderer's own choice of variants, then those of the materials in the prewarm
// folder. The folder is read at the first scene only; later scenes reuse the loaded materials.
void RenderSystem::SceneLoaded() {
    Impl& i = *impl_;
    i.options.renderScale.Reset();
    if (!i.renderer) return;
    i.context->MakeCurrent();
    i.renderer->Prewarm();
    // A flag rather than a test for an empty list, so a folder without materials is not searched
    // again at every scene.
    if (!i.materialsLoaded) {
        i.materials = LoadMaterials(i.options.prewarmMaterials);
        i.materialsLoaded = true;
    }
    i.renderer->Prewarm(i.materials);
    i.prewarmed = true;
}

// The framebuffer the 3D view draws into at `width` x `height`: the scaled one below full
// size (nullptr where the driver refuses it, and then the target itself).
GlFramebuffer* RenderSystem::ScaledTarget(int width, int height) {
    Impl& i = *impl_;
    // Compares with the full size, which DrawNow must have refreshed beforehand.
    if (width == i.width && height == i.height) return nullptr;
    if (!i.scaled) i.scaled = std::make_unique<GlFramebuffer>();
    if (i.scaled->Resize(width, height)) return i.scaled.get();
    // Dropping the refused framebuffer makes the next frame below full size try again with a new
    // one.
    i.scaled.reset();
    return nullptr;
}

// Draws one picture without presenting it. The order counts: the scaled view must reach the output
// before pictures are saved, and pictures must be saved before the overlays cover the scene.
void RenderSystem::DrawNow() {
    Impl& i = *impl_;
    if (!i.renderer) return;
    i.context->MakeCurrent();
    if (i.window) i.context->DrawableSize(i.width, i.height);
    // Framebuffer 0 is the window's own.
    const GLuint output = i.window ? 0 : i.target->id();
    // Covers a first draw that comes before any SceneLoaded.
    if (!i.prewarmed) {
        i.renderer->Prewarm();
        i.prewarmed = true;
    }
    const float scale = i.options.renderScale.value();
    // At scale 0.75, 1280 x 720 is drawn as 960 x 540. The limit of 1 keeps a tiny output from
    // rounding to nothing.
    const int w = std::max(1, int(std::lround(i.width * scale)));
    const int h = std::max(1, int(std::lround(i.height * scale)));
    GlFramebuffer* scaled = ScaledTarget(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? scaled->id() : output);
    if (Camera* cam = Camera::main()) {
        i.renderer->Render(*cam, scaled ? w : i.width, scaled ? h : i.height);
    } else {
        glViewport(0, 0, i.width, i.height);
        i.renderer->Clear(Color(0, 0, 0, 1));
    }
    if (scaled) scaled->BlitTo(output, i.width, i.height);
    if (ScreenCapture::HasRequests()) SaveRequestedPictures();
    auto passes = OverlayPasses();  // a pass may add or remove passes
    const OverlayTarget target{i.width, i.height, i.renderer->textures()};
    for (auto& [id, pass] : passes) {
        // Set again for each pass, since the one before may have changed it.
        glViewport(0, 0, i.width, i.height);
        pass(target);
    }
}

namespace {
// Kept in the engine context, not in a RenderSystem, so passes can be added without one and
// outlast its Shutdown.
struct OverlayState : ContextState {
    std::vector<std::pair<int, RenderSystem::OverlayPass>> passes;
    int nextId = 1;
};
}  // namespace

std::vector<std::pair<int, RenderSystem::OverlayPass>>& RenderSystem::OverlayPasses() {
    return EngineContext::Current().Get<OverlayState>().passes;
}

// Passes run in the order they were added. Ids count up from 1 and are not reused, so an old id
// cannot remove a newer pass.
int RenderSystem::AddOverlayPass(OverlayPass pass) {
    OverlayState& s = EngineContext::Current().Get<OverlayState>();
    s.passes.emplace_back(s.nextId, std::move(pass));
    return s.nextId++;
}

// An unknown id removes nothing. A pass removed by another during DrawNow still runs in that
// frame, because the loop there goes over a copy.
void RenderSystem::RemoveOverlayPass(int id) {
    std::erase_if(OverlayPasses(), [&](const auto& p) { return p.first == id; });
}

// Blocks until the GL has carried out all commands given so far.
void RenderSystem::WaitForGpu() {
    if (!impl_->renderer) return;
    impl_->context->MakeCurrent();
    glFinish();
}

void RenderSystem::Render() {
    if (!impl_->renderer) return;
    const auto now = std::chrono::steady_clock::now();
    // The first frame has no predecessor to measure from; counting from the zero time point would
    // feed the render scale a meaningless duration.
    if (impl_->lastFrame != std::chrono::steady_clock::time_point{})
        impl_->options.renderScale.AddFrame(
            std::chrono::duration<double>(now - impl_->lastFrame).count());
    impl_->lastFrame = now;
    impl_->context->MakeCurrent();
    // A frame whose drawing compiled what it met first (a scene's first frame) has had its
    // share: the queue waits for the next.
    if (!impl_->compiledWhileDrawing) impl_->renderer->PrewarmSome(kPrewarmMillisecondsPerFrame);
    // Read after PrewarmSome, so only variants finished by the drawing itself count: 12 before and
    // 14 after DrawNow make the next Render skip its prewarming.
    const int compiled = compiledVariants();
    DrawNow();
    impl_->compiledWhileDrawing = compiledVariants() != compiled;
    // Must come before Present: a window's back buffer has no defined contents once it has been
    // swapped.
    WriteFrameIfDue();
    impl_->context->Present();
    // Nothing shows an offscreen frame, so nothing else ends it: without this the driver
    // keeps every frame's commands, and the buffers they refer to, queued.
    if (!impl_->window) glFlush();
}

void RenderSystem::WriteFrameIfDue() {
    Impl& i = *impl_;
    // The small tolerance absorbs rounding: at time 0.0999999999 a frame due at 0.1 is still
    // written.
    if (i.options.framesDir.empty() || Time::time + 1e-9 < i.nextFrameTime) return;
    if (i.framesWritten == 0) {
        // The error is not looked at here; if the folder is missing, SaveFrame fails below and
        // that is logged.
        std::error_code ec;
        std::filesystem::create_directories(i.options.framesDir, ec);
    }
    char name[32];
    std::snprintf(name, sizeof(name), "/frame_%05d.png", i.framesWritten + 1);
    std::string why;
    if (!SaveFrame(i.options.framesDir + name, &why)) {
        Debug::LogError("Render: cannot write " + i.options.framesDir + name + ": " + why +
                        "; no further frames are written");
        i.options.framesDir.clear();  // said once
        i.frameWriteFailed = true;
        return;
    }
    ++i.framesWritten;
    // Counted from this frame, not from when it was due, so a slow frame causes no burst of
    // catching up: with 0.5 seconds between pictures, one written at 0.52 makes the next due at
    // 1.02.
    i.nextFrameTime = Time::time + i.options.frameEverySeconds;
}

// Reads the full-size output, never the scaled framebuffer, at the size DrawNow last used. Leaves
// the output framebuffer bound, and returns false after Shutdown.
bool RenderSystem::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& i = *impl_;
    if (!i.renderer) return false;
    i.context->MakeCurrent();
    if (i.window)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    else
        i.target->Bind();
    width = i.width;
    height = i.height;
    GlFramebuffer::ReadPixels(width, height, rgba);
    return true;
}

std::shared_ptr<Texture2D> RenderSystem::Capture() {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) return nullptr;
    auto t = std::make_shared<Texture2D>(w, h);
    t->mutableData() = std::move(rgba);
    return t;
}

// Pictures of the scene as drawn, without the user interface over it.
void RenderSystem::SaveRequestedPictures() {
    for (ScreenCapture::Pending& p : ScreenCapture::TakeRequests()) {
        std::string why;
        bool saved = SaveFrame(p.file, &why);
        if (!saved) Debug::LogWarning("Render: cannot write the picture " + p.file + ": " + why);
        if (saved)
            if (Platform* platform = CurrentPlatform()) platform->OfferFile(p.file);
        // Called for failures too, with `saved` false, so that whoever asked hears the outcome.
        if (p.done) p.done(saved, p.file);
    }
}

// Fills *error itself only when there was no picture to take; otherwise SavePng gives the reason.
bool RenderSystem::SaveFrame(const std::string& pngFile, std::string* error) {
    auto t = Capture();
    if (!t && error) *error = "nothing was drawn";
    return t && t->SavePng(pngFile, error);
}

bool RenderSystem::frameWriteFailed() const {
    return impl_->frameWriteFailed;
}

// GL objects go first, while their context is current and its platform still exists. A second
// call, such as the destructor's after an explicit one, finds no context and returns.
void RenderSystem::Shutdown() {
    if (!impl_ || !impl_->context) return;
    impl_->context->MakeCurrent();
    impl_->renderer.reset();
    impl_->target.reset();
    impl_->scaled.reset();
    impl_->context = nullptr;
    impl_->ownPlatform.reset();
}

float RenderSystem::renderScale() const {
    return impl_->options.renderScale.value();
}

const RenderStats& RenderSystem::stats() const {
    return impl_->renderer ? impl_->renderer->stats() : impl_->noStats;
}
size_t RenderSystem::uploadedTextureBytes() const {
    return impl_->renderer ? impl_->renderer->textures().uploadedBytes() : 0;
}
void RenderSystem::ResetUploadCounters() {
    if (impl_->renderer) impl_->renderer->textures().ResetCounters();
}
int RenderSystem::compiledVariants() const {
    return impl_->renderer ? impl_->renderer->shaders().compiledVariants() : 0;
}

// For callers that prewarm outside Render, with the same time limit per call; false once the
// renderer is gone.
bool RenderSystem::PrewarmSome() {
    if (!impl_->renderer) return false;
    impl_->context->MakeCurrent();
    return impl_->renderer->PrewarmSome(kPrewarmMillisecondsPerFrame);
}

bool RenderSystem::compilesAhead() const {
    return impl_->renderer && impl_->renderer->shaders().parallelCompile();
}
const char* RenderSystem::contextKind() const {
    return impl_->context ? impl_->context->Kind() : "none";
}
// Tells what the context turned out to be, not what the options asked for.
bool RenderSystem::headless() const {
    return !impl_->window;
}

// With rendering off no platform or context is made, so this path cannot fail and leaves *error
// alone.
std::unique_ptr<EngineSystem> CreateRenderSystem(const RenderOptions& options, std::string* error) {
    if (options.renderingOff) {
        LoadShaders(options);
        if (!options.framesDir.empty())
            Debug::LogWarning("Render: rendering is off; no frames are written");
        return std::make_unique<NullRenderSystem>();
    }
    return RenderSystem::Create(options, error);
}

}  // namespace wb
