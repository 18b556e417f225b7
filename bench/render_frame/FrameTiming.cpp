/*
 * Provides the two clocks for timing a frame and labels results by driver mode. The environment
 * variable is read again at each call, so counter names and the printed description follow the
 * same rule.
 */
#include "bench/render_frame/FrameTiming.h"

#include <benchmark/benchmark.h>
#include <strings.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace wb::bench {

bool NoopDriver() {
    const char* v = std::getenv("GALLIUM_NOOP");
    if (!v || !*v) return false;
    // The comparison ignores case, so "False" means off; a value outside this list, such as "2",
    // counts as on.
    for (const char* no : {"0", "n", "no", "f", "false"})
        if (strcasecmp(v, no) == 0) return false;
    return true;
}

std::string Counter(const std::string& what) {
    return (NoopDriver() ? "noop_" : "llvmpipe_") + what;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    using Clock = std::chrono::steady_clock;
    // The clock's starting point is arbitrary: only the difference between two readings means
    // anything.
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void DescribeDriver(const char* program) {
    std::string mode, other;
    if (NoopDriver()) {
        mode = "GALLIUM_NOOP=1: the rasteriser does nothing; noop_cpu_ms is the CPU per frame";
        other = std::string("whole frames on llvmpipe: ") + program;
    } else {
        mode =
            "llvmpipe: whole frames in llvmpipe_frame_ms, thread CPU (with the driver's "
            "vertex work) in llvmpipe_cpu_ms";
        other = std::string("the program's CPU per frame alone: GALLIUM_NOOP=1 ") + program;
    }
    // Goes to stderr, which keeps it out of results written to stdout.
    std::fprintf(stderr, "render_frame: %s\nrender_frame: for %s\n", mode.c_str(), other.c_str());
    benchmark::AddCustomContext("driver", mode);
}

}  // namespace wb::bench
