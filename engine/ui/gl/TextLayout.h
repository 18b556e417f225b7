// Where the glyphs of a text go (no GL): lines broken at "\n" and, between words, where a
// line would be wider than the box; each line placed by the alignment (upper/middle/lower,
// left/center/right); pen positions on whole pixels so that glyphs stay crisp. Text wider
// or taller than the box overflows it.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/gl/Font.h"

namespace wb {

struct PlacedGlyph {
    char32_t codepoint;
    float x, baseline;  // the pen on the baseline, screen pixels (origin bottom-left)
};

std::vector<PlacedGlyph> LayOutText(const std::u32string& text, const Rect& box,
                                    TextAnchor alignment, const Font& font, float pixelSize);

}  // namespace wb
