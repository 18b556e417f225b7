/*
 * Keeps the material slots and clones a slot's material when a caller first asks for this
 * renderer's own copy. owned_ runs alongside materials_ and remembers the address of each clone,
 * which is how a later call tells it from an assigned material.
 */
#include "engine/render/Renderer.h"

#include "engine/resources/Shader.h"

namespace wb {

int RenderQueueOf(const Material* m) {
    if (!m) return 2000;
    if (m->renderQueue >= 0) return m->renderQueue;
    const ShaderInfo* s = Shader::Find(m->shader());
    return s ? s->renderQueue : 2000;
}

// owned_ stays empty: the new renderer shares the other's clones, so its own first material() call
// must clone again.
Renderer::Renderer(const Renderer& other) : Component(other), materials_(other.materials_) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(m);
    // The old clone may be freed by the assignment above. Were its address kept, a later material
    // at the same address would pass for this renderer's own.
    if (!owned_.empty()) owned_[0] = nullptr;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
    materials_ = std::move(ms);
    owned_.clear();
}

std::shared_ptr<Material> Renderer::OwnCopy(size_t slot) {
    owned_.resize(materials_.size(), nullptr);
    std::shared_ptr<Material>& m = materials_[slot];
    if (!m || owned_[slot] == m.get()) return m;
    auto copy = std::make_shared<Material>(*m);
    copy->name = m->name + " (Instance)";
    m = copy;
    owned_[slot] = copy.get();
    return copy;
}

std::shared_ptr<Material> Renderer::material() {
    return materials_.empty() ? nullptr : OwnCopy(0);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i)
        OwnCopy(i);
    return materials_;
}

int Renderer::renderQueue(int slot) const {
    if (slot < 0 || slot >= int(materials_.size())) return 2000;
    return RenderQueueOf(materials_[slot].get());
}

}  // namespace wb
