#include "engine/render/GltfLoader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/StopFlag.h"
#include "engine/render/detail/GltfAccessors.h"
#include "engine/render/detail/GltfCompression.h"
#include "engine/render/detail/GltfDeform.h"
#include "engine/render/detail/GltfJson.h"
#include "engine/render/detail/GltfLooks.h"

namespace wb {
namespace {

using namespace gltf;

constexpr size_t kMaxReason = 120;  // characters of a reason the loader hands back

// The reader's reason as one short line: its first line, data URIs cut to their start (one
// may hold megabytes), at most kMaxReason characters.
std::string ShortReason(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    for (size_t at = line.find("data:"); at != std::string::npos; at = line.find("data:", at + 1)) {
        const size_t end = line.find_first_of(" '\"", at);
        const size_t uriEnd = end == std::string::npos ? line.size() : end;
        if (uriEnd - at > 24) line.replace(at + 20, uriEnd - at - 20, "...");
    }
    if (line.size() > kMaxReason) line = line.substr(0, kMaxReason - 3) + "...";
    return line.empty() ? "unreadable glTF file" : line;
}

// The source of a primitive's vertices: its accessors, or its Draco data.
class PrimitiveSource {
public:
    PrimitiveSource(const tinygltf::Model& model, const tinygltf::Primitive& prim)
        : model_(model), prim_(prim) {}

    bool Open(std::string& error) {
        draco_ = IsDraco(prim_);
        return !draco_ || DecodeDraco(model_, prim_, decoded_, error);
    }
    bool Has(const std::string& name) const { return prim_.attributes.count(name) > 0; }
    // Components an element of the attribute has (0 when it has none).
    int Width(const std::string& name) const {
        if (draco_ && decoded_.Width(name)) return decoded_.Width(name);
        auto it = prim_.attributes.find(name);
        if (it == prim_.attributes.end() || it->second < 0 ||
            it->second >= int(model_.accessors.size()))
            return 0;
        return tinygltf::GetNumComponentsInType(model_.accessors[it->second].type);
    }
    bool Floats(const std::string& name, int width, std::vector<float>& out) const {
        if (draco_ && decoded_.Width(name)) return Narrow(decoded_, name, width, out);
        auto it = prim_.attributes.find(name);
        return it != prim_.attributes.end() && ReadFloats(model_, it->second, width, out);
    }
    // The triangle list's indices; `given` false when the primitive has none.
    bool Indices(std::vector<uint32_t>& out, bool& given) const {
        given = draco_ || prim_.indices >= 0;
        if (draco_) out = decoded_.indices;
        return draco_ || prim_.indices < 0 || ReadIndices(model_, prim_.indices, out);
    }

private:
    static bool Narrow(const DracoPrimitive& d, const std::string& name, int width,
                       std::vector<float>& out) {
        const int has = d.Width(name);
        if (has < width) return false;
        const std::vector<float>& all = d.attributes.at(name);
        out.resize(d.vertices * width);
        for (size_t v = 0; v < d.vertices; ++v)
            for (int c = 0; c < width; ++c)
                out[v * width + c] = all[v * has + c];
        return true;
    }
    const tinygltf::Model& model_;
    const tinygltf::Primitive& prim_;
    bool draco_ = false;
    DracoPrimitive decoded_;
};

// Triangles of a list, strip or fan, as a list (a strip's every other triangle turned so
// all face the same way).
bool TriangleList(int mode, std::vector<uint32_t>& indices) {
    if (mode == TINYGLTF_MODE_TRIANGLES || mode == -1) {
        indices.resize(indices.size() / 3 * 3);
        return true;
    }
    if (mode != TINYGLTF_MODE_TRIANGLE_STRIP && mode != TINYGLTF_MODE_TRIANGLE_FAN) return false;
    std::vector<uint32_t> list;
    for (size_t i = 0; i + 2 < indices.size(); ++i) {
        if (mode == TINYGLTF_MODE_TRIANGLE_FAN)
            list.insert(list.end(), {indices[0], indices[i + 1], indices[i + 2]});
        else if (i % 2 == 0)
            list.insert(list.end(), {indices[i], indices[i + 1], indices[i + 2]});
        else
            list.insert(list.end(), {indices[i + 1], indices[i], indices[i + 2]});
    }
    indices = std::move(list);
    return true;
}

// Where a primitive's node puts it: the node's placement, or a skin's pose.
struct NodeContext {
    const tinygltf::Node* node = nullptr;
    const std::vector<Matrix4>* placements = nullptr;
    int index = 0;
};

// Vertex i's placement, in the file's axes.
struct Pose {
    Matrix4 one{1};
    std::vector<Matrix4> each;  // a skin's: one a vertex
    const Matrix4& At(size_t i) const { return each.empty() ? one : each[i]; }
};

bool PoseOf(const tinygltf::Model& model, const tinygltf::Primitive& prim, const NodeContext& ctx,
            size_t vertices, Pose& pose) {
    pose.one = (*ctx.placements)[ctx.index];
    const int skin = ctx.node->skin;
    if (skin < 0 || skin >= int(model.skins.size()) || !prim.attributes.count("JOINTS_0") ||
        !prim.attributes.count("WEIGHTS_0"))
        return true;
    return SkinMatrices(model, prim, model.skins[skin], *ctx.placements, vertices, pose.each);
}

// The vertices, posed and turned into the engine's axes, into `out`.
void PutVertices(const std::vector<float>& pos, const std::vector<float>& nrm, const Pose& pose,
                 Mesh& out) {
    const Matrix4 mirror = glm::scale(Matrix4(1), Vector3(1, 1, -1));
    const size_t n = pos.size() / 3;
    glm::mat3 normalMatrix(1);
    for (size_t i = 0; i < n; ++i) {
        const Matrix4 m = mirror * pose.At(i);
        out.positions.push_back(
            Vector3(m * Vector4(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2], 1)));
        if (nrm.empty()) continue;
        if (i == 0 || !pose.each.empty()) normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        const Vector3 normal = normalMatrix * Vector3(nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]);
        const float length = glm::length(normal);
        out.normals.push_back(length > 0 && std::isfinite(length) ? normal / length : Vec3::up);
    }
}

