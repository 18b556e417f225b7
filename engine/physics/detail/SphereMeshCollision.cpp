/*
 * Finds the contacts between a sphere and a triangle mesh from the nearest point of each triangle
 * to the sphere's centre. processCollision moves the centre into the mesh's frame and asks the
 * mesh for the triangles in a box around it. TriangleContacts receives them one by one, drops
 * those out of reach and adds a world-space contact for the rest. The pair's manifold is created
 * on first use and kept between calls, so contacts persist from step to step.
 */
#include "engine/physics/detail/SphereMeshCollision.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btAabbUtil2.h>

namespace wb::physics_detail {
namespace {
// Triangles whose doubled area (squared) is below this have no face to touch.
constexpr btScalar kMinDoubledAreaSq = SIMD_EPSILON * SIMD_EPSILON;

// Nearest point of triangle abc to p, by the Voronoi region of p (vertex, edge or face).
btVector3 NearestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                 const btVector3& c) {
    // The signs of these dot products tell which region p lies in. With a = (0,0,0), b = (1,0,0),
    // c = (0,1,0) and p = (0.25,-1,0), d1 is 0.25, d3 is -0.75 and vc is -1, so edge ab is chosen
    // and the result is (0.25,0,0).
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // The sum equals the squared doubled area of the triangle, so a triangle without area would
    // divide by zero here; processTriangle drops those first.
    btScalar scale = 1 / (va + vb + vc);
    return a + ab * (vb * scale) + ac * (vc * scale);
}

// Adds the contact of every triangle within reach of the sphere, in the mesh's frame.
class TriangleContacts : public btTriangleCallback {
public:
    TriangleContacts(const btVector3& centre, btScalar radius, btScalar reach, btScalar boxHalf,
                     const btTransform& meshWorld, btManifoldResult& result)
        : boxMin_(centre - btVector3(boxHalf, boxHalf, boxHalf)),
          boxMax_(centre + btVector3(boxHalf, boxHalf, boxHalf)),
          centre_(centre),
          radius_(radius),
          reachSq_(reach * reach),
          meshWorld_(meshWorld),
          result_(result) {}

    void processTriangle(btVector3* t, int, int) override {
        // A mesh may hand over triangles that only its coarser search structure placed near the
        // box, so each is tested again.
        if (!TestTriangleAgainstAabb2(t, boxMin_, boxMax_)) return;
        btVector3 faceNormal = (t[1] - t[0]).cross(t[2] - t[0]);
        if (faceNormal.length2() < kMinDoubledAreaSq) return;
        btVector3 nearest = NearestPointOnTriangle(centre_, t[0], t[1], t[2]);
        btVector3 away = centre_ - nearest;
        btScalar distanceSq = away.length2();
        // Compared as squares, so the root is taken only for triangles that are kept.
        if (distanceSq >= reachSq_) return;
        if (distanceSq > SIMD_EPSILON) {
            btScalar distance = btSqrt(distanceSq);
            Add(away / distance, nearest, distance);
        } else {
            // The centre lies on the triangle: push out along the face normal.
            faceNormal.normalize();
            // With no usable direction from the nearest point, the face normal is turned to the
            // side the centre is on; exactly on the plane it is used as it is.
            Add((centre_ - t[0]).dot(faceNormal) < 0 ? -faceNormal : faceNormal, nearest, 0);
        }
    }

private:
    // `normal` points from the mesh toward the sphere's centre. The manifold holds the pair
    // as (sphere, mesh) whichever way round the dispatcher met them, and contacts are given
    // in its order: the point on the mesh, the normal away from it.
    void Add(const btVector3& normal, const btVector3& pointOnMesh, btScalar distance) {
        // The last value is the gap between the surfaces: a radius of 0.5 at distance 0.4 gives
        // -0.1, an overlap, while 0.51 gives a gap of 0.01.
        result_.addContactPoint(meshWorld_.getBasis() * normal, meshWorld_ * pointOnMesh,
                                distance - radius_);
    }

    btVector3 boxMin_, boxMax_;
    btVector3 centre_;
    btScalar radius_;
    btScalar reachSq_;
    // References to objects of the running processCollision call, so this callback must not
    // outlive it.
    const btTransform& meshWorld_;
    btManifoldResult& result_;
};
}  // namespace

SphereMeshCollision::SphereMeshCollision(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, bool meshFirst)
    : btActivatingCollisionAlgorithm(info, body0, body1), meshFirst_(meshFirst) {}

SphereMeshCollision::~SphereMeshCollision() {
    // The manifold belongs to the dispatcher that handed it out and is given back there; it is
    // null if no collision was ever processed.
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void SphereMeshCollision::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* result) {
    const btCollisionObjectWrapper* sphereWrap = meshFirst_ ? body1 : body0;
    const btCollisionObjectWrapper* meshWrap = meshFirst_ ? body0 : body1;
    if (!manifold_)
        manifold_ = m_dispatcher->getNewManifold(sphereWrap->getCollisionObject(),
                                                 meshWrap->getCollisionObject());
    result->setPersistentManifold(manifold_);

    const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    const auto* mesh = static_cast<const btConcaveShape*>(meshWrap->getCollisionShape());
    const btTransform& meshWorld = meshWrap->getWorldTransform();
    // Moving one centre into the mesh's frame is cheaper than moving every triangle out of it, and
    // radii and distances stay valid because the transform has no scale.
    btVector3 centre = meshWorld.invXform(sphereWrap->getWorldTransform().getOrigin());
    btScalar radius = sphere->getRadius();
    // Includes the breaking threshold so that near contacts are kept before the surfaces meet. The
    // box below uses the mesh margin instead, and a triangle has to pass both tests.
    btScalar reach =
        radius + manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    btScalar boxHalf = radius + mesh->getMargin() + result->m_closestPointDistanceThreshold;
    TriangleContacts contacts(centre, radius, reach, boxHalf, meshWorld, *result);
    btVector3 box(boxHalf, boxHalf, boxHalf);
    mesh->processAllTriangles(&contacts, centre - box, centre + box);
    // Runs after the new points are added and drops cached ones whose surfaces have moved too far
    // apart.
    result->refreshContactPoints();
}

void SphereMeshCollision::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

btCollisionAlgorithm* SphereMeshCollision::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // Bullet's dispatcher owns this memory and frees it, hence the placement new in place of an
    // ordinary one.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereMeshCollision));
    return new (memory) SphereMeshCollision(info, body0, body1, m_swapped);
}

}  // namespace wb::physics_detail
