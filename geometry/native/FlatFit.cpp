/*
 * Projects the points onto two axes in the plane, finds the smallest rectangle there and lifts its
 * direction back to 3D.
 */
#include "geometry/native/FlatFit.h"

#include "geometry/native/Polygon2D.h"

namespace wb::obb {

Frame FlatFrame(const std::vector<Vec3>& points, Vec3 normal) {
    normal = Normalized(normal);
    // Any in-plane direction will do, since turning the 2D coordinates does not change which
    // rectangle is smallest.
    const Vec3 side = AnyPerpendicular(normal);
    const Vec3 up = Cross(normal, side);
    std::vector<Vec2> flat;
    flat.reserve(points.size());
    for (const Vec3& p : points)
        flat.push_back({Dot(p, side), Dot(p, up)});
    const Rectangle2D rect = MinAreaRectangle(ConvexHull2D(std::move(flat)));
    Frame frame;
    frame.axis[0] = normal;
    frame.axis[1] = Normalized(rect.direction.x * side + rect.direction.y * up);
    frame.axis[2] = Cross(normal, frame.axis[1]);
    return frame;
}

}  // namespace wb::obb