void PutColors(const PrimitiveSource& src, size_t n, Mesh& out) {
    const int width = std::min(src.Width("COLOR_0"), 4);
    std::vector<float> c;
    if (width < 3 || !src.Floats("COLOR_0", width, c) || c.size() != n * width) return;
    for (size_t i = 0; i < n; ++i) {
        const float* v = &c[i * width];
        out.colors.push_back(LinearToDisplay(Color(v[0], v[1], v[2], width == 4 ? v[3] : 1)));
    }
}

void PutUvs(const PrimitiveSource& src, int set, size_t n, Mesh& out) {
    std::vector<float> uv;
    const std::string name = "TEXCOORD_" + std::to_string(set);
    if (!src.Floats(src.Has(name) ? name : "TEXCOORD_0", 2, uv) || uv.size() != n * 2) return;
    for (size_t i = 0; i < n; ++i)
        out.uvs.push_back(Vector2(uv[i * 2], 1 - uv[i * 2 + 1]));
}

// The weights of the morph targets: the node's, else the mesh's.
const std::vector<double>& MorphWeights(const tinygltf::Model& model, const NodeContext& ctx) {
    if (!ctx.node->weights.empty()) return ctx.node->weights;
    return model.meshes[ctx.node->mesh].weights;
}

bool ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim,
                   const NodeContext& ctx, Looks& looks, Mesh& out, GltfLook& look,
                   std::string& error) {
    PrimitiveSource src(model, prim);
    if (!src.Open(error)) return false;
    std::vector<float> pos, nrm;
    if (!src.Floats("POSITION", 3, pos)) {
        error = "a primitive without readable positions";
        return false;
    }
    const size_t n = pos.size() / 3;
    if (!src.Floats("NORMAL", 3, nrm) || nrm.size() != n * 3) nrm.clear();
    Pose pose;
    if (!ApplyMorphTargets(model, prim, MorphWeights(model, ctx), pos, nrm) ||
        !PoseOf(model, prim, ctx, n, pose)) {
        error = prim.targets.empty() ? "a skin that cannot be read" : "unreadable morph targets";
        return false;
    }
    PutVertices(pos, nrm, pose, out);
    PutColors(src, n, out);
    int uvSet = 0;
    look = looks.Of(prim, !out.colors.empty(), uvSet);
    PutUvs(src, uvSet, n, out);
    bool given = false;
    if (!src.Indices(out.indices, given)) {
        error = "unreadable indices";
        return false;
    }
    if (!given)
        for (uint32_t i = 0; i < n; ++i)
            out.indices.push_back(i);
    if (!TriangleList(prim.mode, out.indices)) {  // points or lines: nothing to draw
        out.indices.clear();
        return true;
    }
    // Mirroring z turns the file's counter-clockwise fronts into our clockwise ones only if
    // the order of each triangle is reversed; a placement that mirrors by itself cancels that.
    if (glm::determinant(glm::mat3(pose.At(0))) >= 0)
        for (size_t t = 0; t + 2 < out.indices.size(); t += 3)
            std::swap(out.indices[t + 1], out.indices[t + 2]);
    if (!out.IsValid(error)) return false;
    if (out.normals.empty()) out.RecalculateNormals();
    if (!out.uvs.empty()) out.RecalculateTangents();
    return out.IsValid(error);
}

