// Box-fit benchmark: for each seeded point set, the time of our exact fit, our brute-force
// fit and CGAL's oriented_bounding_box, and each box's volume relative to the smallest any of
// them found. Runs as a Google Benchmark program (its flags work) and prints a summary table
// after the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/geometry/BenchPointSets.h"
#include "bench/geometry/CgalFit.h"
#include "geometry/native/ConvexHull.h"
#include "geometry/native/ObbExports.h"
#include "geometry/native/PointSet.h"

namespace wb::bench {
namespace {

// The values index kMethodNames and BenchSet::results, and kMethods is their count, so a new
// method goes before it.
enum Method { kOptimal, kBrute, kCgal, kMethods };
const char* const kMethodNames[kMethods] = {"optimal", "brute", "cgal"};

// seconds is the total over the iterations, volume that of the last fit. With 0 iterations the
// method did not run for this set, and the table shows "-".
struct Result {
    double seconds = 0.0;
    long iterations = 0;
    double volume = 0.0;
};

struct BenchSet {
    PointSetRecipe recipe;
    std::vector<ObbVector3> points;
    int hullVertices = 0;
    Result results[kMethods];
};

double OurVolume(decltype(&obb_optimal_enclosing) fit, const std::vector<ObbVector3>& points) {
    ObbVector3 center{}, extent{}, axes[3]{};
    fit(points.data(), static_cast<int32_t>(points.size()), &center, &extent, axes);
    // Extents are half the edge lengths, hence the factor 2 * 2 * 2: extents of 1, 2 and 3 give 8
    // * 6 = 48.
    return 8.0 * extent.X * extent.Y * extent.Z;
}

double Fit(Method method, const std::vector<ObbVector3>& points) {
    switch (method) {
        case kOptimal:
            return OurVolume(&obb_optimal_enclosing, points);
        case kBrute:
            return OurVolume(&obb_brute_enclosing, points);
        default:
            // The fixed seed gives each CGAL fit of a set the same random sequence, so the
            // iterations repeat the same work.
            return CgalBoxVolume(points, 42);
    }
}

// Google Benchmark may call this several times with growing iteration counts. Each call starts a
// fresh result and replaces the stored one at its end, so the table shows the last call, timed by
// the clock here.
void RunFit(benchmark::State& state, BenchSet* set, Method method) {
    Result result;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        result.volume = Fit(method, set->points);
        result.seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++result.iterations;
        benchmark::DoNotOptimize(result.volume);
    }
    set->results[method] = result;
    state.counters["points"] = static_cast<double>(set->points.size());
    state.counters["hull_vertices"] = set->hullVertices;
    state.counters["volume"] = result.volume;
}

int HullVertices(const std::vector<ObbVector3>& points) {
    const obb::PointSet set(points.data(), static_cast<int>(points.size()));
    obb::ConvexHull hull;
    // A hull that cannot be built counts as 0 vertices, and the set is still benchmarked.
    return hull.Build(set.Unit()) ? static_cast<int>(hull.Vertices().size()) : 0;
}

std::string Cell(const Result& r, bool time) {
    // This also keeps a count of 0 out of the division below. The mean is in milliseconds: 0.5 s
    // over 100 fits gives 1e3 * 0.5 / 100 = 5.00.
    if (r.iterations == 0) return "-";
    char text[32];
    if (time) {
        std::snprintf(text, sizeof text, "%.2f", 1e3 * r.seconds / r.iterations);
    } else {
        std::snprintf(text, sizeof text, "%.3g", r.volume);
    }
    return text;
}

void PrintTable(const std::vector<BenchSet>& sets) {
    std::printf("\n%-16s %7s %6s | %10s %10s %10s | %12s %12s %12s | %s\n", "set", "points", "hull",
                "optimal ms", "brute ms", "cgal ms", "optimal vol", "brute vol", "cgal vol",
                "targets");
    for (const BenchSet& set : sets) {
        // 0 stands for no volume found yet; results of 0 are passed over, since the ratios below
        // divide by the smallest.
        double smallest = 0.0;
        for (const Result& r : set.results) {
            if (r.iterations > 0 && r.volume > 0.0)
                smallest = smallest == 0.0 ? r.volume : std::min(smallest, r.volume);
        }
        char relative[kMethods][24];
        for (int m = 0; m < kMethods; ++m) {
            const Result& r = set.results[m];
            if (r.iterations == 0 || smallest == 0.0) {
                std::snprintf(relative[m], sizeof relative[m], "-");
            } else {
                std::snprintf(relative[m], sizeof relative[m], "%.7f", r.volume / smallest);
            }
        }
        const Result& optimal = set.results[kOptimal];
        const Result& cgal = set.results[kCgal];
        std::string verdict = "-";
        if (optimal.iterations > 0 && smallest > 0.0) {
            // Allows 0.01 percent above the smallest: a ratio of 1.00005 passes, 1.0002 does not.
            // When the optimal fit ran alone it is its own smallest and passes.
            const bool smallestOk = optimal.volume <= smallest * (1.0 + 1e-4);
            verdict = smallestOk ? "volume ok" : "VOLUME MISS";
            // Sets above 10,000 points, such as cube/100000, get no speed verdict, nor do sets
            // CGAL did not run on.
            if (cgal.iterations > 0 && set.points.size() <= 10000) {
                const bool faster =
                    optimal.seconds / optimal.iterations < cgal.seconds / cgal.iterations;
                verdict += faster ? ", faster" : ", SLOWER";
            }
        }
        std::printf("%-16s %7zu %6d | %10s %10s %10s | %12s %12s %12s | %s\n",
                    set.recipe.name.c_str(), set.points.size(), set.hullVertices,
                    Cell(set.results[kOptimal], true).c_str(),
                    Cell(set.results[kBrute], true).c_str(), Cell(set.results[kCgal], true).c_str(),
                    relative[kOptimal], relative[kBrute], relative[kCgal], verdict.c_str());
    }
    std::printf(
        "(volumes relative to the smallest box any method found; times are means per fit)\n");
    if (!CgalAvailable()) std::printf("CGAL was not found at build time: no reference column.\n");
}

}  // namespace
}  // namespace wb::bench

int main(int argc, char** argv) {
    using namespace wb::bench;
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv, so whatever is left is unknown and ends the
    // program.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::vector<BenchSet> sets;
    uint32_t seed = 1000;
    for (const PointSetRecipe& recipe : BenchmarkSets()) {
        BenchSet set;
        set.recipe = recipe;
        // The seed follows from the set's place in BenchmarkSets (cube/100 gets 1000, cube/1000
        // gets 1001), so inserting a set reseeds those after it.
        set.points = MakeSet(recipe, seed++);
        set.hullVertices = HullVertices(set.points);
        sets.push_back(std::move(set));
    }
    // Each benchmark keeps the address of its set until it runs, so the vector must be complete by
    // now and must not grow again.
    for (BenchSet& set : sets) {
        for (int m = 0; m < kMethods; ++m) {
            // Left unregistered, CGAL keeps 0 iterations and prints as "-".
            if (m == kCgal && !CgalAvailable()) continue;
            const std::string name = "obb_fit/" + set.recipe.name + "/" + kMethodNames[m];
            benchmark::RegisterBenchmark(name.c_str(), RunFit, &set, static_cast<Method>(m))
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The results are filled in only while the benchmarks run, so the table has to come after
    // them.
    PrintTable(sets);
    return 0;
}
