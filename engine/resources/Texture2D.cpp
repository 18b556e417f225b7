/*
 * Keeps RGBA8 pixels in one array, bottom row first, and moves them between image files, per-pixel
 * edits and a renderer's uploads. Decoding goes through signature, size and header checks before
 * stb_image allocates the pixels; encoding runs the same row flip in reverse. Edits are tracked in
 * two stages: writes widen a dirty row range or set a whole-image flag, Apply() merges that into
 * the pending upload, and TakeUpload() hands it over and clears it. Edits therefore stay out of
 * the pending upload until Apply() runs.
 */
#include "engine/resources/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <algorithm>
#include <cmath>

#include "engine/core/Files.h"

namespace wb {
namespace {
// Rounds to nearest instead of truncating: 0.5 becomes 127.5 and is stored as 128.
uint8_t ToByte(float v) {
    v = Clamp01(v);
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

// Sizes below 1 become 1, so the modulo in WrapX and WrapY never divides by zero.
Texture2D::Texture2D(int width, int height, const Color& fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
    Fill(fill);
    dirtyAll_ = false;  // a new texture is due whole already (pending_)
}

namespace {

// The length test comes first, so input shorter than the signature is rejected without reading
// past its end.
bool Starts(const uint8_t* bytes, size_t size, const std::initializer_list<uint8_t>& signature) {
    return size >= signature.size() && std::equal(signature.begin(), signature.end(), bytes);
}
bool IsPng(const uint8_t* bytes, size_t size) {
    return Starts(bytes, size, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
}
bool IsJpeg(const uint8_t* bytes, size_t size) {
    return Starts(bytes, size, {0xFF, 0xD8, 0xFF});
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::string& file, std::string& error) {
    // The format is checked, not guessed: stb_image would read other formats under a .png name.
    std::vector<unsigned char> bytes;
    if (!ReadFileLimited(file, kMaxFileBytes, bytes, error)) return nullptr;
    if (!IsPng(bytes.data(), bytes.size())) {
        error = "not a PNG file";
        return nullptr;
    }
    return Decode(bytes.data(), bytes.size(), error);
}

std::shared_ptr<Texture2D> Texture2D::Decode(const uint8_t* bytes, size_t size,
                                             std::string& error) {
    auto fail = [&](const std::string& reason) {
        error = reason;
        return nullptr;
    };
    const bool png = IsPng(bytes, size);
    if (!png && !IsJpeg(bytes, size)) return fail("not a PNG or JPEG image");
    if (size > kMaxFileBytes) return fail("an image file larger than allowed");
    // The header is checked before anything is decoded: a small file may declare an image
    // of gigabytes.
    int w = 0, h = 0, n = 0;
    // The cast cannot overflow, since the size check above caps the length at 64 MiB.
    const int length = static_cast<int>(size);
    if (!stbi_info_from_memory(bytes, length, &w, &h, &n))
        return fail(png ? "unreadable PNG header" : "unreadable JPEG header");
    // Both limits apply: 8192 x 2048 is exactly kMaxPixels and passes, while 8192 x 2049 fails
    // though each side is within bounds.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || int64_t(w) * h > kMaxPixels)
        return fail("image of " + std::to_string(w) + " x " + std::to_string(h) +
                    " pixels is larger than allowed (" + std::to_string(kMaxSide) + " a side, " +
                    std::to_string(kMaxPixels / 1000000) + " million pixels)");
    stbi_set_flip_vertically_on_load(1);  // row 0 at the bottom
    // The final 4 forces RGBA output whatever channel count the file has, which the copy below
    // relies on.
    unsigned char* data = stbi_load_from_memory(bytes, length, &w, &h, &n, 4);
    if (!data) return fail(stbi_failure_reason() ? stbi_failure_reason() : "unreadable image");
    auto tex = std::make_shared<Texture2D>(w, h);
    std::copy(data, data + static_cast<size_t>(w) * h * 4, tex->pixels_.begin());
    tex->pending_.wholeImage = true;
    stbi_image_free(data);
    return tex;
}

std::vector<uint8_t> Texture2D::EncodePng() const {
    std::vector<uint8_t> png;
    // stb may deliver the PNG in several pieces, so each is appended.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_flip_vertically_on_write(1);
    // An empty result is the failure signal that SavePng tests, so partial output is dropped.
    if (!stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4))
        png.clear();
    return png;
}

bool Texture2D::SavePng(const std::string& file, std::string* error) const {
    const std::vector<uint8_t> png = EncodePng();
    std::string why = "cannot encode the image";
    const bool ok = !png.empty() && WriteFileChecked(file, png.data(), png.size(), why);
    if (!ok && error) *error = why;
    return ok;
}

// On a texture 4 wide, (-1, 2) wraps to column 3, giving byte offset (2 * 4 + 3) * 4 = 44.
const uint8_t* Texture2D::PixelBytes(int x, int y) const {
    return &pixels_[(static_cast<size_t>(WrapY(y)) * width_ + WrapX(x)) * 4];
}

Color Texture2D::GetPixel(int x, int y) const {
    const uint8_t* p = PixelBytes(x, y);
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    int row = WrapY(y);
    uint8_t* p = &pixels_[(static_cast<size_t>(row) * width_ + WrapX(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    TouchRow(row);
}

void Texture2D::Fill(const Color& c) {
    uint8_t b[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4)
        std::copy(b, b + 4, &pixels_[i]);
    dirtyAll_ = true;
}

// The whole image is marked at the call, not at the write, so call this again for edits made after
// an Apply().
std::vector<uint8_t>& Texture2D::mutableData() {
    dirtyAll_ = true;
    return pixels_;
}

void Texture2D::TouchRow(int row) {
    // An empty range is 0..-1, so the first row must replace dirtyFirst_: touching 5 then 2 gives
    // 5..5, then 2..5, where a plain min would start at 0.
    dirtyFirst_ = dirtyFirst_ > dirtyLast_ ? row : std::min(dirtyFirst_, row);
    dirtyLast_ = std::max(dirtyLast_, row);
}

void Texture2D::Apply() {
    if (dirtyAll_) {
        pending_.wholeImage = true;
    } else if (dirtyFirst_ <= dirtyLast_) {
        if (pending_.Empty()) {
            pending_.firstRow = dirtyFirst_;
            pending_.lastRow = dirtyLast_;
        } else {
            // One range covers both edits: pending 2..3 with dirty 10..12 becomes 2..12, untouched
            // rows included.
            pending_.firstRow = std::min(pending_.firstRow, dirtyFirst_);
            pending_.lastRow = std::max(pending_.lastRow, dirtyLast_);
        }
    }
    dirtyAll_ = false;
    dirtyFirst_ = 0;
    dirtyLast_ = -1;
    ++revision_;
}

Texture2D::Upload Texture2D::TakeUpload() {
    Upload u = pending_;
    pending_ = Upload{};
    return u;
}

}  // namespace wb
