/*
 * Runs qhull on a point set and turns its facets, vertices and ridges into index-based arrays that
 * no longer depend on qhull's memory. BuildWith drives one attempt: it copies the coordinates,
 * extracts the graph under an error jump, frees qhull, and rejects edges with missing or equal
 * faces. The survivors are renumbered twice, first to drop vertices without edges and then to sort
 * along a Morton curve. Adjacency and fans come last because they store the final indices. A
 * failed attempt clears the vertices, faces, edges and fans, so Build can try again with other
 * options.
 */
#include "geometry/native/ConvexHull.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

namespace wb::obb {
namespace {

// qhull writes its traces and precision notes to a stream; the library keeps quiet.
std::FILE* QuietStream() {
    // Opened once, on the first call, and kept open for the life of the process. If that fails,
    // qhull still gets a usable stream, stderr.
    static std::FILE* sink = std::fopen("/dev/null", "w");
    return sink != nullptr ? sink : stderr;
}

// Tables from qhull ids to positions in the output vectors. The caller of the guarded extraction
// owns them, so an error jump does not skip their destructors.
struct RawHull {
    std::vector<int> vertexOf;  // qhull vertex id -> our index, -1 if none
    std::vector<int> faceOf;    // qhull facet id -> our index
};

// Copies qhull's facets, vertices and ridges into the caller's vectors. Runs under qhull's
// error jump, so it owns no objects with destructors of its own.
void Extract(qhT* qh, const std::vector<Vec3>& points, RawHull& raw, std::vector<Vec3>& vertices,
             std::vector<int>& source, std::vector<Vec3>& normals, std::vector<HullEdge>& edges) {
    facetT* facet;
    vertexT* vertex;
    raw.vertexOf.assign(qh->vertex_id + 1, -1);
    raw.faceOf.assign(qh->facet_id + 1, -1);
    // The coordinates come from the caller's points, not from qhull's copy, so a joggled run still
    // yields exact input positions.
    FORALLvertices {
        if (vertex->deleted) continue;
        int id = qh_pointid(qh, vertex->point);
        raw.vertexOf[vertex->id] = static_cast<int>(vertices.size());
        vertices.push_back(points[id]);
        source.push_back(id);
    }
    // All faces are numbered before any ridge is read, since a ridge may name a facet that comes
    // later in the list.
    FORALLfacets {
        raw.faceOf[facet->id] = static_cast<int>(normals.size());
        normals.push_back({facet->normal[0], facet->normal[1], facet->normal[2]});
    }
    // Simplicial facets do not carry explicit ridges until asked, so this pass must finish before
    // the ridge walk below.
    FORALLfacets {
        qh_makeridges(qh, facet);
    }
    FORALLfacets {
        ridgeT *ridge, **ridgep;
        FOREACHridge_(facet->ridges) {
            // A ridge is listed by both of its facets; taking it only from its top facet gives one
            // edge instead of two.
            if (ridge->top != facet || ridge->vertices == nullptr) continue;
            if (qh_setsize(qh, ridge->vertices) != 2) continue;
            auto* a = static_cast<vertexT*>(SETfirst_(ridge->vertices));
            auto* b = static_cast<vertexT*>(SETsecond_(ridge->vertices));
            // A vertex that was skipped above maps to -1 here; BuildWith checks for that before
            // using the edges.
            edges.push_back({raw.vertexOf[a->id], raw.vertexOf[b->id], raw.faceOf[ridge->top->id],
                             raw.faceOf[ridge->bottom->id]});
        }
    }
}

// Extract under qhull's error jump: a qhull error comes back as false.
bool ExtractGuarded(qhT* qh, const std::vector<Vec3>& points, RawHull& raw,
                    std::vector<Vec3>& vertices, std::vector<int>& source,
                    std::vector<Vec3>& normals, std::vector<HullEdge>& edges) {
    // The jump target is valid only while this function is on the stack, so NOerrexit is set back
    // to True on both ways out.
    if (setjmp(qh->errexit) != 0) {
        qh->NOerrexit = True;
        return false;
    }
    qh->NOerrexit = False;
    Extract(qh, points, raw, vertices, source, normals, edges);
    qh->NOerrexit = True;
    return true;
}

}  // namespace

// The second attempt runs only if the first returns false, and it starts from emptied vectors.
bool ConvexHull::Build(const std::vector<Vec3>& points) {
    // Joggled input ('QJ') is the fallback when merging cannot settle a nearly flat set.
    return BuildWith(points, "qhull") || BuildWith(points, "qhull QJ");
}

void ConvexHull::Clear() {
    vertices_.clear();
    sourceIndex_.clear();
    faceNormals_.clear();
    edges_.clear();
    fans_.clear();
    twins_.clear();
}

bool ConvexHull::BuildWith(const std::vector<Vec3>& points, const char* options) {
    Clear();
    if (points.size() < 4) return false;
    std::vector<coordT> coords;
    coords.reserve(points.size() * 3);
    for (const Vec3& p : points)
        coords.insert(coords.end(), {p.x, p.y, p.z});

    qhT qhData;
    qhT* qh = &qhData;
    std::FILE* quiet = QuietStream();
    qh_zero(qh, quiet);
    // qhull takes the command as a non-const string, hence the writable copy.
    char command[32];
    std::snprintf(command, sizeof command, "%s", options);
    // False tells qhull that it does not own the coordinates; coords must stay alive until qhull
    // is freed.
    int exitCode = qh_new_qhull(qh, 3, static_cast<int>(points.size()), coords.data(), False,
                                command, quiet, quiet);
    RawHull raw;
    bool ok = exitCode == 0 &&
              ExtractGuarded(qh, points, raw, vertices_, sourceIndex_, faceNormals_, edges_);
    // Reached on failure as well as success. Long memory goes first, then the short blocks;
    // qhull's pointers are dead afterwards, and only the copied arrays are used.
    qh_freeqhull(qh, !qh_ALL);
    int curLong = 0, totLong = 0;
    qh_memfreeshort(qh, &curLong, &totLong);

    for (const HullEdge& e : edges_) {
        // Must come before DropUnusedVertices, which uses these numbers as indices.
        if (e.v0 < 0 || e.v1 < 0 || e.f0 < 0 || e.f1 < 0 || e.f0 == e.f1) ok = false;
    }
    // The minimum is a tetrahedron: 4 vertices, 4 faces, 6 edges.
    if (ok && vertices_.size() >= 4 && faceNormals_.size() >= 4 && edges_.size() >= 6) {
        DropUnusedVertices();
        SortForLocality();
        BuildAdjacency();
        if (BuildFans()) return true;
    }
    Clear();
    return false;
}

// Removes vertices that no edge uses; one left in would have degree 0 and make BuildFans reject
// the hull. With five vertices and the third unused, remap becomes 0, 1, -1, 2, 3. Compacting in
// place works because kept never exceeds v.
void ConvexHull::DropUnusedVertices() {
    std::vector<int> remap(vertices_.size(), -1);
    for (const HullEdge& e : edges_)
        remap[e.v0] = remap[e.v1] = 0;
    int kept = 0;
    for (size_t v = 0; v < vertices_.size(); ++v) {
        if (remap[v] < 0) continue;
        remap[v] = kept;
        vertices_[kept] = vertices_[v];
        sourceIndex_[kept] = sourceIndex_[v];
        ++kept;
    }
    vertices_.resize(kept);
    sourceIndex_.resize(kept);
    for (HullEdge& e : edges_) {
        e.v0 = remap[e.v0];
        e.v1 = remap[e.v1];
    }
}

namespace {

// Interleaved bits of a point of [-1, 1]^3 quantised to 10 bits per axis (Morton order).
uint32_t MortonKey(Vec3 p) {
    // Moves bit i to bit 3i, so 5 (bits 0 and 2) becomes 65 (bits 0 and 6). Coordinates outside
    // the range are clamped and share the end cells, which affects only the ordering.
    auto spread = [](double v) {
        uint32_t x = static_cast<uint32_t>(std::clamp((v + 1.0) * 511.5, 0.0, 1023.0));
        x = (x | (x << 16)) & 0x030000FF;
        x = (x | (x << 8)) & 0x0300F00F;
        x = (x | (x << 4)) & 0x030C30C3;
        x = (x | (x << 2)) & 0x09249249;
        return x;
    };
    return spread(p.x) | (spread(p.y) << 1) | (spread(p.z) << 2);
}

// Permutation sorting items by key, and the inverse map old index -> new index.
std::vector<int> OrderBy(const std::vector<uint32_t>& keys, std::vector<int>& newIndex) {
    // Keys 30, 10, 20 give order 1, 2, 0 and newIndex 2, 0, 1. Equal keys keep their old order.
    std::vector<int> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    newIndex.assign(keys.size(), 0);
    for (size_t i = 0; i < order.size(); ++i)
        newIndex[order[i]] = static_cast<int>(i);
    return order;
}

}  // namespace

// Numbers vertices by position and faces and edges by normal direction along a Morton curve,
// so that walks over neighbouring vertices, and searches over neighbouring edges or faces in
// turn, touch memory that is close together.
void ConvexHull::SortForLocality() {
    std::vector<uint32_t> keys;
    std::vector<int> newVertex, newFace, edgeOrderIndex;
    for (const Vec3& p : vertices_)
        keys.push_back(MortonKey(p));
    const std::vector<int> vertexOrder = OrderBy(keys, newVertex);
    keys.clear();
    for (const Vec3& n : faceNormals_)
        keys.push_back(MortonKey(n));
    const std::vector<int> faceOrder = OrderBy(keys, newFace);
    keys.clear();
    for (const HullEdge& e : edges_) {
        // An edge is keyed by the direction midway between its face normals, read while faces
        // still have their old numbers.
        keys.push_back(MortonKey(Normalized(faceNormals_[e.f0] + faceNormals_[e.f1])));
    }
    const std::vector<int> edgeOrder = OrderBy(keys, edgeOrderIndex);

    std::vector<Vec3> vertices(vertices_.size()), normals(faceNormals_.size());
    std::vector<int> source(sourceIndex_.size());
    for (size_t i = 0; i < vertexOrder.size(); ++i) {
        vertices[i] = vertices_[vertexOrder[i]];
        source[i] = sourceIndex_[vertexOrder[i]];
    }
    for (size_t i = 0; i < faceOrder.size(); ++i)
        normals[i] = faceNormals_[faceOrder[i]];
    std::vector<HullEdge> edges(edges_.size());
    for (size_t i = 0; i < edgeOrder.size(); ++i) {
        const HullEdge& e = edges_[edgeOrder[i]];
        edges[i] = {newVertex[e.v0], newVertex[e.v1], newFace[e.f0], newFace[e.f1]};
    }
    vertices_.swap(vertices);
    sourceIndex_.swap(source);
    faceNormals_.swap(normals);
    edges_.swap(edges);
}

// Builds compressed rows: degrees are counted one place up, then summed. Degrees 3, 4, 3 give
// starts 0, 3, 7, 10, so vertex 1 owns slots 3 to 6.
void ConvexHull::BuildAdjacency() {
    const int n = static_cast<int>(vertices_.size());
    adjStart_.assign(n + 1, 0);
    for (const HullEdge& e : edges_) {
        ++adjStart_[e.v0 + 1];
        ++adjStart_[e.v1 + 1];
    }
    for (int v = 0; v < n; ++v)
        adjStart_[v + 1] += adjStart_[v];
    neighbors_.assign(adjStart_[n], 0);
    incident_.assign(adjStart_[n], 0);
    // Separate write cursors, so that adjStart_ keeps the row starts.
    std::vector<int> fill(adjStart_.begin(), adjStart_.end() - 1);
    for (int i = 0; i < static_cast<int>(edges_.size()); ++i) {
        const HullEdge& e = edges_[i];
        neighbors_[fill[e.v0]] = e.v1;
        incident_[fill[e.v0]++] = i;
        neighbors_[fill[e.v1]] = e.v0;
        incident_[fill[e.v1]++] = i;
    }
}

// Orders each vertex's edges so that consecutive ones share a face. False if some vertex's
// faces do not form one cycle.
bool ConvexHull::BuildFans() {
    fans_.assign(neighbors_.size(), FanEntry{});
    const int n = static_cast<int>(vertices_.size());
    for (int v = 0; v < n; ++v) {
        const int begin = adjStart_[v], degree = adjStart_[v + 1] - begin;
        // Fewer than two edges cannot close a cycle of faces.
        if (degree < 2) return false;
        std::vector<char> used(degree, 0);
        int slot = 0;  // position in the CSR block
        const int firstFace = edges_[incident_[begin]].f0;
        int face = firstFace;
        for (int step = 0; step < degree; ++step) {
            int pick = -1;
            for (int k = 0; k < degree; ++k) {
                const HullEdge& e = edges_[incident_[begin + k]];
                if (!used[k] && (e.f0 == face || e.f1 == face)) {
                    pick = k;
                    break;
                }
            }
            // Also catches faces forming two separate cycles: the walk closes the first one and
            // finds no unused edge to go on with.
            if (pick < 0) return false;
            used[pick] = 1;
            const int edge = incident_[begin + pick];
            const HullEdge& e = edges_[edge];
            // The stored normal is that of the face being left, before the step across the edge.
            const Vec3 n = faceNormals_[face];
            fans_[begin + slot++] = {static_cast<float>(n.x), static_cast<float>(n.y),
                                     static_cast<float>(n.z), edge, e.v0 == v ? e.v1 : e.v0};
            face = e.f0 == face ? e.f1 : e.f0;
        }
        if (face != firstFace) return false;
    }
    // Each edge is in the fans of its two ends.
    std::vector<int> slotA(edges_.size(), -1), slotB(edges_.size(), -1);
    for (int v = 0; v < n; ++v) {
        for (int i = adjStart_[v]; i < adjStart_[v + 1]; ++i) {
            const int e = fans_[i].edge;
            (edges_[e].v0 == v ? slotA : slotB)[e] = i - adjStart_[v];
        }
    }
    twins_.assign(fans_.size(), 0);
    for (int v = 0; v < n; ++v) {
        for (int i = adjStart_[v]; i < adjStart_[v + 1]; ++i) {
            const int e = fans_[i].edge;
            // Seen from v0, the twin is the slot at the v1 end, and the other way round.
            twins_[i] = edges_[e].v0 == v ? slotB[e] : slotA[e];
        }
    }
    return true;
}

}  // namespace wb::obb
