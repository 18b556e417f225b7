// Platform back ends: headless EGL gives GL 3.3 core (or a real OpenGL ES 3.0 context);
// with no EGL at all the render system fails with one message naming what is missing; the
// SDL window under Xvfb draws the same image as the headless context; finger numbers.
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/Screen.h"
#include "engine/platform/FingerNumbers.h"
#include "engine/platform/headless/EglContext.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/ShaderCatalog.h"
#include "engine/render/gl/GlShaderCache.h"
#include "engine/render/gl/RenderSystem.h"
#include "tests/support/SceneHarness.h"

// SDL's X11 video keeps one D-Bus buffer past SDL_Quit; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its plain C name, so both the spelling and the C linkage
    // have to stay.
    return "leak:libdbus-1.so\n";
}

namespace wb {
namespace {

TEST(HeadlessContext, GivesACoreContextOfAtLeast33) {
    std::string error;
    auto context = CreateHeadlessContext(&error);
    // A machine without a usable EGL skips the test instead of failing it.
    if (!context) GTEST_SKIP() << error;
    // The GL queries below read the current context, so this has to come first.
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_FALSE(context->HasDefaultFramebuffer());
    // epoxy gives the version as 10 * major + minor, so 33 is OpenGL 3.3.
    EXPECT_GE(epoxy_gl_version(), 33);
    EXPECT_TRUE(epoxy_is_desktop_gl());
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
}

// The window back end is in desktop builds only (WB_PLATFORM=desktop).
bool HasWindowBackEnd() {
#if defined(WB_TEST_DESKTOP_PLATFORM)
    return true;
#else
    return false;
#endif
}

TEST(RenderSystemDeathTest, WithoutAnyGlItSaysWhatIsMissing) {
    if (!HasWindowBackEnd()) GTEST_SKIP() << "a headless-only build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: EGL not loaded yet
    // The block runs in the child process, so its changes to the environment do not reach other
    // tests. With no display variables and a vendor file that does not exist, neither a window nor
    // EGL is to be had. Exit code 2 stands for a failed creation, 0 for a system that was made
    // after all; the brackets printed round the message let the pattern check how it begins.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/vendor.json", 1);
            RenderOptions o;
            std::string error;
            auto system = CreateRenderSystem(o, &error);
            fprintf(stderr, "[%s]\n", error.c_str());
            std::exit(system ? 0 : 2);
        },
        ::testing::ExitedWithCode(2),
        "\\[no display .* and no headless OpenGL 3.3 context through EGL.*\\]");
}

TEST(HeadlessContext, GlesGivesARealOpenGlEs3Context) {
    std::string error;
    // The second argument asks for OpenGL ES in place of desktop GL.
    auto context = CreateHeadlessContext(&error, true);
    if (!context) GTEST_SKIP() << error;
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_TRUE(context->IsGles());
    EXPECT_FALSE(epoxy_is_desktop_gl()) << "the phones' and browsers' API, not desktop GL";
    EXPECT_GE(epoxy_gl_version(), 30);
}

TEST(HeadlessPlatform, SizesTheScreenTakesSoundSilentlyAndRunsOnTheVirtualClock) {
    PlatformOptions o;
    o.width = 300;
    o.height = 500;
    // Without drawing no GL context is made, so this test needs no EGL and Gl() is null.
    o.drawing = false;
    std::string error;
    auto platform = HeadlessPlatform::Create(o, &error);
    ASSERT_NE(platform, nullptr) << error;
    EXPECT_EQ(platform->Gl(), nullptr);
    Surface s = platform->CurrentSurface();
    EXPECT_EQ(s.width, 300);
    // Creating the platform is enough to set the global Screen size.
    EXPECT_EQ(Screen::height(), 500);
    EXPECT_FALSE(platform->RealTime());
    auto out = platform->OpenAudio(44100);
    ASSERT_NE(out, nullptr);
    // 100 stereo frames of two samples each.
    std::vector<float> frames(200, 0.5f);
    out->Queue(frames.data(), 100);
    // No time passes between queueing and this check: the silent output counts frames as played at
    // once.
    EXPECT_EQ(out->FramesPlayed(), 100);
    EXPECT_EQ(out->SampleRate(), 44100);
    EXPECT_FALSE(platform->OfferFile("/tmp/picture.png")) << "files stay where they are";
}

