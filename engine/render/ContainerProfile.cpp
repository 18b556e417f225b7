/*
 * For each sample height, Of asks CutRadius about every triangle and keeps the farthest answer, so
 * the work grows with samples times triangles.
 */
#include "engine/render/ContainerProfile.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace wb {
namespace {

// The widest distance from the vertical axis through `axis` (x, z) of the triangle's cut
// with the plane y = h; -1 when the triangle does not reach the plane.
float CutRadius(const Vector3& a, const Vector3& b, const Vector3& c, float h,
                const Vector2& axis) {
    float widest = -1;
    // The cut is a straight segment, whose farthest point from the axis is one of its ends, so
    // only the edge crossings are tested.
    auto consider = [&](const Vector3& p) {
        widest = std::max(widest, std::hypot(p.x - axis.x, p.z - axis.y));
    };
    const Vector3* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        const Vector3& p = *corners[i];
        const Vector3& q = *corners[(i + 1) % 3];
        // Ends on opposite sides give a negative product and an end on the plane gives 0; level
        // edges would divide by zero.
        if ((p.y - h) * (q.y - h) > 0 || p.y == q.y) continue;
        consider(p + (q - p) * ((h - p.y) / (q.y - p.y)));
    }
    return widest;
}

}  // namespace

ContainerProfile ContainerProfile::Of(const Mesh& mesh) {
    ContainerProfile profile;
    const Bounds box = mesh.bounds();
    const Vector3 size = box.size();
    const float half = 0.5f * std::max(size.x, size.z);
    if (half <= 0 || size.y <= 0 || mesh.indices.size() < 3) return profile;
    const Vector2 axis(box.center.x, box.center.z);
    for (int k = 0; k < kSamples; ++k) {
        float h = box.min().y + size.y * (float(k) + 0.5f) / float(kSamples);
        float widest = 0;
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const auto& p = mesh.positions;
            widest = std::max(widest, CutRadius(p[mesh.indices[t]], p[mesh.indices[t + 1]],
                                                p[mesh.indices[t + 2]], h, axis));
        }
        // A square's corner lies about 1.41 half widths out, so the ratio is capped at 1.
        profile.radius[k] = std::min(widest / half, 1.0f);
    }
    return profile;
}

}  // namespace wb
