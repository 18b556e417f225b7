/*
 * Ties one global shader keyword to the component's life: two callbacks enable it and two disable
 * it, all through one constant.
 */
#include "demos/PlaneSectionEditor.h"

#include "engine/resources/Shader.h"

namespace wb {
namespace {
constexpr const char* kPlane = "CLIP_PLANE";
}  // namespace

void PlaneSectionEditor::Start() {
    Shader::EnableKeyword(kPlane);
}

void PlaneSectionEditor::OnEnable() {
    Shader::EnableKeyword(kPlane);
}

void PlaneSectionEditor::OnDisable() {
    Shader::DisableKeyword(kPlane);
}

void PlaneSectionEditor::OnApplicationQuit() {
    Shader::DisableKeyword(kPlane);
}

}  // namespace wb
