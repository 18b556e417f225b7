/*
 * Converts between JSON text and Value, with nlohmann::json as the step between. ParseFile reads a
 * size-limited file and passes it to Parse, which checks the nesting before the parser runs and
 * then has FromJson copy the tree; ToJson goes the other way through ToNlohmann. Text that cannot
 * be read comes back as nullopt with a reason, while a lookup on the wrong kind or a missing key
 * gives null instead of failing.
 */
#include "engine/core/Value.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/JsonDepth.h"

namespace wb {
namespace {

Value FromJson(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            return Value(j.get<bool>());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            // Integers become doubles too, so those beyond 2^53 may be rounded: 9007199254740993
            // becomes 9007199254740992.
            return Value(j.get<double>());
        case nlohmann::json::value_t::string:
            return Value(j.get<std::string>());
        case nlohmann::json::value_t::array: {
            Value::Array a;
            a.reserve(j.size());
            for (const auto& e : j)
                a.push_back(FromJson(e));
            return Value(std::move(a));
        }
        case nlohmann::json::value_t::object: {
            Value::Object o;
            for (auto it = j.begin(); it != j.end(); ++it)
                o.emplace(it.key(), FromJson(*it));
            return Value(std::move(o));
        }
        default:
            return Value();
    }
}

nlohmann::json ToNlohmann(const Value& v) {
    if (v.IsBool()) return v.AsBool();
    // Whole numbers are written as floating point: a 3 read from a file is dumped as 3.0.
    if (v.IsNumber()) return v.AsNumber();
    if (v.IsString()) return v.AsString();
    if (v.IsArray()) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v.AsArray())
            a.push_back(ToNlohmann(e));
        return a;
    }
    if (v.IsObject()) {
        nlohmann::json o = nlohmann::json::object();
        for (const auto& [k, e] : v.AsObject())
            o[k] = ToNlohmann(e);
        return o;
    }
    return nullptr;
}

}  // namespace

const Value& Value::operator[](const std::string& key) const {
    // Shared by failed lookups so that a reference can be returned; v["a"]["b"] is null when "a"
    // is missing.
    static const Value null;
    if (!IsObject()) return null;
    const auto& o = AsObject();
    auto it = o.find(key);
    return it == o.end() ? null : it->second;
}

bool Value::Has(const std::string& key) const {
    // True for a key whose value is null, which operator[] cannot tell from a missing one.
    return IsObject() && AsObject().count(key) > 0;
}

size_t Value::Size() const {
    if (IsArray()) return AsArray().size();
    if (IsObject()) return AsObject().size();
    return 0;
}

const char* Value::KindName() const {
    // The order must match the alternatives of data_, since the variant's index picks the name.
    static const char* names[] = {"null", "boolean", "number", "string", "array", "object"};
    return names[data_.index()];
}

std::optional<Value> Value::Parse(const std::string& text, std::string& error) {
    // Refused before parsing: reading and converting nest as deep as the text does.
    if (JsonNestingDepth(text) > kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        // Malformed text makes parse throw; the catch turns that into nullopt.
        return FromJson(nlohmann::json::parse(text));
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<Value> Value::ParseFile(const std::string& path, std::string& error) {
    // 64 MiB, or 67108864 bytes.
    constexpr size_t kMaxDataFileBytes = size_t(64) << 20;
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadFileLimited(path, kMaxDataFileBytes, bytes, why)) {
        error = why;
        return std::nullopt;
    }
    return Parse(std::string(bytes.begin(), bytes.end()), error);
}

std::string Value::ToJson() const {
    return ToNlohmann(*this).dump();
}

}  // namespace wb
