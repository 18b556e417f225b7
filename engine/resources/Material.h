// A material: a shader name with named colours, floats, integers, vectors, textures and
// keywords. Loaded materials are shared; a renderer's own copy is made on request.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/resources/Texture2D.h"

namespace wb {

class Value;

class Material {
public:
    explicit Material(std::string shader = "Standard");
    Material(const Material& other) = default;

    std::string name;

    const std::string& shader() const { return shader_; }
    void SetShader(const std::string& shader);
    // -1 means the shader's own queue (opaque 2000, transparent 3000).
    int renderQueue = -1;

    // Main colour "_Color" and main texture "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }

    void SetColor(const std::string& name, const Color& c);
    // The colour, or the shader's default, or (0, 0, 0, 0).
    Color GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int v);
    int GetInt(const std::string& name) const;
    void SetVector(const std::string& name, const Vector4& v);
    Vector4 GetVector(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> t);
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
    // Set on this material or declared by its shader.
    bool HasProperty(const std::string& name) const;

    void EnableKeyword(const std::string& k);
    void DisableKeyword(const std::string& k);
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }
    const std::set<std::string>& keywords() const { return keywords_; }

    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, int>& ints() const { return ints_; }
    const std::map<std::string, Vector4>& vectors() const { return vectors_; }
    const std::map<std::string, std::shared_ptr<Texture2D>>& textures() const { return textures_; }

    // Bumped on every change, so a renderer can tell when to refresh its state.
    uint64_t revision() const { return revision_; }

    // Reads {"shader", "color", "colors", "floats", "ints", "vectors", "textures",
    // "keywords", "renderQueue"}; nullptr with the reason in `error` for a malformed value.
    static std::shared_ptr<Material> FromValue(const Value& v, std::string& error);

private:
    void Touch() { ++revision_; }
    std::string shader_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
    std::set<std::string> keywords_;
    uint64_t revision_ = 1;
};

}  // namespace wb
