/*
 * Turns the object values of a scene or prefab file into GameObject trees in three passes. Expand
 * replaces prefab instances with plain entries and makes one scope for the file and one for each
 * instance. Build then creates objects and components and queues each component's fields in
 * pending_, and ReadAllFields sets those fields once every object exists. The scope number handed
 * down through Build decides from which roots a path is read. The first error stops the work, is
 * logged, and the roots made so far are destroyed. Nothing clears pending_ between builds, so a
 * builder serves one build.
 */
#include "engine/scene/ObjectBuilder.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabInstances.h"
#include "engine/scene/World.h"

namespace wb {

ObjectBuilder::ObjectBuilder(World& world, std::string file, bool asset, std::string prefab)
    : world_(world), file_(std::move(file)), asset_(asset), prefab_(std::move(prefab)) {}

namespace {
// Build refuses keys outside this list, so a new object key must be added here as well as read.
// "prefab" and "overrides" are absent because the expansion has used them up by then.
const char* kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                             "components", "children", "comment",
                             // marks of an expanded prefab instance
                             PrefabInstances::kInstanceKey, PrefabInstances::kScopeKey};
bool IsObjectKey(const std::string& k) {
    for (const char* key : kObjectKeys)
        if (k == key) return true;
    return false;
}
}  // namespace

// Nothing read here refers to another object, so the context needs no findObject. Transform values
// go through a local and are set only after a good read; name, tag and layer are read straight
// into the object.
bool ObjectBuilder::ApplyPlacement(GameObject* o, const Value& v, std::string& err) {
    FieldContext ctx;
    Transform& t = o->transform();
    if (v.Has("position")) {
        Vector3 p;
        if (!ReadValue(v["position"], p, ctx, err)) return err = "position: " + err, false;
        t.SetLocalPosition(p);
    }
    if (v.Has("rotation")) {
        Quaternion q;
        if (!ReadValue(v["rotation"], q, ctx, err)) return err = "rotation: " + err, false;
        t.SetLocalRotation(q);
    }
    if (v.Has("scale")) {
        Vector3 s;
        if (v["scale"].IsNumber())
            s = Vector3(float(v["scale"].AsNumber()));
        else if (!ReadValue(v["scale"], s, ctx, err))
            return err = "scale: " + err, false;
        t.SetLocalScale(s);
    }
    if (v.Has("name") && !ReadValue(v["name"], o->name, ctx, err))
        return err = "name: " + err, false;
    if (v.Has("tag") && !ReadValue(v["tag"], o->tag, ctx, err)) return err = "tag: " + err, false;
    if (v.Has("layer")) {
        if (!ReadValue(v["layer"], o->layer, ctx, err)) return err = "layer: " + err, false;
        if (o->layer < 0 || o->layer > 31) return err = "layer must be 0..31", false;
    }
    return true;
}

bool ObjectBuilder::AddComponents(GameObject* o, const Value& list, size_t scope,
                                  const std::string& where, std::string& err) {
    // Components are created at once but their fields only queued, since a field may name an
    // object that is built later. On failure, those already added stay on the object until the
    // caller destroys the roots.
    if (list.IsNull()) return true;
    if (!list.IsArray()) return err = where + ": \"components\" must be an array", false;
    for (const Value& c : list.AsArray()) {
        if (!c["type"].IsString()) return err = where + ": a component needs a \"type\"", false;
        const std::string& typeName = c["type"].AsString();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        // A class that cannot be default constructed is registered without a create function, so
        // it gets the same message as an unregistered one.
        if (!type || !type->create)
            return err = where + ": unknown component class \"" + typeName + "\"", false;
        size_t own = scope;  // a component added by an instance's writer: the writer's
        if (c.Has(PrefabInstances::kScopeKey) && !ScopeOf(c[PrefabInstances::kScopeKey], own))
            return err = where + ": a prefab instance was expanded wrongly", false;
        Component* comp = o->AddExisting(type->create());
        if (c.Has("enabled")) {
            if (!c["enabled"].IsBool())
                return err = where + ": \"enabled\" must be true or false", false;
            comp->SetEnabled(c["enabled"].AsBool());
        }
        pending_.push_back({comp, type, c, where + "/" + typeName, own});
    }
    return true;
}

