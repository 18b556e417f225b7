// One benchmark repetition of whole frames of a running application: every iteration runs
// one frame and waits for the GPU, and the counters say per frame (see FrameTiming.h for
// their prefixes): frame_ms (the whole frame, also the reported time), cpu_ms (this
// thread's CPU up to the wait), scene_ms (the 3D renderer's share), draws and particles
// (what it drew in the last frame).
#pragma once

#include <benchmark/benchmark.h>

namespace wb {
class Application;
class RenderSystem;
}  // namespace wb

namespace wb::bench {

void MeasureAppFrames(benchmark::State& state, Application& app, RenderSystem& render);

}  // namespace wb::bench
