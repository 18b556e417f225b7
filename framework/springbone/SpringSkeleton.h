// Secondary motion for chains of joints (hair, ears, ribbons): a component holding spring
// bones and sphere colliders, set in the scene. It captures the rest pose when it wakes and
// steps every bone after every frame (LateUpdate), so the bones react to the frame's final
// animation. The step has no frame time in it: at twice the frame rate the motion runs
// twice as fast.
#pragma once

#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/springbone/SpringBone.h"
#include "framework/springbone/SpringCollider.h"

namespace wb {

// Where the spring bones of the current engine context draw their debug spheres.
struct SpringDebugState : ContextState {
    SpringDebugSphere debugSphere;
};

class SpringSkeleton : public Component {
public:
    Vector3 Gravity{0, -0.0001f, 0};  // per frame, on every tip
    Vector3 RandomGravity{0, 0, 0};   // amplitude of a noise force added to Gravity
    float RandomGravitySpeed = 1;
    float StiffnessScale = 0.01f;
    float DynamicRatio = 1;
    float DragScale = 0.4f;
    std::vector<SpringCollider> mSpringColliders;
    std::vector<SpringBone> mSpringBones;

    // Where DrawDebug draws (in the current context); empty in builds without a debug
    // renderer (then it draws nothing).
    static inline ContextValue<SpringDebugState, SpringDebugSphere, &SpringDebugState::debugSphere>
        debugSphere;

    const std::vector<SpringCollider>& SpringColliders() const { return mSpringColliders; }
    const std::vector<SpringBone>& SpringBones() const { return mSpringBones; }

    void SetEnable(bool isEnable);
    // Multiplies every bone's and collider's radius; spring lengths stay.
    void SetScale(float scale);
    // Captures the rest pose of every bone again.
    void ResetPosture();
    // Smooth noise in 0..1 at `t` (Perlin noise along a line).
    static float Noise01(float t);
    // The tips and colliders as green spheres, through debugSphere.
    void DrawDebug() const;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace wb
