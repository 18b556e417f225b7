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

// An image: a sprite (or a plain rectangle without one) tinted by `color`.
//   Simple  the sprite stretched over the rectangle (or fitted inside it, preserveAspect)
//   Sliced  nine-slice: the sprite's borders keep their size (one sprite pixel per canvas
//           unit at 100 pixels per unit), the middle stretches; as Simple without borders
//   Filled  only `fillAmount` (0..1) of the rectangle is drawn: horizontal from the left
//           (fillOrigin 0) or right (1); vertical from the bottom (0) or top (1); radial as
//           a sweep round the centre starting at the bottom (0), right (1), top (2) or
//           left (3), clockwise unless fillClockwise is false
// In data files the image type is "imageType" (0 simple, 1 sliced, 2 filled), since "type"
// names the component class. A sprite path that names no sprite logs one line when the
// file is read; the image then draws its colour.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Vertical;
    int fillOrigin = 0;
    bool fillClockwise = true;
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

// UTF-8 text in the default font (DejaVu Sans) at `fontSize` canvas units (the em size),
// placed in the rectangle by `alignment`; lines break at "\n" and, between words, where a
// line would be wider than the rectangle.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    static void Reflect(ComponentTypeBuilder<Text>& type);
};

}  // namespace wb
