/*
 * Makes the paired closures of a self-playing run, where the end of a limited run judges by what
 * goesOn last left behind, so a caller must ask goesOn until it says false and only then call end.
 */
#include "app/SelfPlay.h"

#include <cstdio>
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"

namespace wb {

SelfPlay StopAtGameTime(SelfPlay run, double seconds, const std::string& name) {
    if (seconds <= 0) return run;
    // Set when the limit, not the run, ended the frames.
    auto stoppedAtLimit = std::make_shared<bool>(false);
    SelfPlay limited;
    limited.goesOn = [goesOn = run.goesOn, seconds, stoppedAtLimit] {
        // The run's own end is asked first: a run that finishes in the very frame that reaches the
        // limit leaves the flag false and gets its own verdict.
        if (!goesOn()) return false;
        *stoppedAtLimit = Time::time >= seconds;
        return !*stoppedAtLimit;
    };
    limited.end = [end = run.end, seconds, name, stoppedAtLimit] {
        if (!*stoppedAtLimit) return end();
        PrintLine(name + ": stopped at the run's limit of " + ShortestText(seconds) +
                  " s of game time");
        return true;
    };
    return limited;
}

void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Into a pipe stdout is block-buffered, so without the flush a reader would see the lines
    // late.
    std::fflush(stdout);
}

std::function<void(int, const std::string&)> QuitWithMessage(
    Application& app, std::function<void(const std::string&)> print) {
    return [&app, print = std::move(print)](int exitCode, const std::string& message) {
        if (exitCode == 0)
            print(message);
        else
            std::fprintf(stderr, "%s\n", message.c_str());
        app.Quit(exitCode);
    };
}

SelfPlay TourRun(Application& app, std::function<bool()> done, std::function<int()> exitCode,
                 double limit, const std::string& unfinished) {
    SelfPlay run;
    run.goesOn = [&app, done, limit] {
        return !done() && !app.QuitRequested() && Time::time < limit;
    };
    run.end = [&app, done, exitCode, unfinished] {
        // Asks done again, since three conditions can stop the frames; a driver done in the frame
        // that reached the limit still counts as done.
        if (!done()) {
            std::fprintf(stderr, "%s\n", unfinished.c_str());
            app.Quit(1);
            return false;
        }
        return exitCode() == 0;
    };
    return run;
}

}  // namespace wb
