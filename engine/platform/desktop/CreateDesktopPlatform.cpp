// The factory of a desktop build: the window, or the headless back end when asked for,
// when there is no display, or when the window cannot be opened.
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace wb {
namespace {
bool HasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}
}  // namespace

std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options, std::string* error) {
    std::string windowError;
    bool headless = options.headless || !options.drawing;
    if (!headless && !HasDisplay()) {
        Debug::Log("Platform: no display; drawing headless");
        windowError = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        headless = true;
    }
    if (!headless) {
        if (auto p = DesktopPlatform::Create(options, &windowError)) return p;
        Debug::LogWarning("Platform: " + windowError + "; drawing headless");
    }
    std::string headlessError;
    if (auto p = HeadlessPlatform::Create(options, &headlessError)) return p;
    if (error) *error = windowError.empty() ? headlessError : windowError + " and " + headlessError;
    return nullptr;
}

}  // namespace wb
