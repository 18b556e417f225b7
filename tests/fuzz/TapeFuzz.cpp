// --replay recordings: the check before a replay, and the reading as it plays, which must
// agree on every recording the check lets through (the same events, in order, and a frame
// length within the limits for every frame up to the end).
#include "app/TapeReading.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wb::fuzz::InputContext context;
    const std::string file = wb::fuzz::WriteInput(data, size, ".tape");
    std::ifstream in(file, std::ios::binary);
    std::string error;
    std::optional<wb::Tape> tape = wb::ParseTape(in, &error, false);
    if (!tape) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    wb::TapeStream stream;
    if (!stream.Open(file, &error)) __builtin_trap();
    wb::RecordedInput event;
    size_t events = 0;
    int lastFrame = 0;
    while (stream.NextEvent(event)) {
        if (event.frame < lastFrame) __builtin_trap();
        lastFrame = event.frame;
        ++events;
    }
    if (events != tape->eventCount || !stream.problem().empty()) __builtin_trap();
    for (int frame = 1; frame <= tape->endFrame && frame <= 1000; ++frame) {
        double length = stream.FrameLength(frame);
        if (!(length > 0 && length <= 1)) __builtin_trap();
    }
    return 0;
}
