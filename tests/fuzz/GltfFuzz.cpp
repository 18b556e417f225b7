// glTF models (text or binary) through the mesh reader.
#include "engine/render/GltfLoader.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wb::fuzz::InputContext context;
    std::string error;
    if (auto mesh = wb::GltfLoader::Load(wb::fuzz::WriteInput(data, size, ".gltf"), error)) {
        std::string why;
        if (!mesh->IsValid(why)) __builtin_trap();  // a mesh handed out must be sound
    }
    return 0;
}
