// Small glTF models, one for each way of writing a model that the reader takes (sparse
// accessors, morph targets, a skin, quantised and compressed meshes, textures, vertex
// colours, several scenes, ...), each with what a viewer shows of it, so that tests (and
// `make_demo_art --samples DIR`) can hand them to the program and check what it makes of
// them. Every one is a box-like solid that fits a demo's frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace wb {

struct SampleModel {
    std::string name;  // the file's name, with its ending (.glb or .gltf)
    std::vector<uint8_t> bytes;
    Vector3 size{0};          // the extent a viewer shows, in the file's units
    size_t triangles = 0;     // how many it draws
    Color color{1, 1, 1, 1};  // its faces' colour as the engine shows it (white: none of its own)
};

std::vector<SampleModel> SampleModels();
// The one of that name (its `bytes` empty when there is none).
SampleModel FindSampleModel(const std::string& name);

// The compressed ones (see CompressedSamples.cpp).
SampleModel DracoSample();
SampleModel MeshoptSample();

}  // namespace wb
