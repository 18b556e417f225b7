/*
 * Builds ready-to-use objects from one table that ties each primitive type to a name and a mesh
 * generator. CreatePrimitive takes the name from the table, attaches the cached mesh and the
 * shared material, then tells the listeners. Meshes, material and listeners live in the current
 * engine context, so each context has its own set.
 */
#include "engine/render/Primitives.h"

#include <cctype>
#include <map>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Material.h"
#include "engine/scene/GameObject.h"

namespace wb {
namespace {

struct PrimitiveEntry {
    PrimitiveType type;
    const char* name;
    std::shared_ptr<Mesh> (*make)();
};

const PrimitiveEntry kPrimitives[] = {
    {PrimitiveType::Sphere, "Sphere", [] { return MeshGenerators::Sphere(); }},
    {PrimitiveType::Capsule, "Capsule", [] { return MeshGenerators::Capsule(); }},
    {PrimitiveType::Cylinder, "Cylinder", [] { return MeshGenerators::Cylinder(); }},
    {PrimitiveType::Cube, "Cube", [] { return MeshGenerators::Box(); }},
    {PrimitiveType::Plane, "Plane", [] { return MeshGenerators::Plane(); }},
    {PrimitiveType::Quad, "Quad", [] { return MeshGenerators::Quad(); }},
    {PrimitiveType::Cone, "Cone", [] { return MeshGenerators::Cone(); }},
    {PrimitiveType::Torus, "Torus", [] { return MeshGenerators::Torus(); }},
};

// A type that isn't in the table falls back to the first row, so a PrimitiveType of value 9 gives
// the name "Sphere" and a sphere mesh rather than a null result.
const PrimitiveEntry& Entry(PrimitiveType type) {
    for (const PrimitiveEntry& e : kPrimitives)
        if (e.type == type) return e;
    return kPrimitives[0];
}

struct PrimitiveState : ContextState {
    std::vector<std::pair<int, PrimitiveCreatedListener>> listeners;
    int nextListener = 1;
    std::map<PrimitiveType, std::shared_ptr<Mesh>> meshes;  // made once, shared by every copy
    // Shared like a loaded material: a change shows on every primitive that uses it.
    std::shared_ptr<Material> material = [] {
        auto d = std::make_shared<Material>("Standard");
        d->name = "Default-Material";
        d->SetColor(Color(1, 1, 1, 1));
        return d;
    }();
};
PrimitiveState& State() {
    return EngineContext::Current().Get<PrimitiveState>();
}
std::vector<std::pair<int, PrimitiveCreatedListener>>& Listeners() {
    return State().listeners;
}

bool SameLetters(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both must end together: "CUBE" matches "Cube", but "cub" stops at i = 3 with the 'e' of the
    // table name left over and fails.
    return i == a.size() && !b[i];
}

}  // namespace

const char* PrimitiveName(PrimitiveType type) {
    return Entry(type).name;
}

bool PrimitiveFromName(const std::string& name, PrimitiveType& out) {
    if (SameLetters(name, "box")) {
        out = PrimitiveType::Cube;
        return true;
    }
    for (const PrimitiveEntry& e : kPrimitives)
        if (SameLetters(name, e.name)) {
            out = e.type;
            return true;
        }
    return false;
}

std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type) {
    // operator[] adds a null entry on first use and m refers to it, so the assignment below fills
    // the cache itself.
    auto& m = State().meshes[type];
    if (!m) m = Entry(type).make();
    return m;
}

std::shared_ptr<Material> DefaultMaterial() {
    return State().material;
}

GameObject* CreatePrimitive(PrimitiveType type) {
    GameObject* o = GameObject::Create(PrimitiveName(type));
    o->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMesh(type);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(DefaultMaterial());
    // Because the loop runs over a copy, a listener removed during the round is still called in
    // it, and one added hears only of later primitives.
    auto listeners = Listeners();  // a listener may add or remove listeners
    for (auto& [id, fn] : listeners)
        fn(*o, type);
    return o;
}

int AddPrimitiveCreatedListener(PrimitiveCreatedListener listener) {
    PrimitiveState& s = State();
    // Ids count up from 1 and aren't reused: after adding two and removing id 1, the next is 3, so
    // an old id can't remove a newer listener.
    s.listeners.emplace_back(s.nextListener, std::move(listener));
    return s.nextListener++;
}

void RemovePrimitiveCreatedListener(int id) {
    auto& l = Listeners();
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it->first == id) {
            l.erase(it);
            return;
        }
}

}  // namespace wb
