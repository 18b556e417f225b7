/*
 * Reads a colour from a data array and writes `out` once every channel has passed, so a failed
 * read leaves it unchanged.
 */
#include "ui/Color32.h"

namespace wb {

bool ReadValue(const Value& v, Color32& out, FieldContext& ctx, std::string& err) {
    if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4)) {
        err = "an 8-bit colour is [r, g, b] or [r, g, b, a] with channels 0..255";
        return false;
    }
    int channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < v.Size(); ++i) {
        if (!ReadValue(v.AsArray()[i], channels[i], ctx, err)) return false;
        // Checked while still an int: narrowed to 8 bits first, 256 would pass as 0.
        if (channels[i] < 0 || channels[i] > 255) {
            err = "colour channels must be 0..255";
            return false;
        }
    }
    out = {uint8_t(channels[0]), uint8_t(channels[1]), uint8_t(channels[2]), uint8_t(channels[3])};
    return true;
}

}  // namespace wb
