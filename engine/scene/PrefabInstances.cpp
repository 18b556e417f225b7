/*
 * Rewrites object entries, as values, until none refers to a prefab: each instance gives way to a
 * copy of its prefab's content with the instance's changes applied. ExpandEntry recurses through
 * children and prefab sources; ApplyOverrides and ApplyOwnKeys then edit the copy by way of
 * ApplyChange. The recursion shares expanding_ (the prefabs now open), writer_ (the scope number
 * of the file whose text is being read), instances_ and objects_. Marks left in the output tell
 * ObjectBuilder from which roots the paths of an object, component or field are read.
 */
#include "engine/scene/PrefabInstances.h"

#include <algorithm>
#include <set>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Prefabs.h"

namespace wb {
namespace {

// The keys of an object entry that a change sets outright.
const std::set<std::string> kReplacedKeys = {"name",     "tag",      "layer", "active",
                                             "position", "rotation", "scale"};

// The default must match the one in ObjectBuilder::Build, or override paths and messages would
// name an unnamed object differently from the built one.
std::string NameOf(const Value& object) {
    return object["name"].IsString() ? object["name"].AsString() : "GameObject";
}

// Returns an edited copy and leaves `object` as it was, so a prefab's source can be expanded again
// for another instance. A value that is not an object counts as an empty one.
Value With(const Value& object, const std::string& key, Value v) {
    Value::Object copy = object.IsObject() ? object.AsObject() : Value::Object{};
    copy[key] = std::move(v);
    return Value(std::move(copy));
}

// A missing list reads as empty, so a change can add to an object that has none.
Value::Array ArrayOf(const Value& v) {
    return v.IsArray() ? v.AsArray() : Value::Array{};
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// The message of a fault in one override: `what` names the path and the field.
bool Fail(std::string& error, const std::string& where, const std::string& what,
          const std::string& reason) {
    error = where + ": override of " + what + ": " + reason;
    return false;
}

// The one component of `type` on `object`: its index, or -1 with the reason.
int FindComponent(const Value& object, const std::string& type, std::string& reason) {
    // Two components of one type would leave open which is meant, so only a count of exactly one
    // gives an index.
    int found = -1, count = 0;
    const Value::Array list = ArrayOf(object["components"]);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]["type"].IsString() && list[i]["type"].AsString() == type) {
            found = int(i);
            ++count;
        }
    if (count == 0) reason = NameOf(object) + " has no " + type + " component";
    if (count > 1)
        reason = NameOf(object) + " has " + std::to_string(count) + " " + type +
                 " components; remove them and add what it should have";
    return count == 1 ? found : -1;
}

// The marks are the expansion's own: a file that writes one is at fault.
bool HasMarks(const Value& entry) {
    // Looks at the entry and its own components; children are tested when ExpandEntry reaches
    // them. It runs on entries as their file wrote them, before the expansion adds its marks.
    if (entry.Has(PrefabInstances::kInstanceKey) || entry.Has(PrefabInstances::kScopeKey))
        return true;
    for (const Value& c : ArrayOf(entry["components"]))
        if (c.Has(PrefabInstances::kScopeKey) || c.Has(PrefabInstances::kFieldScopesKey))
            return true;
    return false;
}

bool StringList(const Value& v, std::vector<std::string>& out) {
    if (!v.IsArray()) return false;
    for (const Value& item : v.AsArray()) {
        if (!item.IsString()) return false;
        out.push_back(item.AsString());
    }
    return true;
}

}  // namespace

PrefabInstances::PrefabInstances(std::string file, std::string prefab) : file_(std::move(file)) {
    if (!prefab.empty()) expanding_.push_back(std::move(prefab));
}

bool PrefabInstances::ExpandList(const Value& objects, std::vector<Value>& out,
                                 std::string& error) {
    if (!objects.IsArray()) {
        error = "\"objects\" must be an array";
        return false;
    }
    // An entry may add several values to `out`, so the two lists need not match index by index.
    for (const Value& entry : objects.AsArray())
        if (!ExpandEntry(entry, "", 0, out, error)) return false;
    return true;
}

