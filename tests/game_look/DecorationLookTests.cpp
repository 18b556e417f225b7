// The decorations as drawn in the decorated levels, in portrait and in landscape: the ring
// round the bottle's neck (levels 1 and 2) or standing on the ball's cap (level 4) when it
// is chosen and at the end of the final show, the pearls on the bottle (level 1), and the
// level-1 bottle's shoulder in sand like the rest of its glass. Which pixels are the
// decoration's and which the bottle's is found by drawing the same moment again without them,
// so nothing here depends on where the game places them.
#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/resources/Material.h"
#include "tests/game_look/GameLookTest.h"

namespace wb::test {
namespace {

class DecorationLookTest : public SizedLookTest {
protected:
    // What a moment's draws without the decoration and without the bottle show: the
    // decoration's pixels and the bottle's own (the decoration's excluded).
    struct Masks {
        PixelMask decoration{0, 0}, vessel{0, 0};
    };
    // The same, with a failure and false when the decoration covers (next to) nothing.
    bool DrawMasks(const std::string& moment, GameObject* decoration, Masks& masks) {
        EXPECT_NE(decoration, nullptr);
        if (!decoration) return false;
        masks = DrawMasks(moment, decoration);
        EXPECT_GT(masks.decoration.Count(), 30) << decoration->name << " is not drawn";
        return masks.decoration.Count() > 30;
    }
    Masks DrawMasks(const std::string& moment, GameObject* decoration) {
        const std::string all = moment + " all", bare = moment + " bare",
                          empty = moment + " no bottle";
        Draw(all);
        DrawWithout(bare, {decoration});
        DrawWithout(empty, {decoration, game().BigBottle()});
        return {Changed(all, bare), Changed(bare, empty)};
    }
    static float Share(const PixelMask& mask, const Rect& r) {
        int all = std::max(1, int(r.width) * int(r.height));
        return float(mask.Count(r)) / float(all);
    }
    // The mean height of the mask's pixels in the columns of `r`.
    static float MeanY(const PixelMask& mask, const Rect& r) {
        double sum = 0;
        int n = 0;
        for (int y = int(r.y); y < int(r.yMax()); ++y)
            for (int x = int(r.x); x < int(r.xMax()); ++x)
                if (mask.At(x, y)) sum += y, ++n;
        return n ? float(sum / n) : -1.0f;
    }

    GameObject* Decoration(const char* name) {
        Transform* t = game().BigBottle()->transform().Find(name);
        return t ? t->gameObject() : nullptr;
    }
    GameObject* Choose(const char* name) {
        Click(std::string("Canvas/SelectDecoration/") + name);
        RunFor(0.1);
        GameObject* d = Decoration(name);
        EXPECT_NE(d, nullptr) << name << " is not on the bottle";
        return d;
    }
    void RunToTheNextLevelButton() {
        RunUntilTheShowCloses();
        ASSERT_TRUE(h.RunUntil([&] { return Find("Canvas/NextLevel")->activeInHierarchy(); }, 8.0));
    }

    // The ring lies round the neck: the neck shows through its hole and goes on above it,
    // the ring reaches past the neck on both sides at one height and is centred on it.
    void ExpectRoundTheNeck(GameObject* ring, const std::string& moment) {
        SCOPED_TRACE(moment);
        Masks m;
        if (!DrawMasks(moment, ring, m)) return;
        const Rect b = m.decoration.Box();
        Rect hole{b.x + b.width * 0.35f, b.y + b.height * 0.35f, b.width * 0.3f, b.height * 0.3f};
        EXPECT_GE(Share(m.vessel, hole), 0.6f) << "no neck inside the ring's hole";
        Rect above{b.x + b.width * 0.4f, b.yMax() + 2, b.width * 0.2f, b.height * 0.4f + 2};
        EXPECT_GE(Share(m.vessel, above), 0.6f) << "no neck above the ring";
        int from = 0, to = 0;
        m.vessel.RowExtent(int(above.y), from, to);
        ASSERT_LT(from, to);
        EXPECT_LT(b.x, from) << "the ring does not reach round the neck on the left";
        EXPECT_GT(b.xMax(), to) << "the ring does not reach round the neck on the right";
        EXPECT_NEAR(b.center().x, (from + to) / 2.0f, b.width * 0.08f) << "off the neck's axis";
        const float tenth = b.width * 0.1f;
        float left = MeanY(m.decoration, Rect{b.x, b.y, tenth, b.height});
        float right = MeanY(m.decoration, Rect{b.xMax() - tenth, b.y, tenth, b.height});
        EXPECT_NEAR(left, right, b.width * 0.08f) << "the ring is tilted through the neck";
    }

    // The loop stands on the cap: its lowest pixels meet the ball's over the ball's axis and
    // the rest of it rises above the ball.
    void ExpectOnTheCap(GameObject* loop, const std::string& moment) {
        SCOPED_TRACE(moment);
        Masks m;
        if (!DrawMasks(moment, loop, m)) return;
        const Rect b = m.decoration.Box(), ball = m.vessel.Box();
        int from = 0, to = 0;
        m.decoration.RowExtent(int(b.y), from, to);
        const float lowest = (from + to) / 2.0f;
        EXPECT_GT(m.vessel.Count(Rect{lowest - 3, b.y - 3, 7, 6}), 0)
            << "the loop does not touch the ball";
        EXPECT_NEAR(lowest, ball.center().x, ball.width * 0.12f) << "not over the ball's axis";
        EXPECT_GT(b.center().y, ball.yMax() - ball.height * 0.1f) << "not above the ball";
    }

