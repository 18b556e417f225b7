// Prefab instances in data files, expanded before anything is built. An object entry
// {"prefab": path, ...} stands for a copy of that prefab (its one object, or all the roots
// of a prefab written as {"objects": [...]}), changed by the entry's "overrides" and, for a
// one-object prefab, by the entry's own keys (placement replaced, components and children
// added). The result is plain object entries, as if the prefab had been written out in
// place, marked so that the builder reads every object path from the roots of the file
// that wrote it: an instance's roots carry "$instance" (the index of its Instance), and
// what an instance's writer added or changed carries that writer's scope ("$scope" on an
// added object or component, "$fieldScopes" on a component whose fields it set; scope 0 is
// the file being read, scope 1 + i instance i). The format, with examples, is in
// docs/prefabs.md.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace wb {

class PrefabInstances {
public:
    // An instance expanded so far: the prefab and whether it has several roots.
    struct Instance {
        std::string prefab;
        bool group = false;
    };
    // The keys of the marks; never allowed in a file.
    static constexpr const char* kInstanceKey = "$instance";
    static constexpr const char* kScopeKey = "$scope";
    static constexpr const char* kFieldScopesKey = "$fieldScopes";
    // Objects one file may come to once every instance is expanded (prefabs within prefabs
    // multiply).
    static constexpr int kMaxObjects = 100000;

    // `file`: the file being read, for messages; `prefab`: its prefab path when it is a
    // prefab itself ("" for a scene), so that a prefab containing itself is caught at once.
    PrefabInstances(std::string file, std::string prefab);

    // The entries of `objects` with every instance in them expanded (an instance of a
    // prefab with several roots gives several). False with the reason in `error`.
    bool ExpandList(const Value& objects, std::vector<Value>& out, std::string& error);
    // One entry (an object tree), expanded.
    bool Expand(const Value& entry, std::vector<Value>& out, std::string& error);

    const std::vector<Instance>& Instances() const { return instances_; }

private:
    bool ExpandEntry(const Value& entry, const std::string& where, int depth,
                     std::vector<Value>& out, std::string& error);
    bool ExpandPlain(const Value& entry, const std::string& where, int depth, Value& out,
                     std::string& error);
    bool ExpandInstance(const Value& entry, const std::string& where, int depth,
                        std::vector<Value>& out, std::string& error);
    bool ExpandChildren(const Value& list, const std::string& where, int depth, Value::Array& out,
                        std::string& error);
    bool ApplyOverrides(const std::string& prefab, bool group, const Value& overrides,
                        std::vector<Value>& roots, const std::string& where, int depth,
                        std::string& error);
    bool ApplyOwnKeys(const Value& entry, Value& root, const std::string& where, int depth,
                      std::string& error);
    bool ApplyChange(Value& object, const Value& change, const std::string& what,
                     const std::string& where, int depth, std::string& error);

    std::string file_;
    std::vector<std::string> expanding_;  // prefabs being expanded, outermost first
    std::vector<Instance> instances_;
    double writer_ = 0;  // the scope of the file whose entries are being expanded
    int objects_ = 0;
};

}  // namespace wb
