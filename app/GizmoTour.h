// The --autoplay player of the gizmo scene: drives the manipulator through injected pointer
// input as a person would. It drags each arrow and each square in move mode (out and back
// to where it started), switches to rotate mode with a secondary press on a handle, drags
// each ring and the sphere (out and half way back), and switches back with a double press. Every
// drag must move or turn the gizmo and every switch must change its mode, or the tour stops with a
// failure.
//
//   bool ok = RunGizmoTour(app, sceneIndex);   // prints one line per step
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SelfPlay.h"
#include "engine/app/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace wb {

class Application;
class Gizmo;

class GizmoTourDriver : public EngineSystem {
public:
    // `report` hears one line per finished step; `finished` once, with exit code 0 when
    // every step did what it should, else 1 and the reason.
    using Report = std::function<void(const std::string& line)>;
    using Finished = std::function<void(int exitCode, const std::string& message)>;
    GizmoTourDriver(Report report, Finished finished);

    const char* Name() const override { return "GizmoTour"; }
    void BeginFrame() override;

    bool Done() const { return done_; }
    int ExitCode() const { return exitCode_; }
    // The handles dragged so far, in order, and the mode switches seen.
    const std::vector<std::string>& Dragged() const { return dragged_; }
    int ModeSwitches() const { return modeSwitches_; }

    // The steps, in order: "drag <handle>", "secondary <handle>", "double <handle>".
    static const std::vector<std::string>& Steps();

private:
    // Pointer events, one a frame, then a frame for their effect to show.
    struct Event {
        enum Kind { Press, Move, Release } kind;
        Vector2 pixel;
    };
    struct Stroke {
        std::vector<Event> events;
        size_t next = 0;
    };
    void StartStep(Gizmo& gizmo);
    bool StartDrag(Gizmo& gizmo, const std::string& handle);
    bool StartPresses(Gizmo& gizmo, const std::string& handle, int button, int presses);
    void StepStroke();
    void EndStep(Gizmo& gizmo);
    // The screen direction in which dragging `handle` shows best.
    Vector2 DragDirection(Gizmo& gizmo, const std::string& handle, const Vector2& from) const;
    void Finish(int exitCode, const std::string& message);

    Report report_;
    Finished finished_;
    size_t step_ = 0;
    double waitUntil_ = 0;
    std::optional<Stroke> stroke_;
    int button_ = 0;
    int modeAtStart_ = 0;
    Vector3 positionAtStart_{0, 0, 0};
    Quaternion rotationAtStart_{1, 0, 0, 0};
    bool changed_ = false;  // the gizmo moved or turned during the drag
    std::vector<std::string> dragged_;
    int modeSwitches_ = 0;
    bool done_ = false;
    int exitCode_ = 0;
};

// Adds a GizmoTourDriver to `app`, opens scene `sceneIndex` and runs frames until the tour
// is done (or a minute of game time passes); prints its lines on stdout and a failure on
// stderr, and asks the application to quit with the exit code. True when it passed.
bool RunGizmoTour(Application& app, int sceneIndex);
// The same run for a caller that runs the frames itself (see SelfPlay.h).
SelfPlay StartGizmoTour(Application& app, int sceneIndex);

// Whether `sceneIndex` is the gizmo scene (the one --autoplay tours with this driver).
bool IsGizmoScene(int sceneIndex);

}  // namespace wb