TEST(FingerNumbers, FirstFreeNumberWhileDownAndFreedOnLift) {
    FingerNumbers f;
    struct Step {
        int64_t id;
        bool lifting;
        int number;
    };
    // Large and negative ids show that the number does not depend on the id. A lift still returns
    // the number the finger had. Id 12 gets 2 because 77 holds 0 and -5 holds 1; once -5 lifts, 13
    // takes the freed 1.
    const Step steps[] = {
        {900001, false, 0}, {-5, false, 1}, {900001, false, 0},  // kept while down
        {900001, true, 0},  {77, false, 0},                      // the freed 0 is taken
        {12, false, 2},     {-5, true, 1},  {13, false, 1},
    };
    for (const Step& s : steps)
        EXPECT_EQ(f.Number(s.id, s.lifting), s.number) << s.id;
}

// An X server of our own for the length of a test, on a display number it chooses.
class Xvfb {
public:
    // The server picks a free display and writes its number to the pipe given by -displayfd. The
    // read below waits for that. If any step fails, display_ stays empty, which is how callers
    // learn that there is no server.
    Xvfb() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit leaves without running the exit handlers or
            // flushing the buffers copied from the test process.
            _exit(127);
        }
        // While the parent held the write end open, the read would never end if the server died
        // without writing.
        close(fds[1]);
        char buf[16] = {};
        ssize_t n = pid_ > 0 ? read(fds[0], buf, sizeof(buf) - 1) : -1;
        close(fds[0]);
        // Drops the newline at the end: "99\n" is 3 bytes and becomes ":99".
        if (n > 0) display_ = ":" + std::string(buf, n - (buf[n - 1] == '\n'));
    }
    ~Xvfb() {
        // After a failed fork or an early return pid_ is -1, and kill(-1) would signal every
        // process this user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Collects the ended child, so that no zombie is left behind.
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A lit sphere in front of a box, seen by the main camera.
void BuildScene() {
    // The camera looks down by 5 degrees from slightly above, which puts the sphere at the origin
    // near the middle of the image; the check for red at the centre pixel relies on it.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0.5f, -4});
    cam->transform().SetRotation(Euler(5, 0, 0));
    cam->AddComponent<Camera>()->backgroundColor = Color(0.1f, 0.2f, 0.3f);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(Euler(40, -30, 0));
    sun->AddComponent<Light>();
    auto red = std::make_shared<Material>("Standard");
    red->SetColor(Color(0.9f, 0.1f, 0.1f));
    GameObject* ball = CreatePrimitive(PrimitiveType::Sphere);
    ball->GetComponent<MeshRenderer>()->SetSharedMaterial(red);
    GameObject* box = CreatePrimitive(PrimitiveType::Cube);
    box->transform().SetPosition({0.6f, -0.3f, 1});
    box->transform().SetRotation(Euler(20, 30, 0));
}

// Draws the scene once in a harness of its own and returns the pixels. An empty result means that
// no system could be created, in which case `kind` is left as it was, or that the image has the
// wrong size. The harness comes first so that the scene has a context to live in, and the pixels
// are read before Shutdown.
std::vector<uint8_t> RenderOnce(RenderOptions o, std::string& kind) {
    test::SceneHarness h;
    std::string error;
    auto system = RenderSystem::Create(o, &error);
    if (!system) return {};
    kind = system->contextKind();
    BuildScene();
    system->DrawNow();
    std::vector<uint8_t> rgba;
    int w = 0, hgt = 0;
    system->ReadPixels(rgba, w, hgt);
    system->Shutdown();
    if (w != o.width || hgt != o.height) return {};
    return rgba;
}

// Share of colour channels differing by more than 2 between two RGBA images (1 if sizes differ).
double DifferingShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int* maxDiff) {
    // Two empty images count as different, so a failed rendering cannot pass as a match. `maxDiff`
    // is not written on this path.
    if (a.size() != b.size() || a.empty()) return 1;
    int off = 0;
    *maxDiff = 0;
    // Steps over whole pixels and leaves out alpha, hence three channels per pixel in the divisor.
    // For 96 by 128 that is 36864 channels, and a limit of 0.01 allows 368 of them to differ.
    for (size_t i = 0; i < a.size(); i += 4)
        for (int c = 0; c < 3; ++c) {
            int d = std::abs(int(a[i + c]) - int(b[i + c]));
            *maxDiff = std::max(*maxDiff, d);
            off += d > 2;
        }
    return double(off) / double(a.size() / 4 * 3);
}

