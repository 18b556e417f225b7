// The GPU copies of Texture2D images in one GL context, shared by everything that draws in it
// (the 3D renderer and the user interface): each texture has one copy. A texture is uploaded
// whole the first time it is used; after that only the rows its Apply() marked
// (Texture2D::PendingUpload) are sent, so a painted row costs one row of bytes, whoever draws
// it first. Also the small built-in textures that shader declarations name as defaults
// (white, black, grey, normal, particle, sparkle).
//
// How a texture is sampled is not a property of the copy but of a sampler object bound
// beside it: the 3D renderer samples with the texture's own wrap and filter modes, the
// interface clamps at the edges (sprites and nine-slices) with the texture's filter mode.
#pragma once

#include "engine/gl/Gl.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace wb {

class Texture2D;

// The addressing a user of a texture samples it with.
enum class TextureAddressing {
    OwnWrapMode,  // the texture's wrapMode (repeat or clamp): materials of the 3D view
    ClampToEdge,  // always clamped: sprites, nine-slices, the glyph atlas
};

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture for `t`, with its due rows uploaded first ("white" for nullptr).
    GLuint Prepare(const std::shared_ptr<Texture2D>& t);
    // A built-in texture by name ("white" for an unknown name).
    GLuint Builtin(const std::string& name) const;
    // The sampler for `t` (its filter mode, and its wrap mode unless `addressing` clamps);
    // bilinear and clamped for nullptr (the built-in textures).
    GLuint Sampler(const Texture2D* t, TextureAddressing addressing) const;
    // Binds `t` (prepared) and its sampler to texture unit `unit`.
    void Bind(int unit, const std::shared_ptr<Texture2D>& t, TextureAddressing addressing);
    // Binds the built-in texture `name` and its sampler to texture unit `unit`.
    void BindBuiltin(int unit, const std::string& name) const;
    // Drops copies of textures that no longer exist.
    void Collect();

    // Bytes of pixel data sent to the GPU since the last ResetCounters().
    size_t uploadedBytes() const { return uploadedBytes_; }
    int wholeUploads() const { return wholeUploads_; }
    int rowUploads() const { return rowUploads_; }
    void ResetCounters() { uploadedBytes_ = 0, wholeUploads_ = 0, rowUploads_ = 0; }

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        GLuint id = 0;
    };
    std::map<const Texture2D*, Entry> entries_;
    std::map<std::string, GLuint> builtins_;
    GLuint samplers_[2][2] = {};  // [repeat][bilinear]
    size_t uploadedBytes_ = 0;
    int wholeUploads_ = 0, rowUploads_ = 0;
};

}  // namespace wb
