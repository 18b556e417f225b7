/*
 * Turns a primitive's material into a GltfLook. While tinygltf loads, KeepImageBytes stores the
 * encoded images; later Looks::Of reads the material and calls Texture, which decodes an image at
 * its first use and keeps the result by image index.
 */
#include "engine/render/detail/GltfLooks.h"

#include <cmath>

#include "engine/render/detail/GltfAccessors.h"

namespace wb::gltf {

bool KeepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                    const unsigned char* bytes, int size, void*) {
    // An empty image still reports success, so the model loads; Texture later gives nullptr for
    // it.
    if (size > 0) image->image.assign(bytes, bytes + size);
    return true;
}

Color LinearToDisplay(const Color& c) {
    // This is the sRGB curve, linear near black: 0.5 becomes about 0.735. Alpha is not a light
    // value and is only clamped.
    auto encode = [](float v) {
        v = std::isfinite(v) ? Clamp01(v) : 0.0f;
        return v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
    };
    return Color(encode(c.r), encode(c.g), encode(c.b), std::isfinite(c.a) ? Clamp01(c.a) : 1.0f);
}

std::shared_ptr<Texture2D> Looks::Texture(int textureIndex) {
    if (textureIndex < 0 || textureIndex >= int(model_.textures.size())) return nullptr;
    const tinygltf::Texture& texture = model_.textures[textureIndex];
    const int source = texture.source;
    if (source < 0 || source >= int(model_.images.size())) return nullptr;
    auto found = decoded_.find(source);
    if (found != decoded_.end()) return found->second;
    const auto& bytes = model_.images[source].image;
    std::string why;
    auto image = bytes.empty() ? nullptr : Texture2D::Decode(bytes.data(), bytes.size(), why);
    if (image && texture.sampler >= 0 && texture.sampler < int(model_.samplers.size())) {
        const tinygltf::Sampler& s = model_.samplers[texture.sampler];
        // Clamping needs both axes to ask for it; any other pair, mirrored repeat included,
        // becomes Repeat.
        const bool clamp = s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE &&
                           s.wrapT == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
        image->wrapMode = clamp ? WrapMode::Clamp : WrapMode::Repeat;
        image->filterMode = s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST ? FilterMode::Point
                                                                           : FilterMode::Bilinear;
    }
    if (image) image->name = "glTF image " + std::to_string(source);
    // A failed decode is stored as nullptr too, so it is not tried again.
    return decoded_[source] = image;
}

GltfLook Looks::Of(const tinygltf::Primitive& prim, bool vertexColors, int& uvSet) {
    GltfLook look;
    look.vertexColors = vertexColors;
    uvSet = 0;
    // Without a valid material the look keeps its defaults apart from vertexColors.
    if (prim.material < 0 || prim.material >= int(model_.materials.size())) return look;
    const auto& pbr = model_.materials[prim.material].pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4) {
        const auto& f = pbr.baseColorFactor;
        const Color linear(ToFloat(f[0]), ToFloat(f[1]), ToFloat(f[2]), ToFloat(f[3]));
        look.baseColor = LinearToDisplay(linear);
    }
    look.baseColorTexture = Texture(pbr.baseColorTexture.index);
    // The set stays 0 unless there is a texture to read with it.
    if (look.baseColorTexture) uvSet = std::max(0, pbr.baseColorTexture.texCoord);
    return look;
}

}  // namespace wb::gltf
