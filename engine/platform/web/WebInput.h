// The page's mouse, wheel, touch and key events, turned into engine input (through
// InputInjector's queue) as they arrive between frames. Positions become pixels of the
// canvas's drawing buffer counted from the bottom left. Touches stop the browser's own
// scrolling and zooming and the mouse events it would make up from them.
#pragma once

#include <string>

namespace wb {

class WebPlatform;

void ListenToPageInput(WebPlatform& platform);
// "escape", "space", "return", "left"..., else the key's own text in lower case ("p").
std::string WebKeyName(const std::string& domKey);

}  // namespace wb
