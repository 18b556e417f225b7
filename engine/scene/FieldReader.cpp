/*
 * Converts parsed data-file values into the C++ types of component fields. Each overload checks
 * the kind of the value, then either writes the result and returns true, or puts a reason in the
 * error text and returns false. The reasons name no field or file, because callers such as
 * ObjectBuilder put the location in front. Vectors, Euler angles and numeric colours share one
 * array reader.
 */
#include "engine/scene/FieldReader.h"

#include <cmath>
#include <typeindex>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace wb {
namespace {

bool Expect(const Value& v, bool ok, const char* what, std::string& err) {
    if (!ok) err = std::string("expected ") + what + ", found " + v.KindName();
    return ok;
}

// The output must have room for maxCount floats. Elements past the array's size are left
// untouched, so a caller allowing a shorter array sets defaults first. Numbers are written as they
// are checked: [1, "a", 3] fails with out[0] already set to 1.
bool ReadFloats(const Value& v, float* out, size_t minCount, size_t maxCount, std::string& err) {
    if (!v.IsArray() || v.Size() < minCount || v.Size() > maxCount) {
        err = "expected an array of " + std::to_string(minCount) +
              (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers";
        return false;
    }
    for (size_t i = 0; i < v.Size(); ++i) {
        const Value& e = v.AsArray()[i];
        if (!e.IsNumber()) {
            err = "expected numbers in the array";
            return false;
        }
        out[i] = static_cast<float>(e.AsNumber());
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ReadValue(const Value& v, bool& out, FieldContext&, std::string& err) {
    if (!Expect(v, v.IsBool(), "true or false", err)) return false;
    out = v.AsBool();
    return true;
}

bool ReadValue(const Value& v, int& out, FieldContext&, std::string& err) {
    if (!Expect(v, v.IsNumber(), "a whole number", err)) return false;
    double d = v.AsNumber();
    // The range test must come before the cast, since converting an out-of-range double to int is
    // undefined. 3.0 passes and 2.5 fails the floor test; NaN fails it too, as it is unequal to
    // itself, and infinities fail the range test.
    if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) {
        err = "expected a whole number";
        return false;
    }
    out = static_cast<int>(d);
    return true;
}

bool ReadValue(const Value& v, float& out, FieldContext&, std::string& err) {
    if (!Expect(v, v.IsNumber(), "a number", err)) return false;
    out = static_cast<float>(v.AsNumber());
    return true;
}

bool ReadValue(const Value& v, double& out, FieldContext&, std::string& err) {
    if (!Expect(v, v.IsNumber(), "a number", err)) return false;
    out = v.AsNumber();
    return true;
}

bool ReadValue(const Value& v, std::string& out, FieldContext&, std::string& err) {
    if (!Expect(v, v.IsString(), "a text", err)) return false;
    out = v.AsString();
    return true;
}

// Passing the address of x treats the vector as a float array, which relies on its components
// lying next to each other in memory.
bool ReadValue(const Value& v, Vector2& out, FieldContext&, std::string& err) {
    return ReadFloats(v, &out.x, 2, 2, err);
}
bool ReadValue(const Value& v, Vector3& out, FieldContext&, std::string& err) {
    return ReadFloats(v, &out.x, 3, 3, err);
}
bool ReadValue(const Value& v, Vector4& out, FieldContext&, std::string& err) {
    return ReadFloats(v, &out.x, 4, 4, err);
}

bool ReadValue(const Value& v, Quaternion& out, FieldContext& ctx, std::string& err) {
    if (v.IsObject()) {
        float q[4];
        const char* keys[] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i)
            if (!ReadValue(v[keys[i]], q[i], ctx, err)) return false;
        // The constructor takes w first, while the keys were read in x, y, z, w order. Normalizing
        // lets the file give any non-zero length: w = 2 with the rest 0 becomes w = 1.
        out = glm::normalize(Quaternion(q[3], q[0], q[1], q[2]));
        return true;
    }
    Vector3 e;
    if (!ReadFloats(v, &e.x, 3, 3, err)) return false;
    out = Euler(e);
    return true;
}

bool ReadValue(const Value& v, Color& out, FieldContext&, std::string& err) {
    if (v.IsString()) {
        const std::string& s = v.AsString();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            int ch[4] = {0, 0, 0, 255};
            bool ok = true;
            // Each step reads the two digits after position i, skipping the '#'. For "#ff8000", i
            // = 0, 2, 4 gives 255, 128, 0, and alpha keeps its preset 255; nine characters add a
            // step at i = 6 for alpha. A bad digit clears ok, so the channels computed from -1 are
            // not used.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                ok = ok && hi >= 0 && lo >= 0;
                ch[i / 2] = hi * 16 + lo;
            }
            if (ok) {
                out = Color::FromBytes(ch[0], ch[1], ch[2], ch[3]);
                return true;
            }
        }
        err = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
        return false;
    }
    // Alpha is preset to 1, so three numbers give an opaque colour.
    float c[4] = {0, 0, 0, 1};
    if (!ReadFloats(v, c, 3, 4, err)) return false;
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

}  // namespace wb
