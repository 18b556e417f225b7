// Recording and replaying input at the input queue, which every back end and the injector
// feed, so a replay drives the same code paths as the run it was taken from. Each event is
// kept with its frame: the number (from 1, counted from the start of the recording) of the
// frame whose input sampling first sees it. A replay queues each event just before its
// frame samples, and drops live events while it runs, so the queue holds what it held.
//
//   InputRecording::StartRecording([&](const std::string& line) { file << line << "\n"; });
//   ...                                       // every event arrives as one text line
//   InputRecording::Stop();
//
//   std::vector<RecordedInput> events;
//   if (!InputRecording::ParseLine(line, events.emplace_back(), error)) ...
//   InputRecording::StartReplay(events);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/detail/InputEvent.h"

namespace wb {

// One event of a recording and the frame it is due in.
struct RecordedInput {
    int frame = 0;
    input_detail::InputEvent event;
};

class InputRecording {
public:
    // Frames a recording may span, and the largest pointer coordinate a line may carry.
    static constexpr int kMaxFrame = 100'000'000;
    static constexpr float kMaxCoordinate = 1e6f;

    // From now on every live event is handed to `line` as text ("<frame> <event>").
    static void StartRecording(std::function<void(const std::string& line)> line);
    // Queues `events` (frames in rising order, as recorded) at their frames and drops live
    // input until Stop.
    static void StartReplay(std::vector<RecordedInput> events);
    // The same with the events taken one at a time as their frames come (a long recording
    // read as it plays): `source` fills in the next event, or returns false after the last;
    // `count` is how many it will give (for ReplayLeft).
    static void StartReplay(std::function<bool(RecordedInput& next)> source, size_t count);
    // Ends recording or replay; input flows as before.
    static void Stop();

    // Frames sampled since recording or replay started.
    static int Frame();
    // Events of the replay not yet queued.
    static size_t ReplayLeft();

    // One event as a line of text, and back. A malformed line (an unknown kind, a missing
    // value, a value out of range, trailing text) is refused with the reason in `error`.
    static std::string FormatLine(int frame, const input_detail::InputEvent& event);
    static bool ParseLine(const std::string& line, RecordedInput& out, std::string& error);
};

}  // namespace wb
