// Bottle choice and placement: one working bottle button per level, the 1.1 s guard, the
// old bottle sliding away and destroyed, next step without a bottle; then the pouring tool
// coming in over the bottle and the Christmas ball's opening moves.
#include "engine/physics/MeshCollider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "tests/game/GameSceneTest.h"
#include "ui/ButtonLook.h"

namespace wb::test {
namespace {

// Plays the bottle step of levels 1 to 4 through clicks on the canvas and checks the scene after a
// set number of frames. A press makes a bottle slide in and become the current one; next step then
// hands it to the game, which brings in the pouring tool and, in level 4, runs the ball's opening.
// Positions are compared with values read before the move, so those reads must stay ahead of the
// steps that follow them. The helpers turn button numbers, which start at 1, into widget paths.
class BottleChoiceTest : public GameSceneTest {
protected:
    void Press(int i) { Click("Canvas/SelectBottle/Bottle" + std::to_string(i)); }
    Image& Button(int i) { return Widget("Canvas/SelectBottle/Bottle" + std::to_string(i)); }
    bool Marked(int i) {
        return Find("Canvas/SelectBottle/Bottle" + std::to_string(i) + "/Selected")->activeSelf();
    }
    static bool Shown(GameObject* root, int child) {
        return root->transform().GetChild(child)->gameObject()->activeSelf();
    }
    // Leaves out roots that are already being destroyed, so a bottle on its way out at the end of
    // a frame does not count as a second copy.
    int CountRoots(const std::string& name) {
        int n = 0;
        for (GameObject* r : World::Default().Roots())
            if (r->name == name && !r->IsDestroying()) ++n;
        return n;
    }
    // Also false when the fifth child has no MeshCollider, so a false result alone does not prove
    // that a collider is there and switched off.
    bool SectionColliderOn() {
        auto* c = Find("CrossSectionBox")
                      ->transform()
                      .GetChild(4)
                      ->gameObject()
                      ->GetComponent<MeshCollider>();
        return c && c->enabled();
    }
};

// What one level expects: the button that answers, the name of the bottle it brings, and the place
// where that bottle rests once its slide has ended.
struct ChoiceCase {
    int level;
    int workingButton;
    const char* resource;
    Vector3 place;
};

TEST_F(BottleChoiceTest, OnlyTheLevelsButtonBringsItsBottleOntoTheStand) {
    const ChoiceCase cases[] = {
        {2, 3, "WishingBottle3", {18.5f, -7.8f, 26.36972f}},
        {3, 1, "WishingBottle1", {18.5f, -8.4f, 26.36972f}},
        {4, 1, "ChristmasBall1", {18.5f, -9.66f, 26.36972f}},
    };
    auto selected = Resources::Load<Sprite>("Sprits/GameUI/ButtonBackgroundSelected");
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.level);
        OpenLevel(c.level);
        // The wrong buttons are pressed first, with no 1.1 s wait before the right one, so a
        // refused press must not start the buttons' rest either.
        for (int other = 1; other <= 3; ++other)
            if (other != c.workingButton) {
                Press(other);
                EXPECT_EQ(ui().CurrentBottle(), nullptr);
                EXPECT_FALSE(Marked(other));
                EXPECT_NE(Button(other).sprite, selected);
            }
        Press(c.workingButton);
        GameObject* chosen = ui().CurrentBottle();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->name, c.resource);
        EXPECT_TRUE(Marked(c.workingButton));
        EXPECT_EQ(Button(c.workingButton).sprite, selected);
        // The bottle enters 10 units further along z and slides down to its place: from 36.36972
        // to 26.36972 within the 1.02 s below.
        EXPECT_NEAR(chosen->transform().position().z, c.place.z + 10, 1e-4f);
        RunFor(1.02);
        EXPECT_NEAR(glm::length(chosen->transform().position() - c.place), 0.0f, 1e-4f);
        EXPECT_EQ(ui().LastBottle(), nullptr);  // the first choice sends nothing away
        // The ball's children are laid out differently from the bottles': here child 0 is hidden,
        // while the bottles hide children 1 to 3 and shrink child 3 to 0.89.
        if (c.level == 4) {
            EXPECT_FALSE(Shown(chosen, 0));
        } else {
            for (int part : {1, 2, 3})
                EXPECT_FALSE(Shown(chosen, part)) << part;
            EXPECT_EQ(chosen->transform().GetChild(3)->localScale(), Vector3(0.89f));
        }
    }
}

