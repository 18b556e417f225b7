// A sprite: a rectangle of a texture with nine-slice borders, for user-interface images.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/resources/Texture2D.h"

namespace wb {

class Value;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Vector4 rect{0, 0, 0, 0};    // x, y, width, height in texture pixels
    Vector4 border{0, 0, 0, 0};  // left, bottom, right, top in pixels (nine-slice)
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // The whole texture as a sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture);
    // Reads {"texture", "rect", "border", "pivot", "pixelsPerUnit"}.
    static std::shared_ptr<Sprite> FromValue(const Value& v, std::string& error);
};

}  // namespace wb
