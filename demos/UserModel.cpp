#include "demos/UserModel.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "demos/DemoModel.h"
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
    std::shared_ptr<Mesh> mesh;
    int listener = 0;
};
State& S() {
    static State s;
    return s;
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The reader's message on one line: its line breaks and runs of spaces become one space.
std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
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

std::shared_ptr<Mesh> UserModel::Read(const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Mesh> {
        *error = "cannot use the model " + file + ": " + OneLine(why);
        return nullptr;
    };
    if (!EndsWith(file, ".gltf") && !EndsWith(file, ".glb"))
        return fail("a model must be a glTF 2.0 file ending in .gltf or .glb");
    std::string why;
    auto mesh = GltfLoader::Load(file, why);
    if (!mesh) return fail(why.empty() ? "it cannot be read" : why);
    if (!mesh->IsValid(why)) return fail(why);
    if (mesh->triangleCount() == 0) return fail("it has no triangles");
    for (const Vector3& p : mesh->positions)
        if (!Finite(p)) return fail("it has a vertex that is not a finite number");
    mesh->RecalculateBounds();
    const Vector3 size = mesh->bounds().size();
    if (!(std::max({size.x, size.y, size.z}) > 0)) return fail("it has no extent");
    return mesh;
}

std::shared_ptr<Mesh> UserModel::Fitted(const Mesh& mesh, float size) {
    auto fitted = std::make_shared<Mesh>(mesh);
    fitted->RecalculateBounds();
    const Vector3 centre = fitted->bounds().center;
    const Vector3 extent = fitted->bounds().size();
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

void UserModel::Replace(DemoModel& slot, const Mesh& mesh) {
    GameObject& root = *slot.gameObject();
    std::shared_ptr<Material> material = ModelMaterial(root);
    for (Transform* part : root.transform().children())
        part->gameObject()->SetActive(false);
    for (Collider* c : root.GetComponents<Collider>()) {
        c->SetEnabled(false);  // out of the ray casts now, gone at the frame's end
        GameObject::Destroy(c);
    }
    auto* filter = root.GetComponent<MeshFilter>();
    if (!filter) filter = root.AddComponent<MeshFilter>();
    filter->SetMesh(Placed(mesh, slot));
    auto* renderer = root.GetComponent<MeshRenderer>();
    if (!renderer) renderer = root.AddComponent<MeshRenderer>();
    if (material)
        renderer->SetSharedMaterials(std::vector<std::shared_ptr<Material>>(
            size_t(filter->sharedMesh->subMeshCount()), material));
    root.AddComponent<MeshCollider>();
}

bool UserModel::Use(const std::string& file, std::string* error) {
    auto mesh = Read(file, error);
    if (!mesh) return false;
    Forget();
    S().mesh = mesh;
    S().listener = SceneManager::AddSceneLoadedListener([](const SceneInfo&) {
        std::vector<DemoModel*> slots;
        World::Default().ForEachActiveComponent([&](Component& c) {
            if (auto* slot = dynamic_cast<DemoModel*>(&c)) slots.push_back(slot);
        });
        for (DemoModel* slot : slots)
            Replace(*slot, *S().mesh);
    });
    return true;
}

void UserModel::Forget() {
    if (S().listener) SceneManager::RemoveSceneLoadedListener(S().listener);
    S() = State{};
}

}  // namespace wb
