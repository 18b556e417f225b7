// The side scenes: the row painter on its canvas and the bow knot to drag.
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "spheres/Test.h"
#include "spheres/Test2.h"
#include "tests/demos/DemoSceneTest.h"

namespace wb::test {
namespace {

const Color kWhite(1, 1, 1, 1), kGreen(0, 1, 0, 1);

// Reads the painter's two textures back pixel by pixel, so the tests judge what was painted and
// not the painter's own counters.
class PaintTest : public DemoSceneTest {
protected:
    wb::Test& Painter() { return *FindComponent<wb::Test>("Canvas3D"); }  // not gtest's Test
    // Rows whose every pixel is painted in both textures.
    std::vector<int> PaintedRows() {
        // Rows are collected from 0 upwards, so the result can be compared directly with an
        // ascending list. One pixel off in either texture leaves the whole row out.
        std::vector<int> rows;
        const Texture2D& mask = *Painter().maskTexture();
        const Texture2D& colors = *Painter().colorTexture();
        for (int y = 0; y < mask.height(); ++y) {
            bool all = true;
            for (int x = 0; x < mask.width(); ++x)
                all = all && mask.GetPixel(x, y) == kWhite && colors.GetPixel(x, y) == kGreen;
            if (all) rows.push_back(y);
        }
        return rows;
    }
};

// The row numbers -32 to 30 make 63 rows, and the 70 calls outnumber them, so the test also shows
// that further calls leave row 31 alone.
TEST_F(PaintTest, SixtyFourRowsGetRowsMinusThirtyTwoToThirtyAndRowThirtyOneKeepsItsPixel) {
    Open("Paint");
    const Texture2D& texx = *Painter().texx;
    ASSERT_EQ(texx.height(), 64);
    // Nothing may count as painted beforehand, or the rows found below would not prove that the
    // calls painted them.
    EXPECT_TRUE(PaintedRows().empty());
    for (int i = 0; i < 70; ++i)
        Painter().ChangeColor1();
    std::vector<int> expected;
    for (int y = 0; y < 64; ++y)
        if (y != 31) expected.push_back(y);  // -32 .. -1 wrap to 32 .. 63, then 0 .. 30
    EXPECT_EQ(PaintedRows(), expected);
    // Row 31 must still match the source texture in both textures, which a check for missing paint
    // alone would not show.
    for (int x = 0; x < 64; ++x) {
        EXPECT_EQ(Painter().maskTexture()->GetPixel(x, 31), texx.GetPixel(x, 31));
        EXPECT_EQ(Painter().colorTexture()->GetPixel(x, 31), texx.GetPixel(x, 31));
    }
}

// Counted in frames of 1/60 s: 5 frames are 0.083 s and give no row, 8 are 0.133 s and give one,
// 15 are 0.25 s and give two, as 0.3 s is not yet reached.
TEST_F(PaintTest, ARowEveryTenthOfASecondFromTheMiddleUpOnTheObjectsOwnMaterial) {
    Open("Paint");
    Frames(4);  // 5/60 s since the start
    EXPECT_TRUE(PaintedRows().empty());
    Frames(3);  // past 0.1 s
    EXPECT_EQ(PaintedRows(), std::vector<int>{32});
    Frames(7);
    EXPECT_EQ(PaintedRows(), (std::vector<int>{32, 33}));

    // The textures must be on the material this renderer uses, while the loaded asset stays
    // without them, so other users of the asset are not painted.
    auto* renderer = Find("Canvas3D")->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_SecondTexture"), Painter().maskTexture());
    EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_ThirdTexture"), Painter().colorTexture());
    auto shared = Resources::Load<Material>("Materials/Demos/Canvas");
    EXPECT_NE(shared->GetTexture("_SecondTexture"), Painter().maskTexture()) << "a copy's";
    EXPECT_FALSE(Painter().maskTexture()->PendingUpload().Empty()) << "due for upload";
}

class BowknotTest : public DemoSceneTest {
protected:
    Transform& Bow() { return Find("Bowknot")->transform(); }
};

// Both drags are compared with the same starting position, so movement left over from the first
// would also fail the second.
TEST_F(BowknotTest, PressesThatMissTheBowKnotOrHitAnUntaggedBodyMoveNothing) {
    Open("Bowknot");
    const Vector3 start = Bow().position();
    const Vector2 ball = ScreenOf(Find("GoldBall")->transform().position());
    const Vector2 empty = ScreenOf(start + Vector3(1.6f, 1.2f, 0));
    for (Vector2 from : {ball, empty}) {
        Drag(from, from + Vector2(120, 90));
        EXPECT_EQ(Bow().position(), start);
        EXPECT_FALSE(First<Test2>()->held());
    }
}

TEST_F(BowknotTest, TheBowKnotFollowsThePointerAtItsOwnDepthUntilReleased) {
    Open("Bowknot");
    const Vector3 start = Bow().position();
    // Pressing on the projection of the object's own position leaves no offset between pointer and
    // object, so the object can be expected exactly under the pointer later.
    const Vector2 from = ScreenOf(start);
    Press(from);
    EXPECT_TRUE(First<Test2>()->held());
    const Vector2 to = from + Vector2(150, -220);
    MoveTo(to);
    Camera* cam = Camera::main();
    // The third component is the depth the start had on screen, so the pointer is projected back
    // at that distance from the camera. The x and y results get a tolerance for rounding, while z
    // must not change at all.
    const Vector3 expected = cam->ScreenToWorldPoint(Vector3(to, cam->WorldToScreenPoint(start).z));
    EXPECT_NEAR(Bow().position().x, expected.x, 1e-4f);
    EXPECT_NEAR(Bow().position().y, expected.y, 1e-4f);
    EXPECT_EQ(Bow().position().z, start.z);
    EXPECT_NEAR(glm::length(ScreenOf(Bow().position()) - to), 0, 0.05f) << "under the pointer";
    Release(to);
    EXPECT_FALSE(First<Test2>()->held());
    const Vector3 dropped = Bow().position();
    // The pointer moves on with no button held; an object still being dragged would follow it
    // here.
    MoveTo(to + Vector2(100, 100));
    EXPECT_EQ(Bow().position(), dropped);
}

}  // namespace
}  // namespace wb::test
