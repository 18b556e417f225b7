// The program's command line: one table of options, parsed into AppOptions, with --help
// text generated from the same table.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wb {

struct AppOptions {
    bool headless = false;
    bool autoplay = false;
    bool noRender = false;  // headless without drawing (fastest; tests and benchmarks)
    std::string framesDir;  // write PNG frames here
    double frameEvery = 0;  // seconds of game time between frames (0: key moments only)
    std::string scene = "0";  // scene to open first: its number or name (ResolveScene)
    std::string dataDir;    // settings folder ("" = the user's data folder)
    double maxSeconds = 0;  // stop after this much game time (0: no limit)
    int width = 720, height = 1280;
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and puts the message in *error.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string* error);
// The help text; `sceneChoices` (for example DescribeScenes()) is listed under --scene.
std::string HelpText(const std::string& sceneChoices = "");

// The build-list index that `--scene` names (a number in the list, or a scene's name in any
// letter case), or nullopt.
std::optional<int> ResolveScene(const std::string& scene);
// "0 FirstScene, 1 Level1, ...": the scenes `--scene` accepts.
std::string DescribeScenes();

}  // namespace wb
