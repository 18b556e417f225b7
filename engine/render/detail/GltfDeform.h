// How a glTF primitive's vertices are posed as a viewer shows the file without animation:
// morph targets blended at their default weights (the node's, else the mesh's), and a
// skinned primitive placed by its joints in the pose the nodes' own transforms give (the
// skinned node's own transform is ignored, as glTF asks). All in the file's axes.
#pragma once

#include <tiny_gltf.h>

#include <vector>

#include "engine/core/Math.h"

namespace wb::gltf {

// Each node's placement in the file: its parents' transforms times its own (identity for
// a node no tree reaches, such as one inside a cycle).
std::vector<Matrix4> NodePlacements(const tinygltf::Model& model);

// Adds each target's position and normal offsets, times its weight, to `positions` and
// `normals` (three floats a vertex; `normals` may be empty). False for a target whose
// offsets cannot be read or do not match the vertices.
bool ApplyMorphTargets(const tinygltf::Model& model, const tinygltf::Primitive& prim,
                       const std::vector<double>& weights, std::vector<float>& positions,
                       std::vector<float>& normals);

// One matrix a vertex: the joints' placements times their inverse bind matrices, blended by
// the vertex's weights (a vertex of no weight keeps its place). False for a skin that
// cannot be read.
bool SkinMatrices(const tinygltf::Model& model, const tinygltf::Primitive& prim,
                  const tinygltf::Skin& skin, const std::vector<Matrix4>& placements,
                  size_t vertices, std::vector<Matrix4>& out);

}  // namespace wb::gltf
