/*
 * Keeps the last noted signal number in one process-wide variable, where 0 means no stop is
 * requested.
 */
#include "engine/core/StopFlag.h"

#include <csignal>

namespace wb {
namespace {

volatile std::sig_atomic_t g_signal = 0;

}  // namespace

void StopFlag::Raise(int signal) {
    g_signal = signal;
}
bool StopFlag::Raised() {
    return g_signal != 0;
}
int StopFlag::Signal() {
    return g_signal;
}
void StopFlag::Clear() {
    g_signal = 0;
}

}  // namespace wb
