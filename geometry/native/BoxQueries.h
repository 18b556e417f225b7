// Queries and changes of one oriented box record: corners, edges and faces with the numbering
// documented in ObbExports.h, containment and distance, growing, scaling, moving, and the
// matrices between world space and the box's frame. Computed in doubles from the record.
#pragma once

#include "geometry/native/ObbExports.h"

namespace wb::obb {

inline constexpr int kBoxCorners = 8, kBoxEdges = 12, kBoxFaces = 6;

// Corner pairs of the edges, in lexicographic order.
inline constexpr int kEdgeCorners[kBoxEdges][2] = {{0, 1}, {0, 2}, {0, 4}, {1, 3}, {1, 5}, {2, 3},
                                                   {2, 6}, {3, 7}, {4, 5}, {4, 6}, {5, 7}, {6, 7}};

ObbVector3 PointInside(const ObbBox& box, float x, float y, float z);
bool Contains(const ObbBox& box, ObbVector3 point);
bool CornerPoint(const ObbBox& box, int index, ObbVector3& out);
bool FacePoint(const ObbBox& box, int index, float u, float v, ObbVector3& out);
bool PointOnEdge(const ObbBox& box, int index, float u, ObbVector3& out);
bool Edge(const ObbBox& box, int index, ObbLine3& out);
bool FacePlane(const ObbBox& box, int index, ObbPlane& out);
float Distance(const ObbBox& box, ObbVector3 point);
void Enclose(ObbBox& box, ObbVector3 point);
void Scale(ObbBox& box, ObbVector3 center, ObbVector3 factor);
void Translate(ObbBox& box, ObbVector3 offset);
ObbMatrix3X4 WorldToLocal(const ObbBox& box);
ObbMatrix3X4 LocalToWorld(const ObbBox& box);

}  // namespace wb::obb
