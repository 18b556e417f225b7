// Stopping on SIGTERM, SIGINT or SIGHUP in every mode (a window, headless, rendering off).
// The handlers only note the signal (engine/core's StopFlag); the frame loop reads it at the
// end of the frame in progress, which finishes, and quits with 128 + the signal's number
// (143 for SIGTERM, 130 for SIGINT, 129 for SIGHUP), so the program shuts down in order
// (settings are committed as they are written, and closed on the way out). A second signal
// ends the program at once, in case the loop is stuck.
#pragma once

namespace wb {

class StopSignals {
public:
    // Installs the handlers (before any library that would install its own: those leave
    // handlers alone that are already set).
    static void Install();
    static bool Received();
    // 128 + the signal's number, or 0 if none arrived.
    static int ExitStatus();
    // Forgets a signal that arrived (tests).
    static void Clear();
};

}  // namespace wb
