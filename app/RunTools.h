// What the program does around a run besides playing it: --record (the input into a file),
// --replay (a recording's input instead of live input, in the recording's scene and size),
// --dump (the scene tree as JSON at the frames' moments), and the state digest printed when
// the run ends. The program calls Prepare before it builds the renderer, Attach once its
// systems are in place and Finish when the run has ended.
#pragma once

#include <memory>
#include <string>

#include "app/Options.h"

namespace wb {

class Application;
class InputTape;
class SceneDump;

class RunTools {
public:
    RunTools();
    ~RunTools();

    // Reads the recording to replay (its scene and size replace those of `options`).
    // false with *error when a file cannot be used.
    bool Prepare(AppOptions& options, std::string* error);
    // Adds the dump and the tape to `app`, which opens `scene` first; a replay stores the
    // recorded level and sets the first frame's length. false with *error when the
    // recording cannot be written.
    bool Attach(Application& app, const AppOptions& options, int scene, std::string* error);
    // Writes the recording's end line and prints the digest line; false with *error when the
    // recording or a scene dump could not be written.
    bool Finish(std::string* error);

private:
    SceneDump* dump_ = nullptr;  // owned by the application once attached
    std::string dumpDir_;
    std::unique_ptr<InputTape> replay_;
    InputTape* tape_ = nullptr;  // owned by the application once attached
};

}  // namespace wb
