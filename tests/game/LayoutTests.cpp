// Where things land, level by level, as the camera shows them at the screen sizes the game
// supports: the decoration and the toy on the bottle or ball (their world boxes meet) and on
// screen at the decoration press and all through the final show; the gold-dust bag off
// screen once the decoration panel shows; the whole bottle on screen through the final
// show's tilt and spin; next step and next level clear of the bottle; the colour hint's
// hand, once it shows, above the first colour and on the screen in each level with colours.
#include <functional>
#include <optional>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenExtent.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/GameSceneTest.h"
#include "ui/ColourHint.h"

namespace wb::test {
namespace {

struct Size {
    int width, height;
};

class LayoutTest : public GameSceneTest, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        AddPhysics();
        Screen::SetSize(GetParam().width, GetParam().height);
    }

    // Every renderer shown under `object` (itself included).
    static std::vector<Renderer*> Renderers(GameObject* object) {
        std::vector<Renderer*> out;
        std::function<void(GameObject*)> walk = [&](GameObject* o) {
            if (!o->activeInHierarchy()) return;
            if (auto* r = o->GetComponent<Renderer>()) out.push_back(r);
            for (Transform* c : o->transform().children())
                walk(c->gameObject());
        };
        if (object) walk(object);
        return out;
    }
    // The pixels the renderers under `object` cover, or nullopt if any lies behind the
    // camera or there is none.
    static std::optional<ScreenExtent> OnScreenExtent(GameObject* object) {
        std::optional<ScreenExtent> all;
        for (Renderer* r : Renderers(object)) {
            auto e = ScreenExtentOf(*r, *Camera::main());
            if (!e) return std::nullopt;
            if (!all) all = e;
            all->min = glm::min(all->min, e->min);
            all->max = glm::max(all->max, e->max);
        }
        return all;
    }
    static bool Within(const ScreenExtent& e) {
        return e.min.x >= 0 && e.min.y >= 0 && e.max.x <= Screen::width() &&
               e.max.y <= Screen::height();
    }
    static bool OffScreen(GameObject* object) {
        for (Renderer* r : Renderers(object)) {
            auto e = ScreenExtentOf(*r, *Camera::main());
            if (e && e->max.x > 0 && e->min.x < Screen::width() && e->max.y > 0 &&
                e->min.y < Screen::height())
                return false;
        }
        return true;
    }
    // The world box of the bottle body (or the ball).
    Bounds Vessel() { return bottle().gameObject()->GetComponent<Renderer>()->bounds(); }
    // Some renderer under `object` meets the vessel's world box.
    bool Meets(GameObject* object) {
        for (Renderer* r : Renderers(object))
            if (r->bounds().Intersects(Vessel())) return true;
        return false;
    }
    void ExpectOnTheVessel(GameObject* piece, const char* what) {
        ASSERT_NE(piece, nullptr) << what;
        EXPECT_TRUE(Meets(piece)) << what << " does not meet the bottle";
        auto e = OnScreenExtent(piece);
        ASSERT_TRUE(e) << what << " lies behind the camera";
        EXPECT_TRUE(Within(*e)) << what << " leaves the screen: " << e->min.x << "," << e->min.y
                                << " .. " << e->max.x << "," << e->max.y;
    }
    void ExpectClearOfTheBottle(const char* button) {
        GameObject* root = game().BigBottle() ? game().BigBottle() : ui().CurrentBottle();
        auto bottleOnScreen = OnScreenExtent(root);
        ASSERT_TRUE(bottleOnScreen);
        Rect r = Find(button)->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(r.yMax() < bottleOnScreen->min.y || r.y > bottleOnScreen->max.y ||
                    r.xMax() < bottleOnScreen->min.x || r.x > bottleOnScreen->max.x)
            << button << " covers the bottle (button top " << r.yMax() << ", bottle bottom "
            << bottleOnScreen->min.y << ")";
    }
    bool Shown(const char* path) { return Find(path)->activeInHierarchy(); }
    // Plays the level to its part two's end: the decoration panel (levels 1, 2 and 4) or
    // the final show (level 3).
    void PlayToPartTwosEnd(int level) {
        PlaceBottleOfLevel(level);
        if (level != 1) {
            RunFor(0.3);
            ExpectClearOfTheBottle("Canvas/NextStep");
        }
        RunToPartTwosEnd(level);
    }
    // Runs the final show to its next-level button, checking as it goes.
    void WatchTheFinalShow(GameObject* piece, const char* what) {
        RunUntilTheShowCloses();
        for (int i = 0; i < 60 && !Shown("Canvas/NextLevel"); ++i) {
            RunFor(0.1);
            SCOPED_TRACE("final show, frame " + std::to_string(i));
            auto whole = OnScreenExtent(game().BigBottle());
            ASSERT_TRUE(whole);
            ASSERT_TRUE(Within(*whole))
                << "the bottle leaves the screen: " << whole->min.x << "," << whole->min.y << " .. "
                << whole->max.x << "," << whole->max.y;
            if (piece) ExpectOnTheVessel(piece, what);
        }
        ASSERT_TRUE(Shown("Canvas/NextLevel"));
        ExpectClearOfTheBottle("Canvas/NextLevel");
    }
    GameObject* Child(const char* name) {
        Transform* t = game().BigBottle()->transform().Find(name);
        return t ? t->gameObject() : nullptr;
    }
};

