// The look of a glTF primitive (see GltfLook): its material's base colour factor and base
// colour texture, the images decoded once each and only when a look uses them.
#pragma once

#include <tiny_gltf.h>

#include <map>
#include <memory>

#include "engine/render/GltfLoader.h"

namespace wb::gltf {

// tinygltf's image callback: keeps each image's bytes undecoded in the image.
bool KeepImageBytes(tinygltf::Image* image, const int index, std::string* err, std::string* warn,
                    int wantWidth, int wantHeight, const unsigned char* bytes, int size,
                    void* user);

// glTF's linear colour values as the display values of the engine's colours.
Color LinearToDisplay(const Color& linear);

class Looks {
public:
    explicit Looks(const tinygltf::Model& model) : model_(model) {}
    // The look of `prim`; `uvSet` is set to the texture coordinate set its texture reads.
    GltfLook Of(const tinygltf::Primitive& prim, bool vertexColors, int& uvSet);

private:
    std::shared_ptr<Texture2D> Texture(int textureIndex);
    const tinygltf::Model& model_;
    std::map<int, std::shared_ptr<Texture2D>> decoded_;  // by image, nullptr if it cannot be
};

}  // namespace wb::gltf
