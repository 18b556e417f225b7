/*
 * Makes repeatable point clouds for the fit tests. MakePoints seeds one generator, lets Raw lay
 * the shape out in doubles about its own axes, then has RandomRotation draw a turn from the same
 * generator before the points are turned, shifted and narrowed to float. The order of the draws is
 * part of the result: for the random shapes the rotation depends on the shape and the count as
 * well as the seed, while Cylinder and Lathe draw nothing in Raw.
 */
#include "tests/geometry/PointSets.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace wb::obb::testing {
namespace {

struct P {
    double x, y, z;
};

// Rotation matrix (rows) from a random unit quaternion.
void RandomRotation(std::mt19937& rng, double r[3][3]) {
    // Four independent normal values point in no preferred direction in 4D, so the scaled
    // quaternion makes all rotations equally likely.
    std::normal_distribution<double> g;
    double w = g(rng), x = g(rng), y = g(rng), z = g(rng);
    const double len = std::sqrt(w * w + x * x + y * y + z * z);
    w /= len, x /= len, y /= len, z /= len;
    // With w = z = 0.7071 and x = y = 0 the first row is {0, -1, 0} and the second {1, 0, 0}: a
    // quarter turn about z.
    const double m[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    std::copy(&m[0][0], &m[0][0] + 9, &r[0][0]);
}

P OnUnitSphere(std::mt19937& rng) {
    std::normal_distribution<double> g;
    // Braces evaluate left to right, so the draws go to x, y and z in a fixed order.
    P p{g(rng), g(rng), g(rng)};
    const double len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return {p.x / len, p.y / len, p.z / len};
}

std::vector<P> Raw(Shape shape, int n, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<P> out;
    switch (shape) {
        case Shape::Cube:
            for (int i = 0; i < n; ++i)
                out.push_back({u(rng), u(rng), u(rng)});
            break;
        case Shape::Ball:
            // Rejection keeps about 52% of the tries (pi / 6, ball to cube), and rejected points
            // use up draws too.
            while (static_cast<int>(out.size()) < n) {
                P p{u(rng), u(rng), u(rng)};
                if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0) out.push_back(p);
            }
            break;
        case Shape::Sphere:
            for (int i = 0; i < n; ++i)
                out.push_back(OnUnitSphere(rng));
            break;
        case Shape::Ellipsoid:
            for (int i = 0; i < n; ++i) {
                P p = OnUnitSphere(rng);
                out.push_back({3.0 * p.x, 1.5 * p.y, 0.5 * p.z});
            }
            break;
        case Shape::Slab:
            for (int i = 0; i < n; ++i)
                out.push_back({2.0 * u(rng), u(rng), 0.02 * u(rng)});
            break;
        case Shape::Cylinder:
        case Shape::Lathe: {
            // Pairs of radius and height along y. The first ring has radius 0, so its n points
            // coincide. The rings at 2.5 and 3.0 lie inside the hull: the line from (1.1, 1.8) to
            // (0.45, 3.2) has radius 0.775 and 0.54 there.
            const double profile[][2] = {{0, 0},     {1, 0},     {1.1, 0.3}, {1.1, 1.8},
                                         {0.6, 2.5}, {0.4, 3.0}, {0.45, 3.2}};
            const int rings = shape == Shape::Cylinder ? 2 : 7;
            for (int ring = 0; ring < rings; ++ring) {
                const double radius = shape == Shape::Cylinder ? 1.0 : profile[ring][0];
                const double height = shape == Shape::Cylinder ? 3.0 * ring : profile[ring][1];
                for (int k = 0; k < n; ++k) {
                    const double a = 2.0 * M_PI * k / n;
                    out.push_back({radius * std::cos(a), height, radius * std::sin(a)});
                }
            }
            break;
        }
    }
    return out;
}

}  // namespace

Points MakePoints(Shape shape, int n, uint32_t seed, double offset) {
    std::mt19937 rng(seed);
    const std::vector<P> raw = Raw(shape, n, rng);
    double r[3][3];
    RandomRotation(rng, r);
    Points out;
    for (const P& p : raw) {
        out.push_back({static_cast<float>(r[0][0] * p.x + r[0][1] * p.y + r[0][2] * p.z + offset),
                       static_cast<float>(r[1][0] * p.x + r[1][1] * p.y + r[1][2] * p.z + offset),
                       static_cast<float>(r[2][0] * p.x + r[2][1] * p.y + r[2][2] * p.z + offset)});
    }
    return out;
}

const char* ShapeName(Shape shape) {
    // Indexed by the enum's value, so the names must keep the order of Shape.
    static const char* names[] = {"cube", "ball",     "sphere", "ellipsoid",
                                  "slab", "cylinder", "lathe"};
    return names[static_cast<int>(shape)];
}

double AxisAlignedVolume(const Points& points) {
    // The inverted start lets the first point set both bounds. An empty set leaves it in place and
    // gives minus infinity.
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const ObbVector3& p : points) {
        const double c[3] = {p.X, p.Y, p.Z};
        for (int i = 0; i < 3; ++i)
            lo[i] = std::min(lo[i], c[i]), hi[i] = std::max(hi[i], c[i]);
    }
    return (hi[0] - lo[0]) * (hi[1] - lo[1]) * (hi[2] - lo[2]);
}

}  // namespace wb::obb::testing
