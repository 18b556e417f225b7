#include "engine/render/GltfLoader.h"

#include <tiny_gltf.h>
#include <cstring>
#include <filesystem>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string_view>

#include "engine/core/Files.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/StopFlag.h"

namespace wb {
namespace {

// Where accessor `index`'s elements lie in its buffer, checked to fit: element i starts at
// first + stride * i and holds `components` values of `size` bytes each.
struct AccessorView {
    const tinygltf::Accessor* accessor = nullptr;
    const unsigned char* first = nullptr;
    size_t stride = 0;
    int components = 0, size = 0;

    const unsigned char* Element(size_t i) const { return first + stride * i; }
};

// a + b * c, false if it does not fit in size_t.
bool CheckedSpan(size_t a, size_t b, size_t c, size_t& out) {
    size_t product = 0;
    return !__builtin_mul_overflow(b, c, &product) && !__builtin_add_overflow(a, product, &out);
}

bool ViewOf(const tinygltf::Model& model, int index, AccessorView& out) {
    if (index < 0 || index >= int(model.accessors.size())) return false;
    const tinygltf::Accessor& a = model.accessors[index];
    if (a.bufferView < 0 || a.bufferView >= int(model.bufferViews.size())) return false;
    const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
    if (view.buffer < 0 || view.buffer >= int(model.buffers.size())) return false;
    const tinygltf::Buffer& buffer = model.buffers[view.buffer];
    int components = tinygltf::GetNumComponentsInType(a.type);
    int size = tinygltf::GetComponentSizeInBytes(a.componentType);
    if (components <= 0 || size <= 0 || a.count == 0) return false;
    if (a.count > GltfLoader::kMaxVertices * 3) return false;  // more than a model may have
    size_t elementBytes = size_t(components) * size;
    size_t stride = view.byteStride ? view.byteStride : elementBytes;
    // The view lies in its buffer and the accessor's last element in its view, every sum
    // checked: offsets and counts come from the file and may be anything.
    size_t viewEnd = 0, last = 0, end = 0;
    if (!CheckedSpan(view.byteOffset, view.byteLength, 1, viewEnd) || viewEnd > buffer.data.size())
        return false;
    if (stride < elementBytes || !CheckedSpan(a.byteOffset, stride, a.count - 1, last) ||
        !CheckedSpan(last, elementBytes, 1, end) || end > view.byteLength)
        return false;
    out = {&a, buffer.data.data() + view.byteOffset + a.byteOffset, stride, components, size};
    return true;
}

// Reads accessor `index` as `count` floats per element (normalised integers scaled to 0..1).
bool ReadFloats(const tinygltf::Model& model, int index, int count, std::vector<float>& out) {
    AccessorView v;
    if (!ViewOf(model, index, v) || v.components < count) return false;
    const tinygltf::Accessor& a = *v.accessor;
    out.resize(a.count * count);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = v.Element(i);
        for (int c = 0; c < count; ++c) {
            const unsigned char* q = p + size_t(c) * v.size;
            float f = 0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    std::memcpy(&f, q, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    f = *q / 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, q, 2);
                    f = s / 65535.0f;
                    break;
                }
                default:
                    return false;
            }
            out[i * count + c] = f;
        }
    }
    return true;
}

bool ReadIndices(const tinygltf::Model& model, int index, std::vector<uint32_t>& out) {
    AccessorView v;
    if (!ViewOf(model, index, v)) return false;
    out.resize(v.accessor->count);
    for (size_t i = 0; i < v.accessor->count; ++i) {
        const unsigned char* p = v.Element(i);
        uint32_t value = 0;
        if (v.size == 1) value = *p;
        if (v.size == 2) {
            uint16_t s;
            std::memcpy(&s, p, 2);
            value = s;
        }
        if (v.size == 4) std::memcpy(&value, p, 4);
        out[i] = value;
    }
    return true;
}

Matrix4 NodeMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Matrix4 m;
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = float(n.matrix[i]);
        return m;
    }
    Matrix4 m(1);
    if (n.translation.size() == 3)
        m = glm::translate(m, Vector3(n.translation[0], n.translation[1], n.translation[2]));
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(Quaternion(float(n.rotation[3]), float(n.rotation[0]),
                                       float(n.rotation[1]), float(n.rotation[2])));
    if (n.scale.size() == 3) m = glm::scale(m, Vector3(n.scale[0], n.scale[1], n.scale[2]));
    return m;
}

