#include "engine/render/ParticleSystemRenderer.h"

#include "engine/core/EngineContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFields.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

namespace wb {
namespace {
// Shared by every renderer that has not been given a material, like a loaded material:
// changes to it show on all of them until the context is dropped.
struct DefaultParticleMaterial : ContextState {
    std::shared_ptr<Material> material = [] {
        auto d = std::make_shared<Material>("Particles/Additive");
        d->name = "Default-Particle";
        return d;
    }();
};
}  // namespace

ParticleSystemRenderer::ParticleSystemRenderer() {
    materials_.push_back(DefaultMaterial());
}

std::shared_ptr<Material> ParticleSystemRenderer::DefaultMaterial() {
    return EngineContext::Current().Get<DefaultParticleMaterial>().material;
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
