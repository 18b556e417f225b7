/*
 * Switches on one named material keyword in Start; changing kwd afterwards has no effect here.
 */
#include "demos/EnableShadersKeyword.h"

#include "engine/render/Renderer.h"

namespace wb {

void EnableShadersKeyword::Start() {
    auto* renderer = gameObject()->GetComponent<Renderer>();
    if (!renderer) return;
    // Empty material slots are skipped.
    for (const auto& m : renderer->materials())
        if (m) m->EnableKeyword(kwd);
}

void EnableShadersKeyword::Reflect(ComponentTypeBuilder<EnableShadersKeyword>& t) {
    t.Field("kwd", &EnableShadersKeyword::kwd);
}

}  // namespace wb
