// The request to stop the program, as a signal handler notes it (engine/app's StopSignals):
// one process-wide flag that is all a handler may touch. The frame loop reads it at the end
// of each frame; long work inside a frame (a model of many nodes being loaded) reads it too
// and gives up, so that nothing holds a stop up.
#pragma once

namespace wb {

class StopFlag {
public:
    // Notes `signal` (safe inside a signal handler).
    static void Raise(int signal);
    static bool Raised();
    // The signal noted, or 0.
    static int Signal();
    static void Clear();
};

}  // namespace wb
