/*
 * Draws icons from shapes, which are functions from a point in -1..1 units to a grey, with a
 * negative value meaning not covered. The builders return closures that own copies of their
 * parameters, so a shape can outlive what it was made from. Outlined, Union and Without wrap other
 * shapes and rely on the same negative convention. Draw samples a list of shapes into a texture;
 * AppIcon instead colours a finished glyph and sets it on a background.
 */
#include "tools/icons/IconArt.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Texture2D.h"

namespace wb::icons {

// Takes 16 samples a pixel. Grey is averaged over the covered samples only and alpha is their
// share, so edges fade without darkening: 8 samples of grey 0.6 give grey 0.6 at alpha 0.5.
std::shared_ptr<Texture2D> Draw(int size, const std::vector<Shape>& shapes) {
    constexpr int kSamples = 4;
    auto image = std::make_shared<Texture2D>(size, size, Color(1, 1, 1, 0));
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float grey = 0, cover = 0;
            for (int s = 0; s < kSamples * kSamples; ++s) {
                // Samples lie at 1/8, 3/8, 5/8 and 7/8 of the pixel's width and height.
                float fx = (px + (s % kSamples + 0.5f) / kSamples) / size;
                float fy = (py + (s / kSamples + 0.5f) / kSamples) / size;
                Vector2 p(fx * 2 - 1, fy * 2 - 1);
                float g = -1;
                for (const Shape& shape : shapes)
                    if (float v = shape(p); v >= 0) g = v;  // later shapes on top
                if (g < 0) continue;
                grey += g;
                cover += 1;
            }
            // Skipping keeps the clear white fill and avoids dividing by zero.
            if (cover == 0) continue;
            float v = grey / cover;
            image->SetPixel(px, py, Color(v, v, v, cover / (kSamples * kSamples)));
        }
    image->Apply();
    return image;
}

Shape BottleSilhouette(const std::vector<Vector2>& profile, float scale, float floor) {
    // The outer edge: from the first point up to the highest one.
    std::vector<Vector2> edge;
    float top = -1e9f;
    // Only a strictly higher point replaces the top, so of (0.4, 3) followed by (0.3, 3) the first
    // is kept and the inner wall stays out of the edge.
    size_t highest = 0;
    for (size_t i = 0; i < profile.size(); ++i)
        if (profile[i].y > top) top = profile[highest = i].y;
    for (size_t i = 0; i <= highest && i < profile.size(); ++i)
        edge.push_back(profile[i]);
    float bottom = edge.empty() ? 0 : edge.front().y;
    return [edge, scale, floor, bottom](const Vector2& p) -> float {
        // Back from icon units to profile height: with floor -0.75, scale 0.5 and bottom 0, an
        // icon y of -0.5 is height 0.5.
        float y = (p.y - floor) / scale + bottom;
        for (size_t i = 1; i < edge.size(); ++i) {
            const Vector2 &a = edge[i - 1], &b = edge[i];
            // Level segments are skipped because the interpolation below divides by their height
            // difference.
            if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y) || a.y == b.y) continue;
            float r = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            float x = std::abs(p.x) / scale;
            if (x > r) return -1;
            // The lower limit on r avoids dividing by zero where the profile meets the axis.
            float across = p.x / (scale * std::max(r, 1e-3f));  // -1..1
            // A narrow highlight left of the middle, strongest at across = -0.45.
            float shine = std::exp(-40 * (across + 0.45f) * (across + 0.45f));
            return std::min(1.0f, 0.82f + 0.1f * (1 - across * across) + 0.3f * shine);
        }
        return -1;
    };
}

Shape Ball(const Vector2& centre, float radius) {
    return [centre, radius](const Vector2& p) -> float {
        Vector2 d = (p - centre) / radius;
        float r2 = glm::dot(d, d);
        if (r2 > 1) return -1;
        // The normal of a unit sphere facing the viewer; the return above keeps the root's
        // argument from going negative.
        Vector3 n(d.x, d.y, std::sqrt(1 - r2));
        float light = std::max(0.0f, glm::dot(n, glm::normalize(Vector3(-0.5f, 0.6f, 0.8f))));
        // The high power shrinks the lit side to a small glint.
        float spot = std::pow(light, 24.0f);
        return std::min(1.0f, 0.45f + 0.45f * light + 0.6f * spot);
    };
}

Shape Ring(const Vector2& centre, float inner, float outer) {
    return [centre, inner, outer](const Vector2& p) -> float {
        Vector2 d = p - centre;
        float r = glm::length(d);
        if (r < inner || r > outer) return -1;
        float across = (r - inner) / (outer - inner) * 2 - 1;  // -1..1 over the band
        float up = r > 0 ? d.y / r : 0;
        // Brightest along the middle of the band and towards the top: mid-band gives 0.9 at the
        // sides, 0.7 at the bottom and 1 at the top, where the clamp cuts 1.1.
        return std::clamp(0.6f + 0.3f * std::sqrt(1 - across * across) + 0.2f * up, 0.0f, 1.0f);
    };
}

