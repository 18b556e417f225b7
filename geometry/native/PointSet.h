// Input points of a box fit, in doubles: the finite points as given, and a copy moved and
// scaled into the unit cube around the origin, where the hull and the searches run so that
// huge and tiny coordinates behave alike. Also tells degenerate sets (nothing, one point,
// flat or collinear) from solid ones.
#pragma once

#include <vector>

#include "geometry/native/ObbExports.h"
#include "geometry/native/Vec3.h"

namespace wb::obb {

enum class PointShape { Empty, Single, Flat, Solid };

class PointSet {
public:
    // Points that are not finite are left out.
    PointSet(const ObbVector3* points, int count);

    const std::vector<Vec3>& Original() const { return original_; }
    const std::vector<Vec3>& Unit() const { return unit_; }

    // Shape of the set at the resolution of its float coordinates. For Flat, normal is the
    // normal of the plane the points lie in (any perpendicular of the line when collinear).
    PointShape Classify(Vec3& normal) const;

private:
    std::vector<Vec3> original_, unit_;
    double scale_ = 0.0;      // unit = (original - origin) / scale
    double magnitude_ = 0.0;  // largest absolute input coordinate
};

}  // namespace wb::obb
