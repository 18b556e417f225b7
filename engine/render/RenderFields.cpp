/*
 * Turns values from data files into the render components' enums, gradients, bursts and rendering
 * paths. Most enum overloads just pass their name table to ReadEnum, which takes names and numbers
 * alike; gradients and bursts are built in a local value from their parts. A reader that fails
 * returns false with the reason in err. ReadEnum and the gradient and burst readers write out only
 * once everything has been read, so a failed read keeps the old setting.
 */
#include "engine/render/RenderFields.h"

#include <algorithm>
#include <cctype>

namespace wb {
namespace {

template <class E>
struct EnumName {
    const char* name;
    E value;
};

// The cast to unsigned char is needed because std::tolower is undefined for most negative values,
// which a plain char can hold for non-ASCII text.
std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// An enum by name (any case) or by its number.
template <class E, size_t N>
bool ReadEnum(const Value& v, E& out, const EnumName<E> (&names)[N], FieldContext& ctx,
              std::string& err) {
    // Both sides are lowered, so "SOLIDCOLOR" finds the entry "solidColor", while the error
    // message lists the names as the table spells them.
    if (v.IsString()) {
        std::string key = Lower(v.AsString());
        for (const auto& n : names)
            if (key == Lower(n.name)) {
                out = n.value;
                return true;
            }
        err = "unknown value \"" + v.AsString() + "\"; expected one of";
        for (const auto& n : names)
            err += std::string(" ") + n.name;
        return false;
    }
    int i = 0;
    if (!ReadValue(v, i, ctx, err)) return false;
    // A number counts only if a table entry has that value: for ParticleShape, 2 gives Hemisphere
    // and 7 ends in "no such value 7". A new enumerator therefore needs a row in its table to be
    // readable at all.
    for (const auto& n : names)
        if (static_cast<int>(n.value) == i) {
            out = n.value;
            return true;
        }
    err = "no such value " + std::to_string(i);
    return false;
}

constexpr EnumName<ParticleShape> kShapes[] = {{"cone", ParticleShape::Cone},
                                               {"sphere", ParticleShape::Sphere},
                                               {"hemisphere", ParticleShape::Hemisphere},
                                               {"point", ParticleShape::Point}};
constexpr EnumName<SimulationSpace> kSpaces[] = {{"local", SimulationSpace::Local},
                                                 {"world", SimulationSpace::World}};
constexpr EnumName<ParticleRenderMode> kModes[] = {{"billboard", ParticleRenderMode::Billboard},
                                                   {"stretch", ParticleRenderMode::Stretch}};
// "point" is in kShapes too; the type of out picks the overload, and with it the table.
constexpr EnumName<LightType> kLights[] = {{"spot", LightType::Spot},
                                           {"directional", LightType::Directional},
                                           {"point", LightType::Point}};
constexpr EnumName<CameraClearFlags> kClears[] = {{"skybox", CameraClearFlags::Skybox},
                                                  {"solidColor", CameraClearFlags::SolidColor},
                                                  {"depth", CameraClearFlags::Depth},
                                                  {"nothing", CameraClearFlags::Nothing},
                                                  {"gradient", CameraClearFlags::Gradient}};

}  // namespace

bool ReadValue(const Value& v, ParticleShape& out, FieldContext& ctx, std::string& err) {
    return ReadEnum(v, out, kShapes, ctx, err);
}
bool ReadValue(const Value& v, SimulationSpace& out, FieldContext& ctx, std::string& err) {
    return ReadEnum(v, out, kSpaces, ctx, err);
}
bool ReadValue(const Value& v, ParticleRenderMode& out, FieldContext& ctx, std::string& err) {
    return ReadEnum(v, out, kModes, ctx, err);
}
bool ReadValue(const Value& v, LightType& out, FieldContext& ctx, std::string& err) {
    return ReadEnum(v, out, kLights, ctx, err);
}
bool ReadValue(const Value& v, CameraClearFlags& out, FieldContext& ctx, std::string& err) {
    return ReadEnum(v, out, kClears, ctx, err);
}

bool ReadValue(const Value& v, Gradient& out, FieldContext& ctx, std::string& err) {
    if (!v.IsArray()) {
        err = "a gradient is an array of [time, colour] keys";
        return false;
    }
    Gradient g;
    for (const Value& k : v.AsArray()) {
        GradientKey key;
        // A key is either a pair [time, colour] or an object with "time" and "color". An array of
        // another length yields an empty Value for both parts, so no element is read out of range.
        const Value& t = k.IsArray() ? (k.Size() == 2 ? k.AsArray()[0] : Value()) : k["time"];
        const Value& c = k.IsArray() ? (k.Size() == 2 ? k.AsArray()[1] : Value()) : k["color"];
        if (!ReadValue(t, key.time, ctx, err) || !ReadValue(c, key.color, ctx, err)) {
            err = "gradient key " + std::to_string(g.keys.size()) + ": " + err;
            return false;
        }
        g.keys.push_back(key);
    }
    // Keys may come in any order. The stable sort keeps keys of equal time in file order, so two
    // colours given for time 0.5 stay in the sequence they were written.
    std::stable_sort(g.keys.begin(), g.keys.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
    out = std::move(g);
    return true;
}

bool ReadValue(const Value& v, ParticleBurst& out, FieldContext& ctx, std::string& err) {
    // [0, 30] gives time 0 and count 30; anything but a two-element array is looked up by name.
    const Value& t = v.IsArray() && v.Size() == 2 ? v.AsArray()[0] : v["time"];
    const Value& n = v.IsArray() && v.Size() == 2 ? v.AsArray()[1] : v["count"];
    ParticleBurst b;
    if (!ReadValue(t, b.time, ctx, err) || !ReadValue(n, b.count, ctx, err)) {
        err = "a burst is {\"time\": seconds, \"count\": n}: " + err;
        return false;
    }
    out = b;
    return true;
}

bool ReadValue(const Value& v, RenderingPath& out, FieldContext& ctx, std::string& err) {
    if (v.IsString()) {
        if (RenderingPathFromName(v.AsString(), out)) return true;
        err = "unknown rendering path \"" + v.AsString() + "\"";
        return false;
    }
    int i = 0;
    if (!ReadValue(v, i, ctx, err)) return false;
    // Numbers for this enum aren't checked against a name table, so the range is tested by hand
    // before the cast; a path numbered outside -1 to 3 needs these bounds changed.
    if (i < -1 || i > 3) {
        err = "no rendering path " + std::to_string(i);
        return false;
    }
    out = static_cast<RenderingPath>(i);
    return true;
}

}  // namespace wb
