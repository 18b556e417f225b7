// The materials a user's model is drawn with in a demo: for each submesh whose file gives
// it a look of its own (a base colour, a base colour texture, vertex colours), a copy of the
// demo model's material carrying that look (its shader, gloss and section colour stay the
// demo's, so the cut's cap keeps the section colour); the demo's material itself for the
// others.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/GltfLoader.h"
#include "engine/resources/Material.h"

namespace wb {

std::vector<std::shared_ptr<Material>> ModelMaterials(const std::vector<GltfLook>& looks,
                                                      const std::shared_ptr<Material>& demo,
                                                      size_t submeshes);

}  // namespace wb
