// A run that plays the program by itself (autoplay, the demo tour, the gizmo tour) as the
// program's frames see it, so that the desktop loop and a browser's frame callback drive it
// alike: whether another frame should run, and the end of the run.
//
//   SelfPlay run = StartDemoTour(app, options);
//   while (run.goesOn()) app.RunFrame();
//   bool ok = run.end();
#pragma once

#include <functional>
#include <string>

namespace wb {

class Application;

struct SelfPlay {
    std::function<bool()> goesOn;  // the driver is not done, nobody quit, time is left
    std::function<bool()> end;     // true when the run did all it should; says why not
};

// `run` stopped once `seconds` of game time have passed (0: no limit). A run stopped there
// ends well, with one line "<name>: stopped at the run's limit of S s of game time" on
// stdout; one that ends before the limit ends as `run` does.
SelfPlay StopAtGameTime(SelfPlay run, double seconds, const std::string& name);

// One line on stdout, flushed: what the drivers print as they go.
void PrintLine(const std::string& line);

// What a driver calls when it is done: a success's message through `print`, a failure's on
// stderr, then the application quits with the exit code.
std::function<void(int exitCode, const std::string& message)> QuitWithMessage(
    Application& app, std::function<void(const std::string&)> print);

// The run of a tour driver: frames while the driver is not done, nobody quit and the game
// time is below `limit`; the end is the driver's exit code, or a failure with `unfinished`
// on stderr when the frames stopped first.
SelfPlay TourRun(Application& app, std::function<bool()> done, std::function<int()> exitCode,
                 double limit, const std::string& unfinished);

}  // namespace wb
