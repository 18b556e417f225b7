#include "app/SelfPlay.h"

#include <cstdio>
#include <memory>

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"

namespace wb {

SelfPlay StopAtGameTime(SelfPlay run, double seconds, const std::string& name) {
    if (seconds <= 0) return run;
    // Set when the limit, not the run, ended the frames.
    auto stoppedAtLimit = std::make_shared<bool>(false);
    SelfPlay limited;
    limited.goesOn = [goesOn = run.goesOn, seconds, stoppedAtLimit] {
        if (!goesOn()) return false;
        *stoppedAtLimit = Time::time >= seconds;
        return !*stoppedAtLimit;
    };
    limited.end = [end = run.end, seconds, name, stoppedAtLimit] {
        if (!*stoppedAtLimit) return end();
        std::printf("%s: stopped at the run's limit of %s s of game time\n", name.c_str(),
                    ShortestText(seconds).c_str());
        std::fflush(stdout);
        return true;
    };
    return limited;
}

}  // namespace wb
