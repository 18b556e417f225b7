#include "engine/render/ParticleSystemRenderer.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFields.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

namespace wb {

ParticleSystemRenderer::ParticleSystemRenderer() {
    materials_.push_back(DefaultMaterial());
}

std::shared_ptr<Material> ParticleSystemRenderer::DefaultMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto d = std::make_shared<Material>("Particles/Additive");
        d->name = "Default-Particle";
        return d;
    }();
    return m;
}

ParticleSystem* ParticleSystemRenderer::system() const {
    return gameObject() ? gameObject()->GetComponent<ParticleSystem>() : nullptr;
}

Bounds ParticleSystemRenderer::bounds() const {
    if (ParticleSystem* s = system()) return s->bounds();
    return gameObject() ? Bounds(transform().position(), Vec3::zero) : Bounds();
}

void ParticleSystemRenderer::Reflect(ComponentTypeBuilder<ParticleSystemRenderer>& type) {
    type.Field<std::vector<std::shared_ptr<Material>>>("materials",
                                                       &ParticleSystemRenderer::materials_)
        .Field("renderMode", &ParticleSystemRenderer::renderMode)
        .Field("lengthScale", &ParticleSystemRenderer::lengthScale)
        .Field("velocityScale", &ParticleSystemRenderer::velocityScale);
}

}  // namespace wb
