#include "geometry/native/HullWalker.h"

#include <algorithm>
#include <climits>

namespace wb::obb {
namespace {

// Walking on from the fan slot we came in by, the slot of the next edge where the faces
// change side; -1 if none.
int NextChange(std::span<const FanEntry> fan, int in, Vec3 n) {
    const int degree = static_cast<int>(fan.size());
    int i = in + 1 == degree ? 0 : in + 1;
    bool side = fan[i].Along(n) >= 0.0;
    for (int step = 1; step < degree; ++step) {
        const int next = i + 1 == degree ? 0 : i + 1;
        const bool nextSide = fan[next].Along(n) >= 0.0;
        if (nextSide != side) return i;
        i = next, side = nextSide;
    }
    return -1;
}

}  // namespace

HullWalker::HullWalker(const ConvexHull& hull)
    : hull_(hull), vertexStamp_(hull.Vertices().size(), 0) {}

int HullWalker::Extreme(Vec3 dir, int v) const {
    const std::vector<Vec3>& p = hull_.Vertices();
    double best = Dot(p[v], dir);
    for (;;) {
        int next = -1;
        for (int w : hull_.Neighbors(v)) {
            double d = Dot(p[w], dir);
            if (d > best) best = d, next = w;
        }
        if (next < 0) return v;
        v = next;
    }
}

double HullWalker::Width(Vec3 dir, int& hi, int& lo) const {
    hi = Extreme(dir, hi);
    lo = Extreme(-dir, lo);
    const std::vector<Vec3>& p = hull_.Vertices();
    return Dot(p[hi], dir) - Dot(p[lo], dir);
}

void HullWalker::NewSearch() {
    if (stamp_ == INT_MAX) {
        std::fill(vertexStamp_.begin(), vertexStamp_.end(), 0);
        stamp_ = 0;
    }
    ++stamp_;
}

bool HullWalker::SilhouetteCycle(Vec3 n, int hint, std::vector<int>& cycle) const {
    cycle.clear();
    // Start from the hint's side of the silhouette: climb along the hint's direction made
    // perpendicular to n (the hull is centred near the origin).
    Vec3 side = hull_.Vertices()[hint];
    side = side - Dot(side, n) * n;
    side = Dot(side, side) > 1e-12 ? side : AnyPerpendicular(n);
    const int start = Extreme(side, hint);
    std::span<const FanEntry> fan = hull_.Fan(start);
    // Come in by the slot before the first change, so NextChange finds both in turn.
    const int first = NextChange(fan, static_cast<int>(fan.size()) - 1, n);
    if (first < 0) return false;
    const int last = NextChange(fan, first, n);
    if (last < 0 || last == first) return false;
    const size_t limit = hull_.Vertices().size();
    cycle.push_back(start);
    int edge = fan[first].edge;
    int v = fan[first].neighbor;
    int in = hull_.TwinSlots(start)[first];
    while (v != start) {
        if (cycle.size() > limit) return false;
        cycle.push_back(v);
        fan = hull_.Fan(v);
        if (in < 0) return false;
        const int out = NextChange(fan, in, n);
        if (out < 0 || out == in) return false;
        edge = fan[out].edge;
        in = hull_.TwinSlots(v)[out];
        v = fan[out].neighbor;
    }
    return edge == hull_.Fan(start)[last].edge;
}

void HullWalker::SilhouetteVertices(Vec3 n, std::vector<int>& vertices) {
    NewSearch();
    vertices.clear();
    const std::vector<Vec3>& normals = hull_.FaceNormals();
    for (const HullEdge& e : hull_.Edges()) {
        if ((Dot(normals[e.f0], n) >= 0.0) == (Dot(normals[e.f1], n) >= 0.0)) continue;
        for (int v : {e.v0, e.v1}) {
            if (vertexStamp_[v] == stamp_) continue;
            vertexStamp_[v] = stamp_;
            vertices.push_back(v);
        }
    }
}

void HullWalker::LuneEdges(Vec3 a, Vec3 b, int start, std::vector<int>& out) {
    NewSearch();
    out.clear();
    // Side code of a face: 3 surely facing a and b, 0 surely facing neither, 1 otherwise
    // (mixed, or too close to call with the fans' float normals).
    constexpr double margin = 1e-6;
    auto code = [](double da, double db) {
        const int both = (da > margin) & (db > margin), neither = (da < -margin) & (db < -margin);
        return 1 + 2 * both - neither;
    };
    // Both end faces surely on the same side of both circles: the arc misses the lune.
    auto misses = [](int c0, int c1) { return c0 == c1 && c0 != 1; };
    constexpr size_t kMaxFan = 64;
    int codes[kMaxFan + 1];
    stack_.assign(1, start);
    vertexStamp_[start] = stamp_;
    while (!stack_.empty()) {
        const int v = stack_.back();
        stack_.pop_back();
        std::span<const FanEntry> fan = hull_.Fan(v);
        const size_t degree = std::min(fan.size(), kMaxFan);
        for (size_t i = 0; i < degree; ++i)
            codes[i] = code(fan[i].Along(a), fan[i].Along(b));
        codes[degree] = codes[0];
        for (size_t i = 0; i < degree; ++i) {
            if (misses(codes[i], codes[i + 1])) continue;
            const int w = fan[i].neighbor;
            if (v < w) out.push_back(fan[i].edge);  // both ends get visited: record once
            if (vertexStamp_[w] == stamp_) continue;
            vertexStamp_[w] = stamp_;
            stack_.push_back(w);
        }
        if (fan.size() > kMaxFan) {  // a huge fan: do the rest the plain way
            for (size_t i = kMaxFan; i < fan.size(); ++i) {
                const FanEntry& next = fan[i + 1 < fan.size() ? i + 1 : 0];
                if (misses(code(fan[i].Along(a), fan[i].Along(b)),
                           code(next.Along(a), next.Along(b))))
                    continue;
                const int w = fan[i].neighbor;
                if (v < w) out.push_back(fan[i].edge);
                if (vertexStamp_[w] == stamp_) continue;
                vertexStamp_[w] = stamp_;
                stack_.push_back(w);
            }
        }
    }
    if (!out.empty()) return;
    const std::vector<Vec3>& normals = hull_.FaceNormals();
    for (int e = 0; e < static_cast<int>(hull_.Edges().size()); ++e) {
        const HullEdge& edge = hull_.Edges()[e];
        const Vec3 n0 = normals[edge.f0], n1 = normals[edge.f1];
        if (!misses(code(Dot(n0, a), Dot(n0, b)), code(Dot(n1, a), Dot(n1, b)))) out.push_back(e);
    }
}

}  // namespace wb::obb
