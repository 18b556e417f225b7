// A side scene's painter: row by row, one row every 0.1 s, paints its object's mask texture
// white and its colour texture green, from the middle row up, on through the texture's
// rows by repeat addressing (rows -height/2 ... height/2 - 2), then stops. Both textures
// start as copies of `texx`; the object's own material shows them as "_SecondTexture"
// (the mask) and "_ThirdTexture" (the colours).
#pragma once

#include <memory>

#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

class Test : public Component {
public:
    static constexpr float kRowSeconds = 0.1f;

    std::shared_ptr<Texture2D> texx;
    float a = 1;  // kept for the scenes that set it; no operation reads it

    void Start() override;
    void Update() override;
    void ChangeColor1();

    const std::shared_ptr<Texture2D>& maskTexture() const { return newTex; }
    const std::shared_ptr<Texture2D>& colorTexture() const { return newTex2; }

    static void Reflect(ComponentTypeBuilder<Test>& type);

private:
    std::shared_ptr<Texture2D> newTex, newTex2;
    int mWidth = 0, mHeight = 0;
    int yyy = 0, yy = 0;  // the next call paints rows yy <= y < yyy
    Color co, co2;
    float time = 0;
};

}  // namespace wb
