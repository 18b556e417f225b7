// Reading plain records (spring bones, colliders) from data-file objects by a table of named
// members (internal to framework/springbone).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/FieldReader.h"

namespace wb {

template <class R>
struct RecordField {
    const char* name;
    std::function<bool(const Value&, R&, FieldContext&, std::string&)> read;
};

template <class R, class V>
RecordField<R> Member(const char* name, V R::*member) {
    return {name, [member](const Value& v, R& r, FieldContext& ctx, std::string& err) {
                return ReadValue(v, r.*member, ctx, err);
            }};
}

// Reads every key of the object `v` through `fields`; an unknown key is an error.
template <class R>
bool ReadRecord(const Value& v, R& out, const std::vector<RecordField<R>>& fields,
                FieldContext& ctx, std::string& err) {
    if (!v.IsObject()) {
        err = std::string("expected an object, found ") + v.KindName();
        return false;
    }
    for (const auto& [key, value] : v.AsObject()) {
        const RecordField<R>* field = nullptr;
        for (const auto& f : fields)
            if (key == f.name) field = &f;
        if (!field) {
            err = "unknown field \"" + key + "\"";
            return false;
        }
        if (!field->read(value, out, ctx, err)) {
            err = key + ": " + err;
            return false;
        }
    }
    return true;
}

}  // namespace wb
