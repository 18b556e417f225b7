/*
 * Classification picks the source of the axes. Both fitting routes run on the unit copy of the
 * points, while the final measuring uses the originals.
 */
#include "geometry/native/FitPipeline.h"

#include "geometry/native/BoxFinish.h"
#include "geometry/native/FlatFit.h"
#include "geometry/native/PointSet.h"

namespace wb::obb {

ObbBox FitPoints(const ObbVector3* points, int count, const HullSearch& search) {
    const PointSet set(points, count);
    Vec3 normal;
    const PointShape shape = set.Classify(normal);
    // Empty and single-point sets keep these world axes.
    Frame frame{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    if (shape == PointShape::Flat) {
        frame = FlatFrame(set.Unit(), normal);
    } else if (shape == PointShape::Solid) {
        ConvexHull hull;
        frame = hull.Build(set.Unit()) ? search(hull) : FlatFrame(set.Unit(), normal);
    }
    return FinishBox(set.Original(), frame);
}

}  // namespace wb::obb