TEST_F(BottleChoiceTest, ButtonsRestFor1Point1SecondsThenANewCopyReplacesTheOld) {
    OpenLevel(3);
    Press(1);
    GameObject* first = ui().CurrentBottle();
    // The slide is over by now but the buttons still rest. The 0.06 s further down brings the
    // total to 1.12 s, just past the limit.
    RunFor(1.06);
    Press(1);  // still within 1.1 s
    EXPECT_EQ(ui().CurrentBottle(), first);
    EXPECT_EQ(CountRoots("WishingBottle1"), 1);
    RunFor(0.06);
    Press(1);
    GameObject* second = ui().CurrentBottle();
    ASSERT_NE(second, first);
    EXPECT_EQ(ui().LastBottle(), first);
    EXPECT_TRUE(Marked(1));
    // The raw pointer would dangle once the bottle is destroyed. The Ref gives null from then on,
    // which is how the end of the slide is checked.
    Ref<GameObject> leaving = first;
    float z = first->transform().position().z;
    RunFor(0.5);
    EXPECT_LT(leaving->transform().position().z, z);
    // Makes 1.02 s in all since the second press, the same time a bottle takes to slide in.
    RunFor(0.52);
    EXPECT_EQ(leaving.Get(), nullptr);  // destroyed when its slide ended
    EXPECT_EQ(CountRoots("WishingBottle1"), 1);
}

TEST_F(BottleChoiceTest, NextStepWithoutABottleDoesNothing) {
    OpenLevel(3);
    Click("Canvas/NextStep");
    EXPECT_EQ(game().GameBottle(), nullptr);
    EXPECT_TRUE(Find("Canvas/SelectBottle")->activeSelf());
    EXPECT_TRUE(Find("Canvas/NextStep")->activeSelf());
    EXPECT_FALSE(Find("Canvas/SelectColor")->activeSelf());
}

TEST_F(BottleChoiceTest, NextStepHandsTheBottleOverAndShowsTheColourPanelInLevelsTwoAndThree) {
    for (int level : {2, 3, 4}) {
        SCOPED_TRACE(level);
        OpenLevel(level);
        ChooseAndPlace(level == 2 ? "Bottle3" : "Bottle1");
        // The chosen object itself is handed over, not a copy, and the game's bottle component
        // sits on its first child.
        EXPECT_EQ(game().BigBottle(), ui().CurrentBottle());
        EXPECT_EQ(game().GameBottle()->gameObject(),
                  game().BigBottle()->transform().GetChild(0)->gameObject());
        EXPECT_FALSE(Find("Canvas/SelectBottle")->activeSelf());
        EXPECT_FALSE(Find("Canvas/NextStep")->activeSelf());
        EXPECT_EQ(Find("Canvas/SelectColor")->activeSelf(), level != 4);
    }
}

TEST_F(BottleChoiceTest, ThePouringToolComesInOverTheBottle) {
    struct Case {
        int level;
        const char* button;
        bool lampShown, colliderOn;
    };
    for (const Case& c : {Case{2, "Bottle3", false, false}, Case{3, "Bottle1", true, true}}) {
        SCOPED_TRACE(c.level);
        OpenLevel(c.level);
        // Read before the bottle is placed, as the tool then moves 8 units: from 37.67 to 29.67.
        float z = game().WaterTube()->transform().position().z;
        EXPECT_NEAR(z, 29.67f + 8, 1e-4f);
        ChooseAndPlace(c.button);
        RunFor(0.52);
        EXPECT_NEAR(game().WaterTube()->transform().position().z, z - 8, 1e-4f);
        EXPECT_EQ(game().Lamp()->activeSelf(), c.lampShown);
        EXPECT_EQ(SectionColliderOn(), c.colliderOn);
        EXPECT_FALSE(game().Cork()->activeSelf());
    }
}

TEST_F(BottleChoiceTest, LevelOnesBottleBringsTheFunnelTwelveUnitsIn) {
    OpenLevel(1);
    float z = game().WaterTube()->transform().position().z;
    // Level 1 is played here without the choice panel: the bottle is made from its prefab and
    // handed straight to the game.
    GameObject* level1Bottle = Instantiate(Resources::LoadPrefab("Prefab/Level1/WishingBottle4"));
    game().InitWishingBottle(level1Bottle);
    RunFor(0.52);
    EXPECT_NEAR(game().WaterTube()->transform().position().z, z - 12, 1e-4f);
    EXPECT_TRUE(game().Lamp()->activeSelf());
    EXPECT_FALSE(Shown(level1Bottle, 4));
    EXPECT_FALSE(Shown(level1Bottle, 1));
    EXPECT_TRUE(SectionColliderOn());
    // The funnel's spinner turns at 240 degrees per second in level 1.
    Transform* spinner = game().WaterTube()->transform().GetChild(3)->GetChild(0);
    Quaternion before = spinner->rotation();
    Steps(1);
    // One frame of 0.02 s at that speed turns the spinner by 4.8 degrees.
    EXPECT_NEAR(Angle(before, spinner->rotation()), 240 * 0.02f, 1e-2f);
}

