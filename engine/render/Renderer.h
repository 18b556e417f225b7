// Base of the components that draw something with materials (mesh renderers, particle
// renderers), with the two ways of reaching a material:
//
//   sharedMaterial() / sharedMaterials()   the materials as assigned: a loaded material is the
//                                         resource itself, so a change reaches every user;
//   material() / materials()             this renderer's own copies: the first call clones each
//                                         slot's material once (named "<name> (Instance)") and
//                                         puts the copy in the slot; later calls return it.
//
// Assigning a material (SetSharedMaterial, SetMaterial, SetSharedMaterials) replaces the slot;
// the next material() call copies the new one. A copy of the renderer (Instantiate) keeps
// referencing the same material objects, copies included, and makes copies of its own only
// when asked through material().
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/resources/Material.h"
#include "engine/scene/Component.h"

namespace wb {

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    // First slot (nullptr when there are none).
    std::shared_ptr<Material> sharedMaterial() const;
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);

    std::shared_ptr<Material> material();
    const std::vector<std::shared_ptr<Material>>& materials();
    // Same as SetSharedMaterial: the material is used as given, not copied.
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

    // The render queue of slot `i`: the material's own, else its shader's, else 2000.
    int renderQueue(int slot = 0) const;
    // World-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;

protected:
    std::vector<std::shared_ptr<Material>> materials_;

private:
    std::shared_ptr<Material> OwnCopy(size_t slot);
    // The copy this renderer made for each slot (nullptr: none yet).
    std::vector<const Material*> owned_;
};

// Queue of a material alone (its own, else its shader's, else 2000).
int RenderQueueOf(const Material* m);

}  // namespace wb
