// Builds a glTF 2.0 file piece by piece: binary data appended as buffer views (each aligned
// to 4 bytes), accessors over them, and the rest of the document as JSON, written as a .glb
// or as a self-contained .gltf (its buffer a data URI). The project's sample models and the
// tests' small model files (sparse accessors, morph targets, skins, compressed meshes, ...)
// are made with it.
//
//   GltfBuilder b;
//   int pos = b.Accessor(b.View(positions), kFloat, 3, "VEC3");
//   b.json()["meshes"] = {{{"primitives", {{{"attributes", {{"POSITION", pos}}}}}}}};
//   std::vector<uint8_t> glb = b.Glb();
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wb {

class GltfBuilder {
public:
    static constexpr int kByte = 5120, kUnsignedByte = 5121, kShort = 5122, kUnsignedShort = 5123,
                         kUnsignedInt = 5125, kFloat = 5126;
    static constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;

    GltfBuilder();
    nlohmann::json& json() { return doc_; }

    // Appends `size` bytes as a new buffer view; its index. `target` 0 leaves it out.
    int View(const void* data, size_t size, int target = 0, size_t stride = 0);
    template <class T>
    int View(const std::vector<T>& items, int target = 0, size_t stride = 0) {
        return View(items.data(), items.size() * sizeof(T), target, stride);
    }
    // Bytes appended to the buffer without a view of their own; their offset.
    size_t Append(const void* data, size_t size);
    // An accessor of `count` elements of `type` ("SCALAR", "VEC3", ...) over `view`
    // (-1: none); its index.
    int Accessor(int view, int componentType, size_t count, const std::string& type,
                 bool normalized = false, size_t byteOffset = 0);
    // Float VEC3 positions in a view of their own, with the min and max glTF requires.
    int Positions(const std::vector<float>& xyz);
    // Float values of `type` in a view of their own (vertex data unless `target` says
    // otherwise; 0 for data of no target, such as a skin's matrices).
    int Floats(const std::vector<float>& values, const std::string& type,
               int target = kArrayBuffer);

    // One node holding mesh 0, in scene 0 (for the common one-mesh file).
    void OneNode();

    std::vector<uint8_t> Glb() const;
    std::string Gltf() const;

private:
    nlohmann::json doc_;
    std::vector<uint8_t> bin_;
};

}  // namespace wb
