/*
 * Makes an offscreen OpenGL context through EGL and hands it out behind the GlContext interface.
 * CreateHeadlessContext tries two displays in turn, TryDisplay initialises one and checks what it
 * offers, and MakeContext picks a config, creates the context and leaves it current on the calling
 * thread. Each failing step writes its reason into a string, so when both routes fail the caller
 * gets one message naming both. The object returned owns the context and the pbuffer, if there is
 * one.
 */
#include "engine/platform/headless/EglContext.h"

#include <epoxy/egl.h>

#include <string>

namespace wb {
namespace {

class EglContext : public GlContext {
public:
    EglContext(EGLDisplay d, EGLContext c, EGLSurface s, const char* kind, bool gles)
        : display_(d), context_(c), surface_(s), kind_(kind), gles_(gles) {}
    ~EglContext() override {
        // EGL puts off destroying a context or surface while it is current, so this thread lets go
        // of both before they are destroyed.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
        eglDestroyContext(display_, context_);
        // The display stays initialised: terminating it unloads the driver, whose own
        // allocations then read as leaks, and the next context would load it again.
    }
    const char* Kind() const override { return kind_; }
    bool MakeCurrent() override {
        return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
    }
    bool HasDefaultFramebuffer() const override { return false; }
    // Zero even when a 16x16 pbuffer exists: nothing is meant to be drawn into that surface.
    void DrawableSize(int& w, int& h) const override { w = h = 0; }
    bool IsGles() const override { return gles_; }

private:
    EGLDisplay display_;
    EGLContext context_;
    EGLSurface surface_;
    const char* kind_;
    bool gles_;
};

// Matches whole names in a space-separated list. Both sides are padded with spaces, so a name that
// is only the start of a longer one does not match, and the first and last entries need no special
// case. A null list, which eglQueryString gives on failure, counts as empty.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    std::string all = std::string(" ") + list + " ";
    return all.find(std::string(" ") + name + " ") != std::string::npos;
}

// A desktop GL 3.3 core context (or with `gles` an OpenGL ES 3.0 one) on `display`, current
// with `surface` (none: surfaceless).
EGLContext MakeContext(EGLDisplay display, EGLint surfaceBit, bool gles, EGLSurface* surface,
                       std::string& why) {
    // clang-format off
    const EGLint configAttribs[] = {
        EGL_SURFACE_TYPE, surfaceBit,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 24,
        EGL_RENDERABLE_TYPE, gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
        EGL_NONE};
    // clang-format on
    EGLConfig config;
    EGLint count = 0;
    // The call can succeed with no match at all, hence the test of count. A surfaceBit of 0
    // demands no surface type, so the surfaceless route also accepts configs that cannot back a
    // pbuffer.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        why = "no RGBA8 OpenGL config";
        return EGL_NO_CONTEXT;
    }
    // The bound API is state of the thread that eglCreateContext reads, so it has to be chosen
    // before the context is made.
    if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        why = gles ? "EGL cannot bind OpenGL ES" : "EGL cannot bind desktop OpenGL";
        return EGL_NO_CONTEXT;
    }
    // clang-format off
    const EGLint desktopAttribs[] = {
        EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // clang-format on
    EGLContext context =
        eglCreateContext(display, config, EGL_NO_CONTEXT, gles ? esAttribs : desktopAttribs);
    if (context == EGL_NO_CONTEXT) {
        why = gles ? "the driver offers no OpenGL ES 3.0 context"
                   : "the driver offers no OpenGL 3.3 core context";
        return EGL_NO_CONTEXT;
    }
    *surface = EGL_NO_SURFACE;
    // The pbuffer only gives the context something to be current with where surfaceless use is not
    // assumed, so its size does not limit the pictures drawn.
    if (surfaceBit == EGL_PBUFFER_BIT) {
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        *surface = eglCreatePbufferSurface(display, config, pbufferAttribs);
        if (*surface == EGL_NO_SURFACE) {
            eglDestroyContext(display, context);
            why = "no pbuffer surface";
            return EGL_NO_CONTEXT;
        }
    }
    // From here the caller takes over both handles; on failure they are undone here, and the
    // caller sees only EGL_NO_CONTEXT.
    if (!eglMakeCurrent(display, *surface, *surface, context)) {
        if (*surface != EGL_NO_SURFACE) eglDestroySurface(display, *surface);
        eglDestroyContext(display, context);
        why = "the context cannot be made current";
        return EGL_NO_CONTEXT;
    }
    return context;
}

std::unique_ptr<GlContext> TryDisplay(EGLDisplay display, bool surfaceless, bool gles,
                                      std::string& why) {
    if (display == EGL_NO_DISPLAY) {
        why = "no display";
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        why = "eglInitialize failed";
        return nullptr;
    }
    // A display's extension string can be read only once it is initialised, so this test follows
    // eglInitialize. Without the extension, a context cannot be made current with no surface.
    if (surfaceless &&
        !HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        eglTerminate(display);
        why = "no EGL_KHR_surfaceless_context";
        return nullptr;
    }
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context =
        MakeContext(display, surfaceless ? 0 : EGL_PBUFFER_BIT, gles, &surface, why);
    // MakeContext has already destroyed what it made and filled in the reason, so only the display
    // is left to close.
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        return nullptr;
    }
    return std::make_unique<EglContext>(display, context, surface,
                                        surfaceless ? "EGL surfaceless" : "EGL pbuffer", gles);
}

}  // namespace

std::unique_ptr<GlContext> CreateHeadlessContext(std::string* error, bool gles) {
    if (!epoxy_has_egl()) {
        if (error) *error = "no EGL library (libEGL.so.1) for headless OpenGL";
        return nullptr;
    }
    // The first reason stands if the surfaceless platform is not even tried; TryDisplay overwrites
    // it when it fails.
    std::string whySurfaceless = "no EGL_MESA_platform_surfaceless", whyDefault;
    // Asking with EGL_NO_DISPLAY gives the extensions of the EGL library itself, known before any
    // display is opened. Libraries without this query return null, which HasExtension takes as
    // none.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") &&
        HasExtension(clientExtensions, "EGL_EXT_platform_base")) {
        EGLDisplay d =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (auto c = TryDisplay(d, true, gles, whySurfaceless)) return c;
    }
    // If this fails too, both reasons are joined, for example "no headless OpenGL 3.3 context
    // through EGL (surfaceless: no EGL_MESA_platform_surfaceless; default display: no display)".
    if (auto c = TryDisplay(eglGetDisplay(EGL_DEFAULT_DISPLAY), false, gles, whyDefault)) return c;
    if (error)
        *error = std::string("no headless ") + (gles ? "OpenGL ES 3.0" : "OpenGL 3.3") +
                 " context through EGL (surfaceless: " + whySurfaceless +
                 "; default display: " + whyDefault + ")";
    return nullptr;
}

}  // namespace wb
