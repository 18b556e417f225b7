// A set of a frame's pixels (origin bottom-left), for tests that find what an object covers
// on the screen by drawing the same moment with and without it: how many pixels it covers,
// the box round them, and each row's extent.
#pragma once

#include <vector>

#include "engine/ui/Rect.h"

namespace wb::test {

class PixelMask {
public:
    PixelMask(int width, int height)
        : width_(width), height_(height), on_(size_t(width) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    void Set(int x, int y) { on_[Index(x, y)] = true; }
    // False outside the frame.
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && on_[Index(x, y)];
    }
    // Pixels in the mask within `r` (the whole frame by default).
    int Count() const { return Count(Rect{0, 0, float(width_), float(height_)}); }
    int Count(const Rect& r) const;
    // The smallest rectangle holding every pixel of the mask (empty when there is none).
    Rect Box() const;
    // The leftmost and one past the rightmost pixel of row y (equal when the row is empty).
    void RowExtent(int y, int& from, int& to) const;
    // The pixels of this mask that are not in `other`.
    PixelMask Without(const PixelMask& other) const;

private:
    size_t Index(int x, int y) const { return size_t(y) * width_ + x; }

    int width_, height_;
    std::vector<bool> on_;
};

}  // namespace wb::test
