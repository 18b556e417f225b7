// Shader declarations (which properties a shader offers, with defaults) and the global
// shader state: properties and keywords that every material sees.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace wb {

struct ShaderInfo {
    std::string name;
    int renderQueue = 2000;  // 2000 opaque, 3000 transparent
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::map<std::string, Vector4> vectors;
    std::set<std::string> textures;
    bool Declares(const std::string& property) const;
};

class Shader {
public:
    // Declarations, usually read by the renderer from its shader files.
    static void Declare(const ShaderInfo& info);
    static const ShaderInfo* Find(const std::string& name);

    // Global properties. Arrays hold at most kMaxArray entries.
    static constexpr int kMaxArray = 64;
    static void SetGlobalFloat(const std::string& name, float v);
    static void SetGlobalInt(const std::string& name, int v);
    static void SetGlobalVector(const std::string& name, const Vector4& v);
    static void SetGlobalColor(const std::string& name, const Color& c);
    static void SetGlobalFloatArray(const std::string& name, const std::vector<float>& v);
    static void SetGlobalVectorArray(const std::string& name, const std::vector<Vector4>& v);
    static float GetGlobalFloat(const std::string& name);
    static int GetGlobalInt(const std::string& name);
    static Vector4 GetGlobalVector(const std::string& name);
    static Color GetGlobalColor(const std::string& name);
    static std::vector<float> GetGlobalFloatArray(const std::string& name);
    static std::vector<Vector4> GetGlobalVectorArray(const std::string& name);
    static bool HasGlobal(const std::string& name);

    static void EnableKeyword(const std::string& k);
    static void DisableKeyword(const std::string& k);
    static bool IsKeywordEnabled(const std::string& k);
    static const std::set<std::string>& GlobalKeywords();

    struct Globals {
        std::map<std::string, float> floats;
        std::map<std::string, int> ints;
        std::map<std::string, Vector4> vectors;
        std::map<std::string, std::vector<float>> floatArrays;
        std::map<std::string, std::vector<Vector4>> vectorArrays;
        std::set<std::string> keywords;
        uint64_t revision = 1;
    };
    static const Globals& globals();
    // Forgets every global property and keyword (a new context starts without any).
    static void ResetGlobals();
};

}  // namespace wb
