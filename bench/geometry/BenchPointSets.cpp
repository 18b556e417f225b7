/*
 * Turns a list of named recipes into the benchmark's input points. BenchmarkSets fixes the names,
 * kinds, sizes and seeds; MakeSet then either reads a mesh file or seeds a generator from the
 * recipe, builds the shape in doubles with Raw and turns it by a random rotation. Points and
 * rotation come from the same generator, one after the other, so an extra draw in a shape changes
 * that set's rotation too.
 */
#include "bench/geometry/BenchPointSets.h"

#include <cmath>
#include <random>

#include "bench/geometry/MeshFile.h"

namespace wb::bench {
namespace {

// Demo meshes of 541 to 2,632 hull vertices (the largest hulls among them).
const char* const kMeshes[] = {"camel.off", "armadillo.off",        "mannequin-devil.off",
                               "bear.off",  "refined_elephant.off", "bunny00.off"};

struct P {
    double x, y, z;
};

// Three independent normal draws have no preferred direction, so dividing by their length spreads
// the points evenly over the sphere.
P UnitSphere(std::mt19937& rng) {
    std::normal_distribution<double> g;
    const P p{g(rng), g(rng), g(rng)};
    const double len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return {p.x / len, p.y / len, p.z / len};
}

// Radius of the bottle at height h: a slightly bulging body, a rounded shoulder, a neck and
// a lip.
double BottleRadius(double h) {
    // The pieces meet where they join: radius 1.0 at h = 0.05 and at 1.8, then 0.35 at 2.6. Only
    // the lip steps, from 0.35 to 0.42 at 3.4.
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
        // Dividing by kRings - 1 puts the first ring at height 0 and the last at 3.55, on the lip.
        const double h = 3.55 * ring / (kRings - 1);
        const double r = BottleRadius(h);
        for (int k = 0; k < kSegments; ++k) {
            const double a = 2.0 * M_PI * k / kSegments;
            out.push_back({r * std::cos(a), h, r * std::sin(a)});
        }
    }
    return out;
}

// Takes the shape from recipe.kind; a kind not named here comes out as a slab. The bottle returns
// before any draw and ignores the count.
std::vector<P> Raw(const PointSetRecipe& recipe, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<P> out;
    if (recipe.kind == "bottle") return Bottle();
    while (static_cast<int>(out.size()) < recipe.count) {
        if (recipe.kind == "cube") {
            out.push_back({u(rng), u(rng), u(rng)});
        } else if (recipe.kind == "ball") {
            const P p{u(rng), u(rng), u(rng)};
            // A point outside the ball is dropped and the loop draws another, so the set still
            // reaches recipe.count.
            if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0) out.push_back(p);
        } else if (recipe.kind == "sphere") {
            out.push_back(UnitSphere(rng));
        } else if (recipe.kind == "ellipsoid") {
            const P p = UnitSphere(rng);
            out.push_back({3.0 * p.x, 1.5 * p.y, 0.5 * p.z});
        } else if (recipe.kind == "thin") {
            const P p = UnitSphere(rng);
            out.push_back({2.0 * p.x, 1.0 * p.y, 0.1 * p.z});
        } else {  // slab: 4 x 2 x 0.02
            out.push_back({2.0 * u(rng), u(rng), 0.01 * u(rng)});
        }
    }
    return out;
}

}  // namespace

std::string MeshFolder() {
#ifdef WB_BENCH_MESH_DIR
    return WB_BENCH_MESH_DIR;
#else
    return "";
#endif
}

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
    // One bottom centre and 24 rings of 32 points make 769. At index 16 in the list, this set gets
    // seed 1016.
    sets.push_back({"bottle/769", "bottle", 769});
    // Growth with the hull's size: every point of a sphere or an ellipsoid is on the hull.
    for (const char* kind : {"sphere", "thin"}) {
        for (int k : {1, 10, 50, 200}) {
            sets.push_back({std::string(kind) + "/" + std::to_string(k) + "k", kind, 1000 * k,
                            SetGroup::kGrowth});
        }
    }
    for (const char* mesh : kMeshes)
        sets.push_back({mesh, "mesh", 0, SetGroup::kGrowth});
    // Each set its own seed, in list order from 1000 (the first sets keep the seeds they had).
    for (size_t i = 0; i < sets.size(); ++i)
        sets[i].seed = 1000 + static_cast<uint32_t>(i);
    // A set inserted earlier in the list shifts the seeds of those after it, and so their
    // generated points; one added at the end leaves them alone.
    return sets;
}

bool MakeSet(const PointSetRecipe& recipe, std::vector<ObbVector3>& out, std::string& error) {
    if (recipe.kind == "mesh") {
        const std::string folder = MeshFolder();
        if (folder.empty()) return error = "the demo meshes were not found at build time", false;
        return ReadOffVertices(folder + "/" + recipe.name, out, error);
    }
    std::mt19937 rng(recipe.seed);
    const std::vector<P> raw = Raw(recipe, rng);
    std::normal_distribution<double> g;
    // Four normal draws scaled to length 1 make a uniformly random unit quaternion, and r is its
    // rotation matrix.
    double w = g(rng), x = g(rng), y = g(rng), z = g(rng);
    const double len = std::sqrt(w * w + x * x + y * y + z * z);
    w /= len, x /= len, y /= len, z /= len;
    const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    out.clear();
    out.reserve(raw.size());
    for (const P& p : raw) {
        // Rounding to float comes last, after the rotation, so the shape itself is built and
        // turned in doubles.
        out.push_back({static_cast<float>(r[0][0] * p.x + r[0][1] * p.y + r[0][2] * p.z),
                       static_cast<float>(r[1][0] * p.x + r[1][1] * p.y + r[1][2] * p.z),
                       static_cast<float>(r[2][0] * p.x + r[2][1] * p.y + r[2][2] * p.z)});
    }
    return true;
}

}  // namespace wb::bench