Shape Box(const Vector2& lowerLeft, const Vector2& upperRight, float grey) {
    return [lowerLeft, upperRight, grey](const Vector2& p) -> float {
        bool in =
            p.x >= lowerLeft.x && p.x <= upperRight.x && p.y >= lowerLeft.y && p.y <= upperRight.y;
        return in ? grey : -1;
    };
}

// A covered point belongs to the edge if one of eight points around it, 45 degrees apart at
// distance `width`, is uncovered. The outline therefore lies inside the shape and does not enlarge
// it.
Shape Outlined(Shape shape, float width, float edgeGrey) {
    return [shape, width, edgeGrey](const Vector2& p) -> float {
        float v = shape(p);
        if (v < 0) return v;
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 0.785398f;
            if (shape(p + Vector2(std::cos(a), std::sin(a)) * width) < 0) return edgeGrey;
        }
        return v;
    };
}

Shape Disc(const Vector2& centre, float radius, float grey) {
    return [centre, radius, grey](const Vector2& p) -> float {
        return glm::length(p - centre) <= radius ? grey : -1;
    };
}

// Even-odd test: each edge crossed on the way right from p flips `in`, so an odd count means
// inside. No corners cover nothing.
Shape Polygon(std::vector<Vector2> corners, float grey) {
    return [corners = std::move(corners), grey](const Vector2& p) -> float {
        bool in = false;
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Vector2 &a = corners[i], &b = corners[j];
            // Using > for both ends counts a corner shared by two edges once as the outline passes
            // through p's height, and keeps level edges away from the division.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
                in = !in;
        }
        return in ? grey : -1;
    };
}

// Corners alternate between outer and inner radius, starting straight up; five points make ten
// corners 36 degrees apart.
Shape Star(const Vector2& centre, int points, float outer, float inner, float grey) {
    std::vector<Vector2> corners;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = 1.5707963f + float(i) * 3.1415927f / float(points);
        const float r = i % 2 ? inner : outer;
        corners.push_back(centre + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(std::move(corners), grey);
}

// Angles are radians from the positive x axis. atan2 gives -pi to pi, so `from` and `to` must lie
// in that range with `from` the smaller.
Shape Arc(const Vector2& centre, float inner, float outer, float from, float to, float grey) {
    return [=](const Vector2& p) -> float {
        const Vector2 d = p - centre;
        const float r = glm::length(d), a = std::atan2(d.y, d.x);
        return r >= inner && r <= outer && a >= from && a <= to ? grey : -1;
    };
}

// The ends must differ, since a zero direction cannot be normalized. Half the width goes to each
// side: 0.2 reaches 0.1 from the line.
Shape Bar(const Vector2& a, const Vector2& b, float width, float grey) {
    const Vector2 along = glm::normalize(b - a), across(-along.y, along.x);
    const Vector2 h = across * (width / 2);
    return Polygon({a - h, b - h, b + h, a + h}, grey);
}

// The lightest part wins where parts overlap, whatever their order, unlike in Draw; without parts
// nothing is covered.
Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](const Vector2& p) -> float {
        float best = -1;
        for (const Shape& s : parts)
            best = std::max(best, s(p));
        return best;
    };
}

// Only whether `cut` covers the point matters, not its grey.
Shape Without(Shape shape, Shape cut) {
    return [shape = std::move(shape), cut = std::move(cut)](const Vector2& p) -> float {
        return cut(p) >= 0 ? -1 : shape(p);
    };
}

namespace {
// Coverage of a square with rounded corners of radius `r` (icon units) at pixel centre `p`.
bool InRoundedSquare(const Vector2& p, float r) {
    // How far p lies past the straight part on each axis. With r 0.4, (0.9, 0) gives (0.3, 0) and
    // is inside; (0.9, 0.9) gives (0.3, 0.3), and 0.18 > 0.16 puts it outside.
    Vector2 q(std::max(std::abs(p.x) - (1 - r), 0.0f), std::max(std::abs(p.y) - (1 - r), 0.0f));
    return r <= 0 || q.x * q.x + q.y * q.y <= r * r;
}
}  // namespace

// The glyph's width sets both sides of the icon, so the glyph should be square. Pixels inside the
// rounded square come out opaque, the others clear.
std::shared_ptr<Texture2D> AppIcon(const Texture2D& glyph, const Color& background,
                                   const std::function<Color(float height)>& tint, float corner) {
    const int size = glyph.width();
    auto image = std::make_shared<Texture2D>(size, size, Color(0, 0, 0, 0));
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Vector2 p((px + 0.5f) / size * 2 - 1, (py + 0.5f) / size * 2 - 1);
            // `corner` is a share of the icon's side, which is 2 units long, hence the doubling.
            if (!InRoundedSquare(p, corner * 2)) continue;
            Color g = glyph.GetPixel(px, py);
            // Height runs from 0 at row 0 to 1 at the last row, taken at pixel centres.
            Color t = tint((py + 0.5f) / size);
            Color top(g.r * t.r, g.g * t.g, g.b * t.b, 1);
            image->SetPixel(px, py,
                            Color(background.r + (top.r - background.r) * g.a,
                                  background.g + (top.g - background.g) * g.a,
                                  background.b + (top.b - background.b) * g.a, 1));
        }
    image->Apply();
    return image;
}

}  // namespace wb::icons