bool PrefabInstances::Expand(const Value& entry, std::vector<Value>& out, std::string& error) {
    return ExpandEntry(entry, "", 0, out, error);
}

// Entries of the file, of prefabs and of children added by a change all come through here, so the
// limits on depth, marks and count hold for each of them. `where` is the parent's path.
bool PrefabInstances::ExpandEntry(const Value& entry, const std::string& where, int depth,
                                  std::vector<Value>& out, std::string& error) {
    if (!entry.IsObject()) {  // the builder says what is wrong with it
        out.push_back(entry);
        return true;
    }
    const std::string here = where + "/" + NameOf(entry);
    if (depth > ObjectBuilder::kMaxDepth)
        return error = here + ": objects nested deeper than " +
                       std::to_string(ObjectBuilder::kMaxDepth),
               false;
    if (HasMarks(entry))
        return error = here + ": keys starting with \"$\" are the engine's own", false;
    // Counted over the whole expansion because nesting multiplies: a prefab with ten instances of
    // another that holds ten of a third copies the third 100 times.
    if (++objects_ > kMaxObjects)
        return error = here + ": more than " + std::to_string(kMaxObjects) +
                       " objects once its prefabs are copied in",
               false;
    if (entry.Has("prefab")) return ExpandInstance(entry, where, depth, out, error);
    if (entry.Has("overrides"))
        return error = here + ": \"overrides\" belong to an instance of a \"prefab\"", false;
    Value plain;
    if (!ExpandPlain(entry, here, depth, plain, error)) return false;
    out.push_back(std::move(plain));
    return true;
}

bool PrefabInstances::ExpandPlain(const Value& entry, const std::string& here, int depth,
                                  Value& out, std::string& error) {
    out = entry;
    if (!entry["children"].IsArray()) return true;  // none, or the builder's error
    // The list is rebuilt because a child that instances a prefab of several roots becomes several
    // children.
    Value::Array kids;
    if (!ExpandChildren(entry["children"], here, depth + 1, kids, error)) return false;
    out = With(entry, "children", Value(std::move(kids)));
    return true;
}

bool PrefabInstances::ExpandChildren(const Value& list, const std::string& where, int depth,
                                     Value::Array& out, std::string& error) {
    std::vector<Value> expanded;
    for (const Value& child : list.AsArray())
        if (!ExpandEntry(child, where, depth, expanded, error)) return false;
    out.insert(out.end(), expanded.begin(), expanded.end());
    return true;
}

