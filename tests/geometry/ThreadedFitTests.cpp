// The fits and queries called from several threads at once give, bit for bit, what they give
// on one thread (and, under ThreadSanitizer, share no data unguarded); so does the exact fit
// that spreads one large hull over threads of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "geometry/native/BruteFit.h"
#include "geometry/native/ObbExports.h"
#include "geometry/native/OptimalFit.h"
#include "tests/geometry/PointSets.h"

namespace wb::obb::testing {
namespace {

using Fit = void (*)(const ObbVector3*, int32_t, ObbVector3*, ObbVector3*, ObbVector3*);

// The byte comparison needs a struct without padding, which sixteen floats in a row give. It is
// stricter than comparing floats: 0 and -0 differ, and a NaN matches the same NaN.
struct Result {
    ObbVector3 center{}, extent{}, axes[3]{};
    float distance = 0;
    bool operator==(const Result& o) const { return std::memcmp(this, &o, sizeof(*this)) == 0; }
};

Result FitAndQuery(Fit fit, const Points& points) {
    Result r;
    fit(points.data(), int32_t(points.size()), &r.center, &r.extent, r.axes);
    // The box holds copies, so r keeps the fit as it was returned, and the effect of obb_enclose
    // shows only through the distance.
    ObbBox box{r.center, r.extent, r.axes[0], r.axes[1], r.axes[2]};
    obb_enclose(&box, {9, 9, 9});
    r.distance = obb_distance(&box, {-9, 3, 1});
    return r;
}

TEST(ThreadedFitTest, FitsOnSeveralThreadsMatchTheSingleThreadedOnes) {
    const Shape shapes[] = {Shape::Cube, Shape::Ball,  Shape::Ellipsoid,
                            Shape::Slab, Shape::Lathe, Shape::Sphere};
    std::vector<Points> sets;
    for (uint32_t seed = 1; seed <= 2; ++seed)
        for (Shape s : shapes)
            sets.push_back(MakePoints(s, 120, seed));
    const Fit fits[] = {&obb_optimal_enclosing, &obb_brute_enclosing};
    std::vector<Result> expected;
    for (const Points& p : sets)
        for (Fit f : fits)
            expected.push_back(FitAndQuery(f, p));

    const int threads = 4;
    // Sized before any thread starts, so the outer vector never moves and each worker appends only
    // to its own got[t], without a lock.
    std::vector<std::vector<Result>> got(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            // Each thread walks the sets from a different start, so different fits overlap.
            for (size_t k = 0; k < sets.size(); ++k) {
                // With twelve sets the four threads start at 0, 3, 6 and 9, and each still visits
                // every set once.
                size_t i = (k + t * 3) % sets.size();
                for (Fit f : fits)
                    got[t].push_back(FitAndQuery(f, sets[i]));
            }
        });
    for (std::thread& w : workers)
        w.join();
    for (int t = 0; t < threads; ++t)
        for (size_t k = 0; k < sets.size(); ++k) {
            // Repeats the workers' order to find the match: thread 1 at k = 10 had set 1, so
            // got[1][20 + f] belongs to expected[2 + f].
            size_t i = (k + t * 3) % sets.size();
            for (size_t f = 0; f < 2; ++f)
                EXPECT_TRUE(got[t][k * 2 + f] == expected[i * 2 + f])
                    << "thread " << t << ", set " << i << ", fit " << f;
        }
}

// Hulls this large are searched in pieces on several threads.
TEST(ThreadedFitTest, OneLargeHullOnAnyNumberOfThreadsGivesTheSameBox) {
    const Points sets[] = {MakePoints(Shape::Sphere, 2500, 7),
                           MakePoints(Shape::Ellipsoid, 2500, 8)};
    for (const Points& points : sets) {
        const int n = static_cast<int>(points.size());
        const ObbBox one = OptimalEnclosingBox(points.data(), n, 1);
        for (int threads : {2, 5}) {
            const ObbBox many = OptimalEnclosingBox(points.data(), n, threads);
            EXPECT_EQ(std::memcmp(&one, &many, sizeof one), 0) << threads << " threads";
        }
        const ObbBox brute = BruteEnclosingBox(points.data(), n);
        auto volume = [](const ObbBox& b) { return double(b.Extent.X) * b.Extent.Y * b.Extent.Z; };
        EXPECT_LE(volume(one), volume(brute) * (1.0 + 1e-6));
    }
}

}  // namespace
}  // namespace wb::obb::testing
