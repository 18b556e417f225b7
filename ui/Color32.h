// A colour of four 8-bit channels (0..255), as palettes are written; it becomes a widget
// colour by dividing each channel by 255. In data files: [r, g, b, a] or [r, g, b].
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/FieldReader.h"

namespace wb {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    bool operator==(const Color32&) const = default;
};

bool ReadValue(const Value& v, Color32& out, FieldContext& ctx, std::string& err);

}  // namespace wb
