// Level 1's opening as drawn, in portrait and in landscape: the bag is whole on the screen
// from its arrival until it leaves, and the place where the bowl is parked once the bottle
// has come (the world's origin, where new water babies also wait to be placed at the bag's
// mouth) looks as it did before the level began: nothing hangs there while the player pours.
#include <cmath>

#include "tests/game_look/GameLookTest.h"

namespace wb::test {
namespace {

class IntroLookTest : public SizedLookTest {
protected:
    float BagZ() { return game().WaterBabyBag()->transform().position().z; }
    // The bag has come to rest over the bowl (and not yet begun to leave).
    bool BagAtRest() {
        return game().Bow() &&
               std::abs(BagZ() - (game().Bow()->transform().position().z + kBagArrival)) < 1e-4f;
    }
    static constexpr float kBagArrival = 0.8f;

    // The bag's pixels: what a draw of this moment without it loses.
    PixelMask BagPixels(const std::string& moment) {
        Draw(moment);
        DrawWithout(moment + " without the bag", {game().WaterBabyBag()});
        return Changed(moment, moment + " without the bag");
    }
    // Pixels of the frame drawn as `moment` that differ from the level's first frame within
    // `radius` of the parking place.
    int ChangedAtTheParkingPlace(const std::string& moment, int radius) {
        const Vector2 p = ScreenOf(Vec3::zero);
        return Changed("level opens", moment)
            .Count(Rect{p.x - radius, p.y - radius, 2.0f * radius, 2.0f * radius});
    }
};

TEST_P(IntroLookTest, TheBagIsWholeOnTheScreenWhileItPours) {
    OpenLevel(1);
    ASSERT_NE(game().WaterBabyBag(), nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return BagAtRest(); }, 3.0)) << "the bag never came";
    int moments = 0;
    for (; BagAtRest() && moments < 20; ++moments) {
        const std::string moment = "pouring " + std::to_string(moments);
        SCOPED_TRACE(moment);
        const PixelMask bag = BagPixels(moment);
        ASSERT_GT(bag.Count(), 50) << "the bag is not drawn";
        const Rect box = bag.Box();
        EXPECT_TRUE(box.x > 0 && box.y > 0 && box.xMax() < frameWidth && box.yMax() < frameHeight)
            << "the bag is cut by the screen's edge: " << box.x << "," << box.y << " .. "
            << box.xMax() << "," << box.yMax();
        RunFor(0.25);
    }
    EXPECT_GE(moments, 8) << "the bag left within two seconds";
    EXPECT_FALSE(BagAtRest()) << "the bag never left";
}

// In landscape the parking place is in view (in portrait it lies beyond the screen's left).
class ParkingLookTest : public IntroLookTest {};

TEST_P(ParkingLookTest, NothingHangsWhereTheBowlIsParked) {
    OpenLevel(1);
    ASSERT_TRUE(OnScreen(ScreenOf(Vec3::zero))) << "the parking place is out of view";
    constexpr int kRadius = 40;
    Draw("level opens");
    // While the water babies are made, each waits at the origin before it is placed.
    ASSERT_TRUE(h.RunUntil([&] { return BagAtRest(); }, 3.0));
    for (int i = 0; i < 6; ++i) {
        Steps(2);
        Draw("making water babies " + std::to_string(i));
        EXPECT_EQ(ChangedAtTheParkingPlace("making water babies " + std::to_string(i), kRadius), 0);
    }
    StageLevelOne();
    ASSERT_LT(glm::length(game().Bow()->transform().position()), 1e-4f) << "the bowl is not parked";
    Draw("bottle in place");
    EXPECT_EQ(ChangedAtTheParkingPlace("bottle in place", kRadius), 0) << "the parked bowl shows";
    // A water baby given to the pour is drawn as it falls onto the bottle.
    Click("Canvas/SelectColor/Color1");
    ASSERT_TRUE(h.RunUntil([&] { return game().WaterBabyIndex() > 0; }, 5.0));
    GameObject* given = game().WaterBabys()[0];
    ASSERT_NE(given, nullptr);
    Draw("pouring");
    DrawWithout("pouring without the water baby", {given});
    EXPECT_GT(Changed("pouring", "pouring without the water baby").Count(), 4)
        << "the water baby given is not drawn";
    EXPECT_EQ(ChangedAtTheParkingPlace("pouring", kRadius), 0) << "the parked bowl shows";
}

INSTANTIATE_TEST_SUITE_P(Sizes, IntroLookTest,
                         ::testing::Values(FrameSize{360, 640}, FrameSize{390, 844},
                                           FrameSize{1280, 720}),
                         SizeName);
INSTANTIATE_TEST_SUITE_P(Landscape, ParkingLookTest, ::testing::Values(FrameSize{1280, 720}),
                         SizeName);

}  // namespace
}  // namespace wb::test