// The nodes under the scene's roots, each once, parents first. A file may list a node
// under several parents or under itself; each node is still visited once (glTF's nodes form
// trees), so the walk stays linear in the file's size and needs no recursion.
std::vector<int> SceneNodes(const tinygltf::Model& model, const std::vector<int>& roots) {
    std::vector<bool> seen(model.nodes.size(), false);
    std::vector<int> stack(roots.rbegin(), roots.rend()), order;
    while (!stack.empty()) {
        const int node = stack.back();
        stack.pop_back();
        if (node < 0 || node >= int(model.nodes.size()) || seen[node]) continue;
        seen[node] = true;
        order.push_back(node);
        const auto& children = model.nodes[node].children;
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return order;
}

// The nodes of the default scene (the first when none is named); every node when the file
// names a scene it does not have, or has none.
std::vector<int> NodesToShow(const tinygltf::Model& model) {
    const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (scene < int(model.scenes.size())) return SceneNodes(model, model.scenes[scene].nodes);
    std::vector<int> all(model.nodes.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    return all;
}

// File access for tinygltf: regular files only, of a bounded size, names taken as they are
// and nothing written.
constexpr size_t kMaxFileBytes = GltfLoader::kMaxFileBytes;
bool FileExists(const std::string& file, void*) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}
std::string SameName(const std::string& file, void*) {
    return file;
}
bool ReadWhole(std::vector<unsigned char>* out, std::string* err, const std::string& file, void*) {
    std::string why;
    if (ReadFileLimited(file, kMaxFileBytes, *out, why)) return true;
    if (err) *err += std::filesystem::path(file).filename().string() + ": " + why + "\n";
    return false;
}
bool WriteNothing(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err = "not written";
    return false;
}

bool ReadModel(const std::string& file, tinygltf::Model& model, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadFileLimited(file, kMaxFileBytes, bytes, error)) return false;
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    const std::string_view json =
        binary ? GlbJson(bytes)
               : std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (JsonNestingDepth(json) > kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    if (!PrepareJson(bytes, binary, GltfLoader::KnownExtensions(), error)) return false;
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&FileExists, &SameName, &ReadWhole, &WriteNothing, nullptr});
    loader.SetImageLoader(&KeepImageBytes, nullptr);
    std::string err, warn;
    const std::string base = std::filesystem::path(file).parent_path().string();
    const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(),
                                                         unsigned(bytes.size()), base)
                           : loader.LoadASCIIFromString(&model, &err, &warn,
                                                        reinterpret_cast<const char*>(bytes.data()),
                                                        unsigned(bytes.size()), base);
    if (!ok) error = ShortReason(err);
    return ok && DecodeMeshoptViews(model, error);
}

std::optional<GltfModel> LoadChecked(const std::string& file, std::string& error) {
    tinygltf::Model model;
    if (!ReadModel(file, model, error)) return std::nullopt;
    GltfModel out{std::make_shared<Mesh>(), {}};
    if (model.nodes.empty())  // meshes without nodes: each shown where it is
        for (size_t m = 0; m < model.meshes.size(); ++m)
            model.nodes.emplace_back().mesh = int(m);
    Looks looks(model);
    const std::vector<Matrix4> placements = NodePlacements(model);
    std::string failure;
    auto visit = [&](const NodeContext& ctx) {
        for (const tinygltf::Primitive& prim : model.meshes[ctx.node->mesh].primitives) {
            Mesh part;
            GltfLook look;
            if (!ReadPrimitive(model, prim, ctx, looks, part, look, failure) ||
                part.indices.empty())
                continue;
            if (out.mesh->vertexCount() + part.vertexCount() > GltfLoader::kMaxVertices) {
                failure = "more than " + std::to_string(GltfLoader::kMaxVertices) + " vertices";
                return;
            }
            out.mesh->AppendSubMesh(part);
            out.looks.push_back(look);
        }
    };
    const std::vector<int> nodes = NodesToShow(model);
    for (int node : nodes) {
        if (StopFlag::Raised()) {
            error = "not read: the program was asked to stop";
            return std::nullopt;
        }
        const tinygltf::Node& n = model.nodes[node];
        if (n.mesh >= 0 && n.mesh < int(model.meshes.size())) visit({&n, &placements, node});
    }
    if (out.mesh->indices.empty()) {
        error = failure.empty() ? "no triangles in the file" : failure;
        return std::nullopt;
    }
    out.mesh->name = std::filesystem::path(file).stem().string();
    out.mesh->MarkChanged();
    return out;
}

}  // namespace

bool GltfLook::Authored() const {
    return baseColorTexture || vertexColors || baseColor != Color(1, 1, 1, 1);
}

const std::vector<std::string>& GltfLoader::KnownExtensions() {
    static const std::vector<std::string> known = {
        "KHR_mesh_quantization", "KHR_draco_mesh_compression", "EXT_meshopt_compression"};
    return known;
}

std::optional<GltfModel> GltfLoader::LoadModel(const std::string& file, std::string& error) {
    // Everything below reads counts and offsets from the file: whatever it declares, a
    // failure is this file's, never the program's.
    try {
        return LoadChecked(file, error);
    } catch (const std::exception& e) {
        error = ShortReason(std::string("cannot read the model: ") + e.what());
        return std::nullopt;
    }
}

std::shared_ptr<Mesh> GltfLoader::Load(const std::string& file, std::string& error) {
    auto model = LoadModel(file, error);
    return model ? model->mesh : nullptr;
}

}  // namespace wb
