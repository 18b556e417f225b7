#include "engine/ui/gl/ImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Sprite.h"

namespace wb {
namespace {

// Canvas units per sprite pixel are 100 / the sprite's pixels per unit.
constexpr float kReferencePixelsPerUnit = 100;

bool HasArea(const Vector4& r) {
    return r.z > 0 && r.w > 0;
}

// The part of its texture a sprite shows, in texture coordinates.
Rect SpriteUv(const Sprite* s) {
    if (!s || !s->texture || !HasArea(s->rect)) return {0, 0, 1, 1};
    float w = float(s->texture->width()), h = float(s->texture->height());
    return {s->rect.x / w, s->rect.y / h, s->rect.z / w, s->rect.w / h};
}

// `fraction` of `r`, both as rectangles (fractions 0..1 of r's width and height).
Rect Part(const Rect& r, const Rect& fraction) {
    return {r.x + r.width * fraction.x, r.y + r.height * fraction.y, r.width * fraction.width,
            r.height * fraction.height};
}

// The largest rectangle of the sprite's aspect centred in `r`.
Rect FitAspect(const Rect& r, const Sprite& s) {
    if (!HasArea(s.rect) || r.height <= 0) return r;
    float aspect = s.rect.z / s.rect.w;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// Where the screen rectangle and the texture region of one image meet.
struct Frame {
    Rect screen, uv;
    Color color;
    UiVertex At(const Vector2& f) const {
        return {screen.x + screen.width * f.x,
                screen.y + screen.height * f.y,
                uv.x + uv.width * f.x,
                uv.y + uv.height * f.y,
                color.r,
                color.g,
                color.b,
                color.a};
    }
    void AddPart(const Rect& fraction, std::vector<UiVertex>& out) const {
        AppendQuad(out, Part(screen, fraction), Part(uv, fraction), color);
    }
};

// Border sizes in pixels (left, bottom, right, top), shrunk evenly where the rectangle is
// smaller than the two borders across it.
Vector4 SliceBorders(const Sprite& s, const Rect& r, float canvasScale) {
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : kReferencePixelsPerUnit;
    Vector4 raw = s.border * (kReferencePixelsPerUnit / ppu * canvasScale);
    float across = raw.x + raw.z, up = raw.y + raw.w;
    float kx = across > r.width ? r.width / across : 1, ky = up > r.height ? r.height / up : 1;
    return {raw.x * kx, raw.y * ky, raw.z * kx, raw.w * ky};
}

void AppendSliced(const Frame& f, const Sprite& s, float canvasScale, std::vector<UiVertex>& out) {
    const Rect& r = f.screen;
    Vector4 b = SliceBorders(s, r, canvasScale);
    float tw = float(s.texture->width()), th = float(s.texture->height());
    float xs[4] = {r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
    float ys[4] = {r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
    float us[4] = {f.uv.x, f.uv.x + s.border.x / tw, f.uv.xMax() - s.border.z / tw, f.uv.xMax()};
    float vs[4] = {f.uv.y, f.uv.y + s.border.y / th, f.uv.yMax() - s.border.w / th, f.uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            AppendQuad(out, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                       {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, f.color);
        }
}

// The point of the unit square's edge seen from its centre at `degrees` (0 right, 90 up).
Vector2 EdgePoint(float degrees) {
    float a = degrees * float(M_PI) / 180.0f;
    Vector2 d(std::cos(a), std::sin(a));
    float m = std::max(std::abs(d.x), std::abs(d.y));
    return Vector2(0.5f) + d * (0.5f / m);
}

// A fan round the centre from the start edge through `amount` of a turn; the corners passed
// are points of the fan so that every triangle lies against one edge.
void AppendRadial(const Frame& f, float amount, int origin, bool clockwise,
                  std::vector<UiVertex>& out) {
    static const float kStart[] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(origin, 0, 3)];
    float end = start + 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    float lo = std::min(start, end), hi = std::max(start, end);
    for (float c = std::floor((lo - 45) / 90) * 90 + 45; c < hi; c += 90)
        if (c > lo) angles.push_back(c);
    if (clockwise) std::sort(angles.begin() + 1, angles.end(), std::greater<float>());
    angles.push_back(end);
    UiVertex centre = f.At({0.5f, 0.5f});
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        out.push_back(centre);
        out.push_back(f.At(EdgePoint(angles[i])));
        out.push_back(f.At(EdgePoint(angles[i + 1])));
    }
}

void AppendFilled(const Frame& f, const Image& image, std::vector<UiVertex>& out) {
    float a = image.fillAmount();
    if (a <= 0) return;
    bool fromFar = image.fillOrigin == 1;  // right or top
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            f.AddPart({fromFar ? 1 - a : 0, 0, a, 1}, out);
            break;
        case FillMethod::Vertical:
            f.AddPart({0, fromFar ? 1 - a : 0, 1, a}, out);
            break;
        case FillMethod::Radial360:
            AppendRadial(f, a, image.fillOrigin, image.fillClockwise, out);
            break;
    }
}

}  // namespace

void AppendImageTriangles(const Image& image, const Rect& pixels, float canvasScale,
                          std::vector<UiVertex>& out) {
    const Sprite* sprite = image.sprite && image.sprite->texture ? image.sprite.get() : nullptr;
    Frame f{pixels, SpriteUv(sprite), image.color};
    if (image.type == ImageType::Sliced && sprite)
        return AppendSliced(f, *sprite, canvasScale, out);
    if (image.preserveAspect && sprite) f.screen = FitAspect(pixels, *sprite);
    if (image.type == ImageType::Filled) return AppendFilled(f, image, out);
    AppendQuad(out, f.screen, f.uv, f.color);
}

}  // namespace wb
