// The tubes demo: every press on the model drills a tube along the line of sight through the
// pressed point (radius 0.1), and dragging with the button held widens the newest tube to
// the drag length once that exceeds 0.1. At most `n` tubes exist: slot (picks mod n) takes
// the next one, so the oldest is replaced once all are in use. The component sits on the
// model's root; a press must hit the root or one of its descendants.
//
// Global shader state: keyword "CLIP_TUBES" (on at activation and at each pick, off at
// deactivation and quit), the 64-entry arrays "_centerPoints", "_AxisDirs", "_Radiuses",
// the counts "_centerCount" and "_tubeCount" (tubes in use), and "_hitCount" (0 on
// deactivation).
#pragma once

#include <vector>

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class MultipleTubesExample : public Component {
public:
    static constexpr int kSlots = 64;
    static constexpr float kPickRadius = 0.1f;

    int n = 5;  // tube slots in use, 1 to 64

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    Sequence drag();

    int picks() const { return i_; }
    const std::vector<Vector4>& centerPoints() const { return centerPoints_; }
    const std::vector<Vector4>& axisDirs() const { return AxisDirs_; }
    const std::vector<float>& radiuses() const { return radiuses_; }

    static void Reflect(ComponentTypeBuilder<MultipleTubesExample>& type);

private:
    // n within the slots there are (a scene may give anything).
    int Slots() const;
    void AddTube(const Vector3& point);

    std::vector<Vector4> centerPoints_;
    std::vector<Vector4> AxisDirs_;
    std::vector<float> radiuses_;
    int i_ = 0;  // picks so far
};

}  // namespace wb