bool PrefabInstances::ExpandInstance(const Value& entry, const std::string& where, int depth,
                                     std::vector<Value>& out, std::string& error) {
    if (!entry["prefab"].IsString())
        return error = where + "/" + NameOf(entry) + ": \"prefab\" must be a path", false;
    const std::string path = entry["prefab"].AsString();
    // An instance is named in messages by its own name, else by its prefab.
    const std::string here =
        where + "/" + (entry["name"].IsString() ? NameOf(entry) : "[" + path + "]");
    // expanding_ holds the prefabs open on the way down to here, not those already finished, so
    // sibling instances of one prefab pass while a prefab reached from within itself, which would
    // never end, is refused.
    if (std::find(expanding_.begin(), expanding_.end(), path) != expanding_.end())
        return error = here + ": prefab " + Quoted(path) + ": it contains itself", false;
    std::string why;
    auto source = Prefabs::Source(path, why);
    if (!source) return error = here + ": missing prefab " + Quoted(path) + " (" + why + ")", false;

    // The prefab's own content, its instances expanded, as its file has it: written by the
    // prefab, in the scope of this instance.
    const std::string inside = here + " (prefab " + Quoted(path) + ")";
    const bool group = source->IsObject() && source->Has("objects");
    // The id is taken before the content is expanded, so nested instances get higher ones: a first
    // instance has id 0 and writer 1, and one inside it id 1 and writer 2. The writer is one more
    // than the id because ObjectBuilder keeps instance i at scope 1 + i.
    const size_t id = instances_.size();
    instances_.push_back({path, group});
    const double writer = writer_;
    writer_ = double(1 + id);
    std::vector<Value> roots;
    expanding_.push_back(path);
    bool ok = true;
    if (group) {
        for (const auto& [key, value] : source->AsObject())
            if (ok && key != "objects" && key != "comment") {
                error = inside + ": a prefab of several roots has only \"objects\"";
                ok = false;
            }
        if (ok && !(*source)["objects"].IsArray()) {
            error = inside + ": \"objects\" must be an array";
            ok = false;
        }
        if (ok)
            for (const Value& root : (*source)["objects"].AsArray())
                if (!(ok = ExpandEntry(root, inside, depth, roots, error))) break;
    } else {
        // The prefab's root takes the place of the instance entry, so it stays at the same depth.
        ok = ExpandEntry(*source, inside, depth, roots, error);
    }
    // Both are restored before the overrides are applied, and on failure too. Overrides are the
    // enclosing file's text, so their marks must carry its scope; and with this prefab closed, a
    // child they add may instance it again without counting as a cycle.
    expanding_.pop_back();
    writer_ = writer;
    if (!ok) return false;
    // A prefab whose single entry instances a prefab of three roots expands to three entries and
    // is refused, since roots[0] stands for the whole prefab below.
    if (!group && roots.size() != 1)
        return error = inside + ": the prefab must be one object, or {\"objects\": [...]}", false;

    // Overrides come first, so their paths are matched before the entry's own "name" renames the
    // root, and the entry's own keys win over an override of "." that sets the same key.
    if (entry.Has("overrides") &&
        !ApplyOverrides(path, group, entry["overrides"], roots, here, depth, error))
        return false;
    if (group) {
        // With several roots there is no single object that a name or position could apply to.
        for (const auto& [key, value] : entry.AsObject())
            if (key != "prefab" && key != "overrides" && key != "comment")
                return error = here + ": an instance of prefab " + Quoted(path) +
                               ", which has several roots, takes only \"overrides\" (not " +
                               Quoted(key) + ")",
                       false;
    } else if (!ApplyOwnKeys(entry, roots[0], here, depth, error)) {
        return false;
    }
    // Each root carries the id, so that Build can gather all of them in the instance's scope.
    for (Value& root : roots)
        out.push_back(With(root, kInstanceKey, Value(double(id))));
    return true;
}

// The instance entry's own keys change the root as an override of "." would, but only as an
// object entry may: placement replaced, components and children added.
bool PrefabInstances::ApplyOwnKeys(const Value& entry, Value& root, const std::string& where,
                                   int depth, std::string& error) {
    // Narrower than an override: "removeChildren" or a component class name is refused here,
    // though ApplyChange would take it.
    Value::Object change;
    for (const auto& [key, value] : entry.AsObject()) {
        if (key == "prefab" || key == "overrides" || key == "comment") continue;
        if (!kReplacedKeys.count(key) && key != "components" && key != "children")
            return error = where + ": unknown object key " + Quoted(key), false;
        change[key] = value;
    }
    return ApplyChange(root, Value(std::move(change)), "\".\"", where, depth, error);
}

namespace {

// Calls `edit` on the object at names[i...] below `node` (by name, the first of a name).
template <class Edit>
bool EditAt(Value& node, const std::vector<std::string>& names, size_t i, Edit&& edit) {
    // Children are edited in a copy, so each level writes its list back into its parent on the way
    // out. False means either that no object was found or that `edit` failed; the caller tells
    // them apart by whether a message was set. Only the first child of a name is followed.
    if (i == names.size()) return edit(node);
    Value::Array kids = ArrayOf(node["children"]);
    for (Value& kid : kids)
        if (kid.IsObject() && NameOf(kid) == names[i]) {
            if (!EditAt(kid, names, i + 1, edit)) return false;
            node = With(node, "children", Value(std::move(kids)));
            return true;
        }
    return false;
}

// "Panel/Color1" gives "Panel" and "Color1". There is at least one name in the result, so names[0]
// can be read without a test; empty parts are kept, so "a//b" gives three names.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) return names;
        start = slash + 1;
    }
}

