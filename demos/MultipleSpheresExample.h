// The spheres demo: one spherical hole of `radius` around each direct child of the
// component's object, every frame after the frame's motion, so moving the children moves the
// holes. Holes are cut only inside the bounding box `box` (its placement taken once, before
// the first tick). At most 64 children get a sphere.
//
// Global shader state: keyword "CLIP_SPHERES" (on at activation, off at deactivation and
// quit), the 64-entry arrays "_centerPoints" and "_Radiuses", "_centerCount" (spheres in
// use; 0 on deactivation), and the box as "_SectionCentre", "_SectionScale" and
// "_SectionDirX/Y/Z".
#pragma once

#include <vector>

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class MultipleSpheresExample : public Component {
public:
    static constexpr int kSlots = 64;

    Ref<GameObject> box;
    float radius = 1.2f;

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    const std::vector<Vector4>& centerPoints() const { return centerPoints_; }
    const std::vector<float>& radiuses() const { return radiuses_; }

    static void Reflect(ComponentTypeBuilder<MultipleSpheresExample>& type);

private:
    std::vector<Vector4> centerPoints_;
    std::vector<float> radiuses_;
};

}  // namespace wb
