// Font files: loaded, measured and a few glyphs drawn at a small and a large size.
#include "engine/ui/gl/Font.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wb::fuzz::InputContext context;
    std::string error;
    auto font = wb::Font::Load(wb::fuzz::WriteInput(data, size, ".ttf"), error);
    if (!font) return 0;
    for (float px : {9.0f, 96.0f}) {
        font->Metrics(px);
        for (char32_t c : std::u32string(U"Ag\u00e9\u20ac\u6f22")) {
            wb::Font::Bitmap b = font->Rasterize(c, px);
            if (b.coverage.size() != size_t(b.width) * b.height) __builtin_trap();
            font->Advance(c, px);
            font->Kerning(c, U'V', px);
        }
    }
    return 0;
}
