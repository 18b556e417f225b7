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

struct SelfPlay {
    std::function<bool()> goesOn;  // the driver is not done, nobody quit, time is left
    std::function<bool()> end;     // true when the run did all it should; says why not
};

// `run` stopped once `seconds` of game time have passed (0: no limit). A run stopped there
// ends well, with one line "<name>: stopped at the run's limit of S s of game time" on
// stdout; one that ends before the limit ends as `run` does.
SelfPlay StopAtGameTime(SelfPlay run, double seconds, const std::string& name);

}  // namespace wb
