// The pie section demo: two planes through the model's centre, meeting along its up axis,
// cut a pie-shaped wedge out of it. The second plane turns by `angleIncrement` degrees every
// frame (measured from the model's right axis), opening and closing the wedge; dragging on
// the model's own collider turns the first plane by 50 degrees per world unit the pointer
// moves along the up axis (sideways motion does nothing). Two optional quads show the
// planes. The component sits on the model's root, which carries the collider.
//
// Global shader state: keyword "CLIP_TWO_PLANES" on while active, "CLIP_PLANE" off,
// "_SectionPoint" (the model's position), "_SectionPlane" (normal1), "_SectionPlane2"
// (normal2).
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class PieSectionExample : public Component {
public:
    static constexpr float kDegreesPerUnit = 50;

    float angle = 60;          // degrees from the first plane to the second, about up
    float angleIncrement = 1;  // degrees per frame
    Ref<GameObject> quadPlane1, quadPlane2;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    Sequence drag();

    const Vector3& normal1() const { return normal1_; }
    const Vector3& normal2() const { return normal2_; }

    static void Reflect(ComponentTypeBuilder<PieSectionExample>& type);

private:
    void TurnSecondPlane();
    void ShowPlane(const Ref<GameObject>& quad, const Vector3& normal, const Vector3& up) const;
    void PickOwnCollider();

    Vector3 normal1_{1, 0, 0};
    Vector3 normal2_{1, 0, 0};
};

}  // namespace wb
