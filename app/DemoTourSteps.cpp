// The gestures of the demo tour, scene by scene (see DemoTour.h). Each step works out where
// to press from what the scene shows at its start (the model's point on the screen, the
// floor in front of it, the drop-down's items), so it follows the camera wherever the
// earlier steps have turned it.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/DemoTour.h"
#include "app/DemoTourPoints.h"
#include "demos/MaxCamera.h"
#include "demos/MultipleSpheresExample.h"
#include "demos/MultipleTubesExample.h"
#include "demos/PieSectionExample.h"
#include "demos/SceneSwitch.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/resources/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "spheres/Test.h"
#include "spheres/Test2.h"

namespace wb {
namespace {

// Moves in one drag or pinch. Each such step lasts two frames more, one to press and one to
// release.
constexpr int kDragFrames = 20;

using tour::Find;

// Drops the depth of the projected point; without a camera the result is the screen's origin.
Vector2 ScreenOf(const Vector3& world) {
    Camera* cam = Camera::main();
    Vector3 s = cam ? cam->WorldToScreenPoint(world) : Vector3(0);
    return {s.x, s.y};
}

Vector2 Middle() {
    return {0.5f * float(Screen::width()), 0.5f * float(Screen::height())};
}

// Where the model shows (the middle of the screen when it does not: the gesture's check
// then says what went wrong).
Vector2 OnTheModel() {
    return tour::ModelPoint().value_or(Middle());
}

// Turns a condition into the form a step's check returns, where an empty string means success.
std::string Fails(bool ok, const std::string& what) {
    return ok ? std::string() : what;
}

// A primary-button drag that starts where `from` says (worked out at the first frame) and
// moves by `step` pixels a frame; released on its last frame.
TourStep Drag(std::string name, std::function<Vector2()> from, Vector2 step,
              std::function<std::string()> check, int button = 0) {
    // The start is shared because it is found at frame 0 and needed in the later calls, while the
    // action itself holds its captures as constants.
    auto start = std::make_shared<Vector2>();
    TourStep s{std::move(name), kDragFrames + 2, nullptr, std::move(check)};
    // Everything is captured by value, since the frames run after Drag has returned. With a step
    // of (8, -1) the pointer is pressed at the start, moved in frames 1 to 20, and released in
    // frame 21 at the start plus (160, -20), where the last move left it.
    s.act = [=](int frame) {
        if (frame == 0) {
            *start = from();
            InputInjector::Press(button, *start);
        } else if (frame <= kDragFrames) {
            InputInjector::Move(*start + step * float(frame));
        } else {
            InputInjector::Release(button, *start + step * float(kDragFrames));
        }
    };
    return s;
}

MaxCamera* Orbit() {
    Camera* cam = Camera::main();
    return cam ? cam->gameObject()->GetComponent<MaxCamera>() : nullptr;
}

// What a step saw of the orbit camera when it began.
struct OrbitBefore {
    float xDeg = 0, distance = 0;
    Vector3 pivot{0};
    // Without an orbit camera the old values stay, which does no harm to the checks, as they fail
    // on the missing camera first. A camera without a target records the origin as its pivot.
    void Take() {
        if (MaxCamera* o = Orbit()) {
            xDeg = o->xDeg();
            distance = o->currentDistance();
            pivot = o->target ? o->target->transform().position() : Vec3::zero;
        }
    }
};

// The four steps share one record. Each takes it again at its own frame 0, so its check measures
// only its own effect and not that of the steps before it.
std::vector<TourStep> CameraSteps() {
    auto before = std::make_shared<OrbitBefore>();
    // Wraps a point function so that the camera is recorded before the press is injected; a later
    // record could already contain part of the movement.
    auto take = [before](std::function<Vector2()> at) {
        return [before, at] {
            before->Take();
            return at();
        };
    };
    std::vector<TourStep> steps;
    steps.push_back(Drag(
        "orbit with the secondary button", take(tour::FreePoint), {8, -1},
        [before] {
            MaxCamera* o = Orbit();
            return Fails(o && std::abs(o->xDeg() - before->xDeg) > 10, "the camera did not turn");
        },
        1));
    // The wheel turns in frame 0 only. The other 39 frames give the camera time to come nearer
    // before the distance is compared.
    TourStep wheel{"zoom with the wheel", 40, nullptr, [before] {
                       MaxCamera* o = Orbit();
                       return Fails(o && o->currentDistance() < before->distance - 0.3f,
                                    "the camera came no nearer");
                   }};
    wheel.act = [before](int frame) {
        if (frame == 0) {
            before->Take();
            // The pointer is placed before the scroll, so the wheel turns over a spot picked to be
            // clear of the model and the widgets.
            InputInjector::Move(tour::FreePoint());
            InputInjector::Scroll(3);
        }
    };
    steps.push_back(wheel);
    TourStep pinch{"zoom with a two-finger pinch", kDragFrames + 2, nullptr, [before] {
                       MaxCamera* o = Orbit();
                       return Fails(o && o->currentDistance() < before->distance - 0.1f,
                                    "the pinch did not zoom in");
                   }};
    auto centre = std::make_shared<Vector2>();
    pinch.act = [before, centre](int frame) {
        if (frame == 0) *centre = tour::FreePoint();
        // The fingers start 120 pixels apart and each moves outward 8 pixels a frame, ending 440
        // apart at frame 20. The minimum holds them there in frame 21, so the lift adds no
        // movement.
        const Vector2 c = *centre, spread(8.0f * float(std::min(frame, kDragFrames)), 0);
        const Vector2 a = c - Vector2(60, 0) - spread, b = c + Vector2(60, 0) + spread;
        TouchPhase phase = frame == 0
                               ? TouchPhase::Began
                               : (frame <= kDragFrames ? TouchPhase::Moved : TouchPhase::Ended);
        if (frame == 0) before->Take();
        InputInjector::Touch(0, phase, a);
        InputInjector::Touch(1, phase, b);
    };
    steps.push_back(pinch);
    // When no floor pixel qualifies, the press goes near the bottom edge and the check on the
    // pivot tells whether that panned.
    auto floorPoint = [] { return tour::FloorPoint().value_or(Vector2(Middle().x, 20)); };
    steps.push_back(Drag("pan by dragging the floor", take(floorPoint), {0, 5}, [before] {
        MaxCamera* o = Orbit();
        return Fails(o && o->target &&
                         glm::length(o->target->transform().position() - before->pivot) > 0.05f,
                     "the pivot did not move");
    }));
    return steps;
}

GameObject* TooltipPanel() {
    return World::Default().FindPath("Canvas/Tooltip");
}

std::vector<TourStep> HoverSteps() {
    // Onto the model, and back onto it whenever the settling camera moves it from under the
    // pointer or the tooltip shows over the pointer (it shows above the model's middle).
    TourStep hover{"hover the model: its tooltip names its shader", 30,
                   [](int frame) {
                       GameObject* panel = TooltipPanel();
                       auto* rect = panel ? panel->GetComponent<RectTransform>() : nullptr;
                       // A hidden tooltip covers nothing, so its area is left empty and excludes
                       // no pixel of the model.
                       const Rect area = rect && panel->activeSelf() ? rect->ScreenRect() : Rect{};
                       auto under = [area](const Vector2& p) { return area.Contains(p); };
                       const Vector2 at = Input::mousePosition();
                       // Frame 0 always places the pointer, wherever earlier steps left it. After
                       // that it rests while it is on the model and clear of the tooltip, because
                       // a needless move would disturb the hover.
                       if (frame > 0 && tour::OnModel(at) && !under(at)) return;
                       if (auto point = tour::ModelPoint(under)) InputInjector::Move(*point);
                   },
                   [] {
                       GameObject* panel = TooltipPanel();
                       Text* text = panel ? panel->GetComponentInChildren<Text>(true) : nullptr;
                       // Searching backwards from position 0 can match only at the very start, so
                       // this tests for the prefix.
                       return Fails(panel && panel->activeSelf() && text &&
                                        text->text.rfind("CrossSection/", 0) == 0,
                                    "no tooltip with a shader's name");
                   }};
    TourStep leave{"move off the model: the tooltip goes", 5,
                   [](int frame) {
                       if (frame == 0) InputInjector::Move(tour::FreePoint());
                   },
                   [] {
                       GameObject* panel = TooltipPanel();
                       // The panel must be found and be inactive; a missing panel counts as a
                       // failure here too.
                       return Fails(panel && !panel->activeSelf(), "the tooltip stayed");
                   }};
    return {hover, leave};
}

// Opens `next` as a person would: the scene drop-down, then its item.
TourStep OpenNext(const std::string& next) {
    // The check can only report a failure: it is meant to be reached when the 90 frames pass
    // without the next scene taking over.
    TourStep s{"open " + next + " from the scene menu", 90, nullptr,
               [next] { return "the menu did not open " + next; }};
    s.act = [next](int frame) {
        SceneSwitch* menu = SceneSwitch::switchInstance.Stored().Get();
        Transform* t = menu ? menu->transform().Find("Canvas/SceneDropdown") : nullptr;
        Dropdown* d = t ? t->gameObject()->GetComponent<Dropdown>() : nullptr;
        auto* rect = t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
        // The menu is looked up anew in each frame. If a part of it is missing nothing is clicked,
        // and the step's message reports it at the end.
        if (!d || !rect) return;
        if (frame == 0) InputInjector::Click(0, rect->ScreenRect().center());
        int item = d->FindOptionValue(SceneManager::FindBuildIndex(next));
        // The item is clicked eight frames after the drop-down, so that the list can open first. A
        // scene without an entry in the list gets no click.
        if (frame == 8 && item >= 0) InputInjector::Click(0, d->ItemRect(item).center());
    };
    return s;
}

// The angle in degrees between the first plane's normal and the pie's own right axis, so turning
// the whole object does not count. Without a pie it is 0, which fails the check for more than 15.
float TurnOfFirstPlane() {
    PieSectionExample* pie = Find<PieSectionExample>();
    if (!pie) return 0;
    float c = glm::dot(glm::normalize(pie->normal1()), pie->transform().right());
    // Rounding can push the dot product of two unit vectors slightly past 1, where the arc cosine
    // is not a number; the clamp prevents that.
    return glm::degrees(std::acos(glm::clamp(c, -1.0f, 1.0f)));
}

// Picks the gesture by the scene's name; a name other than the three tested gets the spheres step.
std::vector<TourStep> ModelSteps(const std::string& scene) {
    auto model = [] { return OnTheModel(); };
    if (scene == "Cube")
        return {Drag("press on the machine and drag: the cube grows", model, {5, 4}, [] {
            // The cut is read from the global shader state, so the step needs no access to the
            // component that makes it.
            return Fails(
                Shader::IsKeywordEnabled("CLIP_CUBE") && Shader::GetGlobalFloat("_Radius") > 0.3f,
                "no cube was cut");
        })};
    if (scene == "Pie")
        return {Drag("drag up on the planet: its first plane turns", model, {0, 8}, [] {
            return Fails(TurnOfFirstPlane() > 15, "the first plane did not turn");
        })};
    if (scene == "Tubes") {
        return {Drag("press on the vase and drag: a tube widens", model, {5, 0}, [] {
            auto* t = Find<MultipleTubesExample>();
            // Exactly one pick must have registered. The count is tested before the first radius
            // is read, so an empty list is not indexed.
            return Fails(t && t->picks() == 1 && t->radiuses()[0] > 0.2f, "no tube widened");
        })};
    }
    auto first = std::make_shared<Vector4>();
    TourStep watch{"watch the spheres circle through the grid", 60,
                   [first](int frame) {
                       auto* s = Find<MultipleSpheresExample>();
                       // The first centre is remembered at frame 0 and compared after 60 frames;
                       // it must then be more than 0.2 away, with three centres reported to the
                       // shaders.
                       if (frame == 0 && s && !s->centerPoints().empty())
                           *first = s->centerPoints()[0];
                   },
                   [first] {
                       auto* s = Find<MultipleSpheresExample>();
                       return Fails(s && !s->centerPoints().empty() &&
                                        Shader::GetGlobalInt("_centerCount") == 3 &&
                                        glm::length(s->centerPoints()[0] - *first) > 0.2f,
                                    "the holes did not move");
                   }};
    return {watch};
}

std::vector<TourStep> SideSteps(const std::string& scene) {
    if (scene == "Paint")
        return {TourStep{"watch the rows being painted", 120, nullptr, [] {
                             Test* t = Find<Test>();
                             auto mask = t ? t->maskTexture() : nullptr;
                             // Samples the left edge at the middle row and ten rows further on.
                             // Both must be nearly full green, so a single painted row is not
                             // enough.
                             return Fails(mask && mask->GetPixel(0, mask->height() / 2).g > 0.9f &&
                                              mask->GetPixel(0, mask->height() / 2 + 10).g > 0.9f,
                                          "no rows were painted");
                         }}};
    auto bowknot = [] {
        Test2* t = Find<Test2>();
        return t && t->bowknot ? t->bowknot->transform().position() : Vec3::zero;
    };
    // Both drags use this one position. Each overwrites it at its first frame, so the second
    // compares with where the first left the bow knot.
    auto start = std::make_shared<Vector3>();
    auto from = [bowknot, start] {
        *start = bowknot();
        return ScreenOf(*start);
    };
    // Presses on the ball but records the bow knot, because the check asks whether the bow knot
    // stayed put.
    auto ball = [bowknot, start] {
        GameObject* b = World::Default().Find("GoldBall");
        *start = bowknot();
        return ScreenOf(b ? b->transform().position() : Vec3::zero);
    };
    return {Drag("drag the bow knot", from, {8, 0},
                 [bowknot, start] {
                     Vector3 now = bowknot();
                     // The bow knot must follow to the right while its z stays exactly equal, so a
                     // drag that altered its depth even slightly would fail.
                     return Fails(now.x > start->x + 0.3f && now.z == start->z,
                                  "the bow knot did not follow the pointer");
                 }),
            Drag("drag the gold ball: nothing moves", ball, {8, 0},
                 [bowknot, start] { return Fails(bowknot() == *start, "the bow knot moved"); })};
}

}  // namespace

std::vector<TourStep> TourStepsFor(const std::string& sceneName) {
    const auto& scenes = DemoTourScenes();
    // Names are compared through their build index, so another spelling of the same scene matches.
    // From here on the tour's own spelling is used, which the comparisons below rely on.
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const std::string& s) {
        return SceneManager::FindBuildIndex(s) == SceneManager::FindBuildIndex(sceneName);
    });
    if (it == scenes.end() || sceneName.empty()) return {};
    const std::string& scene = *it;
    // The scene's components start in the frame after it loads; the menu it brings along
    // gives way to the one kept from the first demo.
    std::vector<TourStep> steps = {TourStep{
        "opened", 2, nullptr, [] {
            int menus = 0;
            for (GameObject* root : World::Default().Roots())
                menus += root->name == "DemoMenu";
            // Counts the root objects with the menu's name: none fails as well as two, and the
            // message gives the number found.
            return Fails(menus == 1, std::to_string(menus) + " scene menus instead of one");
        }}};
    auto add = [&](std::vector<TourStep> more) {
        for (auto& s : more)
            steps.push_back(std::move(s));
    };
    if (scene == "Paint" || scene == "Bowknot") {
        add(SideSteps(scene));
    } else {
        // The model's gesture comes first, while the camera still has the view the scene opened
        // with; the camera steps then change it, and the hover works from wherever they end.
        add(ModelSteps(scene));
        add(CameraSteps());
        add(HoverSteps());
    }
    // The tour's last scene has no successor, so its steps end without opening another.
    if (it + 1 != scenes.end()) steps.push_back(OpenNext(*(it + 1)));
    return steps;
}

}  // namespace wb
