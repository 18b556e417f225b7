// Layout of a user-interface object inside its parent's rectangle: anchors (fractions of
// the parent), a pivot (fraction of itself), a size added to the anchored span, and an
// offset of the pivot from the anchors' reference point. Units are canvas units; the
// canvas's scale factor turns them into screen pixels.
#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Rect.h"

namespace wb {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};

    // The rectangle inside `parent` (both in the same units).
    Rect RectIn(const Rect& parent) const;
    // The rectangle in screen pixels, through the parents up to the canvas; a zero rect
    // when the object is not under a canvas.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(const Vector2& pixel) const;
    // Where the pivot is, in screen pixels.
    Vector2 ScreenPosition() const;
    // Moves the object (its offset) so that its pivot lands on `pixel`, keeping its anchors
    // and size: a tooltip placed above a point on the screen. Nothing without a canvas.
    void SetScreenPosition(const Vector2& pixel);
    // The canvas this object is drawn on (the nearest one up the hierarchy), or nullptr.
    Canvas* canvas() const;

    static void Reflect(ComponentTypeBuilder<RectTransform>& type);
};

}  // namespace wb
