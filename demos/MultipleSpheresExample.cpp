/*
 * Publishes the children's positions as sphere centres for the shader every frame, while the box
 * that bounds them is published once in Start. Start also sizes the two arrays that LateUpdate
 * writes by index, so it has to run first.
 */
#include "demos/MultipleSpheresExample.h"

#include "demos/SectionDemo.h"
#include "engine/resources/Shader.h"

namespace wb {
namespace {
constexpr const char* kSpheres = "CLIP_SPHERES";
}  // namespace

void MultipleSpheresExample::OnEnable() {
    Shader::EnableKeyword(kSpheres);
}

void MultipleSpheresExample::OnDisable() {
    Shader::DisableKeyword(kSpheres);
    Shader::SetGlobalInt("_centerCount", 0);
}

void MultipleSpheresExample::OnApplicationQuit() {
    Shader::DisableKeyword(kSpheres);
}

void MultipleSpheresExample::Start() {
    // Sized once to kSlots, so the arrays sent to the shader keep one length whatever the child
    // count.
    centerPoints_.assign(kSlots, Vector4(0));
    radiuses_.assign(kSlots, 0.0f);
    // Without a box the section globals keep whatever values they had.
    if (!box) return;
    const Transform& b = box->transform();
    Shader::SetGlobalVector("_SectionCentre", SectionDemo::Dir(b.position()));
    Shader::SetGlobalVector("_SectionScale", SectionDemo::Dir(b.localScale()));
    Shader::SetGlobalVector("_SectionDirX", SectionDemo::Dir(b.right()));
    Shader::SetGlobalVector("_SectionDirY", SectionDemo::Dir(b.up()));
    Shader::SetGlobalVector("_SectionDirZ", SectionDemo::Dir(b.forward()));
}

void MultipleSpheresExample::LateUpdate() {
    int count = 0;
    for (Transform* child : transform().children()) {
        // Further children are ignored, which keeps the index inside the arrays.
        if (count == kSlots) break;
        centerPoints_[count] = SectionDemo::Dir(child->position());
        radiuses_[count] = radius;
        ++count;
    }
    Shader::SetGlobalVectorArray("_centerPoints", centerPoints_);
    Shader::SetGlobalFloatArray("_Radiuses", radiuses_);
    // Entries past count keep old values: going from 5 children to 3 leaves slots 3 and 4 filled,
    // and only this count marks them as unused.
    Shader::SetGlobalInt("_centerCount", count);
}

void MultipleSpheresExample::Reflect(ComponentTypeBuilder<MultipleSpheresExample>& t) {
    t.Field("box", &MultipleSpheresExample::box).Field("radius", &MultipleSpheresExample::radius);
}

}  // namespace wb
