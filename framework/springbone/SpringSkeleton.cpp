/*
 * Steps a set of spring bones once per frame under one shared gravity, after Awake has captured
 * the rest pose they are pulled back to.
 */
#include "framework/springbone/SpringSkeleton.h"

#include "engine/core/Time.h"

namespace wb {

void SpringSkeleton::SetEnable(bool isEnable) {
    for (SpringBone& bone : mSpringBones)
        bone.IsEnable = isEnable;
}

// Scales the current radii, so calls compound: 2 and then 2 again gives four times the size.
void SpringSkeleton::SetScale(float scale) {
    for (SpringBone& bone : mSpringBones)
        bone.Radius *= scale;
    for (SpringCollider& collider : mSpringColliders)
        collider.Radius *= scale;
}

void SpringSkeleton::ResetPosture() {
    for (SpringBone& bone : mSpringBones)
        bone.ResetPosture();
}

float SpringSkeleton::Noise01(float t) {
    // Maps noise around -1..1 to 0..1, so 0 becomes 0.5; the clamp catches any overshoot.
    return Clamp01(glm::perlin(Vector2(t, 0)) * 0.5f + 0.5f);
}

void SpringSkeleton::DrawDebug() const {
    const SpringDebugSphere& draw = debugSphere.Stored();
    for (const SpringBone& bone : mSpringBones)
        bone.DrawDebug(draw);
    for (const SpringCollider& collider : mSpringColliders)
        collider.DrawDebug(draw);
}

void SpringSkeleton::Awake() {
    ResetPosture();
}

void SpringSkeleton::LateUpdate() {
    const float n = Noise01(static_cast<float>(Time::time) * RandomGravitySpeed);
    // Centred on zero: a RandomGravity of 2 adds between -1 and 1.
    const Vector3 g = RandomGravity * (n - 0.5f) + Gravity;
    for (SpringBone& bone : mSpringBones)
        bone.UpdateSpring(DynamicRatio, g, DragScale, StiffnessScale, mSpringColliders);
}

}  // namespace wb
