// Box-fit benchmark: for each seeded point set, the time of our exact fit (on one thread and
// on several), our brute-force fit and CGAL's oriented_bounding_box, and each box's volume.
// Runs as a Google Benchmark program (its filter flag picks sets and methods) and prints two
// tables after the runs: every set with the volumes relative to the smallest box found, and
// the growth series (spheres, thin ellipsoids, real meshes) with time and volume ratios against
// CGAL and the growth exponent of the time between sizes.
//
// Times are medians over the runs. One-thread methods are timed in the thread's CPU time, so
// other work on the machine does not count; the threaded exact fit in wall time. CGAL runs
// with its default parameters except the random seed, which is 1, 2, 3, ... in successive
// runs: its time and box depend on the seed (a CGAL user gets a seed from the clock), so the
// median over seeds is what a user sees.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "bench/geometry/BenchPointSets.h"
#include "bench/geometry/BenchTables.h"
#include "bench/geometry/CgalFit.h"
#include "bench/geometry/RecordedVolumes.h"
#include "geometry/native/BruteFit.h"
#include "geometry/native/ConvexHull.h"
#include "geometry/native/OptimalFit.h"
#include "geometry/native/PointSet.h"

namespace wb::bench {
namespace {

// The exact fit's volume in doubles (the record's floats are rounded to 1e-7), as recorded.
double PreciseExactVolume(const std::vector<ObbVector3>& points, int& hullVertices) {
    const obb::PointSet set(points.data(), static_cast<int>(points.size()));
    obb::Vec3 normal;
    obb::ConvexHull hull;
    hullVertices = 0;
    if (set.Classify(normal) != obb::PointShape::Solid || !hull.Build(set.Unit())) return 0.0;
    hullVertices = static_cast<int>(hull.Vertices().size());
    obb::SearchOptions options;
    options.threads = 1;
    return obb::FrameVolume(set.Original(), obb::OptimalHullFrame(hull, options));
}

double RecordVolume(const ObbBox& box) {
    return 8.0 * double(box.Extent.X) * box.Extent.Y * box.Extent.Z;
}

double Fit(Method method, const std::vector<ObbVector3>& points, int run) {
    const int count = static_cast<int>(points.size());
    switch (method) {
        case kExactOne:
            return RecordVolume(obb::OptimalEnclosingBox(points.data(), count, 1));
        case kExactThreads:
            return RecordVolume(obb::OptimalEnclosingBox(points.data(), count, 0));
        case kBrute:
            return RecordVolume(obb::BruteEnclosingBox(points.data(), count));
        default:
            return CgalBoxVolume(points, static_cast<uint32_t>(run + 1));
    }
}

void RunFit(benchmark::State& state, BenchSet* set, Method method) {
    Result& result = set->results[method];
    for (auto _ : state) {
        const Clock clock(method == kExactThreads ? Clock::kWall : Clock::kThreadCpu);
        const double volume = Fit(method, set->points, static_cast<int>(result.seconds.size()));
        const double seconds = clock.Seconds();
        state.SetIterationTime(seconds);
        result.seconds.push_back(seconds);
        result.volumes.push_back(volume);
        benchmark::DoNotOptimize(volume);
    }
    state.counters["hull_vertices"] = set->hullVertices;
    state.counters["volume"] = result.MedianVolume();
}

// Runs: enough for about half a second, at least three, at most 50.
int Runs(double secondsPerRun) {
    return std::clamp(static_cast<int>(0.5 / std::max(secondsPerRun, 1e-6)), 3, 50);
}

void Register(BenchSet& set) {
    for (int m = 0; m < kMethods; ++m) {
        if (m == kCgal && !CgalAvailable()) continue;
        const std::string name = "obb_fit/" + set.recipe.name + "/" + kMethodNames[m];
        // The exact fit's time (from its precise run) sizes the runs of every method.
        const double guess = m == kBrute ? 0.05 : set.exactSeconds;
        benchmark::RegisterBenchmark(name.c_str(), RunFit, &set, static_cast<Method>(m))
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(Runs(guess));
    }
}

bool Selected(const std::string& pattern, const std::string& name) {
    return pattern.empty() || std::regex_search(name, std::regex(pattern));
}

}  // namespace
}  // namespace wb::bench

int main(int argc, char** argv) {
    using namespace wb::bench;
    // --sets=REGEX keeps the sets whose name matches (the precise exact fit of every set runs
    // before the benchmarks, so a filter of benchmarks alone would not save that time).
    std::string only;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--sets=", 0) == 0) {
            only = arg.substr(7);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const RecordedVolumes recorded = ReadRecordedVolumes();
    std::vector<BenchSet> sets;
    for (const PointSetRecipe& recipe : BenchmarkSets()) {
        if (!Selected(only, recipe.name)) continue;
        BenchSet set;
        set.recipe = recipe;
        std::string error;
        if (!MakeSet(recipe, set.points, error)) {
            std::printf("%s: skipped (%s)\n", recipe.name.c_str(), error.c_str());
            continue;
        }
        const Clock clock(Clock::kThreadCpu);
        set.exactVolume = PreciseExactVolume(set.points, set.hullVertices);
        set.exactSeconds = clock.Seconds();
        set.recordedVolume = recorded.Find(recipe.name);
        sets.push_back(std::move(set));
    }
    for (BenchSet& set : sets)
        Register(set);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSetTable(sets);
    PrintGrowthTable(sets);
    return 0;
}
