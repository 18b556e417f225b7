/*
 * Drives the real game scenes for the tests, from registering component types through opening a
 * level to playing it by button presses. Each longer helper builds on the shorter ones: a level is
 * stored and opened, its bottle placed, its colours poured, then frames run until a visible state
 * is reached. The controller is the way in to the UI, bottle and section box, so a scene must be
 * open before any of them is asked for.
 */
#include "tests/game/GameSceneTest.h"

#include "engine/analytics/AnalyticsSystem.h"
#include "engine/liquid/LiquidComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/LevelProgress.h"

namespace wb::test {

// Runs before each test body, so the component types are registered before a scene is loaded.
GameSceneTest::GameSceneTest() {
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterPhysicsComponents();
    RegisterLiquidComponents();
    RegisterAnalyticsComponents();
    RegisterGameComponents();
    InstallEngineLinks();
}

void GameSceneTest::AddPhysics() {
    h.app().AddSystem(std::make_unique<PhysicsSystem>());
}

void GameSceneTest::AddAnalytics() {
    h.app().AddSystem(std::make_unique<AnalyticsSystem>());
}

// With 0 the level already in the settings stays as it was.
void GameSceneTest::StoreLevel(int level) {
    if (level != 0) Settings::SetInt(LevelProgress::kKey, level);
}

void GameSceneTest::Open(int index) {
    h.LoadScene(index);
    h.RunFrame();
}

GameController& GameSceneTest::game() {
    GameController* g = GameController::Instance();
    EXPECT_NE(g, nullptr);
    return *g;
}

UIManager& GameSceneTest::ui() {
    UIManager* u = game().Ui();
    EXPECT_NE(u, nullptr);
    return *u;
}

WishingBottle& GameSceneTest::bottle() {
    WishingBottle* b = game().GameBottle();
    EXPECT_NE(b, nullptr);
    return *b;
}

CappedSectionBox& GameSceneTest::box() {
    CappedSectionBox* b = game().Box();
    EXPECT_NE(b, nullptr);
    return *b;
}

GameObject* GameSceneTest::Find(const std::string& path) {
    return World::Default().FindPath(path);
}

Image& GameSceneTest::Widget(const std::string& path) {
    GameObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    // Guards the lookup so that a missing object is reported with its path instead of being
    // dereferenced here.
    Image* image = o ? o->GetComponent<Image>() : nullptr;
    EXPECT_NE(image, nullptr) << path;
    return *image;
}

// Does not check that the button is showing. A failed assertion ends only this call, and the
// calling test goes on.
void GameSceneTest::Click(const std::string& path) {
    GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    Button* button = o->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Click();
}

void GameSceneTest::ChooseAndPlace(const std::string& bottleButton) {
    Click("Canvas/SelectBottle/" + bottleButton);
    RunFor(1.2);
    Click("Canvas/NextStep");
}

void GameSceneTest::StageLevelOne() {
    GameObject* colours = Find("Canvas/SelectColor");
    ASSERT_NE(colours, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return colours->activeSelf(); }, 20.0));
}

void GameSceneTest::PlaceBottleOfLevel(int level) {
    // Indexed by level: 2 gives Bottle3, 3 and 4 give Bottle1. Entries 0 and 1 only fill the
    // places, as level 1 is staged instead.
    static const char* const kWorkingBottle[] = {"", "", "Bottle3", "Bottle1", "Bottle1"};
    OpenLevel(level);
    if (level == 1)
        StageLevelOne();
    else
        ChooseAndPlace(kWorkingBottle[level]);
}

void GameSceneTest::PourTheColours() {
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(h.RunUntil([&] { return !ui().ButtonLock(); }, 20.0));
        Click("Canvas/SelectColor/Color" + std::to_string(i));
        // Five frames pass before the lock is read again, so a lock raised shortly after the press
        // is still seen. After the third press nothing waits for that pour to end.
        RunFor(0.1);
    }
}

void GameSceneTest::RunToPartTwosEnd(int level) {
    if (level != 4) PourTheColours();
    // Level 3 never shows the panel, so its end is read from the camera: the field of view narrows
    // from 60 to 40 in the final show, and 40.5 counts as arrived without needing an exact float.
    auto ended = [&] {
        return level == 3 ? Camera::main()->fieldOfView <= 40.5f
                          : Find("Canvas/SelectDecoration")->activeInHierarchy();
    };
    ASSERT_TRUE(h.RunUntil(ended, 120.0));
}

void GameSceneTest::RunUntilTheShowCloses() {
    ASSERT_TRUE(h.RunUntil([&] { return Camera::main()->fieldOfView <= 40.5f; }, 10.0));
}

GameObject* GameSceneTest::Root(const std::string& name) {
    for (GameObject* r : World::Default().Roots())
        if (r->name == name) return r;
    return nullptr;
}

int GameSceneTest::CountRoots(const std::string& name) {
    int n = 0;
    for (GameObject* r : World::Default().Roots())
        if (r->name == name) ++n;
    return n;
}

int GameSceneTest::CountChildren(GameObject* parent, const std::string& name) {
    int n = 0;
    for (Transform* c : parent->transform().children())
        if (c->gameObject()->name == name) ++n;
    return n;
}

}  // namespace wb::test
