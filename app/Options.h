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
    bool noRender = false;         // headless without drawing (fastest; tests and benchmarks)
    std::string framesDir;         // write PNG frames here
    std::string dumpDir;           // write the scene tree as JSON here, at the frames' moments
    double frameEvery = 1;         // seconds of game time between frames and dumps (0: every frame)
    bool frameEveryGiven = false;  // --frame-every was on the command line (demo tours write a
                                   // frame per gesture unless it was)
    std::string scene = "0";       // scene to open first: its number or name (ResolveScene)
    std::string dataDir;           // settings folder ("" = the user's data folder)
    std::string model;             // a glTF model shown in the demo scenes instead of theirs
    double maxSeconds = 0;         // stop after this much game time (0: no limit)
    std::string recordFile;        // write every input event here, with the frame it arrived in
    std::string replayFile;        // play a recording's input back instead of live input
    // Write the mixer's output to this WAV file ("" = no recording).
    std::string recordAudio;
    int width = 720, height = 1280;
    bool debugLines = false;  // show the debug lines and rays components draw
    float renderScale = 1;    // the 3D view's share of the resolution; 0: chosen from frame times
    bool spreadPrewarm = false;  // shader variants compiled one a frame (the browser sets it)
    bool help = false;
};

// Parses argv; on a bad option (or options that cannot go together) returns nullopt and
// puts the message in *error.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string* error);
// The help text; `sceneChoices` (for example DescribeScenes()) is listed under --scene.
std::string HelpText(const std::string& sceneChoices = "");

// The build-list index that `--scene` names (a number in the list, or a scene's name in any
// letter case), or nullopt.
std::optional<int> ResolveScene(const std::string& scene);
// "0 FirstScene, 1 Level1, ...": the scenes `--scene` accepts.
std::string DescribeScenes();

}  // namespace wb
