/*
 * Keeps one GL texture for each Texture2D in use, plus a few generated built-in ones, and pairs
 * them with four shared samplers. Bind selects the unit, lets Prepare create or refresh the GL
 * copy, then binds the sampler matching the texture's settings. Entries are keyed by address and
 * hold only a weak reference, so the cache does not keep a Texture2D alive; Collect frees the GL
 * copies of those that are gone. A current GL context is needed from constructor to destructor.
 */
#include "engine/render/gl/GlTextureCache.h"

#include <cmath>
#include <vector>

#include "engine/resources/Texture2D.h"

namespace wb {
namespace {

// Texture objects keep GL's sampling defaults: a sampler object bound beside them decides.
GLuint MakeTexture(int w, int h, const uint8_t* pixels) {
    // The new texture stays bound to the active unit, replacing what was there.
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Without mipmaps the default minifying filter would leave the texture incomplete for
    // a user that binds no sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return id;
}

// Neither filter uses mipmaps, which matches textures that have only level 0.
GLuint MakeSampler(bool repeat, bool bilinear) {
    GLuint id = 0;
    glGenSamplers(1, &id);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filter = bilinear ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(id, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(id, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER, filter);
    return id;
}

GLuint Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t px[16];
    for (int i = 0; i < 4; ++i)
        px[i * 4] = r, px[i * 4 + 1] = g, px[i * 4 + 2] = b, px[i * 4 + 3] = a;
    return MakeTexture(2, 2, px);
}

// A soft round dot: white, alpha falling smoothly from the centre to the edge.
GLuint ParticleDot() {
    const int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples pixel centres, so x runs from -0.96875 to 0.96875 and the dot is symmetric.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            // Capped at 1 because the corners lie farther out, and pow with a negative base and
            // exponent 1.5 gives NaN. The four middle pixels have d of about 0.044, hence alpha
            // 238; at d = 0.5 alpha is about 90.
            float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            float a = std::pow(1 - d, 1.5f);
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    return MakeTexture(n, n, px.data());
}

// A four-pointed sparkle: a bright core with thin rays along both axes.
GLuint Sparkle() {
    const int n = 64;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = std::abs((x + 0.5f) / n * 2 - 1), dy = std::abs((y + 0.5f) / n * 2 - 1);
            // The core fades to nothing at distance 0.4 (1 / 2.5) from the centre.
            float core = std::pow(std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) * 2.5f), 2.0f);
            auto ray = [](float across, float along) {
                // A ray vanishes 1/14 (about 0.071) to either side of its axis. Pixel centres lie
                // 0.016, 0.047 and 0.078 from the axis, so each ray is four pixels wide.
                return std::max(0.0f, 1 - across * 14) * std::max(0.0f, 1 - along);
            };
            // Near the centre the core and both rays add up to about 2.4; the cap keeps the alpha
            // within a byte.
            float a = std::min(1.0f, core + ray(dx, dy) + ray(dy, dx));
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    return MakeTexture(n, n, px.data());
}

}  // namespace

GlTextureCache::GlTextureCache() {
    // Must exist: Builtin falls back on it for unknown names, and Prepare for a null texture.
    builtins_["white"] = Solid(255, 255, 255, 255);
    builtins_["black"] = Solid(0, 0, 0, 255);
    builtins_["grey"] = Solid(128, 128, 128, 255);
    // Read as a tangent-space normal, this is close to (0, 0, 1): an unperturbed surface.
    builtins_["normal"] = Solid(128, 128, 255, 255);
    builtins_["particle"] = ParticleDot();
    builtins_["sparkle"] = Sparkle();
    for (int repeat = 0; repeat < 2; ++repeat)
        for (int bilinear = 0; bilinear < 2; ++bilinear)
            samplers_[repeat][bilinear] = MakeSampler(repeat, bilinear);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [t, e] : entries_)
        glDeleteTextures(1, &e.id);
    for (auto& [n, id] : builtins_)
        glDeleteTextures(1, &id);
    // Passes the 2 x 2 table as four consecutive names.
    glDeleteSamplers(4, &samplers_[0][0]);
}

GLuint GlTextureCache::Builtin(const std::string& name) const {
    auto it = builtins_.find(name);
    return it == builtins_.end() ? builtins_.at("white") : it->second;
}

// Without a texture the choice is clamped and bilinear. Otherwise the texture's settings are read
// at each call, so a changed wrap or filter mode applies at the next Bind without an upload. An
// addressing other than OwnWrapMode clamps but keeps the texture's filter.
GLuint GlTextureCache::Sampler(const Texture2D* t, TextureAddressing addressing) const {
    if (!t) return samplers_[0][1];
    bool repeat = addressing == TextureAddressing::OwnWrapMode && t->wrapMode == WrapMode::Repeat;
    return samplers_[repeat][t->filterMode == FilterMode::Bilinear];
}

void GlTextureCache::Bind(int unit, const std::shared_ptr<Texture2D>& t,
                          TextureAddressing addressing) {
    glActiveTexture(GL_TEXTURE0 + unit);  // an upload binds the texture to the active unit
    glBindTexture(GL_TEXTURE_2D, Prepare(t));
    glBindSampler(GLuint(unit), Sampler(t.get(), addressing));
}

void GlTextureCache::BindBuiltin(int unit, const std::string& name) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, Builtin(name));
    glBindSampler(GLuint(unit), Sampler(nullptr, TextureAddressing::ClampToEdge));
}

// Returns the GL name with its pixels up to date. The texture is bound only when something is
// uploaded, so the caller has to bind the result itself.
GLuint GlTextureCache::Prepare(const std::shared_ptr<Texture2D>& t) {
    if (!t) return Builtin("white");
    Entry& e = entries_[t.get()];
    if (e.id && e.source.lock() != t) {  // a new texture where a freed one was
        glDeleteTextures(1, &e.id);
        e = Entry{};
    }
    const size_t rowBytes = size_t(t->width()) * 4;
    if (!e.id) {
        e.source = t;
        e.id = MakeTexture(t->width(), t->height(), t->data().data());
        // The whole image has just been sent, so changes recorded until now are discarded;
        // otherwise the next call would send them again.
        t->TakeUpload();
        uploadedBytes_ += rowBytes * t->height();
        ++wholeUploads_;
        return e.id;
    }
    if (t->PendingUpload().Empty()) return e.id;
    glBindTexture(GL_TEXTURE_2D, e.id);
    Texture2D::Upload u = t->TakeUpload();
    int first = u.wholeImage ? 0 : u.firstRow;
    // lastRow is inclusive. For rows 3 to 5 of a texture 64 wide, rows is 3, and 768 bytes are
    // sent from byte offset 768.
    int rows = u.wholeImage ? t->height() : u.lastRow - u.firstRow + 1;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, t->width(), rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    t->data().data() + rowBytes * first);
    uploadedBytes_ += rowBytes * rows;
    ++(u.wholeImage ? wholeUploads_ : rowUploads_);
    return e.id;
}

// GL copies of destroyed textures stay allocated until this runs, unless a new texture at the same
// address reaches Prepare first.
void GlTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace wb
