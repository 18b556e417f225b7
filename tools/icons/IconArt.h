// Drawing the interface's icons: shapes given as inside tests, supersampled into a square
// RGBA image whose colour is white to grey (the widget's tint colours it) and whose alpha
// is the shape's coverage.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace wb {

class Texture2D;

namespace icons {

// A shape in the icon's own units, -1..1 on both axes, y up: the grey level where it covers
// the point (0 black .. 1 white), or a negative number where it does not.
using Shape = std::function<float(const Vector2&)>;

// `shapes` drawn in order over a transparent square of `size` pixels, 4 x 4 samples a pixel.
std::shared_ptr<Texture2D> Draw(int size, const std::vector<Shape>& shapes);

// The outline of a lathe profile turned into a flat silhouette: the profile's outer edge
// (its points from the first up to the highest), mirrored about the axis. `scale` maps the
// profile's units to icon units; the silhouette stands on y = `floor`.
Shape BottleSilhouette(const std::vector<Vector2>& profile, float scale, float floor);
// A sphere's disc with light from the upper left, and its highlight.
Shape Ball(const Vector2& centre, float radius);
// A band between two radii, shaded like a torus.
Shape Ring(const Vector2& centre, float inner, float outer);
// A rectangle, for caps and stoppers.
Shape Box(const Vector2& lowerLeft, const Vector2& upperRight, float grey);
// `shape` with a dark edge `width` wide inside its border (found by sampling round it).
Shape Outlined(Shape shape, float width, float edgeGrey);

// Flat shapes for symbols.
Shape Disc(const Vector2& centre, float radius, float grey);
// Inside the closed outline through `corners` (even-odd: a star's points are its own).
Shape Polygon(std::vector<Vector2> corners, float grey);
// A star of `points` points between two radii, one point straight up.
Shape Star(const Vector2& centre, int points, float outer, float inner, float grey);
// The part of a band between two radii from angle `from` to `to` (radians, 0 along +x,
// anticlockwise).
Shape Arc(const Vector2& centre, float inner, float outer, float from, float to, float grey);
// A bar from `a` to `b`, `width` wide, with square ends.
Shape Bar(const Vector2& a, const Vector2& b, float width, float grey);
// Where any of `parts` covers (the brightest of them), as one shape, so that an outline
// goes round the whole.
Shape Union(std::vector<Shape> parts);
// `shape` where `cut` does not cover.
Shape Without(Shape shape, Shape cut);

// The app's icon for the home screen: `glyph` (a Draw result, grey with coverage) over a
// `background` square, its grey multiplied by `tint` of the height (0 bottom .. 1 top).
// `corner` rounds the square's corners (a share of its side; 0 fills it to the edge, as
// maskable icons must, whose safe zone is the middle 80%).
std::shared_ptr<Texture2D> AppIcon(const Texture2D& glyph, const Color& background,
                                   const std::function<Color(float height)>& tint, float corner);

}  // namespace icons
}  // namespace wb
