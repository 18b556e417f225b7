/*
 * Each benchmark iteration runs one application frame between clock readings; the sums become
 * per-frame averages once the loop ends.
 */
#include "bench/render_frame/FrameMeasure.h"

#include "bench/render_frame/FrameTiming.h"
#include "engine/app/Application.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderSystem.h"

namespace wb::bench {

void MeasureAppFrames(benchmark::State& state, Application& app, RenderSystem& render) {
    double whole = 0, cpu = 0, scene = 0;
    for (auto _ : state) {
        const double wall0 = WallSeconds(), cpu0 = ThreadCpuSeconds();
        app.RunFrame();
        cpu += ThreadCpuSeconds() - cpu0;
        // Thread CPU is read before this wait and wall time after it, so only the wall figure
        // covers rendering that finishes later.
        render.WaitForGpu();
        const double seconds = WallSeconds() - wall0;
        whole += seconds;
        scene += render.stats().gatherMs + render.stats().submitMs;
        state.SetIterationTime(seconds);
    }
    const double n = double(state.iterations());
    state.counters[Counter("frame_ms")] = whole * 1000 / n;
    state.counters[Counter("cpu_ms")] = cpu * 1000 / n;
    // The stats are already in milliseconds, so unlike the two sums above this one is not
    // multiplied by 1000.
    state.counters[Counter("scene_ms")] = scene / n;
    state.counters["draws"] = render.stats().drawCalls;
    state.counters["particles"] = render.stats().particles;
}

}  // namespace wb::bench
