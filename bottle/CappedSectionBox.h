// The section box that uncovers a model from the bottom up: the cross-section renderer draws
// only what lies inside this box (a unit cube scaled by its object's local scale, growing
// along its local up axis). Attached to a model it collapses to nothing; while its rising
// flag (`dragging`) is set it grows upwards by `speed` on every fixed step, keeping its bottom
// face where it was attached, up to `limitY`; at full height it stops and follows the bottle.
// In sand mode it stops early, above a height of 2.99, and sets the bottle's `stop`.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Plane.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

class CappedSectionBox : public Component {
public:
    // Face handles of the box, set in the scene. Only `yAxis`, the handle at the centre of
    // the top face, is used: its world position is the top face's centre.
    Ref<Collider> xAxis, xAxisNeg, yAxis, yAxisNeg, zAxis, zAxisNeg;

    static constexpr float kSandHeightStop = 2.99f;
    static constexpr float kLimitAboveStart = 0.15f;
    static constexpr float kCollapseDrop = 3.0f;
    static constexpr float kCollapsedHeight = 0.014f;
    static constexpr float kMinExtent = 0.01f;
    static constexpr float kFollowDelay = 0.5f;

    // Attaches the box to `tempBottle` and starts the collapse.
    void Init(GameObject* tempBottle);
    // Follows the bottle from now on, keeping the present offset to the model.
    void Add();
    // The sand-mode height stop.
    void Check();

    bool Dragging() const { return dragging; }
    void SetDragging(bool rising) { dragging = rising; }
    void SetSpeed(float risePerStep) { speed = risePerStep; }

    // Read access for the game's other components and tests.
    float speedPerStep() const { return speed; }
    float LimitY() const { return limitY; }
    bool IsDown() const { return isDown; }
    bool Folow() const { return folow; }
    GameObject* Model() const { return gameeBottle; }

    void FixedUpdate() override;
    void LateUpdate() override;

    static void Reflect(ComponentTypeBuilder<CappedSectionBox>& type);

private:
    void Follow();
    void Grow();
    void EndCollapse();
    void StopAtFullHeight();
    float Height() const;
    // Centre of the top face: the top handle, or the face itself without one.
    Vector3 TopFace() const;
    void Publish();

    int selectedAxis = 0;
    Plane dragplane;
    float distance = 0;
    Vector3 startDrag{0, 0, 0};
    Vector3 startPos{0, 0, 0};
    Vector3 startScale{1, 1, 1};
    bool dragging = false;
    float limitY = 0;
    bool isDown = false;
    Vector3 standardDirection{0, 0, 0};
    bool folow = false;
    Ref<GameObject> gameeBottle;
    bool first = true;
    float delayTime = 0;
    float speed = 0;
};

}  // namespace wb
