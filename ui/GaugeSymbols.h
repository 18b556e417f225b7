// Colour-blind help on the colour gauges: each gauge carries a small white symbol, a shape
// rather than a letter, so that two gauges whose colours look alike still differ. There is
// one symbol for each entry of the palette, in its order, so a colour keeps its symbol from
// level to level; a level that keeps its scene's colours gives its gauges the symbols in the
// buttons' order. The symbol sits low on its gauge, in the part that stays filled longest,
// and takes no pointer input, so a press on it still presses the gauge.
#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace wb {

class Image;

namespace GaugeSymbols {

inline constexpr const char* kChild = "Symbol";
inline constexpr const char* kSprites[] = {
    "Sprits/GameUI/Icons/SymbolRing",   "Sprits/GameUI/Icons/SymbolTriangle",
    "Sprits/GameUI/Icons/SymbolSquare", "Sprits/GameUI/Icons/SymbolStar",
    "Sprits/GameUI/Icons/SymbolHeart",  "Sprits/GameUI/Icons/SymbolPlus",
    "Sprits/GameUI/Icons/SymbolMoon",
};
inline constexpr int kCount = static_cast<int>(sizeof(kSprites) / sizeof(kSprites[0]));

// Gives gauge i the symbol of entry `firstEntry` + i (replacing one it has; a gauge past
// the last symbol gets none).
void Attach(const std::vector<Ref<Image>>& gauges, int firstEntry);

}  // namespace GaugeSymbols
}  // namespace wb
