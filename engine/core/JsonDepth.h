// How deeply a JSON text nests its arrays and objects, found by one scan without parsing, so
// that a damaged or hostile data file is refused before a recursive reader can run out of
// stack on it.
#pragma once

#include <string_view>

namespace wb {

// Deeper than any data file of ours (an object in a scene costs two levels per generation).
constexpr int kMaxJsonDepth = 256;

// The deepest nesting of [ and { in `text` (brackets inside strings do not count).
int JsonNestingDepth(std::string_view text);

}  // namespace wb