    // The pearls show in their own colour on the bottle, round the place they hang from.
    void ExpectPearlsOnTheBottle(GameObject* pearls, const std::string& moment) {
        SCOPED_TRACE(moment);
        Masks m;
        if (!DrawMasks(moment, pearls, m)) return;
        const Rect p = m.decoration.Box();
        ReadFrame(moment + " all");
        const Color pearl = PearlColour(pearls);
        int pearly = 0;
        for (int y = int(p.y); y < int(p.yMax()); ++y)
            for (int x = int(p.x); x < int(p.xMax()); ++x)
                if (m.decoration.At(x, y) && IsPearly(At(x, y), pearl)) ++pearly;
        EXPECT_GE(float(pearly) / float(m.decoration.Count()), 0.5f) << "not in the pearls' colour";
        EXPECT_TRUE(p.Contains(ScreenOf(pearls->transform().position())))
            << "not round the place they hang from";
        EXPECT_TRUE(m.vessel.Box().Contains(p.center())) << "not on the bottle";
    }
    static Color PearlColour(GameObject* pearls) {
        for (Transform* c : pearls->transform().children())
            if (c->gameObject()->name == "Pearl1") return MaterialColour(c->gameObject());
        ADD_FAILURE() << "no Pearl1";
        return Color();
    }
    static Color MaterialColour(GameObject* o) {
        Renderer* r = o->GetComponent<Renderer>();
        return r && r->sharedMaterial() ? r->sharedMaterial()->color() : Color();
    }
    // A pale colour: its hue near the pearl's, though lighting and highlights wash it out.
    static bool IsPearly(const Pixel& p, const Color& pearl) {
        return IsTinted(p, 0.06f) && HueDistance(HueOf(p), HueOf(pearl)) < 30.0f;
    }

    // The shoulder (the rows above the bottle's widest part where it narrows towards the
    // neck) shows the poured sand, with no band of another colour across it.
    void ExpectSandOnTheShoulder(const std::string& moment, GameObject* decoration) {
        SCOPED_TRACE(moment);
        const std::string bare = moment + " shoulder", empty = moment + " shoulder, no bottle";
        DrawWithout(bare, {decoration});
        DrawWithout(empty, {decoration, game().BigBottle()});
        PixelMask vessel = Changed(bare, empty);
        ReadFrame(bare);
        Color poured[3];
        for (int i = 0; i < 3; ++i)
            poured[i] = Widget("Canvas/SelectColor/Color" + std::to_string(i + 1)).color;
        const Rect v = vessel.Box();
        int widest = 0, bodyTop = -1;
        for (int y = int(v.y); y < int(v.yMax()); ++y) {
            int from = 0, to = 0;
            vessel.RowExtent(y, from, to);
            widest = std::max(widest, to - from);
        }
        int sand = 0, white = 0, all = 0;
        for (int y = int(v.y); y < int(v.yMax()); ++y) {
            int from = 0, to = 0;
            vessel.RowExtent(y, from, to);
            const int width = to - from;
            if (width >= widest * 0.97f) bodyTop = y;
            if (bodyTop < 0 || y <= bodyTop || width >= widest * 0.95f || width <= widest * 0.45f)
                continue;
            for (int x = from + width * 0.15f; x < to - width * 0.15f; ++x) {
                const Pixel px = At(x, y);
                ++all;
                if (NearestHue(px, poured, 3, 25.0f) >= 0) ++sand;
                if (SaturationOf(px) < 0.12f && std::max({px.r, px.g, px.b}) > 200) ++white;
            }
        }
        ASSERT_GT(all, 20) << "no shoulder found";
        EXPECT_GE(float(sand) / all, 0.85f) << "the shoulder is not sand-coloured";
        EXPECT_LE(float(white) / all, 0.03f) << "a pale band across the shoulder";
    }
};

TEST_P(DecorationLookTest, LevelOneTheRingRoundTheNeckAndSandOnTheShoulder) {
    PlaceBottleOfLevel(1);
    RunToPartTwosEnd(1);
    ExpectSandOnTheShoulder("decoration panel", nullptr);
    GameObject* ring = Choose("Decoration1");
    ExpectRoundTheNeck(ring, "chosen");
    RunUntilTheShowCloses();
    ExpectSandOnTheShoulder("final show", ring);
    RunToTheNextLevelButton();
    ExpectRoundTheNeck(ring, "end of the show");
}

TEST_P(DecorationLookTest, LevelOneThePearlsOnTheBottle) {
    PlaceBottleOfLevel(1);
    RunToPartTwosEnd(1);
    GameObject* pearls = Choose("Decoration2");
    ExpectPearlsOnTheBottle(pearls, "chosen");
    RunToTheNextLevelButton();
    ExpectPearlsOnTheBottle(pearls, "end of the show");
}

TEST_P(DecorationLookTest, LevelTwoTheRingRoundTheNeck) {
    PlaceBottleOfLevel(2);
    RunToPartTwosEnd(2);
    GameObject* ring = Choose("Decoration1");
    ExpectRoundTheNeck(ring, "chosen");
    RunToTheNextLevelButton();
    ExpectRoundTheNeck(ring, "end of the show");
}

TEST_P(DecorationLookTest, LevelFourTheLoopOnTheCap) {
    PlaceBottleOfLevel(4);
    RunToPartTwosEnd(4);
    GameObject* loop = Choose("Decoration1");
    ExpectOnTheCap(loop, "chosen");
    RunToTheNextLevelButton();
    ExpectOnTheCap(loop, "end of the show");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DecorationLookTest,
                         ::testing::Values(FrameSize{720, 1280}, FrameSize{1280, 720}), SizeName);

}  // namespace
}  // namespace wb::test
