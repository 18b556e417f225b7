// Box searches with one axis fixed. Once a box axis n is known, the best box is the hull's
// width along n times the minimum-area rectangle of the hull's shadow along n, which rotating
// calipers find on the silhouette. Two kinds of fixed axes come from the hull: face normals
// (a hull face flat on a box face) and directions at which an edge lies on one box face and
// another edge on the opposite face (antipodal edge pairs).
#pragma once

#include <vector>

#include "geometry/native/Polygon2D.h"
#include "geometry/native/SearchContext.h"

namespace wb::obb {

// Convex outline of the hull's shadow along the unit n, in the (side, up) basis of the plane,
// each point carrying its vertex's height along n. Valid until the thread's next call.
const std::vector<Vec2>& ShadowOutline(SearchContext& ctx, Vec3 n, Vec3 side, Vec3 up);

// Best box with unit axis n; hi and lo are start vertices for the extremes along n;
// areaBound is a known lower bound of the shadow's rectangle. When asked, tightens the
// shadow's bounds: measured when the box could still win (the bounds are then exact), else at
// least areaBound and the square of the hull's smallest width. True when measured.
bool SearchAboutAxis(SearchContext& ctx, Vec3 n, int& hi, int& lo, ShadowBound* shadow = nullptr,
                     double areaBound = 0.0);

// The normals of faces begin..end-1 as fixed axes; also fills their antipodes and shadow
// bounds in facts.
void SearchFaceAxes(SearchContext& ctx, HullFacts& facts, int begin, int end);

// True when no box with an axis on the edge's Gauss arc can beat the best one. Measures the
// shadows of the edge's two faces first if they were only bounded.
bool ArcCannotWin(SearchContext& ctx, int edge, const EdgeArc& arc);

// Every direction where two edges are flush with opposite box faces. For each edge the
// vertex extreme against the moving direction is followed along the edge's Gauss arc; each
// change of that vertex crosses the arc of an antipodal edge. Covers edges begin..end-1;
// needs the face stage done.
void SearchAntipodalAxes(SearchContext& ctx, int begin, int end);

}  // namespace wb::obb
