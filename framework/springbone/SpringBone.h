// One joint of a spring skeleton: the joint turns so that it points at a simulated tip, a
// point mass pulled back to the tip's rest direction, damped, weighed down by gravity and
// kept out of sphere colliders. The step is per frame and has no time in it: forces are
// amounts per frame.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "framework/springbone/SpringCollider.h"

namespace wb {

struct SpringBone {
    Ref<GameObject> FixTransform;  // the tip: a child of the joint
    Ref<GameObject> transform;     // the joint
    float Stiffness = 1;
    float Radius = 0.05f;
    float Drag = 1;
    float DynamicRatio = 1;  // 0 leaves the bone alone
    bool IsEnable = true;    // the joint's rotation is written
    Quaternion mInitialLocalRotation{1, 0, 0, 0};
    Vector3 mInitialLocalRecover{0, 0, 0};  // rest direction of the tip, joint space, unit
    Vector3 mCurrReferencePos{0, 0, 0};     // simulated tip, world
    Vector3 mPrevReferencePos{0, 0, 0};
    float mInitialSpringLength = 0;

    // Captures the rest pose and puts the tip at rest with no velocity.
    void ResetPosture();
    // One frame's step. Nothing happens for a bone without both objects.
    void UpdateSpring(float dynamicRatio, const Vector3& gravity, float dragScale,
                      float StiffnessScale, const std::vector<SpringCollider>& colliders);
    // Draws the tip's sphere in green through `draw`.
    void DrawDebug(const SpringDebugSphere& draw) const;

private:
    Vector3 KeepLength(const Vector3& joint, const Vector3& tip) const;
    Vector3 Collide(const Vector3& joint, Vector3 tip,
                    const std::vector<SpringCollider>& colliders) const;
    void Aim(Transform& joint, const Vector3& tip, float ratio) const;
};

// Data files: {"FixTransform": path, "transform": path, "Stiffness", "Radius", "Drag",
// "DynamicRatio", "IsEnable"}.
bool ReadValue(const Value& v, SpringBone& out, FieldContext& ctx, std::string& err);
void RemapValue(SpringBone& bone, const RemapTable& table);

}  // namespace wb
