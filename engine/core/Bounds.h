// An axis-aligned box given by its centre and half-size (extents): how colliders,
// renderers and meshes report their extent in space.
#pragma once

#include "engine/core/Math.h"

namespace wb {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size on each axis

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
        return Bounds((lo + hi) * 0.5f, hi - lo);
    }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }

    bool Contains(const Vector3& p) const {
        return glm::all(glm::lessThanEqual(glm::abs(p - center), extents));
    }
    bool Intersects(const Bounds& o) const {
        return glm::all(glm::lessThanEqual(glm::abs(o.center - center), extents + o.extents));
    }
    // The box around this box after `m` (an affine matrix) has moved it.
    Bounds Transformed(const Matrix4& m) const {
        Bounds b;
        b.center = Vector3(m * Vector4(center, 1));
        Matrix4 a = glm::transpose(m);  // rows of the 3x3 part as columns
        for (int i = 0; i < 3; ++i)
            b.extents[i] = glm::dot(glm::abs(Vector3(a[i])), extents);
        return b;
    }
};

}  // namespace wb
