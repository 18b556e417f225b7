/*
 * Reads shader descriptions from JSON files into a table held by the current EngineContext, and
 * declares their properties to Shader. LoadFolder collects the files and passes each parsed value
 * to Parse, which checks it and fills a descriptor; Add then stores that under the shader's name.
 * Parse stops at the first fault with the reason in its error string, which LoadFolder logs before
 * going on to the next file. Find and Names read the same table, so they see what was loaded under
 * the context that is current when they are called.
 */
#include "engine/render/ShaderCatalog.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FieldReader.h"

namespace fs = std::filesystem;

namespace wb {
namespace {

struct CatalogState : ContextState {
    std::map<std::string, ShaderDescriptor> shaders;
};
std::map<std::string, ShaderDescriptor>& Catalog() {
    return EngineContext::Current().Get<CatalogState>().shaders;
}

// Matches the string at key exactly against a table of names. A missing key counts as success and
// leaves out as it was, so the caller's default stands; a value that is not a string, or that
// matches no name, fails.
template <class E, size_t N>
bool ReadName(const Value& v, const char* key, const std::pair<const char*, E> (&names)[N], E& out,
              std::string& error) {
    if (!v.Has(key)) return true;
    if (v[key].IsString())
        for (const auto& [name, value] : names)
            if (v[key].AsString() == name) {
                out = value;
                return true;
            }
    error = std::string("\"") + key + "\" has an unknown value";
    return false;
}

// Treats a missing key as ReadName does, so the caller must preset out with the default.
bool ReadBool(const Value& v, const char* key, bool& out, std::string& error) {
    if (!v.Has(key)) return true;
    if (!v[key].IsBool()) {
        error = std::string("\"") + key + "\" must be true or false";
        return false;
    }
    out = v[key].AsBool();
    return true;
}

constexpr std::pair<const char*, BlendMode> kBlends[] = {
    {"off", BlendMode::Off},
    {"alpha", BlendMode::Alpha},
    {"additive", BlendMode::Additive},
    {"premultiplied", BlendMode::Premultiplied}};
constexpr std::pair<const char*, CullMode> kCulls[] = {
    {"back", CullMode::Back}, {"front", CullMode::Front}, {"off", CullMode::Off}};
const char* const kTextureDefaults[] = {"white", "black", "grey", "normal", "particle", "sparkle"};

}  // namespace

bool ShaderCatalog::Parse(const Value& v, const std::string& folder, ShaderDescriptor& d,
                          std::string& error) {
    if (!v.IsObject()) return error = "a shader description must be an object", false;
    if (!v["name"].IsString()) return error = "\"name\" must name the shader", false;
    if (!v["vertex"].IsString() || !v["fragment"].IsString())
        return error = "\"vertex\" and \"fragment\" must name source files", false;
    // Clears whatever the caller passed in, so an absent field means the struct's default. A
    // failure in the checks above leaves d as it was, while a later one leaves it partly filled.
    d = ShaderDescriptor{};
    d.info.name = v["name"].AsString();
    d.folder = folder;
    d.vertexFile = v["vertex"].AsString();
    d.fragmentFile = v["fragment"].AsString();
    FieldContext ctx;
    if (v.Has("renderQueue") && !ReadValue(v["renderQueue"], d.info.renderQueue, ctx, error))
        return false;
    if (!ReadName(v, "blend", kBlends, d.blend, error) ||
        !ReadName(v, "cull", kCulls, d.cull, error))
        return false;
    // The default for depth writes follows the queue, so renderQueue has to be read before this: a
    // queue of 3000 is above 2500, counts as transparent and turns zWrite off unless the file sets
    // it.
    d.zWrite = !d.transparent();
    if (!ReadBool(v, "zWrite", d.zWrite, error) || !ReadBool(v, "zTest", d.zTest, error) ||
        !ReadBool(v, "depthPrepass", d.depthPrepass, error) ||
        !ReadBool(v, "drawOnTop", d.drawOnTop, error))
        return false;
    if (v.Has("keywords") && !ReadValue(v["keywords"], d.keywords, ctx, error)) return false;
    std::vector<std::string> overrides;
    if (v.Has("globalOverrides") && !ReadValue(v["globalOverrides"], overrides, ctx, error))
        return false;
    d.globalOverrides.insert(overrides.begin(), overrides.end());
    // Sorting makes the list the same whatever order the file gives the keywords in.
    std::sort(d.keywords.begin(), d.keywords.end());
    ShaderInfo& i = d.info;
    bool ok = ReadValueMap<Color>(
                  v, "colors", [&](auto& n, auto& c) { i.colors[n] = c; }, error) &&
              ReadValueMap<float>(
                  v, "floats", [&](auto& n, auto& f) { i.floats[n] = f; }, error) &&
              ReadValueMap<int>(
                  v, "ints", [&](auto& n, auto& x) { i.ints[n] = x; }, error) &&
              ReadValueMap<Vector4>(
                  v, "vectors", [&](auto& n, auto& x) { i.vectors[n] = x; }, error) &&
              ReadValueMap<std::string>(
                  v, "textures",
                  [&](auto& n, auto& t) {
                      // The name goes into info, the part handed to Shader::Declare, while the
                      // default texture stays in the descriptor.
                      i.textures.insert(n);
                      d.textureDefaults[n] = t;
                  },
                  error);
    if (!ok) return false;
    for (const auto& [name, fallback] : d.textureDefaults)
        if (std::find(std::begin(kTextureDefaults), std::end(kTextureDefaults), fallback) ==
            std::end(kTextureDefaults))
            return error = "textures." + name + ": unknown default \"" + fallback + "\"", false;
    // Has to come after the property maps are read, since those fill the info that is asked here.
    for (const std::string& name : d.globalOverrides)
        if (!i.Declares(name))
            return error = "globalOverrides: \"" + name + "\" is not a declared property", false;
    return true;
}

// A descriptor with a known name overwrites the entry in place. Map entries do not move, so a
// pointer got from Find stays valid and shows the new contents.
void ShaderCatalog::Add(const ShaderDescriptor& d) {
    Catalog()[d.info.name] = d;
    Shader::Declare(d.info);
}

int ShaderCatalog::LoadFolder(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Debug::LogError("Shaders: no shader folder \"" + folder + "\"");
        return 0;
    }
    std::vector<fs::path> files;
    // With the error_code overloads a directory that can't be read ends the walk instead of
    // throwing; the files found up to then are still loaded.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The suffix is 12 characters long and the name must be longer, so a file called just
        // ".shader.json" is passed over.
        if (name.size() > 12 && name.compare(name.size() - 12, 12, ".shader.json") == 0)
            files.push_back(it->path());
    }
    // Directory order is unspecified. Sorting makes the result repeatable: when two files give the
    // same shader name, the later path wins.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const fs::path& f : files) {
        std::string error;
        auto v = Value::ParseFile(f.string(), error);
        ShaderDescriptor d;
        // Parse gets the folder being loaded rather than the file's own, so a description in a
        // subfolder still names its sources from the top.
        if (!v || !Parse(*v, folder, d, error)) {
            Debug::LogError("Shaders: " + f.string() + ": " + error);
            continue;
        }
        Add(d);
        ++loaded;
    }
    return loaded;
}

int ShaderCatalog::LoadDefault() {
    return LoadFolder(Resources::FilePath("Shaders"));
}

const ShaderDescriptor* ShaderCatalog::Find(const std::string& name) {
    auto it = Catalog().find(name);
    return it == Catalog().end() ? nullptr : &it->second;
}

// The names come out in sorted order, as the map keeps its keys sorted.
std::vector<std::string> ShaderCatalog::Names() {
    std::vector<std::string> out;
    for (const auto& [name, d] : Catalog())
        out.push_back(name);
    return out;
}

}  // namespace wb