TEST(GlesContext, EveryShaderVariantCompilesAsGlslEs3AndDrawsTheSame) {
    RenderOptions o;
    o.width = 96;
    o.height = 128;
    o.headless = true;
    std::string kind;
    std::vector<uint8_t> desktop = RenderOnce(o, kind);
    if (desktop.empty()) GTEST_SKIP() << "no headless GL context";
    o.gles = true;
    {
        // Compiling shaders needs a live GL context, which this system provides. It is shut down
        // before RenderOnce creates the next one.
        test::SceneHarness h;
        std::string error;
        auto system = RenderSystem::Create(o, &error);
        if (!system) GTEST_SKIP() << error;
        GlShaderCache shaders(true);
        for (const std::string& name : ShaderCatalog::Names()) {
            const ShaderDescriptor* d = ShaderCatalog::Find(name);
            // Every subset of the shader's keywords.
            for (unsigned mask = 0; mask < (1u << d->keywords.size()); ++mask) {
                std::vector<std::string> on;
                // Bit k of the mask switches keyword k on: with three keywords the masks run from
                // 0 to 7, and 5 turns on the first and the third.
                for (size_t k = 0; k < d->keywords.size(); ++k)
                    if (mask & (1u << k)) on.push_back(d->keywords[k]);
                EXPECT_FALSE(shaders.Get(name, on)->isError) << name << " " << mask;
            }
        }
        EXPECT_FALSE(shaders.Internal("Hidden/Gradient")->isError);
        system->Shutdown();
    }
    std::vector<uint8_t> es = RenderOnce(o, kind);
    int maxDiff = 0;
    EXPECT_LT(DifferingShare(es, desktop, &maxDiff), 0.01) << "max difference " << maxDiff;
}

TEST(WindowAndHeadless, DrawTheSameImage) {
    if (!HasWindowBackEnd()) GTEST_SKIP() << "a headless-only build";
    RenderOptions o;
    o.width = 96;
    o.height = 128;
    o.vsync = false;
    o.headless = true;
    std::string kind;
    std::vector<uint8_t> headless = RenderOnce(o, kind);
    if (headless.empty()) GTEST_SKIP() << "no headless GL context";
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(kind.rfind("EGL", 0), 0u);

    const char* hadDisplay = std::getenv("DISPLAY");
    std::unique_ptr<Xvfb> xvfb;
    // A display that is already there is used as it is; the private server is only for machines
    // without one. It lives until the test ends, so it outlasts the window drawn on it.
    if (!hadDisplay) {
        xvfb = std::make_unique<Xvfb>();
        if (xvfb->display().empty()) GTEST_SKIP() << "no display and no Xvfb";
        setenv("DISPLAY", xvfb->display().c_str(), 1);
    }
    o.headless = false;
    std::vector<uint8_t> window = RenderOnce(o, kind);
    // The server stops with this test, so later tests must not find its display in the
    // environment.
    if (!hadDisplay) unsetenv("DISPLAY");
    ASSERT_EQ(kind, "SDL window");
    int maxDiff = 0;
    EXPECT_LT(DifferingShare(window, headless, &maxDiff), 0.01) << "max difference " << maxDiff;
    // Not trivially equal: the picture has the sphere's red in it.
    size_t centre = (size_t(64) * 96 + 48) * 4;
    // Compares red with green at column 48 of row 64, the middle of the image.
    EXPECT_GT(headless[centre], 2 * headless[centre + 1]);
}

}  // namespace
}  // namespace wb
