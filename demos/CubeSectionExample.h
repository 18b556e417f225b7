// The cube section demo: a press on the model places a small clipping cube at the pressed
// point, turned to the surface there, and dragging with the button held grows it, so a
// cube-shaped hole opens in the model (its cut faces closed in the section colour). A
// hatched cube, when set, follows the clipped region. The component sits on the model's
// root; the press must hit the root or one of its descendants.
//
// Global shader state it drives: keyword "CLIP_CUBE" (on at activation and at each pick,
// off at set-up, deactivation and quit), "CLIP_PLANE" off, "_SectionPoint" (the picked
// point), "_SectionPlane" (the surface normal there: the cube's forward axis),
// "_SectionPlane2" (the cube's up axis), "_Radius" (half the cube's edge: 0.05 at a pick,
// then the drag length once it is longer), "_SectionDirX/Y/Z" (the world axes) and
// "_SectionColor" (black).
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace wb {

struct RaycastHit;

class CubeSectionExample : public Component {
public:
    static constexpr float kPickRadius = 0.05f;
    static constexpr float kHatchedPickScale = 0.1f;

    Ref<GameObject> hatchedCube;  // optional

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    // Runs while the primary button is held: the drag length sets "_Radius" (and the
    // hatched cube's scale, twice the length) once it exceeds kPickRadius.
    Sequence drag(Ref<GameObject> hatchCube);
    Sequence drag() { return drag(nullptr); }

    static void Reflect(ComponentTypeBuilder<CubeSectionExample>& type);

private:
    void Pick(const RaycastHit& hit);
};

}  // namespace wb
