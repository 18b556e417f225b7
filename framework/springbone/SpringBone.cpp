/*
 * Simulates a tip in world space from its last two positions and turns the joint towards it.
 * ResetPosture has to run first, because it captures the rest rotation, direction and length that
 * UpdateSpring works from. Each step puts the joint back at rest, moves the tip by its velocity
 * and the forces, restores the spring length, resolves collisions and then blends the joint's
 * rotation. The tip does not follow the parent by itself, which is what makes the bone lag behind.
 */
#include "framework/springbone/SpringBone.h"

#include "engine/scene/Transform.h"
#include "framework/springbone/RecordReader.h"

namespace wb {
namespace {

// `v` scaled to `length`; `fallback` (scaled) when `v` has no direction.
Vector3 WithLength(const Vector3& v, float length, const Vector3& fallback) {
    const float l = glm::length(v);
    if (l > 1e-12f) return v * (length / l);
    const float f = glm::length(fallback);
    // Straight up is the last resort, so the result has the requested length even when both
    // vectors are zero.
    return f > 1e-12f ? fallback * (length / f) : Vector3(0, length, 0);
}

// The shortest rotation turning direction `from` onto direction `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths < 1e-12f) return Quaternion(1, 0, 0, 0);
    const Vector3 a = from / glm::length(from);
    const Vector3 b = to / glm::length(to);
    const float d = glm::dot(a, b);
    // Here both 1 + d and the cross product approach zero, and normalising them below would give
    // no usable rotation.
    if (d < -0.999999f) {  // opposite: any axis across `a` will do
        Vector3 axis = glm::cross(Vector3(1, 0, 0), a);
        // The first axis vanishes when `a` lies along x; y is then across it.
        if (glm::length(axis) < 1e-6f) axis = glm::cross(Vector3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vector3 c = glm::cross(a, b);
    // (1 + d, a x b) is a multiple of the half-angle quaternion. At 90 degrees it is 1 and a unit
    // axis, which normalises to the cosine and sine of 45 degrees.
    return glm::normalize(Quaternion(1 + d, c.x, c.y, c.z));
}

}  // namespace

void SpringBone::ResetPosture() {
    if (!transform || !FixTransform) return;
    Transform& joint = transform->transform();
    Transform& tip = FixTransform->transform();
    mInitialLocalRotation = joint.localRotation();
    const Vector3 local = tip.localPosition();
    // A tip lying on the joint gets a zero direction: it then has no stiffness pull, and Aim
    // leaves the rotation alone.
    mInitialLocalRecover = glm::length(local) > 0 ? glm::normalize(local) : Vector3(0, 0, 0);
    mInitialSpringLength = glm::distance(joint.position(), tip.position());
    mCurrReferencePos = mPrevReferencePos = tip.position();
    // Switches rotation writing back on, so a SetEnable(false) has to come after this call to
    // last.
    IsEnable = true;
}

// If the tip lands on the joint, the direction of the last stored tip is used instead.
Vector3 SpringBone::KeepLength(const Vector3& joint, const Vector3& tip) const {
    return joint + WithLength(tip - joint, mInitialSpringLength, mCurrReferencePos - joint);
}

Vector3 SpringBone::Collide(const Vector3& joint, Vector3 tip,
                            const std::vector<SpringCollider>& colliders) const {
    for (const SpringCollider& collider : colliders) {
        if (!collider.transform) continue;
        const float r = Radius + collider.Radius;
        const Vector3 centre = collider.transform->transform().position();
        const Vector3 out = tip - centre;
        // Squares are compared to spare a root. With radii 0.05 and 0.5, a tip 0.3 from the centre
        // is moved out to 0.55, or towards the joint's side if it sits on the centre; restoring
        // the spring length may then shift it again.
        if (glm::dot(out, out) >= r * r) continue;
        tip = centre + WithLength(out, r, joint - centre);
        tip = KeepLength(joint, tip);
    }
    return tip;
}

void SpringBone::Aim(Transform& joint, const Vector3& tip, float ratio) const {
    // Rotation and scale of the joint, no translation.
    const Vector3 rest = glm::mat3(joint.localToWorldMatrix()) * mInitialLocalRecover;
    // A world-space turn from where the bone points now to the tip, hence multiplied on the left
    // of the current rotation.
    const Quaternion aim = FromToRotation(rest, tip - joint.position());
    const Quaternion now = joint.rotation();
    joint.SetRotation(glm::slerp(now, aim * now, Clamp01(ratio)));
}

void SpringBone::UpdateSpring(float dynamicRatio, const Vector3& gravity, float dragScale,
                              float StiffnessScale, const std::vector<SpringCollider>& colliders) {
    const float ratio = DynamicRatio * dynamicRatio;
    if (ratio <= 0 || !transform || !FixTransform) return;
    Transform& joint = transform->transform();
    // Without this, the rest pull and the aim would start from last frame's result and the bend
    // would build up.
    joint.SetLocalRotation(mInitialLocalRotation);

    const Vector3 J = joint.position();
    const Vector3 C = mCurrReferencePos;
    const Vector3 P = mPrevReferencePos;
    const Vector3 restPull = joint.rotation() * mInitialLocalRecover;
    // P - C is the reversed velocity, so drag removes a share of it: with Drag 1 and dragScale
    // 0.4, a tip that moved 0.1 last frame carries on by 0.06.
    const Vector3 force =
        gravity + (P - C) * (Drag * dragScale) + restPull * (Stiffness * StiffnessScale);
    Vector3 next = KeepLength(J, C + (C - P) + force);
    next = Collide(J, next, colliders);
    mPrevReferencePos = C;
    mCurrReferencePos = next;
    // A disabled bone is still simulated, so it resumes from a current tip when enabled.
    if (IsEnable) Aim(joint, next, ratio);
}

void SpringBone::DrawDebug(const SpringDebugSphere& draw) const {
    if (draw) draw(mCurrReferencePos, Radius, Color(0, 1, 0));
}

bool ReadValue(const Value& v, SpringBone& out, FieldContext& ctx, std::string& err) {
    // The rest-pose members are not readable from data; ResetPosture fills them.
    static const std::vector<RecordField<SpringBone>> fields = {
        Member("FixTransform", &SpringBone::FixTransform),
        Member("transform", &SpringBone::transform),
        Member("Stiffness", &SpringBone::Stiffness),
        Member("Radius", &SpringBone::Radius),
        Member("Drag", &SpringBone::Drag),
        Member("DynamicRatio", &SpringBone::DynamicRatio),
        Member("IsEnable", &SpringBone::IsEnable),
    };
    return ReadRecord(v, out, fields, ctx, err);
}

void RemapValue(SpringBone& bone, const RemapTable& table) {
    RemapValue(bone.FixTransform, table);
    RemapValue(bone.transform, table);
}

}  // namespace wb
