#include "engine/ui/gl/TextLayout.h"

#include <cmath>

namespace wb {
namespace {

struct Line {
    size_t begin, end;  // [begin, end) of the text, without the line break
};

class Measure {
public:
    Measure(const std::u32string& text, const Font& font, float px)
        : text_(text), font_(font), px_(px) {}
    // Advance of glyph i after glyph i - 1 of the same line.
    float Step(size_t lineBegin, size_t i) const {
        float kern = i > lineBegin ? font_.Kerning(text_[i - 1], text_[i], px_) : 0;
        return font_.Advance(text_[i], px_) + kern;
    }
    // Width of a line without its trailing spaces.
    float Width(const Line& l) const {
        size_t end = l.end;
        while (end > l.begin && text_[end - 1] == U' ')
            --end;
        float w = 0;
        for (size_t i = l.begin; i < end; ++i)
            w += Step(l.begin, i);
        return w;
    }

private:
    const std::u32string& text_;
    const Font& font_;
    float px_;
};

// Greedy breaking: a line ends at "\n", or at its last space when the next glyph would make
// it wider than `maxWidth`. A single word wider than that keeps its line.
std::vector<Line> BreakLines(const std::u32string& text, const Measure& m, float maxWidth) {
    std::vector<Line> lines;
    size_t begin = 0, lastSpace = std::u32string::npos;
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            lines.push_back({begin, i});
            begin = i + 1, lastSpace = std::u32string::npos, width = 0;
            continue;
        }
        float step = m.Step(begin, i);
        if (text[i] != U' ' && width + step > maxWidth && lastSpace != std::u32string::npos) {
            lines.push_back({begin, lastSpace});
            begin = lastSpace + 1, lastSpace = std::u32string::npos;
            width = m.Width({begin, i});
            step = m.Step(begin, i);
        }
        if (text[i] == U' ') lastSpace = i;
        width += step;
    }
    lines.push_back({begin, text.size()});
    return lines;
}

}  // namespace

std::vector<PlacedGlyph> LayOutText(const std::u32string& text, const Rect& box,
                                    TextAnchor alignment, const Font& font, float pixelSize) {
    std::u32string clean = text;
    for (char32_t& c : clean)
        if (c == U'\t' || c == U'\r') c = U' ';
    Measure measure(clean, font, pixelSize);
    std::vector<Line> lines = BreakLines(clean, measure, box.width);
    Font::LineMetrics lm = font.Metrics(pixelSize);
    int row = static_cast<int>(alignment) / 3, column = static_cast<int>(alignment) % 3;
    float block = float(lines.size() - 1) * lm.lineHeight + (lm.ascent - lm.descent);
    float top = row == 0 ? box.yMax() : row == 1 ? box.center().y + block * 0.5f : box.y + block;
    std::vector<PlacedGlyph> out;
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        float w = measure.Width(l);
        float x = column == 0 ? box.x : column == 1 ? box.center().x - w * 0.5f : box.xMax() - w;
        float baseline = std::round(top - lm.ascent - float(n) * lm.lineHeight);
        float pen = std::round(x);
        for (size_t i = l.begin; i < l.end; ++i) {
            if (i > l.begin) pen += font.Kerning(clean[i - 1], clean[i], pixelSize);
            out.push_back({clean[i], std::round(pen), baseline});
            pen += font.Advance(clean[i], pixelSize);
        }
    }
    return out;
}

}  // namespace wb
