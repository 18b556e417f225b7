// Reading a glTF file's accessors, checked: every offset, stride and count is tested against
// its view and buffer without overflow before a byte is read. Elements come out as floats
// (integers as their value, normalised integers scaled to 0..1 or -1..1, as the accessor
// says), with a sparse accessor's substitutions applied over its base (zeros where the
// accessor names no view).
#pragma once

#include <tiny_gltf.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wb::gltf {

// Accessor `index` as `width` floats an element (the accessor has at least that many
// components; its further components are dropped). False for an accessor that does not
// fit its buffers, or one of a type that cannot give `width` numbers.
bool ReadFloats(const tinygltf::Model& model, int index, int width, std::vector<float>& out);

// Accessor `index` as unsigned integers (indices, joints), one an element.
bool ReadIndices(const tinygltf::Model& model, int index, std::vector<uint32_t>& out);

// A number of the file's JSON as a float: beyond a float's range it becomes the largest
// float of its sign (a double out of range does not convert), NaN stays NaN.
float ToFloat(double v);

}  // namespace wb::gltf
