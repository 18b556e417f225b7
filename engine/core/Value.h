// A parsed data-file value (the JSON of scenes, prefabs and materials) in the engine's own
// type, so that components can read their fields without seeing the parser.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace wb {

class Value {
public:
    using Array = std::vector<Value>;
    using Object = std::map<std::string, Value>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(double d) : data_(d) {}
    Value(int i) : data_(double(i)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(Array a) : data_(std::make_shared<Array>(std::move(a))) {}
    Value(Object o) : data_(std::make_shared<Object>(std::move(o))) {}

    bool IsNull() const { return data_.index() == 0; }
    bool IsBool() const { return data_.index() == 1; }
    bool IsNumber() const { return data_.index() == 2; }
    bool IsString() const { return data_.index() == 3; }
    bool IsArray() const { return data_.index() == 4; }
    bool IsObject() const { return data_.index() == 5; }

    bool AsBool() const { return std::get<bool>(data_); }
    double AsNumber() const { return std::get<double>(data_); }
    const std::string& AsString() const { return std::get<std::string>(data_); }
    const Array& AsArray() const { return *std::get<std::shared_ptr<Array>>(data_); }
    const Object& AsObject() const { return *std::get<std::shared_ptr<Object>>(data_); }

    // Member of an object, or null for a missing key or a non-object.
    const Value& operator[](const std::string& key) const;
    bool Has(const std::string& key) const;
    size_t Size() const;
    // Text of the value's kind for messages ("number", "object", ...).
    const char* KindName() const;

    // Parses JSON text; on failure returns nullopt and puts the reason in `error`.
    static std::optional<Value> Parse(const std::string& text, std::string& error);
    // Reads and parses a file; the error names the reason (the caller adds the path).
    static std::optional<Value> ParseFile(const std::string& path, std::string& error);
    std::string ToJson() const;

private:
    std::variant<std::monostate, bool, double, std::string, std::shared_ptr<Array>,
                 std::shared_ptr<Object>>
        data_;
};

}  // namespace wb
