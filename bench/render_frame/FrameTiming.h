// How the render benchmarks time a frame and say under which driver they ran.
//
// On Mesa's llvmpipe the GL calls do the driver's vertex work on the calling thread and the
// rasteriser's threads finish the frame later; the whole frame is therefore measured up to
// the wait for the GPU. With GALLIUM_NOOP=1 Mesa wraps the driver in one that does nothing:
// the GL API and our code still run, so the calling thread's CPU time is the program's own
// work. Counter names carry the mode ("noop_..." or "llvmpipe_...") so a figure read out of
// context still says how it was measured.
#pragma once

#include <string>

namespace wb::bench {

// True when GALLIUM_NOOP is set to a true value, as Mesa reads it.
bool NoopDriver();
// "noop_<what>" under the no-op driver, else "llvmpipe_<what>".
std::string Counter(const std::string& what);
// CPU seconds of the calling thread.
double ThreadCpuSeconds();
// Wall-clock seconds of a steady clock.
double WallSeconds();
// Prints which mode this run measures and the command line for the other one, and adds it
// to the benchmark's context.
void DescribeDriver(const char* program);

}  // namespace wb::bench
