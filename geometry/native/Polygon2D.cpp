/*
 * Builds counter-clockwise planar hulls and fits the smallest-area rectangle around them. An
 * ordered ring goes through a linear deque pass, and falls back to the sorting hull when its first
 * three points give no turn. The rectangle search relies on the counter-clockwise order, since it
 * takes the left normal of an edge as pointing inward. Turn and equality tests look at x and y
 * only; z just travels with its point until the rectangle search reads it.
 */
#include "geometry/native/Polygon2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wb::obb {
namespace {

Vec2 Sub(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
double Dot2(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
double Cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Positive when a, b, c turn counter-clockwise.
double Orient(Vec2 a, Vec2 b, Vec2 c) {
    return Cross2(Sub(b, a), Sub(c, a));
}
bool SamePoint(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}

// Drops consecutive repeated points (and a closing repeat of the first).
void RemoveRepeats(std::vector<Vec2>& ring) {
    size_t kept = 0;
    for (const Vec2& p : ring) {
        // Compacting in place is sound because kept never passes the element being read: A A B A
        // becomes A B A here, and the loop below drops the closing A.
        if (kept == 0 || !SamePoint(ring[kept - 1], p)) ring[kept++] = p;
    }
    while (kept > 1 && SamePoint(ring[0], ring[kept - 1]))
        --kept;
    ring.resize(kept);
}

// Pointer into a polygon that moves forward while the next vertex scores higher.
inline int AdvanceWhileRising(const std::vector<Vec2>& poly, int j, Vec2 axis) {
    const int m = static_cast<int>(poly.size());
    double score = Dot2(poly[j], axis);
    // The step cap ends the walk after one lap even if rounding keeps the scores rising.
    for (int steps = 0; steps < m; ++steps) {
        const int next = j + 1 == m ? 0 : j + 1;
        const double nextScore = Dot2(poly[next], axis);
        if (nextScore <= score) break;
        j = next, score = nextScore;
    }
    return j;
}

}  // namespace

std::vector<Vec2> ConvexHull2D(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Sorting has put equal points side by side, as unique needs. Of points differing only in z, a
    // single one survives.
    points.erase(std::unique(points.begin(), points.end(), SamePoint), points.end());
    if (points.size() < 3) return points;
    std::vector<Vec2> hull(2 * points.size());
    size_t k = 0;
    for (const Vec2& p : points) {
        // Popping on zero as well as on right turns is what keeps collinear points out of the
        // hull.
        while (k >= 2 && Orient(hull[k - 2], hull[k - 1], p) <= 0.0)
            --k;
        hull[k++] = p;
    }
    // Stops the upper chain from popping the finished lower one: with two lower points, k must
    // reach 3 before anything may go.
    const size_t lowerSize = k + 1;
    for (size_t i = points.size() - 1; i-- > 0;) {
        while (k >= lowerSize && Orient(hull[k - 2], hull[k - 1], points[i]) <= 0.0)
            --k;
        hull[k++] = points[i];
    }
    // The upper chain ends by pushing points[0] again, so the last entry is dropped.
    hull.resize(k - 1);
    return hull;
}

std::vector<Vec2> ConvexHullOfPolygon(const std::vector<Vec2>& ringIn) {
    std::vector<Vec2> ring = ringIn, deque, out;
    ConvexHullOfPolygon(ring, deque, out);
    return out;
}

void ConvexHullOfPolygon(std::vector<Vec2>& ring, std::vector<Vec2>& deque,
                         std::vector<Vec2>& out) {
    RemoveRepeats(ring);
    const size_t m = ring.size();
    if (m < 3 || Orient(ring[0], ring[1], ring[2]) == 0.0) {
        out = ConvexHull2D(ring);
        return;
    }
    // Deque stored in an array with room to grow at both ends.
    deque.resize(2 * m + 4);
    // Each of the m - 3 later points adds at most one entry per end, so indices stay within 3..2m.
    // For m = 5, bot falls from 5 to 3 at worst and top climbs from 8 to 10, in 14 slots.
    size_t bot = m, top = m + 3;
    // Either branch lays the first triangle out counter-clockwise, with ring[2] at both ends.
    if (Orient(ring[0], ring[1], ring[2]) > 0.0) {
        deque[bot] = ring[2], deque[bot + 1] = ring[0], deque[bot + 2] = ring[1];
    } else {
        deque[bot] = ring[2], deque[bot + 1] = ring[1], deque[bot + 2] = ring[0];
    }
    deque[bot + 3] = ring[2];
    for (size_t i = 3; i < m; ++i) {
        const Vec2 p = ring[i];
        // A point strictly left of both hull edges that meet at the shared end vertex is inside
        // the hull. This holds only because the ring does not cross itself.
        if (Orient(deque[top - 1], deque[top], p) > 0.0 &&
            Orient(deque[bot], deque[bot + 1], p) > 0.0) {
            continue;
        }
        while (top - bot > 2 && Orient(deque[top - 1], deque[top], p) <= 0.0)
            --top;
        deque[++top] = p;
        while (top - bot > 2 && Orient(p, deque[bot], deque[bot + 1]) <= 0.0)
            ++bot;
        deque[--bot] = p;
    }
    // deque[top] repeats deque[bot], so it is left out.
    out.assign(deque.begin() + bot, deque.begin() + top);
}

Rectangle2D MinAreaRectangle(const std::vector<Vec2>& poly) {
    Rectangle2D best;
    const int m = static_cast<int>(poly.size());
    if (m < 2) return best;
    if (m == 2) {
        Vec2 e = Sub(poly[1], poly[0]);
        double len = std::sqrt(e.x * e.x + e.y * e.y);
        if (len > 0.0) best.direction = {e.x / len, e.y / len};
        best.diagonal = len;
        return best;
    }
    // Calipers with unnormalised edge vectors e: area = height * width / |e|^2.
    best.area = std::numeric_limits<double>::infinity();
    Vec2 bestEdge{1.0, 0.0};
    double bestSides = 0.0;  // squared width plus squared height, times |e|^2
    double minWidth2 = std::numeric_limits<double>::infinity();  // squared
    double spread = 0.0;
    int top = -1, right = -1, left = -1;
    // Moves j on while the next vertex scores higher along axis (a strict rise cannot go
    // round the polygon, so this ends).
    auto rise = [&](int j, double ax, double ay) {
        for (;;) {
            const int next = j + 1 == m ? 0 : j + 1;
            if ((poly[next].x - poly[j].x) * ax + (poly[next].y - poly[j].y) * ay <= 0.0) return j;
            j = next;
        }
    };
    for (int i = 0; i < m; ++i) {
        const Vec2 e = Sub(poly[i + 1 == m ? 0 : i + 1], poly[i]);
        const double len2 = e.x * e.x + e.y * e.y;
        if (len2 == 0.0) continue;
        const Vec2 inward{-e.y, e.x};
        // Each climb starts where the previous one ended. Starting left directly from right could
        // stall on a side perpendicular to e, where the score does not rise.
        if (top < 0) {  // walking on from the edge meets max along e, then top, then min
            right = AdvanceWhileRising(poly, i + 1 == m ? 0 : i + 1, e);
            top = AdvanceWhileRising(poly, right, inward);
            left = AdvanceWhileRising(poly, top, {-e.x, -e.y});
        }
        top = rise(top, inward.x, inward.y);
        right = rise(right, e.x, e.y);
        left = rise(left, -e.x, -e.y);
        const double height = Dot2(Sub(poly[top], poly[i]), inward);
        const double width = Dot2(Sub(poly[right], poly[left]), e);
        // Both extents carry a factor |e|, hence the division by len2. For a 2 by 3 rectangle with
        // e = (2, 0), height is 6 and width 4, giving 24 / 4 = 6.
        const double area = std::fabs(height * width) / len2;
        // A convex polygon's smallest width occurs with an edge on one of the two supporting
        // lines, so checking the height over each edge is enough.
        minWidth2 = std::min(minWidth2, height * height / len2);
        // The pairs (end of edge i, farthest vertex from it) are all the antipodal pairs.
        const double zTop = poly[top].z, z0 = poly[i].z, z1 = poly[i + 1 == m ? 0 : i + 1].z;
        spread = std::max(spread, std::max(std::fabs(zTop - z0), std::fabs(zTop - z1)));
        if (area < best.area)
            best.area = area, bestEdge = e, bestSides = (height * height + width * width) / len2;
    }
    // Still infinite when every edge had zero length; the default direction is then returned with
    // area 0.
    if (!std::isfinite(best.area)) {
        best.area = 0.0;
        return best;
    }
    const double len = std::sqrt(bestEdge.x * bestEdge.x + bestEdge.y * bestEdge.y);
    best.direction = {bestEdge.x / len, bestEdge.y / len};
    best.diagonal = std::sqrt(bestSides);
    best.minWidth = std::sqrt(minWidth2);
    best.antipodalSpread = spread;
    return best;
}

}  // namespace wb::obb
