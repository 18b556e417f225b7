/*
 * Keeps the section shaders' global box vectors current while the component is enabled, and
 * switches the clipping keyword on and off with it.
 */
#include "bottle/SectionSetUp.h"

#include "engine/resources/Shader.h"
#include "engine/scene/GameObject.h"

namespace wb {
namespace {

Vector4 WithZeroW(const Vector3& v) {
    return {v.x, v.y, v.z, 0};
}

}  // namespace

void SectionSetUp::Publish() {
    const Transform& box = transform();
    Shader::SetGlobalVector("_SectionCentre", WithZeroW(box.position()));
    Shader::SetGlobalVector("_SectionScale", WithZeroW(box.localScale()));
    Shader::SetGlobalVector("_SectionDirX", WithZeroW(box.right()));
    Shader::SetGlobalVector("_SectionDirY", WithZeroW(box.up()));
    Shader::SetGlobalVector("_SectionDirZ", WithZeroW(box.forward()));
}

void SectionSetUp::OnEnable() {
    Shader::EnableKeyword(kBoxKeyword);
    Publish();
}

void SectionSetUp::OnDisable() {
    Shader::DisableKeyword(kBoxKeyword);
}

// Runs after the frame's ordinary updates, so a box moved in one of them is drawn at its new
// place.
void SectionSetUp::LateUpdate() {
    Publish();
}

}  // namespace wb
