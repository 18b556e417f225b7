#include "engine/app/StopSignals.h"

#include <csignal>

namespace wb {
namespace {

volatile std::sig_atomic_t g_signal = 0;

void Note(int signal) {
    g_signal = signal;  // all a handler may safely do; SA_RESETHAND makes a second one fatal
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopSignals::Received() {
    return g_signal != 0;
}

int StopSignals::ExitStatus() {
    return g_signal ? 128 + g_signal : 0;
}

void StopSignals::Clear() {
    g_signal = 0;
}

}  // namespace wb
