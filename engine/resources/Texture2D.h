// An RGBA8 image with pixel access and upload tracking. Row 0 is the bottom row.
//
// GetPixel/SetPixel use repeat addressing: (x, y) lands at (x mod width, y mod height) with
// the remainder in 0 .. size-1, negative coordinates included. Apply() marks the rows written
// since the last Apply as due for upload, so a renderer can upload only those rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace wb {

enum class WrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

class Texture2D {
public:
    Texture2D(int width, int height, const Color& fill = Color(0, 0, 0, 0));
    // Largest image a file may hold: a side, pixels in all, and the file's own size.
    static constexpr int kMaxSide = 8192;
    static constexpr int64_t kMaxPixels = int64_t(16) << 20;
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;
    // Loads a PNG (the format is checked, not guessed, and the size is checked before
    // decoding); nullptr with the reason in `error` on failure.
    static std::shared_ptr<Texture2D> LoadPng(const std::string& file, std::string& error);
    // Decodes a PNG or JPEG image held in memory (the format told by its signature), with
    // the same checks; nullptr with the reason in `error`.
    static std::shared_ptr<Texture2D> Decode(const uint8_t* bytes, size_t size, std::string& error);
    // Writes a PNG whole or not at all (a full disk leaves no truncated file); false with
    // the reason in *error.
    bool SavePng(const std::string& file, std::string* error = nullptr) const;
    // The image as a PNG file's bytes (empty if it cannot be encoded).
    std::vector<uint8_t> EncodePng() const;

    std::string name;
    WrapMode wrapMode = WrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    int width() const { return width_; }
    int height() const { return height_; }
    int WrapX(int x) const { return ((x % width_) + width_) % width_; }
    int WrapY(int y) const { return ((y % height_) + height_) % height_; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    // Byte access (r, g, b, a) for exact comparisons.
    const uint8_t* PixelBytes(int x, int y) const;
    void Fill(const Color& c);
    const std::vector<uint8_t>& data() const { return pixels_; }
    std::vector<uint8_t>& mutableData();

    // Marks what changed since the last Apply for upload.
    void Apply();
    // Rows [first, last] due for upload; first > last when nothing is due. The renderer
    // calls TakeUpload() once it has uploaded them; `wholeImage` asks for everything.
    struct Upload {
        int firstRow = 0, lastRow = -1;
        bool wholeImage = false;
        bool Empty() const { return !wholeImage && firstRow > lastRow; }
    };
    const Upload& PendingUpload() const { return pending_; }
    Upload TakeUpload();
    uint64_t revision() const { return revision_; }

private:
    void TouchRow(int row);
    int width_, height_;
    std::vector<uint8_t> pixels_;
    int dirtyFirst_ = 0, dirtyLast_ = -1;
    bool dirtyAll_ = true;
    Upload pending_{0, -1, true};
    uint64_t revision_ = 1;
};

}  // namespace wb
