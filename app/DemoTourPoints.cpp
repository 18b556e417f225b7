/*
 * Classifies screen pixels by what a press there would meet and picks starting points for gestures
 * from the result. WhatIsAt does the classifying, Samples applies it to a grid over the screen,
 * and Nearest chooses the accepted sample closest to a wanted spot. ModelPoint and FloorPoint try
 * a wide margin first and relax it step by step, so a tight view still yields a point. Nothing is
 * cached: each call casts its rays again and reflects the scene as it is then.
 */
#include "app/DemoTourPoints.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "demos/DemoModel.h"
#include "demos/MaxCamera.h"
#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenExtent.h"
#include "engine/ui/EventSystem.h"

namespace wb::tour {
namespace {

constexpr float kGrid = 16;  // pixels between samples
constexpr float kRay = 1000;

enum class Seen { Nothing, Model, Floor, Other, Widget };

bool Within(const Transform& t, const Transform& root) {
    return &t == &root || t.IsChildOf(&root);
}

// The order of the tests matters. A widget covers the scene behind it, so it is looked for before
// the ray is cast, and the model is tested before the floor. Without a camera the answer is Other,
// so no pixel passes for empty sky.
Seen WhatIsAt(const Vector2& pixel) {
    Camera* cam = Camera::main();
    if (!cam) return Seen::Other;
    if (EventSystem::WidgetAt(pixel)) return Seen::Widget;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay(pixel), hit, kRay)) return Seen::Nothing;
    DemoModel* model = Model();
    if (model && Within(hit.gameObject->transform(), model->transform())) return Seen::Model;
    // A model that names its floor object decides what counts as floor; otherwise the object's
    // name does.
    const bool floor = model && model->floor ? hit.gameObject == model->floor.Get()
                                             : hit.gameObject->name == "Floor";
    return floor ? Seen::Floor : Seen::Other;
}

struct Sample {
    Vector2 pixel;
    Seen seen;
};

// The screen on the grid, every sample with what lies there.
std::vector<Sample> Samples() {
    std::vector<Sample> out;
    const float w = float(Screen::width()), h = float(Screen::height());
    // Sampling starts half a cell in, which keeps the points off the screen's edge. A 1280 by 720
    // screen gives 80 by 45 samples, 3600 in all.
    for (float y = kGrid / 2; y < h; y += kGrid)
        for (float x = kGrid / 2; x < w; x += kGrid)
            out.push_back({{x, y}, WhatIsAt({x, y})});
    return out;
}

// The sample nearest `to` among those `keep` accepts.
template <class Keep>
std::optional<Vector2> Nearest(const std::vector<Sample>& samples, const Vector2& to, Keep keep) {
    std::optional<Vector2> best;
    float bestDistance = 0;
    for (const Sample& s : samples) {
        if (!keep(s)) continue;
        const float d = glm::length(s.pixel - to);
        if (!best || d < bestDistance) best = s.pixel, bestDistance = d;
    }
    return best;
}

bool Is(const Vector2& pixel, Seen seen) {
    return WhatIsAt(pixel) == seen;
}

// The eight points `margin` pixels around a point (none for a margin of 0).
std::vector<Vector2> Around(float margin) {
    std::vector<Vector2> out;
    // An empty list lets the neighbour loops of Inside and FloorPoint pass at once, which makes
    // margin 0 the last resort.
    if (margin <= 0) return out;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) out.push_back(Vector2(float(dx), float(dy)) * margin);
    return out;
}

// On the model, with the points `margin` around it on the model too.
bool Inside(const Sample& s, float margin) {
    if (s.seen != Seen::Model) return false;
    for (const Vector2 d : Around(margin))
        if (!Is(s.pixel + d, Seen::Model)) return false;
    return true;
}

int OrbitLayers() {
    Camera* cam = Camera::main();
    MaxCamera* orbit = cam ? cam->gameObject()->GetComponent<MaxCamera>() : nullptr;
    return orbit ? orbit->layerMask : Physics::DefaultRaycastLayers;
}

