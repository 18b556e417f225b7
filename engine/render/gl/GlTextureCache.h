// GPU copies of Texture2D images. A texture is uploaded whole the first time it is used;
// after that only the rows its Apply() marked (Texture2D::PendingUpload) are sent, so a
// painted row costs one row of bytes. Also the small built-in textures that shader
// declarations name as defaults (white, black, grey, normal, particle, sparkle).
#pragma once

#include "engine/gl/Gl.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace wb {

class Texture2D;

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture for `t`, with its due rows uploaded first.
    GLuint Prepare(const std::shared_ptr<Texture2D>& t);
    // A built-in texture by name ("white" for an unknown name).
    GLuint Builtin(const std::string& name) const;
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
        int wrap = -1, filter = -1;
    };
    void ApplySampling(Entry& e, const Texture2D& t);
    std::map<const Texture2D*, Entry> entries_;
    std::map<std::string, GLuint> builtins_;
    size_t uploadedBytes_ = 0;
    int wholeUploads_ = 0, rowUploads_ = 0;
};

}  // namespace wb
