/*
 * Owns a world's objects and drives their components through their hooks. New objects and copies
 * are woken by WakeComponent, which calls Awake and OnEnable and queues the component for
 * RunStarts; RunPhase then calls the per-frame hooks from one flat list. A batch holds waking back
 * until a tree is complete. Destroy only queues, and EndOfFrame hands the queue to DestroyTrees,
 * which runs hooks, unlinks and then frees. Asset trees are owned here too but stay out of the
 * root and call lists, so they are neither found by name nor ticked.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace wb {

struct World::RunningSequence {
    SequenceHandle id;
    std::string name;
    // Null once the owner is gone or the sequence was stopped; RunSequences then drops the entry.
    Ref<Component> owner;
    Sequence sequence;
};

World::World() = default;
World::~World() {
    Clear();
}

GameObject* World::NewObject(const std::string& name, GameObject* parent, bool asset) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(this, name));
    GameObject* o = owned.get();
    // A child of an asset is an asset as well, even when made through CreateObject. An asset root
    // is in no list but objects_, which is where Clear finds it.
    o->isAsset_ = asset || (parent && parent->isAsset_);
    o->sceneHandle_ = currentScene_;
    objects_.emplace(o, std::move(owned));
    if (parent)
        parent->transform_.AttachChild(&o->transform_);
    else if (!o->isAsset_)
        roots_.push_back(o);
    return o;
}

GameObject* World::CreateObject(const std::string& name, GameObject* parent) {
    return NewObject(name, parent, false);
}

GameObject* World::CreateAssetObject(const std::string& name, GameObject* parent) {
    return NewObject(name, parent, true);
}

GameObject* World::CopyTree(GameObject* original, GameObject* parent, bool asAsset,
                            RemapTable& table, std::vector<Component*>& copies) {
    GameObject* o = NewObject(original->name, parent, asAsset);
    o->tag = original->tag;
    o->layer = original->layer;
    // Written straight to the field, so that copying a switched-off object runs no activation
    // hooks.
    o->activeSelf_ = original->activeSelf_;
    Transform& t = o->transform_;
    t.localPosition_ = original->transform_.localPosition_;
    t.localRotation_ = original->transform_.localRotation_;
    t.localScale_ = original->transform_.localScale_;
    t.MarkDirty();
    // Objects and components both go into the table, so that Clone can redirect references within
    // the tree to the copies.
    table.map[original] = o;
    for (auto& c : original->components_) {
        const Component& component = *c;  // typeid of a plain reference: no call inside it
        const ComponentType* type = ComponentRegistry::FindByType(typeid(component));
        if (!type || !type->clone) {
            Debug::LogWarning("Instantiate: " + original->name +
                              " has a component that cannot be copied");
            continue;
        }
        Component* copy = o->AddExisting(type->clone(*c));
        table.map[c.get()] = copy;
        copies.push_back(copy);
    }
    // Children are copied in order, so the copy keeps the sibling order of the original.
    for (Transform* k : original->transform_.children_)
        CopyTree(k->gameObject_, o, asAsset, table, copies);
    return o;
}

// Works in two passes, since a field may refer to an object that is copied later, such as a root
// component pointing at a grandchild. The batch keeps hooks back until the references are
// remapped, so Awake already sees the copy's own objects.
GameObject* World::Clone(GameObject* original, GameObject* parent, bool asAsset) {
    if (!original) return nullptr;
    RemapTable table;
    std::vector<Component*> copies;
    BeginBatch();
    GameObject* root = CopyTree(original, parent, asAsset, table, copies);
    for (Component* c : copies) {
        const Component& component = *c;  // typeid of a plain reference: no call inside it
        const ComponentType* type = ComponentRegistry::FindByType(typeid(component));
        // The type needs no null check: CopyTree lists only copies of components whose type was
        // registered.
        for (const FieldInfo& f : type->fields)
            f.remap(*c, table);
    }
    EndBatch({root});
    return root;
}

void World::Reparent(GameObject* object, GameObject* parent) {
    WB_ASSERT(object->world_ == this && (!parent || parent->world_ == this),
              "an object was parented across worlds (engine contexts)");
    // Compared with the state after the move, so hooks run only if the new parent changes whether
    // the object is active, as when an active object goes under an inactive one.
    bool wasActive = object->activeInHierarchy();
    Transform& t = object->transform_;
    // A scene object is either in its parent's child list or in roots_, and must leave the one
    // before it enters the other.
    if (t.parent_)
        t.parent_->DetachChild(&t);
    else
        roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
    if (parent) {
        parent->transform_.AttachChild(&t);
    } else {
        t.MarkDirty();
        if (!object->isAsset_) roots_.push_back(object);
    }
    bool nowActive = object->activeInHierarchy();
    if (wasActive != nowActive) OnActiveChanged(object, nowActive);
}

// ---- activation -------------------------------------------------------------------------

void World::WakeComponent(Component* c) {
    // Repeated calls do no harm to the hook order: flags let Awake run once per component and
    // OnEnable once per enabling. During a batch nothing happens here, and EndBatch walks the tree
    // later.
    GameObject* o = c->gameObject_;
    if (o->isAsset_ || c->destroyed_ || batchDepth_ > 0) return;
    if (!o->activeInHierarchy()) return;
    // Awake needs only an active object, so a disabled component gets it too; OnEnable also needs
    // the component to be enabled.
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Everything is checked again because Awake may have disabled or destroyed the component or
    // switched its object off.
    if (c->enabled_ && !c->onEnableCalled_ && !c->destroyed_ && o->activeInHierarchy()) {
        c->onEnableCalled_ = true;
        c->OnEnable();
        // A component that is disabled and enabled again before its Start is queued twice;
        // RunStarts passes over the second entry because started_ is set by then.
        if (!c->started_) pendingStart_.push_back(c);
    }
}

void World::Activate(GameObject* object) {
    // A switched-off object ends the walk, so its whole subtree stays asleep even if the children
    // are switched on themselves.
    if (!object->activeSelf_) return;
    // Copy: a hook may add components or children.
    std::vector<Component*> comps;
    for (auto& c : object->components_)
        comps.push_back(c.get());
    for (Component* c : comps)
        WakeComponent(c);
    std::vector<Transform*> kids = object->transform_.children_;
    for (Transform* k : kids)
        Activate(k->gameObject_);
}

void World::Deactivate(GameObject* object) {
    if (!object->activeSelf_) return;
    for (auto& c : object->components_) {
        // Sequences stop for every component of the object, also for one that is disabled, since a
        // sequence needs only an active object to run.
        StopSequencesOf(c.get());
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            c->OnDisable();
        }
    }
    std::vector<Transform*> kids = object->transform_.children_;
    for (Transform* k : kids)
        Deactivate(k->gameObject_);
}

void World::OnActiveChanged(GameObject* object, bool nowActive) {
    // During a batch only the flag changes; EndBatch wakes what is active by then.
    if (object->isAsset_ || batchDepth_ > 0) return;
    bool self = object->activeSelf_;
    object->activeSelf_ = true;  // walk the subtree even when the root itself was switched off
    if (nowActive)
        Activate(object);
    else
        Deactivate(object);
    object->activeSelf_ = self;
}

void World::OnComponentAdded(Component* c) {
    c->order_ = nextOrder_++;
    // Asset components get an order number but never enter the call list, so no phase reaches
    // them.
    if (c->gameObject_->isAsset_) return;
    components_.push_back(c);
    // Makes ActiveComponentsOf rebuild its lists at the next request.
    ++componentsVersion_;
    WakeComponent(c);
}

void World::OnComponentEnabledChanged(Component* c) {
    if (c->gameObject_->isAsset_ || batchDepth_ > 0) return;
    if (c->enabled_) {
        WakeComponent(c);
    } else if (c->onEnableCalled_) {
        // Cleared before the hook so that the next enabling calls OnEnable again. Unlike
        // Deactivate, this leaves the component's sequences running.
        c->onEnableCalled_ = false;
        c->OnDisable();
    }
}

void World::BeginBatch() {
    ++batchDepth_;
}

void World::EndBatch(const std::vector<GameObject*>& roots) {
    WB_ASSERT(batchDepth_ > 0, "EndBatch without its BeginBatch");
    if (batchDepth_ > 0) --batchDepth_;
    // Only the outermost batch wakes anything, and only the roots passed to it: a tree cloned
    // inside a wider batch must be under one of the outer roots to be woken.
    if (batchDepth_ > 0) return;
    for (GameObject* r : roots)
        if (r && r->activeInHierarchy()) Activate(r);
}

// ---- lookups ----------------------------------------------------------------------------

namespace {
// Depth first, each object before its children. An inactive or dying object hides its whole
// subtree from the search.
GameObject* FindIn(GameObject* o, const std::function<bool(GameObject*)>& match) {
    if (!o->activeSelf() || o->IsDestroying()) return nullptr;
    if (match(o)) return o;
    for (Transform* c : o->transform().children())
        if (GameObject* hit = FindIn(c->gameObject(), match)) return hit;
    return nullptr;
}
// The same walk and the same skipping as FindIn, but it gathers all matches instead of stopping at
// the first.
void CollectIn(GameObject* o, const std::string& tag, std::vector<GameObject*>& out) {
    if (!o->activeSelf() || o->IsDestroying()) return;
    if (o->tag == tag) out.push_back(o);
    for (Transform* c : o->transform().children())
        CollectIn(c->gameObject(), tag, out);
}
}  // namespace

GameObject* World::Find(const std::string& name) const {
    for (GameObject* r : roots_)
        if (GameObject* hit = FindIn(r, [&](GameObject* o) { return o->name == name; })) return hit;
    return nullptr;
}

// Unlike Find, this also returns inactive objects. "Level/Door" looks for Door among the children
// of each root named Level until one has it.
GameObject* World::FindPath(const std::string& path) const {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name != rootName) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (GameObject* r : roots_)
        if (GameObject* hit = FindIn(r, [&](GameObject* o) { return o->tag == tag; })) return hit;
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* r : roots_)
        CollectIn(r, tag, out);
    return out;
}

// ---- phases -----------------------------------------------------------------------------

void World::RunStarts() {
    // The size is read anew each round, so a component that is queued by another's Start is
    // started in the same pass. Access is by index because the list may grow meanwhile.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c || c->started_ || c->destroyed_) continue;
        if (!c->isActiveAndEnabled()) continue;  // waits until it is shown again
        // Set before the call, so that a Start which disables and enables its own component does
        // not queue it again.
        c->started_ = true;
        c->Start();
    }
    // Entries that are inactive stay in the queue; the started, destroyed and freed ones go.
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](const Ref<Component>& r) {
                                           Component* c = r.Get();
                                           return !c || c->started_ || c->destroyed_;
                                       }),
                        pendingStart_.end());
}

void World::RunPhase(void (Component::*hook)(), bool needsStarted) {
    size_t n = components_.size();  // components added during the phase wait for the next
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // With needsStarted no component gets an update hook before its Start has run.
        if (!c || c->destroyed_ || (needsStarted && !c->started_)) continue;
        if (!c->isActiveAndEnabled()) continue;
        (c->*hook)();
    }
}

void World::RunFixedUpdate() {
    RunPhase(&Component::FixedUpdate, true);
}
void World::RunUpdate() {
    RunPhase(&Component::Update, true);
}
void World::RunLateUpdate() {
    RunPhase(&Component::LateUpdate, true);
}

void World::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Unlike the update phases, this does not ask for started_, so a component is visited as
        // soon as it is active.
        if (c && !c->destroyed_ && c->isActiveAndEnabled()) fn(*c);
    }
}

std::vector<Component*> World::ActiveComponentsOf(const std::type_info& type,
                                                  bool (*isOfType)(const Component*)) {
    // The cached list holds active and inactive components of the type, because switching on or
    // off does not change componentsVersion_. Activity is therefore checked on every call below.
    TypedComponents& typed = typedComponents_[type];
    if (typed.version != componentsVersion_) {
        typed.items.clear();
        for (Component* c : components_)
            if (c && !c->destroyed_ && isOfType(c)) typed.items.push_back(c);
        typed.version = componentsVersion_;
    }
    // A copy: what fn does (add, destroy, ask for the same type) leaves the walk alone.
    std::vector<Component*> active;
    active.reserve(typed.items.size());
    // The pointers are still valid: Compact raises the version before any component in the call
    // list is freed, which forces a rebuild above.
    for (Component* c : typed.items)
        if (!c->destroyed_ && c->isActiveAndEnabled()) active.push_back(c);
    return active;
}

// ---- sequences --------------------------------------------------------------------------

SequenceHandle World::StartSequence(Component* owner, Sequence sequence, const std::string& name) {
    // Returns 0 when nothing was started. A disabled owner is accepted as long as its object is
    // active.
    if (!owner || !owner->gameObject()->activeInHierarchy() || sequence.Done()) return 0;
    auto entry = std::make_unique<RunningSequence>();
    entry->id = nextSequence_++;
    entry->name = name;
    entry->owner = owner;
    entry->sequence = std::move(sequence);
    RunningSequence* raw = entry.get();
    sequences_.push_back(std::move(entry));
    // If Begin starts further sequences the vector may grow, but raw points at the entry on the
    // heap, which does not move.
    raw->sequence.Begin();
    return raw->id;
}

void World::StopSequence(SequenceHandle handle) {
    // Clearing the owner instead of erasing lets a sequence be stopped from within a step, while
    // RunSequences is walking the list.
    for (auto& s : sequences_)
        if (s && s->id == handle) s->owner = nullptr;  // removed at its next step
}

void World::StopSequence(Component* owner, const std::string& name) {
    for (auto& s : sequences_)
        if (s && s->owner.Get() == owner && s->name == name) s->owner = nullptr;
}

void World::StopSequencesOf(Component* owner) {
    for (auto& s : sequences_)
        if (s && s->owner.Get() == owner) s->owner = nullptr;
}

void World::RunSequences() {
    size_t n = sequences_.size();
    // Sequences started during the pass wait for the next one, and the second bound ends the loop
    // if a step shortens the list.
    for (size_t i = 0; i < n && i < sequences_.size(); ++i) {
        RunningSequence* s = sequences_[i].get();
        if (!s) continue;
        Component* owner = s->owner.Get();
        if (!owner || !owner->gameObject()->activeInHierarchy()) continue;
        s->sequence.Step(Time::time);
    }
    // A sequence whose object has become inactive is dropped here, not paused: it does not resume
    // when the object is switched on again.
    std::erase_if(sequences_, [](const std::unique_ptr<RunningSequence>& s) {
        Component* owner = s->owner.Get();
        return !owner || s->sequence.Done() || !owner->gameObject()->activeInHierarchy();
    });
}

// ---- destruction ------------------------------------------------------------------------

void World::Destroy(GameObject* object) {
    WB_ASSERT(!object || object->world_ == this, "an object of another world was destroyed");
    // The object stays usable until EndOfFrame. Queuing it twice is harmless, as DestroyTrees
    // skips what is already marked or freed.
    if (object && !object->destroying_) destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
    if (component && !component->destroyed_) componentDestroyQueue_.push_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the root because UnloadScene looks only at roots, so the whole tree around
    // the object is kept.
    object->transform_.root()->gameObject_->persistent_ = true;
}

// Runs the hooks and marks the component, but leaves its memory and its place in the call list to
// the caller. OnDisable comes before OnDestroy, and a component that was never awoken gets
// neither.
void World::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    StopSequencesOf(c);
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    needsCompact_ = true;
}

void World::DestroyNow(GameObject* object) {
    DestroyTrees({object});
}

// Hooks first for every tree (children reached through parents stay valid while they run),
// then one pass over the root list and the call list, then the memory: unloading a scene of
// many root objects costs one sweep instead of one search of the root list per object.
void World::DestroyTrees(const std::vector<GameObject*>& trees) {
    // A hook may destroy a later tree of the list at once: it then reads as null here.
    std::vector<Ref<GameObject>> pending(trees.begin(), trees.end());
    std::vector<GameObject*> doomed;
    bool rootsChanged = false;
    for (Ref<GameObject>& ref : pending) {
        GameObject* object = ref.Get();
        // Also skips duplicates and an object listed along with its ancestor, since the ancestor's
        // pass has marked the whole subtree.
        if (!object || object->destroying_) continue;
        size_t first = doomed.size();
        object->destroying_ = true;
        doomed.push_back(object);
        // The list grows while it is walked, which gives parents before children: A with children
        // B and C, and D under B, yields A, B, C, D, later freed as D, C, B, A. All are marked
        // before any hook runs, so a hook that destroys one of them again has no effect.
        for (size_t i = first; i < doomed.size(); ++i)
            for (Transform* c : doomed[i]->transform_.children_) {
                c->gameObject_->destroying_ = true;
                doomed.push_back(c->gameObject_);
            }
        for (size_t i = first; i < doomed.size(); ++i)
            for (auto& c : doomed[i]->components_)
                DestroyComponentNow(c.get());
        // Only the top of the tree is unlinked; links inside it last until the objects are freed
        // together.
        Transform& t = object->transform_;
        if (t.parent_)
            t.parent_->DetachChild(&t);
        else
            rootsChanged = true;
    }
    if (rootsChanged) std::erase_if(roots_, [](GameObject* r) { return r->destroying_; });
    // Must come before the freeing below, because it reads destroyed_ from the components in the
    // call list.
    Compact();
    // Children first, so that no freed object is reached through a parent.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        FreeObject(*it);
}

void World::FreeObject(GameObject* object) {
    // Erasing the entry drops the owning pointer and with it the object and its components.
    [[maybe_unused]] const size_t freed = objects_.erase(object);
    WB_ASSERT(freed == 1, "an object was freed that this world does not own");
}

void World::DestroyImmediate(GameObject* object) {
    WB_ASSERT(!object || object->world_ == this, "an object of another world was destroyed");
    if (object) DestroyNow(object);
}

void World::Compact() {
    if (!needsCompact_) return;
    std::erase_if(components_, [](Component* c) { return !c || c->destroyed_; });
    ++componentsVersion_;
    needsCompact_ = false;
}

void World::EndOfFrame() {
    // The size is read anew each round, so components queued by the hooks of this loop are also
    // destroyed in it.
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* c = componentDestroyQueue_[i].Get();
        if (!c || c->destroyed_) continue;
        DestroyComponentNow(c);
        // Takes the component off the call list while it can still be read; the erase below frees
        // it.
        Compact();
        GameObject* o = c->gameObject_;
        std::erase_if(o->components_,
                      [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    componentDestroyQueue_.clear();
    // Hooks run while destroying may queue more; those go in a later batch of this frame.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<GameObject>> queued;
        // Swapping empties the member queue first, so whatever the hooks queue lands in a fresh
        // list for the next round.
        queued.swap(destroyQueue_);
        std::vector<GameObject*> trees;
        for (Ref<GameObject>& r : queued)
            if (GameObject* o = r.Get()) trees.push_back(o);
        DestroyTrees(trees);
    }
    Compact();
}

void World::UnloadScene() {
    std::vector<GameObject*> doomed;
    // Asset roots are not in roots_, so loaded prefabs outlive a change of scene.
    for (GameObject* r : roots_)
        if (!r->persistent_) doomed.push_back(r);
    DestroyTrees(doomed);
    destroyQueue_.clear();
    // Objects created from now on carry the new scene number in sceneHandle_.
    ++currentScene_;
}

void World::Clear() {
    DestroyTrees(std::vector<GameObject*>(roots_));
    // Asset trees: free whatever is left (roots of assets have no parent).
    std::vector<GameObject*> assets;
    // The roots are gathered first because DestroyTrees erases from objects_, which must not
    // happen during this walk.
    for (auto& [ptr, owned] : objects_)
        if (!ptr->transform_.parent_) assets.push_back(ptr);
    DestroyTrees(assets);
    objects_.clear();
    roots_.clear();
    components_.clear();
    ++componentsVersion_;
    typedComponents_.clear();
    pendingStart_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    sequences_.clear();
}

}  // namespace wb
