// Reading the recordings of --record (the format is described in InputTape.h). A recording
// is the user's file and is checked line by line before it is used: a malformed line, a
// value out of range, frames out of order, a missing header line or end line is refused
// with the line's number and the reason. A replay then reads it again as it plays
// (TapeStream), so that it keeps a line or two in memory however long the file is.
#pragma once

#include <fstream>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputRecording.h"

namespace wb {

constexpr const char* kTapeFirstLine = "wishbottle input 1";
// The largest stored level a recording may carry: the game's last level (InputTape.cpp
// checks it against LevelProgress).
constexpr int kTapeLastLevel = 4;

struct Tape {
    int scene = 0;
    int width = 720, height = 1280;
    int levelPart = 0;  // 0: none stored when the run began, else a level 1 to 4
    struct Clock {
        int frame;
        double seconds;
    };
    // The clock lines and events, when the reader was asked to keep them.
    std::vector<Clock> clocks;  // rising frames, the first at frame 1
    std::vector<RecordedInput> events;
    size_t eventCount = 0;
    int endFrame = 0;
};

// Checks a whole recording; its header and end (and, with `keepLines`, its clock lines and
// events) or nullopt with "line N: reason" in *error.
std::optional<Tape> ParseTape(std::istream& in, std::string* error, bool keepLines);
// The same for a recording held as text, keeping everything.
std::optional<Tape> ParseTape(const std::string& text, std::string* error);

// A checked recording read again from its start as the replay goes: its events in order, and
// the length of each frame as frames come, from two readers of the file that only go
// forward. A line that no longer reads as it did when it was checked (the file changed
// during the replay) ends both with problem() saying which.
class TapeStream {
public:
    // false with *error when the file cannot be opened again.
    bool Open(const std::string& file, std::string* error);
    // The next event; false after the last (or at a problem).
    bool NextEvent(RecordedInput& out);
    // The length of frame `frame`; frames are asked for in rising order.
    double FrameLength(int frame);
    const std::string& problem() const { return problem_; }

private:
    struct Reader {
        std::ifstream in;
        int line = 0;
    };
    bool NextClock(Tape::Clock& out);
    // The next line of `r` that starts as `wanted` says (an event's digit or "clock ").
    bool NextLineOf(Reader& r, bool (*wanted)(const std::string&), std::string& line);
    void Fail(const Reader& r, const std::string& why);

    Reader events_, clocks_;
    Tape::Clock current_{1, 1.0 / 60.0}, next_{0, 0};
    bool hasNext_ = false;
    std::string file_, problem_;
};

}  // namespace wb
