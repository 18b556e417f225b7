/*
 * Turns a recipe and a seed into a point cloud: Raw makes the shape in double precision, and
 * MakeSet turns it by one random rotation and rounds it to float. Points and rotation draw on a
 * single generator, the points first, so changing how a shape draws also changes its rotation. The
 * same seed is sure to repeat a set only with the same standard library, since the standard leaves
 * the distributions' algorithms open.
 */
#include "bench/geometry/BenchPointSets.h"

#include <cmath>
#include <random>

namespace wb::bench {
namespace {

struct P {
    double x, y, z;
};

// Three normal deviates favour no direction, so dividing by their length spreads the points evenly
// over the sphere.
P UnitSphere(std::mt19937& rng) {
    std::normal_distribution<double> g;
    const P p{g(rng), g(rng), g(rng)};
    const double len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return {p.x / len, p.y / len, p.z / len};
}

// Radius of the bottle at height h: a slightly bulging body, a rounded shoulder, a neck and
// a lip.
double BottleRadius(double h) {
    // The pieces meet at radius 1.0 for h = 0.05 and 1.8 and at 0.35 for h = 2.6; only the lip
    // jumps, from 0.35 to 0.42. The bulge peaks at 1.03 for h = 0.925.
    if (h < 0.05) return 0.9 + 2.0 * h;
    if (h < 1.8) return 1.0 + 0.03 * std::sin(M_PI * (h - 0.05) / 1.75);
    if (h < 2.6) return 0.35 + 0.65 * 0.5 * (1.0 + std::cos(M_PI * (h - 1.8) / 0.8));
    if (h < 3.4) return 0.35;
    return 0.42;
}

std::vector<P> Bottle() {
    constexpr int kSegments = 32, kRings = 24;
    std::vector<P> out{{0.0, 0.0, 0.0}};  // centre of the bottom
    for (int ring = 0; ring < kRings; ++ring) {
        // Dividing by 23 makes the rings run from 0 to 3.55; ring 22 lies at about 3.396, still
        // neck, so the last ring alone gets the lip radius.
        const double h = 3.55 * ring / (kRings - 1);
        const double r = BottleRadius(h);
        for (int k = 0; k < kSegments; ++k) {
            const double a = 2.0 * M_PI * k / kSegments;
            out.push_back({r * std::cos(a), h, r * std::sin(a)});
        }
    }
    return out;
}

std::vector<P> Raw(const PointSetRecipe& recipe, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<P> out;
    if (recipe.kind == "bottle") return Bottle();
    // Counts points kept, not drawn: the ball drops those outside the unit sphere, about 48 in
    // 100.
    while (static_cast<int>(out.size()) < recipe.count) {
        if (recipe.kind == "cube") {
            out.push_back({u(rng), u(rng), u(rng)});
        } else if (recipe.kind == "ball") {
            const P p{u(rng), u(rng), u(rng)};
            if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0) out.push_back(p);
        } else if (recipe.kind == "sphere") {
            out.push_back(UnitSphere(rng));
        } else if (recipe.kind == "ellipsoid") {
            const P p = UnitSphere(rng);
            out.push_back({3.0 * p.x, 1.5 * p.y, 0.5 * p.z});
        } else {  // slab: 4 x 2 x 0.02
            out.push_back({2.0 * u(rng), u(rng), 0.01 * u(rng)});
        }
    }
    return out;
}

}  // namespace

std::vector<PointSetRecipe> BenchmarkSets() {
    std::vector<PointSetRecipe> sets;
    for (const char* kind : {"cube", "ball"}) {
        for (int n : {100, 1000, 10000, 100000})
            sets.push_back({std::string(kind) + "/" + std::to_string(n), kind, n});
    }
    for (const char* kind : {"sphere", "ellipsoid"}) {
        for (int n : {100, 1000, 10000})
            sets.push_back({std::string(kind) + "/" + std::to_string(n), kind, n});
    }
    for (int n : {1000, 10000})
        sets.push_back({"slab/" + std::to_string(n), "slab", n});
    // One bottom centre and 24 rings of 32 make 769; changing the number here would not change the
    // bottle.
    sets.push_back({"bottle/769", "bottle", 769});
    return sets;
}

std::vector<ObbVector3> MakeSet(const PointSetRecipe& recipe, uint32_t seed) {
    std::mt19937 rng(seed);
    const std::vector<P> raw = Raw(recipe, rng);
    std::normal_distribution<double> g;
    // Four normal deviates scaled to length 1 make a unit quaternion, uniform over all rotations.
    // The matrix below is a pure rotation only for length 1.
    double w = g(rng), x = g(rng), y = g(rng), z = g(rng);
    const double len = std::sqrt(w * w + x * x + y * y + z * z);
    w /= len, x /= len, y /= len, z /= len;
    const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    std::vector<ObbVector3> out;
    out.reserve(raw.size());
    for (const P& p : raw) {
        out.push_back({static_cast<float>(r[0][0] * p.x + r[0][1] * p.y + r[0][2] * p.z),
                       static_cast<float>(r[1][0] * p.x + r[1][1] * p.y + r[1][2] * p.z),
                       static_cast<float>(r[2][0] * p.x + r[2][1] * p.y + r[2][2] * p.z)});
    }
    return out;
}

}  // namespace wb::bench
