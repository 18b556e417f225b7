#include "engine/platform/Platform.h"

namespace wb {
namespace {
Platform* g_platform = nullptr;
}

Platform* CurrentPlatform() {
    return g_platform;
}

void SetCurrentPlatform(Platform* platform) {
    g_platform = platform;
}

}  // namespace wb
