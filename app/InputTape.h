// --record FILE and --replay FILE: a run's input kept as a text file and played back. The
// file says how the run began (the scene opened, the window or frame size, the stored
// level), the length of its frames, every input event with its frame (InputRecording), and
// the frame it ended at:
//
//   wishbottle input 1
//   scene 0
//   size 720 1280
//   levelPart 0
//   clock 1 0.016666666666666666      frames from 1 on last this long (until the next clock)
//   212 down 0 360 96
//   213 up 0 360 96
//   end 5021
//
// The stored level is 0 when the recorded run began with none, else a level 1 to 4. A
// replay runs on a copy of the settings in memory (the player's stored data stays as it
// was), opens the same scene at the same size with the same stored level, gives every frame
// its recorded length and its recorded input (live input is dropped) and stops after the
// recorded last frame, so the run ends in the state the recorded one did.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TapeReading.h"
#include "engine/app/EngineSystem.h"
#include "engine/input/InputRecording.h"

namespace wb {

class Application;

class InputTape : public EngineSystem {
public:
    // Starts writing a recording of a run that opens `scene` at width x height with
    // `levelPart` stored; nullptr with *error when the file cannot be written.
    static std::unique_ptr<InputTape> Record(const std::string& file, int scene, int width,
                                             int height, int levelPart, std::string* error);
    // Checks a recording to replay (a regular file, every line), which the replay then reads
    // as it goes; nullptr with *error.
    static std::unique_ptr<InputTape> Replay(const std::string& file, std::string* error);
    ~InputTape() override;

    const char* Name() const override { return "InputTape"; }
    // Call once the application's systems and clock are in place, before its first frame. A
    // replay stores the recorded level and sets the first frame's length and input.
    void Begin(Application& app);
    void EndFrame() override;
    // A recording: writes the end line. Returns false with *error if the file failed.
    bool Finish(std::string* error);

    bool replaying() const { return replay_.has_value(); }
    const Tape* tape() const { return replay_ ? &*replay_ : nullptr; }

private:
    InputTape() = default;
    void Write(const std::string& line);

    struct Output;
    std::unique_ptr<Output> out_;  // recording
    double lastLength_ = -1;
    double lastRealtime_ = 0;
    std::optional<Tape> replay_;  // its header and end: the lines are read by stream_
    std::unique_ptr<TapeStream> stream_;
    Application* app_ = nullptr;
};

}  // namespace wb
