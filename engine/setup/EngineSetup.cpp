/*
 * Registers the component types of the engine's modules and connects modules through callbacks, so
 * that physics, rendering, input and UI meet here. The mesh link passes through a cache held in
 * the current EngineContext, which hands physics the same triangles until the render mesh changes.
 * The pointer links are set on the PointerEvents object passed in and look up the camera and the
 * colliders each time they are asked.
 */
#include "engine/setup/EngineSetup.h"

#include <map>
#include <optional>

#include "engine/analytics/AnalyticsSystem.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/core/EngineContext.h"
#include "engine/input/PointerEvents.h"
#include "engine/liquid/LiquidComponents.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiComponents.h"

namespace wb {
namespace {

struct Links : ContextState {
    struct Entry {
        std::weak_ptr<Mesh> source;  // an expired entry is stale even if the address is reused
        uint64_t revision;
        std::shared_ptr<const TriangleMesh> triangles;
    };
    std::map<const Mesh*, Entry> triangles;  // of the render meshes mesh colliders use
    bool installed = false;                  // in this context
};

// The triangles of a render mesh for the physics module, made once per mesh revision.
std::shared_ptr<const TriangleMesh> TrianglesOf(const std::shared_ptr<Mesh>& mesh) {
    // Keyed by address for a quick lookup; the address alone proves nothing, so a hit counts only
    // if the weak pointer still leads to this very mesh and the revision is unchanged.
    auto& cache = EngineContext::Current().Get<Links>().triangles;
    auto it = cache.find(mesh.get());
    if (it != cache.end() && it->second.source.lock() == mesh &&
        it->second.revision == mesh->revision())
        return it->second.triangles;
    // A changed mesh gets a new TriangleMesh instead of an update in place, so whoever holds the
    // earlier pointer keeps consistent triangles.
    auto t = std::make_shared<TriangleMesh>();
    t->positions = mesh->positions;
    t->indices = mesh->indices;
    cache[mesh.get()] = Links::Entry{mesh, mesh->revision(), t};
    return t;
}

}  // namespace

void RegisterEngineComponents() {
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterAudioComponents();
    RegisterUiComponents();
    RegisterLiquidComponents();
    RegisterAnalyticsComponents();
}

void InstallEngineLinks() {
    Links& links = EngineContext::Current().Get<Links>();
    // Without this check a second call would add the primitive listener again, and one sphere
    // could be given two colliders.
    if (links.installed) return;
    links.installed = true;
    AddPrimitiveCreatedListener([](GameObject& o, PrimitiveType type) {
        if (type == PrimitiveType::Sphere) AddSphereCollider(&o);
    });
    MeshCollider::SetMeshSource([](const GameObject& o) -> std::shared_ptr<const TriangleMesh> {
        // The filter is read at each request, so a mesh assigned later is found; an object without
        // a filter or mesh yields null.
        auto* filter = o.GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh) return nullptr;
        return TrianglesOf(filter->sharedMesh);
    });
}

// The event mask is handed to Physics::Raycast unchanged, so if either default is edited alone the
// build stops here.
static_assert(PointerEvents::kDefaultEventMask == Physics::DefaultRaycastLayers,
              "pointer events hit what a default ray cast hits");

void LinkPointerPicking(PointerEvents& events) {
    events.SetPickSource(
        [](const Ray& ray, float maxDistance, int layerMask) -> std::optional<PointerEvents::Hit> {
            RaycastHit hit;
            if (!Physics::Raycast(ray, hit, maxDistance, layerMask)) return std::nullopt;
            return PointerEvents::Hit{hit.gameObject, hit.point, hit.normal, hit.distance};
        });
}

void LinkPointerEvents(PointerEvents& events) {
    LinkPointerPicking(events);
    events.SetScreenRaySource([](Vector2 pixel) -> std::optional<Ray> {
        // Looked up for each ray, so a change of main camera takes effect at once; with no main
        // camera there is no ray.
        Camera* cam = Camera::main();
        if (!cam) return std::nullopt;
        return cam->ScreenPointToRay(pixel);
    });
    events.SetPointerOverWidgetQuery([] { return EventSystem::IsPointerOverGameObject(); });
}

}  // namespace wb
