/*
 * Keeps the platform pointer as state of the current engine context, so what is set under one
 * context is read back under that one.
 */
#include "engine/platform/Platform.h"

#include "engine/core/EngineContext.h"

namespace wb {
namespace {
struct PlatformLink : ContextState {
    Platform* platform = nullptr;  // owned by the program
};
}  // namespace

Platform* CurrentPlatform() {
    return EngineContext::Current().Get<PlatformLink>().platform;
}

void SetCurrentPlatform(Platform* platform) {
    EngineContext::Current().Get<PlatformLink>().platform = platform;
}

}  // namespace wb
