// Conversions between the engine's glm types and Bullet's (internal to engine/physics).
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

// The library Debian ships is built in single precision; the headers must agree with it.
static_assert(sizeof(btScalar) == sizeof(float),
              "Bullet headers and library must both be single precision");

namespace wb::physics_detail {

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

}  // namespace wb::physics_detail
