/*
 * Runs a test's scenes in a headless application: scenes are found by name in the build list,
 * injected pointer input is carried into the program by running frames, and world points are
 * turned into pixels through the main camera. The input, event, graphics and screen settings are
 * process-wide, so the constructor and destructor reset them to keep one test from leaking into
 * the next.
 */
#include "tests/demos/DemoSceneTest.h"

#include "app/GameSystems.h"
#include "demos/UserModel.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"

namespace wb::test {

DemoSceneTest::DemoSceneTest(int drawWidth, int drawHeight) {
    RegisterEverything();
    Input::Reset();
    EventSystem::Reset();
    GraphicsSettings::Reset();
    RenderOptions o;
    o.renderingOff = drawWidth <= 0;
    o.headless = true;
    o.width = drawWidth;
    o.height = drawHeight;
    std::string error;
    auto system = CreateRenderSystem(o, &error);
    if (!system) {  // no GL here: a null renderer, and render() says so
        o.renderingOff = true;
        system = CreateRenderSystem(o, &error);
    }
    // Taken before the move below empties `system`; the pointer is only borrowed. The cast leaves
    // it null when the system made is not a RenderSystem.
    render_ = dynamic_cast<RenderSystem*>(system.get());
    AddGameSystems(h.app(), std::move(system), false);
}

DemoSceneTest::~DemoSceneTest() {
    Screen::Reset();
    UserModel::Forget();
    GraphicsSettings::Reset();
    Input::Reset();
    EventSystem::Reset();
}

void DemoSceneTest::Load(const std::string& name) {
    int index = SceneManager::FindBuildIndex(name);
    ASSERT_GE(index, 0) << "no scene " << name << " in the scene list";
    h.LoadScene(index);
}

void DemoSceneTest::Open(const std::string& name) {
    Load(name);
    h.RunFrame();
}

void DemoSceneTest::Press(const Vector2& pixel, int button) {
    InputInjector::Press(button, pixel);
    h.RunFrame();
}

void DemoSceneTest::MoveTo(const Vector2& pixel) {
    InputInjector::Move(pixel);
    h.RunFrame();
}

void DemoSceneTest::Release(const Vector2& pixel, int button) {
    InputInjector::Release(button, pixel);
    h.RunFrame();
}

void DemoSceneTest::Drag(const Vector2& from, const Vector2& to, int steps) {
    Press(from);
    // Counting from 1 skips `from`, which the press has already shown. With 5 steps the moves land
    // at 1/5, 2/5 and so on up to exactly `to`, so the release adds no movement and the drag takes
    // 7 frames.
    for (int i = 1; i <= steps; ++i)
        MoveTo(from + (to - from) * (float(i) / float(steps)));
    Release(to);
}

Vector2 DemoSceneTest::ScreenOf(const Vector3& world) const {
    Camera* cam = Camera::main();
    EXPECT_NE(cam, nullptr);
    Vector3 s = cam ? cam->WorldToScreenPoint(world) : Vector3(0);
    return {s.x, s.y};
}

Vector2 DemoSceneTest::PixelOffsetBy(const Vector2& pixel, float distance,
                                     const Vector2& offset) const {
    Camera* cam = Camera::main();
    Vector3 start = cam->ScreenToWorldPoint(Vector3(pixel, distance));
    Transform& t = cam->transform();
    return ScreenOf(start + t.right() * offset.x + t.up() * offset.y);
}

}  // namespace wb::test
