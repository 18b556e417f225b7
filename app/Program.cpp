#include "app/Program.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"

namespace wb {

int RunProgram(const AppOptions& options) {
    Settings::Open(options.dataDir.empty() ? Settings::DefaultDataDir() : options.dataDir);
    Application app;
    app.UseVirtualClock();
    if (SceneManager::SceneCount() == 0) {
        std::fprintf(stderr, "wishbottle: no scenes in the scene list\n");
        return 2;
    }
    SceneManager::LoadScene(options.scene);
    while (!app.QuitRequested()) {
        app.RunFrame();
        if (options.maxSeconds > 0 && Time::time >= options.maxSeconds) break;
    }
    app.Shutdown();
    Settings::Close();
    return app.ExitCode();
}

}  // namespace wb
