// Planar helpers for the box fits: convex hulls of 2D points and the minimum-area enclosing
// rectangle of a convex polygon (rotating calipers). Used for flat inputs and for every
// fixed box axis, where the remaining rotation is a planar problem.
#pragma once

#include <vector>

namespace wb::obb {

struct Vec2 {
    double x = 0.0, y = 0.0;
    double z = 0.0;  // carried along with the point by the hulls (not part of its position)
};

// Counter-clockwise convex hull without collinear points (Andrew's monotone chain).
// One or two points come back as they are (duplicates removed).
std::vector<Vec2> ConvexHull2D(std::vector<Vec2> points);

// Convex hull of the vertices of a simple closed polygon given in order (Melkman), counter-
// clockwise. Falls back to ConvexHull2D when the start is degenerate.
std::vector<Vec2> ConvexHullOfPolygon(const std::vector<Vec2>& ring);
// Same, reusing the caller's buffers: ring is tidied in place, the hull goes to out.
void ConvexHullOfPolygon(std::vector<Vec2>& ring, std::vector<Vec2>& deque, std::vector<Vec2>& out);

struct Rectangle2D {
    Vec2 direction{1.0, 0.0};  // unit direction of one side; the other is its left normal
    double area = 0.0;
    double diagonal = 0.0;  // no two points of the polygon are farther apart
    double minWidth = 0.0;  // the polygon's smallest width (over all directions)
    // Largest difference of z between two vertices extreme along opposite directions (an
    // antipodal pair); 0 when z is not used.
    double antipodalSpread = 0.0;
};

// Minimum-area rectangle around a counter-clockwise convex polygon. One side of it lies along
// an edge of the polygon.
Rectangle2D MinAreaRectangle(const std::vector<Vec2>& convexPolygon);

}  // namespace wb::obb
