// How the particles of the ParticleSystem on the same object look: a material slot (its
// shader's "_TintColor" or "_InnerColor" colours them, times each particle's colour) and a
// mode: camera-facing squares, or squares stretched along the particle's motion (streams).
// Without a material it uses DefaultMaterial(), a shared additive particle material.
// In data files: {"type": "ParticleSystemRenderer", "materials": ["Materials/Dust"],
// "renderMode": "billboard" | "stretch", "lengthScale": 2, "velocityScale": 0.1}.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

class ParticleSystem;

enum class ParticleRenderMode { Billboard = 0, Stretch = 1 };

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer();

    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 2.0f;    // stretched length per size
    float velocityScale = 0.0f;  // stretched length per unit of speed

    ParticleSystem* system() const;
    Bounds bounds() const override;

    static std::shared_ptr<Material> DefaultMaterial();
    // Fields for data files: "materials", "renderMode", "lengthScale", "velocityScale".
    static void Reflect(ComponentTypeBuilder<ParticleSystemRenderer>& type);
};

}  // namespace wb
