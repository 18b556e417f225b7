/*
 * Every submesh starts out sharing the demo material, and only those with an authored look get a
 * copy of their own.
 */
#include "demos/ModelMaterials.h"

namespace wb {
namespace {

std::shared_ptr<Material> WithLook(const Material& demo, const GltfLook& look,
                                   const std::shared_ptr<Texture2D>& white) {
    auto m = std::make_shared<Material>(demo);
    m->name = demo.name + " (model's own)";
    m->SetColor("_Color", look.baseColor);
    // Without a texture of its own the model gets plain white, since the copied demo texture would
    // otherwise show through its base colour.
    m->SetTexture("_MainTex", look.baseColorTexture ? look.baseColorTexture : white);
    m->SetVector("_MainTex_ST", Vector4(1, 1, 0, 0));  // the file's uvs as they are
    return m;
}

}  // namespace

std::vector<std::shared_ptr<Material>> ModelMaterials(const std::vector<GltfLook>& looks,
                                                      const std::shared_ptr<Material>& demo,
                                                      size_t submeshes) {
    // With 3 submeshes and 1 look, entries 1 and 2 stay on `demo`.
    std::vector<std::shared_ptr<Material>> out(submeshes, demo);
    if (!demo) return out;
    auto white = std::make_shared<Texture2D>(1, 1, Color(1, 1, 1, 1));
    white->name = "white";
    for (size_t i = 0; i < submeshes && i < looks.size(); ++i)
        if (looks[i].Authored()) out[i] = WithLook(*demo, looks[i], white);
    return out;
}

}  // namespace wb