// The first key a change names, for the message of a path it cannot reach.
std::string FirstKey(const Value& change) {
    // {"GameController": {"dust": 5}} gives "GameController.dust" and {"layer": 3} gives "layer";
    // a change with nothing but a comment gives an empty string.
    for (const auto& [key, value] : change.AsObject()) {
        if (key == "comment") continue;
        if (value.IsObject() && !value.AsObject().empty())
            return key + "." + value.AsObject().begin()->first;
        return key;
    }
    return "";
}

}  // namespace

bool PrefabInstances::ApplyOverrides(const std::string& prefab, bool group, const Value& overrides,
                                     std::vector<Value>& roots, const std::string& where, int depth,
                                     std::string& error) {
    if (!overrides.IsObject())
        return error = where + ": \"overrides\" must be an object of object paths", false;
    // Each override works on the roots as the ones before it left them, so a path must match the
    // names and children of that moment.
    for (const auto& entry : overrides.AsObject()) {
        const std::string& path = entry.first;
        const Value& change = entry.second;  // named apart: a lambda below takes it
        const std::string what = Quoted(path);
        if (!change.IsObject()) return Fail(error, where, what, "the change must be an object");
        if (path == "." && group) {
            // The instance's roots, as the children of a stand-in object.
            for (const auto& [key, value] : change.AsObject())
                if (key != "children" && key != "removeChildren" && key != "comment")
                    return Fail(error, where, what + " " + key,
                                "the roots of prefab " + Quoted(prefab) +
                                    " take only children and removeChildren");
            Value all = Value(Value::Object{{"name", Value(".")}, {"children", Value(roots)}});
            if (!ApplyChange(all, change, what, where, depth, error)) return false;
            roots = ArrayOf(all["children"]);
            continue;
        }
        if (path == ".") {
            // ExpandInstance has checked that a prefab that is not a group has exactly one root.
            if (!ApplyChange(roots[0], change, what, where, depth, error)) return false;
            continue;
        }
        const std::vector<std::string> names = Split(path);
        // In a prefab of one object, "A/B" lies two levels below the root: with the instance at
        // depth 3, the change applies at depth 5 and children it adds are expanded at 6.
        auto edit = [&](Value& object) {
            return ApplyChange(object, change, what, where, depth + int(names.size()), error);
        };
        bool reached = false;
        // An empty `error` is the sign that no change failed, so text left from before would be
        // taken for a failure.
        error.clear();
        if (group) {
            for (Value& root : roots)
                if (root.IsObject() && NameOf(root) == names[0]) {
                    // The first name has picked the root, so the walk starts at names[1]. The root
                    // of a one-object prefab is not part of the path, so there it starts at
                    // names[0].
                    reached = EditAt(root, names, 1, edit);
                    break;
                }
        } else {
            reached = EditAt(roots[0], names, 0, edit);
        }
        if (!error.empty()) return false;  // reached, and the change itself failed
        if (!reached)
            return Fail(error, where, what + " " + FirstKey(change),
                        "prefab " + Quoted(prefab) + " has no object " + what);
    }
    return true;
}

