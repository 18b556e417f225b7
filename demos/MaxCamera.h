// The orbit camera of the demo scenes, on the main camera: dragging with the secondary
// button (or two fingers) orbits the camera around a pivot, the wheel or a two-finger pinch
// zooms, and a primary-button drag on scenery outside `layerMask` pans the pivot across the
// ground. It runs after every frame (LateUpdate), once the frame's objects have moved. The
// section demos switch it off while a section handle is dragged; switching it on again
// re-reads the camera's pose, the pitch's sign kept. The orbit keeps the eye above the ground
// (the colliders outside `layerMask`, what a press pans on), so the floor is always seen
// from above and never hides the scene from presses.
#pragma once

#include <optional>

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class MaxCamera : public Component {
public:
    Ref<GameObject> target;  // the pivot; "Cam Target" is made when none is set
    Vector3 targetOffset{0, 0, 0};
    float distance = 5;
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 200;
    float ySpeed = 200;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomRate = 40;
    float panSpeed = 0.3f;  // kept for the scenes that set it; no step reads it
    float zoomDampening = 5;
    int layerMask = -1;  // a press hitting these layers starts no pan

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    // Brings an angle below -360 or above 360 back by one turn, then clamps it.
    static float ClampAngle(float angle, float min, float max);
    // Pans the pivot while the primary button is held; `startingHit` is the pointer's
    // screen position when the drag began.
    Sequence DragTarget(Vector3 startingHit);

    bool dragging() const { return dragging_; }
    float xDeg() const { return xDeg_; }
    float yDeg() const { return yDeg_; }
    float currentDistance() const { return currentDistance_; }
    float desiredDistance() const { return desiredDistance_; }

    static void Reflect(ComponentTypeBuilder<MaxCamera>& type);

private:
    void Init();
    void Orbit();
    void PanPress();
    void Zoom(float dt);
    void FindGround();
    float LowestPitch(float distance) const;
    void KeepAboveGround();

    float xDeg_ = 0;
    float yDeg_ = 0;
    float currentDistance_ = 0;
    float desiredDistance_ = 0;
    Quaternion currentRotation_{1, 0, 0, 0};
    Quaternion desiredRotation_{1, 0, 0, 0};
    Quaternion rotation_{1, 0, 0, 0};
    Vector3 position_{0, 0, 0};
    bool dragging_ = false;
    float pinchdistance_ = 0;
    std::optional<float> groundHeight_;  // of what a press pans on, under the pivot
};

}  // namespace wb
