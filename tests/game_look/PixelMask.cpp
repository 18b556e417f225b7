/*
 * Scans the mask pixel by pixel for its counts, extents and differences; Index checks no bounds,
 * so each loop must keep its coordinates inside the frame.
 */
#include "tests/game_look/PixelMask.h"

#include <algorithm>

namespace wb::test {

int PixelMask::Count(const Rect& r) const {
    int n = 0;
    // Edges are cut to whole pixels and the far one is excluded: x from 2.7 to 5.7 counts columns
    // 2, 3 and 4.
    for (int y = std::max(0, int(r.y)); y < std::min(height_, int(r.yMax())); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(width_, int(r.xMax())); ++x)
            if (on_[Index(x, y)]) ++n;
    return n;
}

Rect PixelMask::Box() const {
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (on_[Index(x, y)]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    // x1 is still -1 only if no pixel was set.
    if (x1 < 0) return Rect{};
    // Both ends are inclusive, hence the + 1: columns 3 to 5 are 3 wide.
    return Rect{float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

void PixelMask::RowExtent(int y, int& from, int& to) const {
    from = to = 0;
    if (y < 0 || y >= height_) return;
    int first = -1, last = -1;
    for (int x = 0; x < width_; ++x)
        if (on_[Index(x, y)]) {
            if (first < 0) first = x;
            last = x;
        }
    if (first >= 0) from = first, to = last + 1;
}

PixelMask PixelMask::Without(const PixelMask& other) const {
    PixelMask out(width_, height_);
    // At, unlike Index, accepts a smaller `other`: pixels beyond its frame are kept.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At(x, y) && !other.At(x, y)) out.Set(x, y);
    return out;
}

}  // namespace wb::test