// Removals first, then what is replaced, then the fields of components, then additions, so
// that the order of a change's keys in its file does not matter.
bool PrefabInstances::ApplyChange(Value& object, const Value& change, const std::string& what,
                                  const std::string& where, int depth, std::string& error) {
    // `object` is replaced by a new copy at each step, so later steps see the earlier ones. A
    // failure may leave it partly changed, which does no harm because the whole expansion is then
    // given up.
    std::vector<std::string> names;
    if (change.Has("removeChildren")) {
        if (!StringList(change["removeChildren"], names))
            return Fail(error, where, what + " removeChildren", "must be a list of child names");
        // Each name takes out the first child that has it: from A, B, A the list ["A"] leaves B,
        // A, and ["A", "A"] leaves B.
        for (const std::string& name : names) {
            Value::Array kids = ArrayOf(object["children"]);
            auto it = std::find_if(kids.begin(), kids.end(),
                                   [&](const Value& k) { return NameOf(k) == name; });
            if (it == kids.end())
                return Fail(error, where, what + " removeChildren " + Quoted(name),
                            NameOf(object) + " has no child " + Quoted(name));
            kids.erase(it);
            object = With(object, "children", Value(std::move(kids)));
        }
    }
    // StringList appends, so without this the child names would be looked up as component types.
    names.clear();
    if (change.Has("removeComponents")) {
        if (!StringList(change["removeComponents"], names))
            return Fail(error, where, what + " removeComponents",
                        "must be a list of component types");
        // Since removal precedes addition, one change can swap a component for a fresh one of the
        // same type.
        for (const std::string& type : names) {
            std::string reason;
            int index = FindComponent(object, type, reason);
            if (index < 0) return Fail(error, where, what + " removeComponents " + type, reason);
            Value::Array list = ArrayOf(object["components"]);
            list.erase(list.begin() + index);
            object = With(object, "components", Value(std::move(list)));
        }
    }
    for (const auto& [key, value] : change.AsObject()) {
        // The value is not checked here; ObjectBuilder reads it when it places the object.
        if (kReplacedKeys.count(key)) {
            object = With(object, key, value);
            continue;
        }
        if (key == "children" || key == "components" || key == "removeChildren" ||
            key == "removeComponents" || key == "comment")
            continue;
        const ComponentType* type = ComponentRegistry::Find(key);
        if (!type)
            return Fail(error, where, what + " " + key,
                        "neither an object key nor a component class");
        if (!value.IsObject())
            return Fail(error, where, what + " " + key, "the fields must be an object");
        std::string reason;
        int index = FindComponent(object, key, reason);
        if (index < 0) return Fail(error, where, what + " " + key, reason);
        Value::Array list = ArrayOf(object["components"]);
        // Scopes are kept for each field because nested files may set different ones: if an inner
        // override set one field from scope 2 and the outer file sets another from scope 0, both
        // numbers stay. A field set again takes the latest writer's.
        Value scopes = list[index][kFieldScopesKey];
        for (const auto& [field, v] : value.AsObject()) {
            if (field == "comment") continue;
            // Only the name is checked; the value is read after the tree is built. "enabled"
            // belongs to the component entry and not to the class's registered fields, so it is
            // let through.
            if (field != "enabled" && !type->FindField(field))
                return Fail(error, where, what + " " + key + "." + field,
                            key + " has no field " + Quoted(field));
            list[index] = With(list[index], field, v);
            scopes = With(scopes, field, Value(writer_));
        }
        list[index] = With(list[index], kFieldScopesKey, scopes);
        object = With(object, "components", Value(std::move(list)));
    }
    if (change.Has("components")) {
        if (!change["components"].IsArray())
            return Fail(error, where, what + " components", "must be a list of components");
        Value::Array list = ArrayOf(object["components"]);
        for (const Value& c : change["components"].AsArray()) {
            // HasMarks does not look inside an entry's overrides, so marks written on components
            // added there are refused here.
            if (c.Has(kScopeKey) || c.Has(kFieldScopesKey))
                return Fail(error, where, what + " components",
                            "keys starting with \"$\" are the engine's own");
            // Without the mark the component's paths would be read in the scope of the object it
            // joins, not in that of the file that wrote them. An entry that is not an object goes
            // through unchanged for ObjectBuilder to report.
            list.push_back(c.IsObject() ? With(c, kScopeKey, Value(writer_)) : c);
        }
        object = With(object, "components", Value(std::move(list)));
    }
    if (change.Has("children")) {
        if (!change["children"].IsArray())
            return Fail(error, where, what + " children", "must be a list of objects");
        Value::Array added;
        // Added children may be instances themselves, so they go through the full expansion, with
        // its cycle, depth and count checks, before joining the list.
        if (!ExpandChildren(change["children"], where, depth + 1, added, error)) return false;
        Value::Array kids = ArrayOf(object["children"]);
        // Build hands the scope down, so the mark also covers what lies below the child. If the
        // child is itself an instance, Build reads the instance mark first and its paths stay
        // within its own prefab.
        for (const Value& kid : added)
            kids.push_back(kid.IsObject() ? With(kid, kScopeKey, Value(writer_)) : kid);
        object = With(object, "children", Value(std::move(kids)));
    }
    return true;
}

}  // namespace wb