// Builds one entry and then its children, depth first, passing the scope down so that descendants
// without a mark of their own share it. On a fault it returns nullptr with err set and leaves the
// half-built tree to the caller.
GameObject* ObjectBuilder::Build(const Value& v, GameObject* parent, size_t scope,
                                 const std::string& where, std::string& err, int depth) {
    if (!v.IsObject()) return err = where + ": an object must be a JSON object", nullptr;
    if (depth > kMaxDepth)
        return err = where + ": objects nested deeper than " + std::to_string(kMaxDepth), nullptr;
    std::string name = v["name"].IsString() ? v["name"].AsString() : "GameObject";
    GameObject* o =
        asset_ ? world_.CreateAssetObject(name, parent) : world_.CreateObject(name, parent);
    if (!parent) {
        // Recorded as soon as it exists, so that a failure further down still finds this root to
        // destroy.
        roots_.push_back(o);
        scopes_[0].roots.push_back(o);  // the file reaches into its instances too
    }
    if (v.Has(PrefabInstances::kInstanceKey)) {
        // The root of an instance: its paths are read as its prefab has them.
        const Value& id = v[PrefabInstances::kInstanceKey];
        // Instance ids count from 0 but scope 0 is the file's, so id 0 means scopes_[1]. This mark
        // is tested before the scope mark: a root with both, such as an instance added by an
        // override, takes its own prefab's scope.
        if (!id.IsNumber() || !ScopeOf(Value(id.AsNumber() + 1), scope))
            return err = where + ": a prefab instance was expanded wrongly", nullptr;
        scopes_[scope].roots.push_back(o);
    } else if (v.Has(PrefabInstances::kScopeKey) &&
               !ScopeOf(v[PrefabInstances::kScopeKey], scope)) {
        return err = where + ": a prefab instance was expanded wrongly", nullptr;
    }
    // The objects of an instance are named with its prefab, whose file has them.
    std::string here = where + "/" + o->name;
    if (v.Has(PrefabInstances::kInstanceKey) && !scopes_[scope].prefab.empty())
        here += " (prefab \"" + scopes_[scope].prefab + "\")";
    if (!ApplyPlacement(o, v, err)) return err = here + ": " + err, nullptr;
    if (!AddComponents(o, v["components"], scope, here, err)) return nullptr;
    const Value& kids = v["children"];
    if (!kids.IsNull() && !kids.IsArray())
        return err = here + ": \"children\" must be an array", nullptr;
    if (kids.IsArray())
        for (const Value& k : kids.AsArray())
            if (!Build(k, o, scope, here, err, depth + 1)) return nullptr;
    if (v.Has("active")) {
        if (!v["active"].IsBool())
            return err = here + ": \"active\" must be true or false", nullptr;
        o->SetActive(v["active"].AsBool());
    }
    for (const auto& [key, value] : v.AsObject())
        if (!IsObjectKey(key)) return err = here + ": unknown object key \"" + key + "\"", nullptr;
    return o;
}

