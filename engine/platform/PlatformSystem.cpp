/*
 * Refreshes the surface before pumping events, so that they meet its current size, and only then
 * looks for a quit.
 */
#include "engine/platform/PlatformSystem.h"

#include "engine/app/Application.h"
#include "engine/platform/Platform.h"

namespace wb {

void PlatformSystem::BeginFrame() {
    platform_.CurrentSurface();
    platform_.PumpEvents();
    if (platform_.QuitRequested())
        if (Application* app = Application::Current()) app->Quit(0);
}

}  // namespace wb