// One triangle primitive, placed by `placement` (in the file's axes), as a mesh in ours.
bool ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim,
                   const Matrix4& placement, Mesh& out, std::string& error) {
    auto attribute = [&](const char* name) {
        auto it = prim.attributes.find(name);
        return it == prim.attributes.end() ? -1 : it->second;
    };
    std::vector<float> pos, nrm, uv, tan, col;
    if (!ReadFloats(model, attribute("POSITION"), 3, pos)) {
        error = "a primitive without readable positions";
        return false;
    }
    size_t n = pos.size() / 3;
    const Matrix4 mirror = glm::scale(Matrix4(1), Vector3(1, 1, -1));
    Matrix4 m = mirror * placement;
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    // Mirroring z turns the file's counter-clockwise fronts into our clockwise ones only if
    // the order of each triangle is reversed; a node that mirrors by itself cancels that.
    bool reverse = glm::determinant(glm::mat3(placement)) >= 0;
    for (size_t i = 0; i < n; ++i)
        out.positions.push_back(
            Vector3(m * Vector4(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2], 1)));
    if (ReadFloats(model, attribute("NORMAL"), 3, nrm) && nrm.size() == n * 3)
        for (size_t i = 0; i < n; ++i)
            out.normals.push_back(
                glm::normalize(normalMatrix * Vector3(nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2])));
    if (ReadFloats(model, attribute("TEXCOORD_0"), 2, uv) && uv.size() == n * 2)
        for (size_t i = 0; i < n; ++i)
            out.uvs.push_back(Vector2(uv[i * 2], 1 - uv[i * 2 + 1]));
    if (ReadFloats(model, attribute("COLOR_0"), 3, col) && col.size() == n * 3) {
        std::vector<float> rgba;
        bool alpha = ReadFloats(model, attribute("COLOR_0"), 4, rgba) && rgba.size() == n * 4;
        for (size_t i = 0; i < n; ++i)
            out.colors.push_back(
                alpha ? Color(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3])
                      : Color(col[i * 3], col[i * 3 + 1], col[i * 3 + 2], 1));
    }
    if (prim.indices >= 0) {
        if (!ReadIndices(model, prim.indices, out.indices)) {
            error = "unreadable indices";
            return false;
        }
    } else {
        for (uint32_t i = 0; i < n; ++i)
            out.indices.push_back(i);
    }
    if (reverse)
        for (size_t t = 0; t + 2 < out.indices.size(); t += 3)
            std::swap(out.indices[t + 1], out.indices[t + 2]);
    if (!out.IsValid(error)) return false;
    if (out.normals.empty()) out.RecalculateNormals();
    if (!out.uvs.empty()) out.RecalculateTangents();
    return out.IsValid(error);
}

// Every node under the scene's roots once, with its placement. A file may list a node under
// several parents or under itself; each node is still visited once (glTF's nodes form
// trees), so the walk stays linear in the file's size and needs no recursion.
// false if the program was asked to stop meanwhile (a model of many nodes takes a while).
bool CollectNodes(const tinygltf::Model& model, const std::vector<int>& roots,
                  const std::function<void(int, const Matrix4&)>& visit) {
    std::vector<bool> seen(model.nodes.size(), false);
    std::vector<std::pair<int, Matrix4>> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        stack.emplace_back(*it, Matrix4(1));
    while (!stack.empty()) {
        if (StopFlag::Raised()) return false;
        auto [node, parent] = stack.back();
        stack.pop_back();
        if (node < 0 || node >= int(model.nodes.size()) || seen[node]) continue;
        seen[node] = true;
        const tinygltf::Node& n = model.nodes[node];
        Matrix4 m = parent * NodeMatrix(n);
        if (n.mesh >= 0) visit(n.mesh, m);
        for (auto child = n.children.rbegin(); child != n.children.rend(); ++child)
            stack.emplace_back(*child, m);
    }
    return true;
}

// File access for tinygltf: regular files only, of a bounded size, names taken as they are
// and nothing written.
constexpr size_t kMaxFileBytes = size_t(256) << 20;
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
    if (err) *err += file + ": " + why + "\n";
    return false;
}
bool WriteNothing(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err = "not written";
    return false;
}
// Only the geometry is read: images are left undecoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
    return true;
}

// The JSON text of a .glb (its first chunk), or empty if the container is malformed.
std::string_view GlbJson(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 20) return {};
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);
    if (length > bytes.size() - 20) return {};
    return std::string_view(reinterpret_cast<const char*>(bytes.data()) + 20, length);
}

bool ReadModel(const std::string& file, tinygltf::Model& model, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadFileLimited(file, kMaxFileBytes, bytes, error)) return false;
    bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    std::string_view json =
        binary ? GlbJson(bytes)
               : std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (JsonNestingDepth(json) > kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&FileExists, &SameName, &ReadWhole, &WriteNothing, nullptr});
    loader.SetImageLoader(&SkipImage, nullptr);
    std::string err, warn;
    std::string base = std::filesystem::path(file).parent_path().string();
    bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(),
                                                   unsigned(bytes.size()), base)
                     : loader.LoadASCIIFromString(&model, &err, &warn, json.data(),
                                                  unsigned(json.size()), base);
    if (!ok) error = err.empty() ? "unreadable glTF file" : err;
    return ok;
}

std::shared_ptr<Mesh> LoadChecked(const std::string& file, std::string& error) {
    tinygltf::Model model;
    if (!ReadModel(file, model, error)) return nullptr;
    auto mesh = std::make_shared<Mesh>();
    std::string failure;
    auto visit = [&](int meshIndex, const Matrix4& placement) {
        if (meshIndex >= int(model.meshes.size())) return;
        for (const tinygltf::Primitive& prim : model.meshes[meshIndex].primitives) {
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
            if (mesh->vertexCount() >= GltfLoader::kMaxVertices) {
                failure = "more than " + std::to_string(GltfLoader::kMaxVertices) + " vertices";
                return;
            }
            Mesh part;
            if (ReadPrimitive(model, prim, placement, part, failure)) mesh->AppendSubMesh(part);
        }
    };
    int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (scene < int(model.scenes.size())) {
        if (!CollectNodes(model, model.scenes[scene].nodes, visit)) {
            error = "not read: the program was asked to stop";
            return nullptr;
        }
    } else {
        for (size_t m = 0; m < model.meshes.size(); ++m)
            visit(int(m), Matrix4(1));
    }
    if (mesh->indices.empty()) {
        error = failure.empty() ? "no triangles in the file" : failure;
        return nullptr;
    }
    mesh->name = std::filesystem::path(file).stem().string();
    mesh->MarkChanged();
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> GltfLoader::Load(const std::string& file, std::string& error) {
    // Everything below reads counts and offsets from the file: whatever it declares, a
    // failure is this file's, never the program's.
    try {
        return LoadChecked(file, error);
    } catch (const std::exception& e) {
        error = std::string("cannot read the model: ") + e.what();
        return nullptr;
    }
}

}  // namespace wb
