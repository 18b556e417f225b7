/*
 * Turns a data value into a mesh. MeshFromValue picks the route by the value's form: a string is
 * loaded through Resources, an object is built by Primitive or Lathe. Failure travels as a null
 * pointer plus a message in `error`, so the helpers stop at the first failure and the outer steps
 * put the field's name in front. ReadValue turns that pair into a bool.
 */
#include "engine/render/MeshSource.h"

#include <filesystem>

#include "engine/render/GltfLoader.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/Primitives.h"

namespace wb {
namespace {

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A missing key counts as success and leaves `out` alone, so callers set the default beforehand.
bool Number(const Value& v, const char* key, float& out, std::string& error) {
    if (!v.Has(key)) return true;
    if (!v[key].IsNumber()) {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = static_cast<float>(v[key].AsNumber());
    return true;
}

bool Segments(const Value& v, int& out, std::string& error) {
    float s = float(out);
    if (!Number(v, "segments", s, error)) return false;
    // Checked before the cast, so the limits apply to the number as written: 2.9 is refused, while
    // 32.7 becomes 32.
    if (s < 3 || s > 1024) {
        error = "\"segments\" must be from 3 to 1024";
        return false;
    }
    out = static_cast<int>(s);
    return true;
}

std::shared_ptr<Mesh> Lathe(const Value& v, std::string& error) {
    int segments = MeshGenerators::kDefaultSegments;
    if (!Segments(v, segments, error)) return nullptr;
    std::vector<Vector2> profile;
    FieldContext ctx;
    if (!ReadValue(v["lathe"], profile, ctx, error)) {
        error = "\"lathe\": " + error;
        return nullptr;
    }
    if (profile.size() < 2) {
        error = "\"lathe\" needs at least two profile points";
        return nullptr;
    }
    return MeshGenerators::Lathe(profile, segments);
}

// A primitive with its own dimensions.
std::shared_ptr<Mesh> Sized(PrimitiveType type, const Value& v, std::string& error) {
    float radius = 0.5f, height = type == PrimitiveType::Cone ? 1.0f : 2.0f;
    float major = 0.4f, minor = 0.1f;
    int segments = MeshGenerators::kDefaultSegments;
    // Each key is checked whatever the type: a malformed "radius" fails even for a cube, which
    // does not use it.
    if (!Number(v, "radius", radius, error) || !Number(v, "height", height, error) ||
        !Number(v, "majorRadius", major, error) || !Number(v, "minorRadius", minor, error) ||
        !Segments(v, segments, error))
        return nullptr;
    Vector3 size = type == PrimitiveType::Plane ? Vector3(10, 10, 0) : Vec3::one;
    if (v.Has("size")) {
        FieldContext ctx;
        Vector2 flat;
        // Two numbers are padded to three below, so that one variable serves box, quad and plane:
        // [2, 3] makes a cube of 2 x 3 x 1.
        bool ok = v["size"].Size() == 2 ? ReadValue(v["size"], flat, ctx, error)
                                        : ReadValue(v["size"], size, ctx, error);
        if (!ok) {
            error = "\"size\": " + error;
            return nullptr;
        }
        if (v["size"].Size() == 2) size = Vector3(flat, 1);
    }
    switch (type) {
        case PrimitiveType::Sphere:
            // Half as many rings as segments keeps the default ratio of 32 to 16; 3 segments give
            // 1, which Sphere raises to 2.
            return MeshGenerators::Sphere(radius, segments, segments / 2);
        case PrimitiveType::Capsule:
            return MeshGenerators::Capsule(radius, height, segments);
        case PrimitiveType::Cylinder:
            return MeshGenerators::Cylinder(radius, height, segments);
        case PrimitiveType::Cube:
            return MeshGenerators::Box(size);
        case PrimitiveType::Plane:
            return MeshGenerators::Plane(Vector2(size));
        case PrimitiveType::Quad:
            return MeshGenerators::Quad(Vector2(size));
        case PrimitiveType::Cone:
            return MeshGenerators::Cone(radius, height, segments);
        case PrimitiveType::Torus:
            return MeshGenerators::Torus(major, minor, segments);
    }
    return nullptr;
}

std::shared_ptr<Mesh> Primitive(const Value& v, std::string& error) {
    if (!v["primitive"].IsString()) {
        error = "\"primitive\" must name a primitive";
        return nullptr;
    }
    PrimitiveType type;
    if (!PrimitiveFromName(v["primitive"].AsString(), type)) {
        error = "unknown primitive \"" + v["primitive"].AsString() + "\"";
        return nullptr;
    }
    // Only the bare form returns the shared mesh. A second key, even one that repeats a default or
    // is not read at all, leads to a new mesh.
    if (v.Size() == 1) return PrimitiveMesh(type);
    return Sized(type, v, error);
}

}  // namespace

std::shared_ptr<Mesh> ResourceTraits<Mesh>::Load(const std::string& base, std::string& error) {
    if (EndsWith(base, ".gltf") || EndsWith(base, ".glb")) return GltfLoader::Load(base, error);
    for (const char* ending : {".gltf", ".glb"}) {
        std::error_code ec;
        // The error_code form returns false where the other would throw, so a failed check just
        // moves on to the next ending.
        if (std::filesystem::is_regular_file(base + ending, ec))
            return GltfLoader::Load(base + ending, error);
    }
    error = "no .gltf or .glb file";
    return nullptr;
}

std::shared_ptr<Mesh> MeshFromValue(const Value& v, std::string& error) {
    if (v.IsNull()) return nullptr;
    if (v.IsString()) {
        auto m = Resources::Load<Mesh>(v.AsString());
        if (!m) error = "missing mesh \"" + v.AsString() + "\"";
        return m;
    }
    // With both keys present, "primitive" wins.
    if (v.IsObject() && v.Has("primitive")) return Primitive(v, error);
    if (v.IsObject() && v.Has("lathe")) return Lathe(v, error);
    error = "a mesh is a model path, {\"primitive\": name} or {\"lathe\": [[r, y], ...]}";
    return nullptr;
}

bool ReadValue(const Value& v, std::shared_ptr<Mesh>& out, FieldContext&, std::string& err) {
    out = MeshFromValue(v, err);
    // Null is a valid value, so a null pointer alone does not mean failure. On failure `out` has
    // already been cleared.
    return out != nullptr || v.IsNull();
}

}  // namespace wb
