// The autoplay of the four levels (1, 2, 3, 4 and back to 1), headless with rendering off:
// the real scenes, physics and analytics, taps on the real buttons. Reports how many seconds
// of game time are simulated per wall-clock second ("speedup", target at least 50) and the
// process's peak resident memory ("peak_MB", target under 150).
//
// BM_PlaythroughRendered plays with the program's own systems (the renderer and the
// interface drawing at 720 x 1280 headless, input, physics, audio) in a child process of its
// own, so that "peak_MB" is that run's alone: the whole autoplay, the same stopped once
// level 1 is done, and the whole autoplay with rendering off. The whole run should stay
// within 25% of the level-1 run (memory does not grow with play) and under 300 MB on the
// software rasteriser.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "app/Autoplay.h"
#include "app/GameSystems.h"
#include "engine/analytics/AnalyticsClients.h"
#include "engine/analytics/AnalyticsSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameComponents.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void BM_Playthrough(benchmark::State& state) {
    RegisterEngineComponents();
    RegisterGameComponents();
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<test::SceneHarness>();  // 1/60 s frames, 0.02 s steps
        InstallEngineLinks();
        h->app().AddSystem(std::make_unique<AnalyticsSystem>());
        h->app().AddSystem(std::make_unique<PhysicsSystem>());
        AutoplayOptions options;
        options.print = [](const std::string&) {};
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        bool played = RunAutoplay(h->app(), options);
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += Time::time;

        state.PauseTiming();
        if (!played) state.SkipWithError("the autoplay did not play the four levels");
        h.reset();
        state.ResumeTiming();
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["speedup"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_Playthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

enum RenderedRun { kWholeRun, kLevelOne, kWholeRunNoRender };

// In the child: plays as the program does; the exit status says whether it played.
int PlayLikeTheProgram(RenderedRun run) {
    test::SceneHarness h;
    RegisterEverything();
    RenderOptions ro;
    ro.headless = true;
    ro.width = 720;
    ro.height = 1280;
    ro.renderingOff = run == kWholeRunNoRender;
    std::string error;
    auto render = CreateRenderSystem(ro, &error);
    if (!render) return 3;
    AddGameSystems(h.app(), std::move(render), !ro.renderingOff);
    AutoplayOptions options;
    bool levelOneDone = false;
    options.print = [&](const std::string& line) {
        if (run == kLevelOne && line.find("level 1 finished") != std::string::npos) {
            levelOneDone = true;
            h.app().Quit(0);
        }
    };
    bool played = RunAutoplay(h.app(), options);
    return played || levelOneDone ? 0 : 1;
}

void BM_PlaythroughRendered(benchmark::State& state) {
    const auto run = static_cast<RenderedRun>(state.range(0));
    double peak = 0, seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pid_t child = fork();
        if (child == 0) _exit(PlayLikeTheProgram(run));
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError(WIFEXITED(status) && WEXITSTATUS(status) == 3
                                    ? "no GL context"
                                    : "the autoplay did not play");
        peak = std::max(peak, usage.ru_maxrss / 1024.0);
    }
    state.counters["peak_MB"] = peak;
    state.counters["wall_s"] = seconds / static_cast<double>(state.iterations());
    state.SetLabel(run == kWholeRun   ? "four levels, 720x1280 rendered"
                   : run == kLevelOne ? "level 1 only, 720x1280 rendered"
                                      : "four levels, rendering off");
}
BENCHMARK(BM_PlaythroughRendered)
    ->Arg(kWholeRun)
    ->Arg(kLevelOne)
    ->Arg(kWholeRunNoRender)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
}  // namespace wb

BENCHMARK_MAIN();
