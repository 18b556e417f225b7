// The autoplay of the four levels (1, 2, 3, 4 and back to 1), headless with rendering off:
// the real scenes, physics and analytics, taps on the real buttons. Reports how many seconds
// of game time are simulated per wall-clock second ("speedup", target at least 50) and the
// process's peak resident memory ("peak_MB", target under 150).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "analytics/FacebookEventHelper.h"
#include "app/Autoplay.h"
#include "engine/analytics/AnalyticsClients.h"
#include "engine/analytics/AnalyticsSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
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
    InstallEngineLinks();
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<test::SceneHarness>();  // 1/60 s frames, 0.02 s steps
        AppEvents::Reset();
        FacebookEventHelper::ForgetInitCall();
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

}  // namespace
}  // namespace wb

BENCHMARK_MAIN();
