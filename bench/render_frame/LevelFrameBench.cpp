// The game's four levels at 720 x 1280, headless, with the program's systems all running
// (see LevelPlay):
//   BM_LevelFrame/level:N   the first pour: the working bottle placed and the first colour
//                           pouring for half a second (level 1: the water babies dropping
//                           into the funnel and breaking in its stream; level 4: the ball's
//                           sand stream with the section box rising)
//   BM_LevelOneWaterBabies  level 1's busiest moment, in its staging: the 30 water babies in
//                           the bowl as they swell, then settle
// Every iteration is one frame of play; a repetition is 30 frames (half a second of game
// time) and follows on from the one before, so five of them stay inside the moment (level
// 3's pour, the shortest, lasts about 4.5 s). "in_moment" is 1 for a repetition that ended
// with the moment still on (so its mean is the share of such repetitions); below 1 the
// figures include frames after it, and the bench says so on stderr.
//
//   build/bin/bench_render_frame --benchmark_filter=Level                  on llvmpipe
//   GALLIUM_NOOP=1 build/bin/bench_render_frame --benchmark_filter=Level   the CPU alone
//
// Counters, per frame (their prefix says the driver; see FrameTiming.h):
//   llvmpipe_frame_ms  the whole frame on the software rasteriser: every system's update,
//                      the drawing and the wait for the GPU (also the reported time)
//   llvmpipe_cpu_ms    this thread's CPU time of the frame up to the wait, which on
//                      llvmpipe includes the driver's vertex work (for reference)
//   noop_cpu_ms        under GALLIUM_NOOP=1: the program's own CPU per frame, every
//                      system's update plus building and submitting the frame (target < 2)
//   *_scene_ms         the 3D renderer's share (gathering, sorting and its GL calls)
//   draws, particles   what the 3D renderer drew in the last frame
// WB_RENDER_BENCH_PNG=DIR writes the frame at the start of each measurement to
// DIR/levelN.png (DIR/level1_swell.png), to see the moment measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/render_frame/FrameMeasure.h"
#include "bench/render_frame/LevelPlay.h"
#include "bench/render_frame/RenderFrameBenchmarks.h"
#include "engine/app/Application.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderSystem.h"

namespace wb::bench {
namespace {

constexpr int kFramesPerRepetition = 30;
constexpr double kPourLead = 0.5;  // game seconds of pouring before the first repetition

struct Played {
    int level = 0;
    LevelPlay::Moment moment = LevelPlay::Moment::FirstPour;
    std::unique_ptr<LevelPlay> play;  // nullptr: the level did not reach the moment
    std::string error;
};

Played& Current() {
    static Played played;
    return played;
}

// The level's play at the moment, started on first use and continued by the following
// repetitions.
LevelPlay* PlayOf(int level, LevelPlay::Moment moment, std::string* error) {
    Played& p = Current();
    if (p.level != level || p.moment != moment) {
        p.play.reset();  // one level at a time: each has the engine to itself
        p.level = level;
        p.moment = moment;
        LevelPlay::Options o;
        o.level = level;
        o.moment = moment;
        o.lead = moment == LevelPlay::Moment::FirstPour ? kPourLead : 0;
        p.error.clear();
        p.play = LevelPlay::Start(o, &p.error);
        if (const char* dir = std::getenv("WB_RENDER_BENCH_PNG"); dir && p.play)
            p.play->render().SaveFrame(std::string(dir) + "/level" + std::to_string(level) +
                                       (moment == LevelPlay::Moment::FirstPour ? "" : "_swell") +
                                       ".png");
    }
    *error = p.error;
    return p.play.get();
}

// Frames of `play`, as described at the top.
void MeasureFrames(benchmark::State& state, LevelPlay& play) {
    MeasureAppFrames(state, play.app(), play.render());
    const bool inMoment = play.InMoment();
    if (!inMoment)
        std::fprintf(stderr, "render_frame: level %d: the moment ended while measuring\n",
                     play.level());
    state.counters["in_moment"] = inMoment ? 1 : 0;
}

void BM_LevelFrame(benchmark::State& state) {
    std::string error;
    LevelPlay* play = PlayOf(int(state.range(0)), LevelPlay::Moment::FirstPour, &error);
    if (!play) return state.SkipWithError(error.c_str());
    MeasureFrames(state, *play);
}

void BM_LevelOneWaterBabies(benchmark::State& state) {
    std::string error;
    LevelPlay* play = PlayOf(1, LevelPlay::Moment::WaterBabiesSwell, &error);
    if (!play) return state.SkipWithError(error.c_str());
    MeasureFrames(state, *play);
}

}  // namespace

void RegisterLevelBenchmarks() {
    auto frames = [](benchmark::internal::Benchmark* b) {
        b->Iterations(kFramesPerRepetition)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    frames(benchmark::RegisterBenchmark("BM_LevelFrame", BM_LevelFrame)
               ->ArgName("level")
               ->DenseRange(1, 4));
    frames(benchmark::RegisterBenchmark("BM_LevelOneWaterBabies", BM_LevelOneWaterBabies));
}

void ReleaseLevelBenchmarks() {
    Current() = Played{};
}

}  // namespace wb::bench
