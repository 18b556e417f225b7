// Part two: the gold dust shows from 1 s to 2 s with the star overlay while the bag pours
// and leaves; the toy's pieces drop through the tunnel by one distance; the cork drops once;
// then the decoration panel, except in the sand level, where the part changes at once.
#include "engine/render/Camera.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

using DecoratingTest = GameSceneTest;

TEST_F(DecoratingTest, GoldDustShowsFromOneToTwoSecondsThenTheBagLeavesAndTheCorkDrops) {
    PlaceBottleOfLevel(2);
    game().ChangePart();
    ASSERT_TRUE(h.RunUntil([&] { return game().PartTwo(); }, 4.0));  // part two begins
    GameObject* dust = Find("Dust");
    GameObject* bag = game().GoldDustBag();
    GameObject* root = game().BigBottle();
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_LT(Angle(root->transform().rotation(), Euler(0, 0, 0)), 0.01f);
    Steps(49);
    EXPECT_FALSE(dust->activeSelf());
    Steps(2);  // 1 s: the bag is over the bottle and pours
    EXPECT_TRUE(dust->activeSelf());
    EXPECT_TRUE(bottle().Shining()->activeSelf());
    // (The bottle was still settling by a frame when the bag set off.)
    EXPECT_NEAR(glm::length(bag->transform().position() -
                            (root->transform().position() + Vector3(1, 5, 0))),
                0, 1e-3f);
    Steps(48);
    EXPECT_TRUE(dust->activeSelf());
    Steps(3);  // 2 s
    EXPECT_FALSE(dust->activeSelf());
    RunFor(1.0);  // 3 s: sunk to 1.3 (the slide reads its height a frame before the end)
    EXPECT_NEAR(bag->transform().position().y, 1.3f, 0.01f);
    GameObject* cork = game().Cork();
    EXPECT_FALSE(cork->activeSelf());
    RunFor(1.0);  // 4 s: slid to x = 4, the cork comes down for 1 s
    EXPECT_FLOAT_EQ(bag->transform().position().x, 4.0f);
    EXPECT_TRUE(cork->activeSelf());
    EXPECT_FALSE(ui().selectDecoration->activeSelf());
    RunFor(1.06);
    EXPECT_TRUE(ui().selectDecoration->activeSelf());
}

TEST_F(DecoratingTest, TheCorkDropsOnceIntoItsPlace) {
    PlaceBottleOfLevel(2);
    GameObject* cork = game().Cork();
    float home = cork->transform().localPosition().y;
    game().AddCorkToBottle();
    EXPECT_FLOAT_EQ(cork->transform().localPosition().y, home + 15);
    RunFor(0.5);
    float halfway = cork->transform().localPosition().y;
    game().AddCorkToBottle();  // changes nothing
    EXPECT_FLOAT_EQ(cork->transform().localPosition().y, halfway);
    RunFor(0.56);
    EXPECT_FLOAT_EQ(cork->transform().localPosition().y, home);
    EXPECT_TRUE(game().NoIsFirst());
    EXPECT_TRUE(ui().selectDecoration->activeSelf());
}

// The sand level (3) and the Christmas level (4): the toy's pieces drop one every 0.2 s by
// the same distance, so the toy comes to rest 0.2 or 0.75 above the bottle body's pivot.
class ToyDownTest : public GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(ToyDownTest, ThePiecesDropByOneDistanceThenTheCorkAndWhatFollowsIt) {
    int level = GetParam();
    PlaceBottleOfLevel(level);
    game().Part2Excessive();  // the end of filling; part two begins 3 s later
    ASSERT_TRUE(h.RunUntil([&] { return game().Toy() != nullptr; }, 4.0));
    GameObject* toy = game().Toy();
    ASSERT_GE(toy->transform().childCount(), 2);
    std::vector<float> before;
    for (Transform* piece : toy->transform().children())
        before.push_back(piece->position().y);
    float expectedDrop = toy->transform().position().y - bottle().transform().position().y -
                         (level == 3 ? 0.2f : 0.75f);
    RunFor(0.6);  // the tunnel is down, the first piece falling
    EXPECT_EQ(toy->transform().parent(), &game().BigBottle()->transform());
    EXPECT_TRUE(game().PartTwo());
    RunFor(0.2 * before.size() + 1.0);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(before[i] - toy->transform().GetChild(i)->position().y, expectedDrop, 1e-3f)
            << i;
    // The tunnel rises, the cork drops; then the panel (level 4) or at once the part change
    // (level 3, which never shows the panel).
    bool panelShown = false;
    for (int i = 0; i < 250; ++i) {
        Steps(1);
        panelShown = panelShown || ui().selectDecoration->activeSelf();
    }
    EXPECT_TRUE(game().NoIsFirst());
    EXPECT_EQ(panelShown, level == 4);
    EXPECT_EQ(ui().selectDecoration->activeSelf(), level == 4);
    float toFinal = Angle(Camera::main()->transform().rotation(), Euler(15, 90, 0));
    if (level == 3)
        EXPECT_LT(toFinal, 0.01f);
    else
        EXPECT_GT(toFinal, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(SandAndChristmas, ToyDownTest, ::testing::Values(3, 4));

}  // namespace
}  // namespace wb::test
