// UTF-8 text to code points, for drawing text.
#pragma once

#include <string>
#include <string_view>

namespace wb {

// The code points of `text`. A malformed or truncated sequence, an overlong form, a
// surrogate or a value above U+10FFFF becomes one U+FFFD and decoding goes on after it.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace wb
