// GL copies of the textures that user-interface sprites show. A texture is uploaded whole
// when first drawn and again after each Apply() that changed it (its revision); it samples
// with its filter mode and clamps at the edges, as sprites and nine-slices need. This
// cache is the interface's own: it leaves the textures' pending uploads to the 3D renderer.
// Needs a current GL context for its whole life.
#pragma once

#include "engine/gl/Gl.h"

#include <cstdint>
#include <map>
#include <memory>

namespace wb {

class Texture2D;

class UiTextureCache {
public:
    UiTextureCache();
    ~UiTextureCache();
    UiTextureCache(const UiTextureCache&) = delete;
    UiTextureCache& operator=(const UiTextureCache&) = delete;

    // The GL texture of `t`; a white one for nullptr.
    GLuint Prepare(const std::shared_ptr<Texture2D>& t);
    // Drops the copies of textures that no longer exist.
    void Collect();
    int uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        GLuint id = 0;
        uint64_t revision = 0;
        int filter = -1;
    };
    void Upload(Entry& e, const Texture2D& t);
    std::map<const Texture2D*, Entry> entries_;
    GLuint white_ = 0;
    int uploads_ = 0;
};

}  // namespace wb