// Times in fixed-step frames of 0.02 s from the next-step press, two frames either side of
// each moment.
TEST_F(BottleChoiceTest, TheChristmasBallOpensOnItsTimes) {
    OpenLevel(4);
    ChooseAndPlace("Bottle1");
    GameObject* cork = game().Cork();
    GameObject* ball = game().BigBottle()->transform().GetChild(0)->gameObject();
    GameObject* stream = game().MultipleParticle();
    // These start values must be read before the first step below, since the cork begins to rise
    // at once.
    float corkY = cork->transform().position().y;
    float funnelZ = game().WaterTube()->transform().position().z;
    EXPECT_EQ(ball->transform().localScale(), Vector3(1.3f, 1, 1.3f));
    EXPECT_TRUE(SectionColliderOn());

    // The moments checked are 0.5, 1, 1.5 and 2 s, or frames 25, 50, 75 and 100. Steps of 23, then
    // 4 and 21 in turn, stop at frames 23, 27, 48, 52, 73, 77, 98 and 102.
    Steps(23);  // 0.46 s: the cork rises, the funnel waits
    EXPECT_GT(cork->transform().position().y, corkY + 14);
    EXPECT_LT(cork->transform().position().y, corkY + 15);
    // Compared exactly, because the funnel must not have moved at all until the cork is up.
    EXPECT_EQ(game().WaterTube()->transform().position().z, funnelZ);
    Steps(4);  // 0.54 s
    EXPECT_FLOAT_EQ(cork->transform().position().y, corkY + 15);
    EXPECT_LT(game().WaterTube()->transform().position().z, funnelZ);
    Steps(21);  // 0.96 s
    EXPECT_GT(game().WaterTube()->transform().position().z, funnelZ - 8);
    EXPECT_EQ(ball->transform().localScale(), Vector3(1.3f, 1, 1.3f));
    Steps(4);  // 1.04 s
    EXPECT_FLOAT_EQ(game().WaterTube()->transform().position().z, funnelZ - 8);
    EXPECT_TRUE(ball->activeSelf());
    EXPECT_EQ(ball->transform().localScale(), Vector3(1));  // wide for 1 s
    Steps(21);                                              // 1.46 s
    EXPECT_TRUE(cork->activeSelf());
    EXPECT_FALSE(stream->activeSelf());
    Steps(4);  // 1.54 s
    EXPECT_FALSE(cork->activeSelf());
    // The cork is back at its first height as soon as it is hidden, not left 15 units up.
    EXPECT_FLOAT_EQ(cork->transform().position().y, corkY);
    EXPECT_TRUE(stream->activeSelf());
    Steps(21);  // 1.96 s
    EXPECT_FALSE(box().Dragging());
    // Taken while the box is still collapsed, so that growth can be shown 64 frames later, once it
    // is dragging.
    float collapsed = box().transform().localScale().y;
    Steps(4);  // 2.04 s
    EXPECT_TRUE(box().Dragging());
    Steps(60);
    EXPECT_GT(box().transform().localScale().y, collapsed);
}

// Buttons that by the level's rules never answer are drawn greyed, and next step until a
// bottle stands; the ones that answer keep their colours. A greyed button still does what
// its rules say (nothing).
TEST_F(BottleChoiceTest, ButtonsThatCannotActAreDrawnGreyed) {
    struct Case {
        int level;
        const char* working;
    };
    for (const Case& c : {Case{2, "Bottle3"}, Case{3, "Bottle1"}, Case{4, "Bottle1"}}) {
        SCOPED_TRACE(c.level);
        OpenLevel(c.level);
        for (const char* b : {"Bottle1", "Bottle2", "Bottle3"}) {
            const std::string path = std::string("Canvas/SelectBottle/") + b;
            bool works = std::string(b) == c.working;
            // Whether a button is available and how it is drawn are checked apart, on the button
            // and on its icon, so that the two cannot drift away from each other.
            EXPECT_EQ(ButtonLook::Available(Find(path)), works) << b;
            EXPECT_EQ(Widget(path).color.a < 0.5f, !works) << b;
            EXPECT_EQ(Widget(path + "/Icon").color.a < 0.5f, !works) << b;
        }
        EXPECT_FALSE(ButtonLook::Available(Find("Canvas/NextStep")));
        EXPECT_FALSE(ButtonLook::Available(Find("Canvas/SelectDecoration/Decoration2")))
            << "the pearl answers only in level 1";
        EXPECT_TRUE(ButtonLook::Available(Find("Canvas/SelectDecoration/Decoration1")));
        // Picks a button that is greyed in the level at hand: Bottle1 works in levels 3 and 4, so
        // Bottle2 stands in there.
        Click(std::string("Canvas/SelectBottle/") + (c.level == 2 ? "Bottle1" : "Bottle2"));
        EXPECT_EQ(ui().CurrentBottle(), nullptr) << "a greyed bottle button still does nothing";
        EXPECT_FALSE(ButtonLook::Available(Find("Canvas/NextStep")));
        Click(std::string("Canvas/SelectBottle/") + c.working);
        // There is no wait after the press: next step becomes available with the choice, not at
        // the end of the slide.
        EXPECT_TRUE(ButtonLook::Available(Find("Canvas/NextStep")));
        EXPECT_GT(Widget("Canvas/NextStep").color.a, 0.9f);
    }
}

}  // namespace
}  // namespace wb::test
