// The scenes and resources the game finds by name and path: every scene of the build list
// loads without a complaint, holds the named objects, and the bottles are laid out as the
// game expects.
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

using ScenesTest = GameSceneTest;

// Joins the logged lines into one text, one per row, for the failure message of the clean-load
// check, so a failing level shows what was logged and not just that something was.
std::string AllLines() {
    std::string all;
    for (const std::string& line : Debug::Lines())
        all += line + "\n";
    return all;
}

// A level's number is also its index in the list, because the start screen holds index 0; the next
// test relies on this when it passes the level straight to LoadScene. The size is asserted first
// since entries 0 to 4 are then read by index. Further scenes after the fourth level are allowed.
TEST_F(ScenesTest, BuildListHasTheStartScreenThenTheFourLevels) {
    const auto& list = SceneManager::BuildList();
    ASSERT_GE(list.size(), 5u);
    EXPECT_EQ(list[0], "Scenes/FirstScene");
    for (int level = 1; level <= 4; ++level)
        EXPECT_EQ(list[level], "Scenes/Level" + std::to_string(level));
}

TEST_F(ScenesTest, EveryLevelSceneLoadsCleanWithItsNamedObjectsAndFullGauges) {
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        // Emptied for each level, so that the check for an empty log below covers this level's
        // load and first frame and not lines left by the level before.
        Debug::Clear();
        StoreLevel(level);
        h.LoadScene(level);  // built and awake, not yet started
        // Looked up before the first frame runs, so these objects must come with the scene itself;
        // one created later, during a frame, would fail here.
        for (const char* name : {"CrossSectionBox", "BallBreak", "Shield", "Bg", "Lamp"})
            EXPECT_NE(GameObject::Find(name), nullptr) << name;
        // Comparing two truth values checks both directions: level 1 must have the object and
        // levels 2 to 4 must not.
        EXPECT_EQ(GameObject::Find("EndIce") != nullptr, level == 1);
        h.RunFrame();
        EXPECT_TRUE(Debug::Lines().empty()) << AllLines();
        ASSERT_NE(Camera::main(), nullptr);
        GameObject* ballBreak = Find("BallBreak");
        for (int i : {0, 1})
            EXPECT_NE(
                ballBreak->transform().GetChild(i)->gameObject()->GetComponent<ParticleSystem>(),
                nullptr);
        // Children are reached by position, so reordering those of the box in a scene breaks this
        // even when nothing is removed.
        Transform* child4 = Find("CrossSectionBox")->transform().GetChild(4);
        ASSERT_NE(child4, nullptr);
        auto* collider = child4->gameObject()->GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->enabled());  // until a bottle is placed
        for (const char* gauge : {"Color1", "Color2", "Color3"})
            EXPECT_EQ(Widget(std::string("Canvas/SelectColor/") + gauge).fillAmount(), 1.0f);
        for (const char* hidden :
             {"Canvas/SelectColor", "Canvas/SelectDecoration", "Canvas/NextLevel"})
            EXPECT_FALSE(Find(hidden)->activeSelf()) << hidden;
        EXPECT_EQ(Find("Canvas/NextStep")->activeSelf(), level != 1);
        EXPECT_EQ(ui().bottles.size(), 3u);
        EXPECT_EQ(ui().colors.size(), 3u);
    }
}

TEST_F(ScenesTest, EveryButtonIsBoundToAnInterfaceOperation) {
    OpenLevel(3);
    int buttons = 0;
    // The argument true takes in inactive objects. The colour, decoration and next-level parts
    // start hidden, so without it their buttons would be missed and the count below would fall
    // short.
    for (Button* b : Find("Canvas")->GetComponentsInChildren<Button>(true)) {
        ++buttons;
        // Exactly one binding: a second would run two operations on one press. Being an assertion,
        // it also guards the read of the first entry below.
        ASSERT_EQ(b->onClick.size(), 1u) << b->gameObject()->name;
        EXPECT_TRUE(b->onClick[0].Valid()) << b->gameObject()->name;
    }
    EXPECT_EQ(buttons, 10);  // 3 bottles, 3 colours, 2 decorations, next step, next level
}

TEST_F(ScenesTest, BottlesHaveTheirFiveChildrenAndMaterialSlots) {
    for (const char* name : {"WishingBottle1", "WishingBottle2", "WishingBottle3", "WishingBottle4",
                             "ChristmasBall1"}) {
        SCOPED_TRACE(name);
        GameObject* prefab = Resources::LoadPrefab(std::string("Prefab/Level1/") + name);
        ASSERT_NE(prefab, nullptr);
        // Asserted before the slots are read, because they are addressed by child index (0, 2 and
        // 3).
        ASSERT_EQ(prefab->transform().childCount(), 5);
        // Gives null for a child without a renderer, so the assertions below report it. The shared
        // material is read so that the prefab's own material is examined, not a copy.
        auto slot = [&](int child) {
            auto* r =
                prefab->transform().GetChild(child)->gameObject()->GetComponent<MeshRenderer>();
            return r ? r->sharedMaterial() : nullptr;
        };
        ASSERT_NE(slot(0), nullptr);
        EXPECT_TRUE(slot(0)->HasProperty("_SecondTexture"));
        EXPECT_TRUE(slot(0)->HasProperty("_ThirdTexture"));
        EXPECT_TRUE(slot(0)->HasProperty("_Ray"));
        ASSERT_NE(slot(2), nullptr);
        EXPECT_TRUE(slot(2)->HasProperty("_MainTexture"));
        ASSERT_NE(slot(3), nullptr);
        EXPECT_TRUE(slot(3)->HasProperty("_SectionColor"));
        EXPECT_TRUE(slot(3)->HasProperty("_EmissionColor"));
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the shader's name begins with this prefix.
        EXPECT_EQ(slot(3)->shader().rfind("CrossSection/", 0), 0u);
    }
}

TEST_F(ScenesTest, PouringToolsHaveTheirMouthAndTheSandTexturesTheirSize) {
    for (const char* tool : {"Prefab/WaterTube", "Prefab/Funnel", "Prefab/FunnelWaterBaby"}) {
        GameObject* prefab = Resources::LoadPrefab(tool);
        ASSERT_NE(prefab, nullptr) << tool;
        EXPECT_NE(prefab->transform().GetChild(2), nullptr) << tool;
    }
    // This tool needs a fourth child as well, which must itself have a child.
    Transform* spinnerHolder =
        Resources::LoadPrefab("Prefab/FunnelWaterBaby")->transform().GetChild(3);
    ASSERT_NE(spinnerHolder, nullptr);
    EXPECT_NE(spinnerHolder->GetChild(0), nullptr);
    for (const char* path : {"Sprits/Level1/Black", "Sprits/White", "Sprits/Level1/Sand"}) {
        auto t = Resources::Load<Texture2D>(path);
        ASSERT_NE(t, nullptr) << path;
        EXPECT_EQ(t->width(), 256);
        EXPECT_EQ(t->height(), 256);
    }
    EXPECT_NE(Resources::Load<Sprite>("Sprits/GameUI/ButtonBackgroundSelected"), nullptr);
    EXPECT_NE(Resources::Load<Sprite>("Sprits/GameUI/ButtonBackgroundUnselect"), nullptr);
}

}  // namespace
}  // namespace wb::test
