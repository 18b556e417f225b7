/*
 * Keeps one GL copy per Texture2D, keyed by its address, and a white texel for null. Prepare
 * creates the copy or uploads it again when the revision has changed. Entries hold their source
 * weakly, so the cache keeps no texture alive, and Collect frees the copies whose source is gone.
 */
#include "engine/ui/gl/UiTextureCache.h"

#include "engine/resources/Texture2D.h"

namespace wb {

UiTextureCache::UiTextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; without this the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiTextureCache::~UiTextureCache() {
    for (auto& [t, e] : entries_)
        glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

void UiTextureCache::Upload(Entry& e, const Texture2D& t) {
    glBindTexture(GL_TEXTURE_2D, e.id);
    // Unpack alignment is global GL state that other uploads may have changed; RGBA rows are a
    // multiple of 4 bytes at any width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.data().data());
    int filter = t.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // These settings belong to the texture object and survive a new upload, so they are set only
    // on a change.
    if (filter != e.filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        e.filter = filter;
    }
    e.revision = t.revision();
    ++uploads_;
}

GLuint UiTextureCache::Prepare(const std::shared_ptr<Texture2D>& t) {
    if (!t) return white_;
    Entry& e = entries_[t.get()];
    // The address and the revision could both match those of a freed texture, so identity is
    // checked through the weak reference.
    if (e.id && e.source.lock() != t) {  // a new texture where a freed one was
        glDeleteTextures(1, &e.id);
        e = Entry{};
    }
    if (!e.id) {
        glGenTextures(1, &e.id);
        e.source = t;
        Upload(e, *t);
    } else if (e.revision != t->revision()) {
        Upload(e, *t);
    }
    return e.id;
}

void UiTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            // erase invalidates the iterator and returns the next one, so only the other branch
            // advances.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace wb