TEST_P(LayoutTest, LevelOneTheRingOnTheBottleAndTheBagGone) {
    OpenLevel(1);
    PlayToPartTwosEnd(1);
    EXPECT_TRUE(OffScreen(game().GoldDustBag())) << "the bag stays in view";
    Click("Canvas/SelectDecoration/Decoration1");
    RunFor(0.1);
    ExpectOnTheVessel(Child("Decoration1"), "the ring");
    WatchTheFinalShow(Child("Decoration1"), "the ring");
}

TEST_P(LayoutTest, LevelTwoTheRingOnTheBottleAndTheBagGone) {
    OpenLevel(2);
    PlayToPartTwosEnd(2);
    EXPECT_TRUE(OffScreen(game().GoldDustBag())) << "the bag stays in view";
    Click("Canvas/SelectDecoration/Decoration1");
    RunFor(0.1);
    ExpectOnTheVessel(Child("Decoration1"), "the ring");
    WatchTheFinalShow(Child("Decoration1"), "the ring");
}

TEST_P(LayoutTest, LevelThreeTheToyInTheBottle) {
    OpenLevel(3);
    PlayToPartTwosEnd(3);
    WatchTheFinalShow(game().Toy(), "the toy");
}

TEST_P(LayoutTest, LevelFourTheToyInTheBallAndTheRingOnIt) {
    OpenLevel(4);
    PlayToPartTwosEnd(4);
    ExpectOnTheVessel(game().Toy(), "the toy");
    Click("Canvas/SelectDecoration/Decoration1");
    RunFor(0.1);
    ExpectOnTheVessel(Child("Decoration1"), "the ring");
    WatchTheFinalShow(Child("Decoration1"), "the ring");
    ExpectOnTheVessel(game().Toy(), "the toy");
}

TEST_P(LayoutTest, TheHintShowsAboveTheFirstColourInEachLevelWithColours) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlaceBottleOfLevel(level);
        ASSERT_TRUE(h.RunUntil([&] { return Shown("Canvas/SelectColor"); }, 5.0));
        auto* hint = Find("Canvas/SelectColor")->GetComponent<ColourHint>();
        ASSERT_NE(hint, nullptr);
        RunFor(ColourHint::kDelay + 0.5);
        ASSERT_NE(hint->Hand(), nullptr) << "no hint";
        const Rect hand = hint->Hand()->GetComponent<RectTransform>()->ScreenRect();
        const Rect first =
            Find("Canvas/SelectColor/Color1")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(hand.y, first.yMax() - 1) << "the hand covers the first colour";
        EXPECT_GE(hand.center().x, first.x);
        EXPECT_LE(hand.center().x, first.xMax());
        EXPECT_TRUE(hand.x >= 0 && hand.xMax() <= Screen::width() &&
                    hand.yMax() <= Screen::height())
            << "the hand leaves the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutTest,
                         ::testing::Values(Size{720, 1280}, Size{1080, 1920}, Size{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace wb::test
