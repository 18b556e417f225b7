// Widgets that draw: a coloured image (with sprite and fill gauge) and text.
#pragma once

#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

// Base of drawn widgets: a tint colour and whether the widget catches the pointer.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

// In data files the image type is "imageType" (0 simple, 1 sliced, 2 filled), since "type"
// names the component class.
// An image: a sprite (or a plain rectangle without one) in `color`. Filled images draw only
// `fillAmount` (0..1) of themselves: from the left (horizontal), from the bottom
// (vertical, fillOrigin 0) or as a clockwise sweep from the top (radial).
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Vertical;
    int fillOrigin = 0;  // 0 bottom / left, 1 top / right
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

    static void Reflect(ComponentTypeBuilder<Image>& type);

private:
    float fillAmount_ = 1;
};

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// UTF-8 text in the default font (DejaVu Sans) at `fontSize` canvas units.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    static void Reflect(ComponentTypeBuilder<Text>& type);
};

}  // namespace wb
