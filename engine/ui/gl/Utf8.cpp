/*
 * Decodes in one forward pass: the lead byte gives a length and its payload bits, continuation
 * bytes add six bits each, and a final check picks the code point or U+FFFD. Each turn of the
 * outer loop consumes at least one byte, so malformed input cannot stall it.
 */
#include "engine/ui/gl/Utf8.h"

namespace wb {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence that `lead` starts, and the bits it carries; 0 for a byte that
// cannot start one.
int SequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) return bits = lead, 1;
    if ((lead & 0xE0) == 0xC0) return bits = lead & 0x1F, 2;
    if ((lead & 0xF0) == 0xE0) return bits = lead & 0x0F, 3;
    if ((lead & 0xF8) == 0xF0) return bits = lead & 0x07, 4;
    return 0;
}

bool Acceptable(char32_t c, int length) {
    // Indexed by sequence length. The bytes C0 80 give length 2 and value 0, below 0x80, so they
    // are refused as overlong.
    static const char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return c >= kMinimum[length] && c <= 0x10FFFF && !surrogate;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        int length = SequenceLength(static_cast<unsigned char>(text[i]), c);
        int taken = 1;
        for (; length > 1 && taken < length && i + taken < text.size(); ++taken) {
            auto next = static_cast<unsigned char>(text[i + taken]);
            // The byte that breaks the sequence is not consumed: E2 41 gives U+FFFD, then 'A'.
            if ((next & 0xC0) != 0x80) break;
            c = (c << 6) | (next & 0x3F);
        }
        bool complete = length > 0 && taken == length;
        out.push_back(complete && Acceptable(c, length) ? c : kReplacement);
        i += taken;
    }
    return out;
}

}  // namespace wb