// The first name picks the root: "Canvas/Panel/Color1" looks for "Panel/Color1" below a root named
// Canvas, and on a miss goes on to the next root of that name. In a one-object scope the whole
// path is tried below the root first, so with a root Door both "Handle" and "Door/Handle" can
// reach its child.
GameObject* ObjectBuilder::Resolve(const Scope& scope, const std::string& path) const {
    if (path.empty()) return nullptr;
    if (scope.oneObject && scope.roots.size() == 1 && path == ".") return scope.roots[0];
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (GameObject* r : scope.roots) {
        if (scope.oneObject) {  // prefab paths are relative to its root
            if (Transform* t = r->transform().Find(path)) return t->gameObject();
        }
        if (r->name != head) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

bool ObjectBuilder::ReadAllFields(std::string& err) {
    FieldContext ctx;
    ctx.file = file_;
    for (PendingFields& p : pending_) {
        ctx.where = p.where;
        const Value& fieldScopes = p.fields[PrefabInstances::kFieldScopesKey];
        for (const auto& [key, value] : p.fields.AsObject()) {
            if (key == "type" || key == "enabled" || key == "comment" ||
                key == PrefabInstances::kScopeKey || key == PrefabInstances::kFieldScopesKey)
                continue;
            size_t scope = p.scope;  // a field an override set: the override's writer's
            if (fieldScopes.Has(key) && !ScopeOf(fieldScopes[key], scope))
                return err = p.where + "." + key + ": a prefab instance was expanded wrongly",
                       false;
            // scopes_ does not grow after Expand, so this reference holds for as long as the
            // lambda uses it.
            const Scope& from = scopes_[scope];
            ctx.findObject = [this, &from](const std::string& path) { return Resolve(from, path); };
            const FieldInfo* f = p.type->FindField(key);
            if (!f) return err = p.where + ": unknown field \"" + key + "\"", false;
            std::string why;
            if (!f->read(*p.component, value, ctx, why))
                return err = p.where + "." + key + ": " + why, false;
        }
    }
    return true;
}

// The scope a mark of the expansion names.
bool ObjectBuilder::ScopeOf(const Value& mark, size_t& scope) const {
    // With three scopes, marks 0 to 2 pass and 3 fails. `scope` is written only on success;
    // callers load it beforehand with the scope that applies when there is no mark.
    if (!mark.IsNumber() || mark.AsNumber() < 0 || mark.AsNumber() >= double(scopes_.size()))
        return false;
    scope = size_t(mark.AsNumber());
    return true;
}

// Every instance expanded, and a scope for the file and for each instance.
bool ObjectBuilder::Expand(const Value& objects, bool one, std::vector<Value>& entries,
                           std::string& err) {
    // Naming the prefab being loaded lets the expansion catch one that instances itself.
    PrefabInstances instances(file_, prefab_);
    bool ok =
        one ? instances.Expand(objects, entries, err) : instances.ExpandList(objects, entries, err);
    // The order must follow Instances(), because marks name scopes by position. Build fills in the
    // roots.
    scopes_.assign(1, Scope{{}, asset_, ""});
    for (const PrefabInstances::Instance& i : instances.Instances())
        scopes_.push_back(Scope{{}, !i.group, i.prefab});
    return ok;
}

bool ObjectBuilder::BuildScene(const Value& objects, std::vector<GameObject*>* roots) {
    std::string err;
    std::vector<Value> entries;
    bool ok = Expand(objects, false, entries, err);
    // Opened even if the expansion failed, so that it pairs with the EndBatch below.
    world_.BeginBatch();
    if (ok)
        for (const Value& v : entries)
            if (!Build(v, nullptr, 0, "", err)) {
                ok = false;
                break;
            }
    ok = ok && ReadAllFields(err);
    if (!ok) {
        Debug::LogError(file_ + ": " + err);
        // The roots go before EndBatch and the list is emptied, so neither EndBatch nor the caller
        // is handed a destroyed object.
        for (GameObject* r : roots_)
            world_.DestroyImmediate(r);
        roots_.clear();
    }
    world_.EndBatch(roots_);
    if (roots) *roots = roots_;
    return ok;
}

GameObject* ObjectBuilder::BuildPrefab(const Value& object) {
    std::string err;
    std::vector<Value> entries;
    bool ok = Expand(object, true, entries, err);
    // An instance of a prefab with several roots can expand to several entries, but a file that is
    // itself {"objects": [...]} comes through as a single entry, hence the second test.
    if (ok && (entries.size() != 1 || object.Has("objects"))) {
        err =
            "a prefab of several roots cannot be loaded as one object (instance it with "
            "\"prefab\" in a scene)";
        ok = false;
    }
    world_.BeginBatch();
    GameObject* root = ok ? Build(entries[0], nullptr, 0, "", err) : nullptr;
    ok = root && ReadAllFields(err);
    world_.EndBatch({});
    if (!ok) {
        Debug::LogError(file_ + ": " + err);
        // The cleanup goes through roots_ because `root` is nullptr when Build fails partway.
        for (GameObject* r : roots_)
            world_.DestroyImmediate(r);
        return nullptr;
    }
    return root;
}

}  // namespace wb
