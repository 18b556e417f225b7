#include "engine/app/StopSignals.h"

#include <csignal>
#include <initializer_list>

#include "engine/core/StopFlag.h"

namespace wb {
namespace {

void Note(int signal) {
    StopFlag::Raise(signal);  // all a handler may safely do; SA_RESETHAND makes a second fatal
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    // A closed terminal (SIGHUP) ends the run as SIGTERM does, in order.
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool StopSignals::Received() {
    return StopFlag::Raised();
}

int StopSignals::ExitStatus() {
    return StopFlag::Raised() ? 128 + StopFlag::Signal() : 0;
}

void StopSignals::Clear() {
    StopFlag::Clear();
}

}  // namespace wb
