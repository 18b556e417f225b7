// Owner of every live GameObject: creation, hierarchy changes, activation, destruction at
// the end of the frame, lookups by name and tag, and the per-phase calls to components in
// creation order. The static helpers of GameObject use World::Default(), the world of the
// current engine context.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Object.h"
#include "engine/sequence/Sequence.h"

namespace wb {

class Component;
class GameObject;
struct RemapTable;

class World : public ContextState {
public:
    World();
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the current engine context.
    static World& Default() { return EngineContext::Current().Get<World>(); }
    // Dropping the context destroys every object first, while the other modules can still
    // hear of it.
    void ReleaseObjects() override { Clear(); }

    // A new root object (or a child of `parent`) in the current scene.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    // An object of an asset tree (a loaded prefab): never ticked, never found by name.
    GameObject* CreateAssetObject(const std::string& name, GameObject* parent = nullptr);
    // Deep copy of `original` with its components, as scene objects (or as an asset tree);
    // references inside the tree are pointed into the copy. See Instantiate in Resources.h.
    GameObject* Clone(GameObject* original, GameObject* parent, bool asAsset = false);

    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys at once; hooks run now. For unloading and tests.
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);

    GameObject* Find(const std::string& name) const;
    // An object by its path from a root object ("Canvas/SelectColor/Color1"), hidden ones
    // included; the first root of that name that has the rest of the path.
    GameObject* FindPath(const std::string& path) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    const std::vector<GameObject*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }

    // Batches: while one is open, new components wait for Awake/OnEnable until it closes,
    // so a whole tree is built and wired before any of it wakes.
    void BeginBatch();
    void EndBatch(const std::vector<GameObject*>& roots);

    // Phases of the frame (called by the application loop).
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunSequences();
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);
    // Calls fn(T&) for every active and enabled component that is a T (or derives from
    // one), in creation order. The world keeps the components of each type asked for and
    // sorts them out again only after components were added or freed: a per-frame pass
    // over a few types (canvases, renderers, lights) walks those alone instead of
    // dynamic_casting every component (that was a third of a level frame's CPU).
    template <class T, class F>
    void ForEachActive(F&& fn) {
        auto isT = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        for (Component* c : ActiveComponentsOf(typeid(T), isT))
            fn(static_cast<T&>(*c));
    }
    // Destroys what was queued and compacts the call lists.
    void EndOfFrame();

    // Destroys every root object that is not kept across loads; starts a new scene handle.
    void UnloadScene();
    // Destroys everything, assets included.
    void Clear();

    // Sequences (Component's StartSequence and friends forward here).
    SequenceHandle StartSequence(Component* owner, Sequence sequence, const std::string& name);
    void StopSequence(SequenceHandle handle);
    void StopSequence(Component* owner, const std::string& name);
    void StopSequencesOf(Component* owner);
    size_t RunningSequences() const { return sequences_.size(); }

    // Internal: used by GameObject, Transform and Component.
    void Reparent(GameObject* object, GameObject* parent);
    void OnActiveChanged(GameObject* object, bool nowActive);
    void OnComponentAdded(Component* component);
    void OnComponentEnabledChanged(Component* component);

private:
    struct RunningSequence;
    // The components of one type, as sorted out when the world's components were last
    // changed (componentsVersion_).
    struct TypedComponents {
        uint64_t version = 0;
        std::vector<Component*> items;
    };
    std::vector<Component*> ActiveComponentsOf(const std::type_info& type,
                                               bool (*isOfType)(const Component*));
    GameObject* NewObject(const std::string& name, GameObject* parent, bool asset);
    GameObject* CopyTree(GameObject* original, GameObject* parent, bool asAsset, RemapTable& table,
                         std::vector<Component*>& copies);
    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void WakeComponent(Component* c);
    void DestroyNow(GameObject* object);
    void DestroyTrees(const std::vector<GameObject*>& trees);
    void DestroyComponentNow(Component* c);
    void RunPhase(void (Component::*hook)(), bool needsStarted);
    void FreeObject(GameObject* object);
    void Compact();

    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order; nulls compacted at end of frame
    // Bumped whenever components_ gains a component or loses one (before its memory goes).
    uint64_t componentsVersion_ = 1;
    std::unordered_map<std::type_index, TypedComponents> typedComponents_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::deque<std::unique_ptr<RunningSequence>> sequences_;
    SequenceHandle nextSequence_ = 1;
    uint64_t nextOrder_ = 1;
    int batchDepth_ = 0;
    int currentScene_ = 1;
    bool needsCompact_ = false;
};

}  // namespace wb
