/*
 * Poses glTF vertices without playing any animation. NodePlacements turns the node tree into one
 * matrix per node; SkinMatrices takes those placements, applies the inverse bind matrices and
 * blends the result per vertex. ApplyMorphTargets needs neither and adds offsets straight to the
 * position and normal arrays. When a function here returns false, its output arrays may already be
 * partly written, so the caller has to discard them.
 */
#include "engine/render/detail/GltfDeform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/detail/GltfAccessors.h"

namespace wb::gltf {
namespace {

// A full matrix wins over separate parts. glTF and glm both store matrices column by column, so
// the 16 numbers are copied in order.
Matrix4 LocalMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Matrix4 m;
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = ToFloat(n.matrix[i]);
        return m;
    }
    // Each part is multiplied on from the right, giving T * R * S: a point is scaled first and
    // moved last. With scale 2 and translation (1, 0, 0), the point (1, 0, 0) lands at (3, 0, 0).
    Matrix4 m(1);
    auto vec3 = [](const std::vector<double>& v) {
        return Vector3(ToFloat(v[0]), ToFloat(v[1]), ToFloat(v[2]));
    };
    if (n.translation.size() == 3) m = glm::translate(m, vec3(n.translation));
    // glTF writes a quaternion as x, y, z, w but the constructor takes w first, hence index 3 in
    // front.
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(
            glm::normalize(Quaternion(ToFloat(n.rotation[3]), ToFloat(n.rotation[0]),
                                      ToFloat(n.rotation[1]), ToFloat(n.rotation[2]))));
    if (n.scale.size() == 3) m = glm::scale(m, vec3(n.scale));
    return m;
}

int Attribute(const std::map<std::string, int>& attributes, const std::string& name) {
    auto it = attributes.find(name);
    return it == attributes.end() ? -1 : it->second;
}

bool AddTarget(const tinygltf::Model& model, int accessor, float weight, std::vector<float>& out) {
    if (accessor < 0 || out.empty()) return true;  // the target leaves this attribute alone
    std::vector<float> offsets;
    // The sizes must agree because the loop below indexes offsets by out's length.
    if (!ReadFloats(model, accessor, 3, offsets) || offsets.size() != out.size()) return false;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] += weight * offsets[i];
    return true;
}

}  // namespace

std::vector<Matrix4> NodePlacements(const tinygltf::Model& model) {
    const size_t n = model.nodes.size();
    std::vector<int> parent(n, -1);
    // The first node to claim a child keeps it, so each node has at most one parent; links to
    // itself or out of range are dropped.
    for (size_t i = 0; i < n; ++i)
        for (int child : model.nodes[i].children)
            if (child >= 0 && size_t(child) < n && parent[child] < 0 && size_t(child) != i)
                parent[child] = int(i);
    // From every node without a parent down, each node once: a cycle is never entered.
    std::vector<Matrix4> placed(n, Matrix4(1));
    // A children list may name one child twice, which pushes it twice; the second pop is skipped.
    std::vector<bool> seen(n, false);
    std::vector<int> stack;
    for (size_t i = 0; i < n; ++i)
        if (parent[i] < 0) stack.push_back(int(i));
    while (!stack.empty()) {
        const int node = stack.back();
        stack.pop_back();
        if (seen[node]) continue;
        seen[node] = true;
        const int up = parent[node];
        // A node is pushed only after its parent was placed, so placed[up] is final here.
        placed[node] = (up >= 0 ? placed[up] : Matrix4(1)) * LocalMatrix(model.nodes[node]);
        for (int child : model.nodes[node].children)
            if (child >= 0 && size_t(child) < n && parent[child] == node) stack.push_back(child);
    }
    return placed;
}

bool ApplyMorphTargets(const tinygltf::Model& model, const tinygltf::Primitive& prim,
                       const std::vector<double>& weights, std::vector<float>& positions,
                       std::vector<float>& normals) {
    // Targets beyond the end of the weights count as weight 0.
    for (size_t t = 0; t < prim.targets.size() && t < weights.size(); ++t) {
        const float w = ToFloat(weights[t]);
        // Skipped targets are not read at all, so a broken accessor under a zero weight does not
        // fail the primitive.
        if (w == 0 || !std::isfinite(w)) continue;
        if (!AddTarget(model, Attribute(prim.targets[t], "POSITION"), w, positions) ||
            !AddTarget(model, Attribute(prim.targets[t], "NORMAL"), w, normals))
            return false;
    }
    return true;
}

bool SkinMatrices(const tinygltf::Model& model, const tinygltf::Primitive& prim,
                  const tinygltf::Skin& skin, const std::vector<Matrix4>& placements,
                  size_t vertices, std::vector<Matrix4>& out) {
    std::vector<Matrix4> joints(skin.joints.size(), Matrix4(1));
    std::vector<float> inverseBind;
    // Without this accessor glTF means identity matrices, so the placements are used alone. Extra
    // matrices are tolerated, too few are not.
    if (skin.inverseBindMatrices >= 0 &&
        (!ReadFloats(model, skin.inverseBindMatrices, 16, inverseBind) ||
         inverseBind.size() < joints.size() * 16))
        return false;
    for (size_t j = 0; j < joints.size(); ++j) {
        const int node = skin.joints[j];
        if (node < 0 || size_t(node) >= placements.size()) return false;
        joints[j] = placements[node];
        // The inverse bind matrix acts first, taking a vertex from the mesh's space into the
        // joint's.
        if (!inverseBind.empty()) joints[j] *= glm::make_mat4(&inverseBind[j * 16]);
    }
    out.assign(vertices, Matrix4(0));
    std::vector<float> weight(vertices, 0.0f);
    for (int set = 0; set < 2; ++set) {
        const std::string n = std::to_string(set);
        const int ji = Attribute(prim.attributes, "JOINTS_" + n);
        const int wi = Attribute(prim.attributes, "WEIGHTS_" + n);
        if (ji < 0 || wi < 0) continue;
        std::vector<float> index, amount;
        if (!ReadFloats(model, ji, 4, index) || !ReadFloats(model, wi, 4, amount) ||
            index.size() != vertices * 4 || amount.size() != vertices * 4)
            return false;
        // Four influences belong to each vertex, so i = 6 is the third influence of vertex 1.
        for (size_t i = 0; i < vertices * 4; ++i) {
            // Joints are whole numbers from 0 on; a file may give any number (or NaN) there.
            if (!(index[i] >= 0 && index[i] < float(joints.size())) || amount[i] == 0 ||
                !std::isfinite(amount[i]))
                continue;
            // Converting is defined only because the test above has ruled out NaN and out-of-range
            // values.
            const size_t j = size_t(index[i]);
            out[i / 4] += joints[j] * amount[i];
            weight[i / 4] += amount[i];
        }
    }
    // Dividing by the sum corrects weights that do not add up to 1: a sum of 0.8 scales the matrix
    // by 1.25.
    for (size_t v = 0; v < vertices; ++v)
        out[v] = weight[v] > 1e-6f ? out[v] * (1 / weight[v]) : Matrix4(1);
    return true;
}

}  // namespace wb::gltf
