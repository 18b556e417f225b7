#include "demos/UserModel.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>

#include "demos/DemoModel.h"
#include "demos/ModelMaterials.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace wb {
namespace {

struct State {
    std::optional<GltfModel> model;
    int listener = 0;
};
State& S() {
    static State s;
    return s;
}

// The comparison is case-sensitive, so a name ending in ".GLB" does not match ".glb".
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The reader's message on one line: its line breaks and runs of spaces become one space.
std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The cast matters: isspace is undefined for negative values, which bytes of non-ASCII
        // text can have as plain char.
        const bool space = std::isspace(static_cast<unsigned char>(c));
        if (space && (out.empty() || out.back() == ' ')) continue;
        out += space ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// "cannot use the model FILE: WHY" in at most UserModel::kMaxErrorLine characters: the
// file's name shortened to its last part, then the reason cut, where the whole is too long.
std::string ErrorLine(const std::string& file, const std::string& why) {
    const std::string start = "cannot use the model ";
    std::string name = file;
    if (start.size() + name.size() + 2 + why.size() > UserModel::kMaxErrorLine)
        name = std::filesystem::path(file).filename().string();
    if (name.size() > 80) name = "..." + name.substr(name.size() - 77);
    std::string line = start + name + ": " + why;
    if (line.size() > UserModel::kMaxErrorLine)
        line = line.substr(0, UserModel::kMaxErrorLine - 3) + "...";
    return line;
}

// The first material of the model's root or, when it draws nothing, of its first part.
std::shared_ptr<Material> ModelMaterial(const GameObject& root) {
    for (Renderer* r : root.GetComponentsInChildren<Renderer>(true))
        if (r->sharedMaterial()) return r->sharedMaterial();
    return nullptr;
}

// The height of the floor's top: its drawn bounds, or its place when it draws nothing.
float FloorTop(const GameObject& floor) {
    const Renderer* r = floor.GetComponent<Renderer>();
    return r ? r->bounds().max().y : floor.transform().position().y;
}

// `fitted` (centred on its origin) moved so that, placed by `place`, its lowest point lies a
// hair above `floorY`: a bottom face exactly on the floor would fight the floor for depth.
void StandOn(Mesh& fitted, const Transform& place, float floorY) {
    constexpr float kClearance = 0.004f;  // world units; far above the depth buffer's step
    float lowest = std::numeric_limits<float>::max();
    for (const Vector3& p : fitted.positions)
        lowest = std::min(lowest, place.TransformPoint(p).y);
    const Vector3 lift =
        place.InverseTransformPoint(place.position() + Vector3(0, floorY + kClearance - lowest, 0));
    for (Vector3& p : fitted.positions)
        p += lift;
    fitted.MarkChanged();
}

}  // namespace

std::optional<GltfModel> UserModel::ReadModel(const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<GltfModel> {
        *error = ErrorLine(file, OneLine(why));
        return std::nullopt;
    };
    if (!EndsWith(file, ".gltf") && !EndsWith(file, ".glb"))
        return fail("a model must be a glTF 2.0 file ending in .gltf or .glb");
    std::string why;
    auto model = GltfLoader::LoadModel(file, why);
    if (!model) return fail(why.empty() ? "it cannot be read" : why);
    Mesh& mesh = *model->mesh;
    if (!mesh.IsValid(why)) return fail(why);
    if (mesh.triangleCount() == 0) return fail("it has no triangles");
    for (const Vector3& p : mesh.positions)
        if (!Finite(p)) return fail("it has a vertex that is not a finite number");
    mesh.RecalculateBounds();
    const Vector3 size = mesh.bounds().size();
    if (!(std::max({size.x, size.y, size.z}) > 0)) return fail("it has no extent");
    return model;
}

std::shared_ptr<Mesh> UserModel::Read(const std::string& file, std::string* error) {
    auto model = ReadModel(file, error);
    return model ? model->mesh : nullptr;
}

std::shared_ptr<Mesh> UserModel::Fitted(const Mesh& mesh, float size) {
    // Works on a copy, because the mesh read from the file serves every slot, each with its own
    // size.
    auto fitted = std::make_shared<Mesh>(mesh);
    fitted->RecalculateBounds();
    const Vector3 centre = fitted->bounds().center;
    const Vector3 extent = fitted->bounds().size();
    // A model of 4 x 2 x 1 fitted to size 2 is scaled by 0.5 to 2 x 1 x 0.5, so its proportions
    // hold.
    const float scale = size / std::max({extent.x, extent.y, extent.z});
    for (Vector3& p : fitted->positions)
        p = (p - centre) * scale;
    fitted->name = mesh.name + " (fitted)";
    fitted->MarkChanged();
    return fitted;
}

std::shared_ptr<Mesh> UserModel::Placed(const Mesh& mesh, const DemoModel& slot) {
    auto fitted = Fitted(mesh, slot.fitSize);
    if (slot.floor) StandOn(*fitted, slot.transform(), FloorTop(*slot.floor));
    return fitted;
}

void UserModel::Replace(DemoModel& slot, const GltfModel& model) {
    GameObject& root = *slot.gameObject();
    if (!slot.demoMaterial) slot.demoMaterial = ModelMaterial(root);
    for (Transform* part : root.transform().children())
        part->gameObject()->SetActive(false);
    for (Collider* c : root.GetComponents<Collider>()) {
        c->SetEnabled(false);  // out of the ray casts now, gone at the frame's end
        GameObject::Destroy(c);
    }
    auto* filter = root.GetComponent<MeshFilter>();
    if (!filter) filter = root.AddComponent<MeshFilter>();
    filter->SetMesh(Placed(*model.mesh, slot));
    auto* renderer = root.GetComponent<MeshRenderer>();
    if (!renderer) renderer = root.AddComponent<MeshRenderer>();
    if (slot.demoMaterial)
        renderer->SetSharedMaterials(ModelMaterials(model.looks, slot.demoMaterial,
                                                    size_t(filter->sharedMesh->subMeshCount())));
    root.AddComponent<MeshCollider>();
}

namespace {

void ReplaceInScene() {
    std::vector<DemoModel*> slots;
    World::Default().ForEachActiveComponent([&](Component& c) {
        if (auto* slot = dynamic_cast<DemoModel*>(&c)) slots.push_back(slot);
    });
    for (DemoModel* slot : slots)
        UserModel::Replace(*slot, *S().model);
}

}  // namespace

bool UserModel::Use(const std::string& file, std::string* error) {
    auto model = ReadModel(file, error);
    if (!model) return false;
    Forget();
    S().model = std::move(model);
    S().listener = SceneManager::AddSceneLoadedListener([](const SceneInfo&) { ReplaceInScene(); });
    return true;
}

bool UserModel::Open(const std::string& file, std::string* error) {
    if (!Use(file, error)) return false;
    ReplaceInScene();
    return true;
}

void UserModel::Forget() {
    if (S().listener) SceneManager::RemoveSceneLoadedListener(S().listener);
    S() = State{};
}

}  // namespace wb
