// --replay recordings: the check before a replay, and the reading as it plays, which must
// agree on every recording the check lets through: the same events in the same order, and
// for every frame the length of the clock line in force.
#include "app/TapeReading.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wb::fuzz::InputContext context;
    const std::string file = wb::fuzz::WriteInput(data, size, ".tape");
    std::string error;
    std::optional<wb::Tape> tape =
        wb::ParseTape(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (!tape) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    wb::TapeStream stream;
    if (!stream.Open(file, &error)) __builtin_trap();
    wb::RecordedInput event;
    for (const wb::RecordedInput& checked : tape->events)
        if (!stream.NextEvent(event) || event.frame != checked.frame ||
            event.event.type != checked.event.type)
            __builtin_trap();
    if (stream.NextEvent(event) || !stream.problem().empty()) __builtin_trap();
    double expected = tape->clocks.empty() ? 1.0 / 60.0 : tape->clocks.front().seconds;
    size_t next = 0;
    for (int frame = 1; frame <= tape->endFrame && frame <= 10000; ++frame) {
        while (next < tape->clocks.size() && tape->clocks[next].frame <= frame)
            expected = tape->clocks[next++].seconds;
        if (stream.FrameLength(frame) != expected) __builtin_trap();
    }
    return 0;
}
