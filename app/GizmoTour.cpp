/*
 * Plays the gizmo tour as a system of the application, doing one small thing in each BeginFrame:
 * sending the next pointer event, closing a step, starting one or finishing. A step's text is
 * split into a kind and a handle, which become a stroke of pointer events; when these are used up,
 * the gizmo is compared with the state noted at the start of the step. The steps build on each
 * other, since the mode left by one decides which handles the next can use. The first failure ends
 * the tour.
 */
#include "app/GizmoTour.h"

#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "gizmo/Gizmo.h"
#include "gizmo/HandlePixel.h"

namespace wb {
namespace {

constexpr double kSettle = 0.5;        // before the first press (no double press with the start)
constexpr double kBetweenSteps = 0.4;  // more than a double press's 0.3 s
constexpr int kDragFrames = 16;        // frames out, then half as many back
constexpr double kTimeLimit = 60;      // game seconds for the whole tour
constexpr float kMovedEnough = 0.05f;  // units, or degrees for turns

Gizmo* FindGizmo() {
    Gizmo* found = nullptr;
    World::Default().ForEachActiveComponent([&](Component& c) {
        if (!found) found = dynamic_cast<Gizmo*>(&c);
    });
    return found;
}

// Null when the gizmo has no child of that name or the child has no collider; the callers report
// both as a handle that cannot be found on screen.
Collider* HandleOf(Gizmo& gizmo, const std::string& name) {
    Transform* t = gizmo.transform().Find(name);
    return t ? t->gameObject()->GetComponent<Collider>() : nullptr;
}

// The gizmo axes a handle drags along (arrows), within (squares) or about (rings).
Vector3 HandleAxis(const Transform& t, const std::string& handle) {
    // A ring is named after the plane it lies in, so its axis is the third one: xyRotate turns
    // about forward.
    if (handle == "xAxis" || handle == "yzRotate") return t.right();
    if (handle == "yAxis" || handle == "xzRotate") return t.up();
    if (handle == "zAxis" || handle == "xyRotate") return t.forward();
    // The sum of both axes is the diagonal of the square, so one drag pulls along each of them.
    if (handle == "xyPlane") return t.right() + t.up();
    if (handle == "xzPlane") return t.right() + t.forward();
    if (handle == "yzPlane") return t.up() + t.forward();
    // Reached by sphereRotate, which has no axis of its own. The zero vector makes DragDirection
    // fall back to its fixed direction.
    return Vec3::zero;
}

bool IsRing(const std::string& handle) {
    return handle == "xyRotate" || handle == "xzRotate" || handle == "yzRotate";
}

}  // namespace

const std::vector<std::string>& GizmoTourDriver::Steps() {
    // The order matters: the arrows and squares come first in move mode, the secondary press then
    // switches to the rings and the sphere, and the double press switches back.
    static const std::vector<std::string> steps = {
        "drag xAxis",    "drag yAxis",    "drag zAxis",        "drag xyPlane",
        "drag xzPlane",  "drag yzPlane",  "secondary yAxis",   "drag xyRotate",
        "drag xzRotate", "drag yzRotate", "drag sphereRotate", "double sphereRotate",
    };
    return steps;
}

GizmoTourDriver::GizmoTourDriver(Report report, Finished finished)
    : report_(std::move(report)), finished_(std::move(finished)) {
    waitUntil_ = Time::time + kSettle;
}

// Nothing happens while the gizmo is missing or a pause is running. An event's effect is looked at
// one frame after it was sent, and once the last event is out, one more frame passes before
// EndStep judges the step.
void GizmoTourDriver::BeginFrame() {
    if (done_) return;
    Gizmo* gizmo = FindGizmo();
    if (!gizmo || Time::time < waitUntil_) return;
    if (stroke_) {
        const Transform& t = gizmo->transform();
        // Remembered once seen, and not just tested at the end: an arrow's drag returns to where
        // it began, so the final position alone would look as if nothing had happened.
        changed_ = changed_ || glm::length(t.position() - positionAtStart_) > kMovedEnough ||
                   Angle(t.rotation(), rotationAtStart_) > kMovedEnough;
        if (stroke_->next < stroke_->events.size())
            StepStroke();
        else
            EndStep(*gizmo);
        return;
    }
    if (step_ == Steps().size()) {
        Finish(0, "gizmo tour: every handle dragged, both mode switches seen");
        return;
    }
    StartStep(*gizmo);
}

void GizmoTourDriver::StartStep(Gizmo& gizmo) {
    std::istringstream words(Steps()[step_]);
    std::string kind, handle;
    words >> kind >> handle;
    // Noted before any event is sent, as EndStep and BeginFrame measure against these values.
    modeAtStart_ = gizmo.i;
    positionAtStart_ = gizmo.transform().position();
    rotationAtStart_ = gizmo.transform().rotation();
    changed_ = false;
    // A secondary step is one press of button 1; any kind other than these two is played as two
    // presses of button 0.
    bool started = kind == "drag"        ? StartDrag(gizmo, handle)
                   : kind == "secondary" ? StartPresses(gizmo, handle, 1, 1)
                                         : StartPresses(gizmo, handle, 0, 2);
    if (!started) Finish(1, "gizmo tour: " + handle + " is nowhere on screen");
}

bool GizmoTourDriver::StartDrag(Gizmo& gizmo, const std::string& handle) {
    Collider* collider = HandleOf(gizmo, handle);
    Camera* camera = Camera::main();
    std::optional<Vector2> from =
        collider && camera ? PixelOnHandle(*collider, *camera, gizmo.layer) : std::nullopt;
    if (!from) return false;
    // A fifth of the view's shorter side: 144 pixels in a 1280 x 720 view.
    const float length = 0.2f * float(std::min(camera->pixelWidth(), camera->pixelHeight()));
    const Vector2 way = DragDirection(gizmo, handle, *from) * length;
    Stroke s;
    s.events.push_back({Event::Press, *from});
    for (int f = 1; f <= kDragFrames; ++f)
        s.events.push_back({Event::Move, *from + way * (float(f) / kDragFrames)});
    // Moves come all the way back, so the bottle ends on the floor where it stood; turns
    // half way, so the gizmo ends turned.
    const float back = handle.find("Rotate") == std::string::npos ? 1.0f : 0.5f;
    // With those 144 pixels the way out takes 16 moves of 9. The way back takes 8 moves, of 18
    // pixels down to the start for arrows and squares, or of 9 down to the half-way point at 72
    // for turns.
    for (int f = 1; f <= kDragFrames / 2; ++f)
        s.events.push_back({Event::Move, *from + way * (1 - back * float(f) / (kDragFrames / 2))});
    // Released where the last move ended, so letting go does not drag any further.
    s.events.push_back({Event::Release, s.events.back().pixel});
    stroke_ = std::move(s);
    button_ = 0;
    return true;
}

bool GizmoTourDriver::StartPresses(Gizmo& gizmo, const std::string& handle, int button,
                                   int presses) {
    Collider* collider = HandleOf(gizmo, handle);
    Camera* camera = Camera::main();
    std::optional<Vector2> at =
        collider && camera ? PixelOnHandle(*collider, *camera, gizmo.layer) : std::nullopt;
    if (!at) return false;
    Stroke s;
    // Press and release take a frame each, so a double press is four events on four frames in a
    // row. At 60 frames a second the second press follows the first by about 0.03 s, well inside
    // the double-press time.
    for (int p = 0; p < presses; ++p) {
        s.events.push_back({Event::Press, *at});
        s.events.push_back({Event::Release, *at});
    }
    stroke_ = std::move(s);
    button_ = button;
    return true;
}

Vector2 GizmoTourDriver::DragDirection(Gizmo& gizmo, const std::string& handle,
                                       const Vector2& from) const {
    // Needs a main camera; StartDrag has made sure of one before it calls this.
    const Camera& camera = *Camera::main();
    const Vector3 centre = gizmo.transform().position();
    Vector3 along = HandleAxis(gizmo.transform(), handle);
    Vector3 start = centre;
    if (IsRing(handle)) {
        // Along the ring where it was grabbed: the tangent there.
        RaycastHit hit;
        if (Physics::Raycast(camera.ScreenPointToRay(from), hit, 1000, gizmo.layer)) {
            // The cross product of the ring's axis and the radius is the direction in which the
            // grabbed point turns: for the axis (0, 0, 1) and a grab at (1, 0, 0) it is (0, 1, 0).
            // If the ray misses, the axis itself is used from the centre.
            along = glm::cross(along, hit.point - centre);
            start = hit.point;
        }
    }
    // Two nearby points in the world are projected and subtracted, which takes the camera's angle
    // and perspective into account.
    Vector2 onScreen = Vector2(camera.WorldToScreenPoint(start + along * 0.1f)) -
                       Vector2(camera.WorldToScreenPoint(start));
    // An axis pointing at the camera, or none at all, leaves almost no length on the screen, and
    // normalising that would give a meaningless direction or NaN.
    if (glm::length(onScreen) < 1e-3f) return glm::normalize(Vector2(1, 0.6f));
    return glm::normalize(onScreen);
}

void GizmoTourDriver::StepStroke() {
    // Moves on by one event per call. BeginFrame has checked that one is left.
    const Event& e = stroke_->events[stroke_->next++];
    switch (e.kind) {
        case Event::Press:
            InputInjector::Press(button_, e.pixel);
            break;
        case Event::Move:
            InputInjector::Move(e.pixel);
            break;
        case Event::Release:
            InputInjector::Release(button_, e.pixel);
            break;
    }
}

void GizmoTourDriver::EndStep(Gizmo& gizmo) {
    const std::string& step = Steps()[step_];
    const std::string handle = step.substr(step.find(' ') + 1);
    // Cleared first, so that the next BeginFrame starts a new step instead of playing this one on.
    stroke_.reset();
    if (step.rfind("drag", 0) == 0) {
        if (!changed_) {
            Finish(1, "gizmo tour: dragging " + handle + " neither moved nor turned the gizmo");
            return;
        }
        dragged_.push_back(handle);
    } else {
        if (gizmo.i == modeAtStart_) {
            Finish(1, "gizmo tour: " + step + " did not switch the mode");
            return;
        }
        ++modeSwitches_;
    }
    if (report_)
        report_("gizmo tour: " + step + (gizmo.i == 1 ? " (rotate mode)" : " (move mode)"));
    // A failed step returns before this, so step_ stays on the step that went wrong.
    ++step_;
    waitUntil_ = Time::time + kBetweenSteps;
}

void GizmoTourDriver::Finish(int exitCode, const std::string& message) {
    // Set before the callback runs. BeginFrame returns at once from then on, which is why the
    // outcome is reported a single time.
    done_ = true;
    exitCode_ = exitCode;
    if (finished_) finished_(exitCode, message);
}

bool IsGizmoScene(int sceneIndex) {
    return SceneManager::BuildName(sceneIndex) == "Gizmo";
}

SelfPlay StartGizmoTour(Application& app, int sceneIndex) {
    // The application owns the driver. The closures below keep a plain pointer to it, so the
    // returned SelfPlay must not be used after the application is gone.
    auto* driver = static_cast<GizmoTourDriver*>(app.AddSystem(
        std::make_unique<GizmoTourDriver>(PrintLine, QuitWithMessage(app, PrintLine))));
    SceneManager::LoadScene(sceneIndex);
    // Loads the scene now instead of in a later frame, so the time limit below starts counting
    // with the scene in place.
    app.LoadPendingScene();
    return TourRun(
        app, [driver] { return driver->Done(); }, [driver] { return driver->ExitCode(); },
        Time::time + kTimeLimit, "gizmo tour: stopped before the tour was done");
}

bool RunGizmoTour(Application& app, int sceneIndex) {
    SelfPlay run = StartGizmoTour(app, sceneIndex);
    while (run.goesOn())
        app.RunFrame();
    return run.end();
}

}  // namespace wb