// A model too thin for the grid (a rod seen end on, a plate seen edge on): the pixels its
// renderer covers, searched pixel by pixel from their middle out.
std::optional<Vector2> FinePoint(const std::function<bool(const Vector2&)>& avoid) {
    DemoModel* model = Model();
    Camera* cam = Camera::main();
    const Renderer* r = model ? model->gameObject()->GetComponent<Renderer>() : nullptr;
    const auto extent = r && cam ? ScreenExtentOf(*r, *cam) : std::nullopt;
    if (!extent) return std::nullopt;
    const Vector2 lo = glm::max(extent->min, Vector2(0)),
                  hi = glm::min(extent->max,
                                Vector2(float(Screen::width()), float(Screen::height())));
    const Vector2 middle = 0.5f * (lo + hi), span = glm::max(hi - lo, Vector2(1));
    // The step grows with the area: 200 by 100 pixels are searched every 2 pixels, 800 by 400
    // every 4.
    const float step = std::max(2.0f, std::sqrt(span.x * span.y / 20000));  // at most ~20000 rays
    std::optional<Vector2> best;
    for (float y = lo.y; y <= hi.y; y += step)
        for (float x = lo.x; x <= hi.x; x += step) {
            const Vector2 p(x, y);
            // The distance is compared first, so a pixel no nearer to the middle than the best one
            // costs no ray.
            if ((best && glm::length(p - middle) >= glm::length(*best - middle)) ||
                (avoid && avoid(p)) || !Is(p, Seen::Model))
                continue;
            best = p;
        }
    return best;
}

}  // namespace

DemoModel* Model() {
    return Find<DemoModel>();
}

bool OnModel(const Vector2& pixel) {
    return Is(pixel, Seen::Model);
}

std::optional<Vector2> ModelPoint(const std::function<bool(const Vector2&)>& avoid) {
    std::vector<Sample> samples = Samples();
    // Avoided samples are relabelled as widgets, so they neither shift the middle computed below
    // nor qualify as a point.
    if (avoid)
        for (Sample& s : samples)
            if (avoid(s.pixel)) s.seen = Seen::Widget;
    Vector2 middle(0);
    int count = 0;
    for (const Sample& s : samples)
        if (s.seen == Seen::Model) middle += s.pixel, ++count;
    if (count == 0) return FinePoint(avoid);
    // The mean of the samples can fall beside a hollow or bent model, so it serves only as the aim
    // for Nearest.
    middle /= float(count);
    for (float margin : {2 * kGrid, kGrid, 0.0f}) {
        auto inside = [&](const Sample& s) {
            return Inside(s, margin) && (!avoid || !avoid(s.pixel));
        };
        if (auto point = Nearest(samples, middle, inside)) return point;
    }
    return std::nullopt;
}

std::optional<Vector2> FloorPoint() {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const int layers = OrbitLayers();
    // Seeing the floor is not enough: an object in the orbit camera's layers along the same ray
    // would rule the pixel out.
    auto pans = [&](const Sample& s) {
        return s.seen == Seen::Floor &&
               !Physics::Raycast(cam->ScreenPointToRay(s.pixel), kRay, layers);
    };
    const std::vector<Sample> samples = Samples();
    const std::optional<Vector2> model = ModelPoint();
    // The aim lies 15 percent of the screen height under the model's point, 108 pixels on a 720
    // pixel high screen.
    const Vector2 aim =
        model ? *model - Vector2(0, 0.15f * float(Screen::height()))
              : Vector2(0.5f * float(Screen::width()), 0.25f * float(Screen::height()));
    // Clear of the model by a margin: the camera may still be settling from the last zoom.
    for (float margin : {3 * kGrid, kGrid, 0.0f}) {
        auto clear = [&](const Sample& s) {
            if (!pans(s)) return false;
            for (const Vector2 d : Around(margin))
                if (!pans({s.pixel + d, WhatIsAt(s.pixel + d)})) return false;
            return true;
        };
        if (auto p = Nearest(samples, aim, clear)) return p;
    }
    return std::nullopt;
}

// Prefers empty sky near the top centre, then accepts the floor or another object. If the grid
// offers neither, the aim itself is returned unchecked, so callers always get a pixel.
Vector2 FreePoint() {
    const std::vector<Sample> samples = Samples();
    const Vector2 top(0.5f * float(Screen::width()), 0.8f * float(Screen::height()));
    if (auto sky = Nearest(samples, top, [](const Sample& s) { return s.seen == Seen::Nothing; }))
        return *sky;
    auto off = Nearest(samples, top, [](const Sample& s) {
        return s.seen != Seen::Model && s.seen != Seen::Widget;
    });
    return off ? *off : top;
}

}  // namespace wb::tour
