// glTF models (text or binary) through the model reader: accessors (sparse and quantised
// ones included), morph targets, skins, Draco and meshopt compressed data, and the looks'
// images (the corpus holds a model of each).
#include "engine/render/GltfLoader.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wb::fuzz::InputContext context;
    std::string error;
    if (auto model = wb::GltfLoader::LoadModel(wb::fuzz::WriteInput(data, size, ".gltf"), error)) {
        std::string why;
        // A model handed out must be sound: a look for each submesh, its mesh valid.
        if (!model->mesh->IsValid(why)) __builtin_trap();
        if (model->looks.size() != size_t(model->mesh->subMeshCount())) __builtin_trap();
        for (const wb::GltfLook& look : model->looks)
            if (look.baseColorTexture &&
                look.baseColorTexture->data().size() !=
                    size_t(look.baseColorTexture->width()) * look.baseColorTexture->height() * 4)
                __builtin_trap();
    }
    if (error.size() > 200) __builtin_trap();  // a reason is one short line
    return 0;
}
