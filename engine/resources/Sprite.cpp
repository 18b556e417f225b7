/*
 * Builds sprites over shared textures. FromValue loads the texture through the Resources cache,
 * lets FromTexture make a sprite of the whole image, then overwrites just the fields present in
 * the data.
 */
#include "engine/resources/Sprite.h"

#include "engine/core/Value.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FieldReader.h"

namespace wb {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    // The size must be read before the move below empties the texture pointer. A 128 x 64 texture
    // gives {0, 0, 128, 64}.
    s->rect = {0, 0, float(texture->width()), float(texture->height())};
    s->texture = std::move(texture);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromValue(const Value& v, std::string& error) {
    if (!v.IsObject() || !v["texture"].IsString()) {
        error = "a sprite needs \"texture\", a texture path";
        return nullptr;
    }
    auto s = FromTexture(Resources::Load<Texture2D>(v["texture"].AsString()));
    if (!s) {
        // The detailed cause has already been logged by Resources::Load, so this is only the short
        // reason for the sprite itself.
        error = "its texture is missing";
        return nullptr;
    }
    FieldContext ctx;
    // An absent field keeps its default: the whole texture, no border, a centred pivot and 100
    // pixels per unit. A present but malformed one rejects the sprite.
    if (v.Has("rect") && !ReadValue(v["rect"], s->rect, ctx, error)) return nullptr;
    if (v.Has("border") && !ReadValue(v["border"], s->border, ctx, error)) return nullptr;
    if (v.Has("pivot") && !ReadValue(v["pivot"], s->pivot, ctx, error)) return nullptr;
    if (v.Has("pixelsPerUnit") && !ReadValue(v["pixelsPerUnit"], s->pixelsPerUnit, ctx, error))
        return nullptr;
    return s;
}

}  // namespace wb
