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
    Vector3 size;      // the extent a viewer shows, in the file's units
    size_t triangles;  // how many it draws
    Color color;       // the colour of its faces as the engine shows them (white: none of its own)
};

std::vector<SampleModel> SampleModels();
// The one of that name (its `bytes` empty when there is none).
SampleModel FindSampleModel(const std::string& name);

// The compressed ones (see CompressedSamples.cpp).
SampleModel DracoSample();
SampleModel MeshoptSample();

}  // namespace wb
