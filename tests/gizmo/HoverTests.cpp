// Hover highlight: a handle takes its hover colour while the pointer rests on it or while
// it is held, and its own colour after; two primary presses less than 0.3 s apart switch
// the gizmo's mode; presses over a widget do nothing.
#include "tests/gizmo/GizmoSceneTest.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"

namespace wb::test {
namespace {

class HoverTest : public GizmoSceneTest {
protected:
    explicit HoverTest(double frameLength = 1.0 / 60.0) : GizmoSceneTest(frameLength) {}
    Color ColourOf(const std::string& handle) {
        return Handle(handle)->GetComponent<MeshRenderer>()->material()->color();
    }
    void Click(const Vector2& pixel) {
        Press(kPrimary, pixel);
        Release(kPrimary, pixel);
    }
};

TEST_F(HoverTest, TheHandleUnderThePointerIsTintedAndTakesItsOwnColourOnLeaving) {
    Open();
    std::optional<Vector2> arrow = PixelOn("zAxis");
    ASSERT_TRUE(arrow);
    const Color own = ColourOf("zAxis");
    const Color tint = HoverOf("zAxis").hovercolor;
    ASSERT_NE(own, tint);
    MoveTo(*arrow);
    EXPECT_EQ(ColourOf("zAxis"), tint);
    EXPECT_EQ(ColourOf("xAxis"), HoverOf("xAxis").OriginalColor()) << "only the one under it";
    MoveTo({5, 5});
    EXPECT_EQ(ColourOf("zAxis"), own);
}

TEST_F(HoverTest, AHeldHandleStaysTintedOffItUntilTheRelease) {
    Open();
    std::optional<Vector2> arrow = PixelOn("xAxis");
    ASSERT_TRUE(arrow);
    const Color tint = HoverOf("xAxis").hovercolor;
    Press(kPrimary, *arrow);
    EXPECT_TRUE(HoverOf("xAxis").IsSelected());
    MoveTo({5, 5});  // the pointer leaves it
    EXPECT_EQ(ColourOf("xAxis"), tint);
    Release(kPrimary, {5, 5});
    EXPECT_EQ(ColourOf("xAxis"), HoverOf("xAxis").OriginalColor());
    EXPECT_FALSE(HoverOf("xAxis").IsSelected());
}

// The last press starts at time 0: a press less than 0.3 s after the start is the second
// of a double press.
TEST_F(HoverTest, APressWithinAThirdOfASecondOfTheStartSwitchesTheMode) {
    Open(0);
    ASSERT_LT(Time::time, 0.3);
    std::optional<Vector2> arrow = PixelOn("yAxis");
    ASSERT_TRUE(arrow);
    Press(kPrimary, *arrow);
    EXPECT_EQ(gizmo().i, 1);
    EXPECT_EQ(ColourOf("yAxis"), HoverOf("yAxis").OriginalColor()) << "own colour at once";
    EXPECT_TRUE(HoverOf("yAxis").IsSelected()) << "held until the release";
}

// Frames of 0.1 s, so that presses land at exact times: the first at 0.5 s, the second
// 0.2, 0.3 or 0.5 s later. The clock reads 0.5 and 0.8 as floats whose difference is
// exactly 0.3: not less, so no switch.
class DoublePressTest : public HoverTest {
protected:
    DoublePressTest() : HoverTest(0.1) {}
};

struct Apart {
    int frames;
    bool switches;
};
void PrintTo(const Apart& a, std::ostream* out) {
    *out << a.frames << " frames apart";
}
class DoublePressApartTest : public DoublePressTest, public ::testing::WithParamInterface<Apart> {};

TEST_P(DoublePressApartTest, OnlyPressesLessThanAThirdOfASecondApartSwitch) {
    Open(0.2);
    std::optional<Vector2> square = PixelOn("xzPlane");
    ASSERT_TRUE(square);
    Press(kPrimary, *square);
    const float first = float(Time::time);
    ASSERT_EQ(first, 0.5f);
    Release(kPrimary, *square);
    h.RunFrames(GetParam().frames - 2);
    Press(kPrimary, *square);
    if (GetParam().frames == 3) {
        ASSERT_EQ(float(Time::time) - first, 0.3f);
    }
    EXPECT_EQ(gizmo().i == 1, GetParam().switches);
}

INSTANTIATE_TEST_SUITE_P(Gaps, DoublePressApartTest,
                         ::testing::Values(Apart{2, true}, Apart{3, false}, Apart{5, false}));

TEST_F(DoublePressTest, AThirdQuickPressStartsANewPair) {
    Open(0.2);
    std::optional<Vector2> arrow = PixelOn("yAxis");
    ASSERT_TRUE(arrow);
    Click(*arrow);
    Click(*arrow);  // 0.2 s later: the mode switches, the arrow hides
    ASSERT_EQ(gizmo().i, 1);
    std::optional<Vector2> sphere = PixelOn("sphereRotate");
    ASSERT_TRUE(sphere);
    Click(*sphere);  // a first press on the sphere: nothing switches
    EXPECT_EQ(gizmo().i, 1);
}

// A material of the other shading model names its colour "_BaseColor": both colours are
// tinted and restored; a material without it gains no such property.
TEST_F(HoverTest, TheTintReachesBaseColourWhereTheMaterialHasOne) {
    Open();
    GameObject* o = GameObject::Create("Lit handle");
    auto m = std::make_shared<Material>("Gizmo/Handle");
    m->SetColor(Color(0.1f, 0.1f, 0.1f));
    m->SetColor("_BaseColor", Color(0.2f, 0.4f, 0.6f));
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    auto* hover = o->AddComponent<Hover>();
    hover->hovercolor = Color(1, 0.5f, 0);
    h.RunFrame();
    EXPECT_EQ(hover->OriginalColor(), Color(0.2f, 0.4f, 0.6f)) << "its own colour is the base";
    hover->SetHovered();
    std::shared_ptr<Material> own = o->GetComponent<MeshRenderer>()->material();
    EXPECT_EQ(own->color(), Color(1, 0.5f, 0));
    EXPECT_EQ(own->GetColor("_BaseColor"), Color(1, 0.5f, 0));
    EXPECT_EQ(m->color(), Color(0.1f, 0.1f, 0.1f)) << "the shared material is left alone";
    hover->SetOriginal();
    EXPECT_EQ(own->color(), Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(own->GetColor("_BaseColor"), Color(0.2f, 0.4f, 0.6f));

    auto* plain = Handle("xAxis")->GetComponent<MeshRenderer>()->material().get();
    HoverOf("xAxis").SetHovered();
    EXPECT_EQ(plain->color(), HoverOf("xAxis").hovercolor);
    EXPECT_FALSE(plain->HasProperty("_BaseColor"));
}

// A widget covering the screen: presses and hovering go to it, not to the handles.
TEST_F(HoverTest, PressesOverAWidgetAreIgnored) {
    Open();
    std::string error;
    auto cover = Value::Parse(R"([{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"name": "Cover", "components": [{"type": "RectTransform",
          "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "color": [1, 1, 1, 0]}]}]}])",
                              error);
    ASSERT_TRUE(cover) << error;
    ASSERT_TRUE(ObjectBuilder(World::Default(), "cover", false).BuildScene(*cover));
    std::optional<Vector2> arrow = PixelOn("xAxis");
    ASSERT_TRUE(arrow);
    const Vector3 start = gizmo().transform().position();
    MoveTo(*arrow);
    EXPECT_EQ(ColourOf("xAxis"), HoverOf("xAxis").OriginalColor());
    Press(kSecondary, *arrow);
    EXPECT_EQ(gizmo().i, 0);
    Release(kSecondary, *arrow);
    DragTo(*arrow, *arrow + Vector2(80, 0));
    EXPECT_FALSE(gizmo().IsDragging());
    EXPECT_FALSE(HoverOf("xAxis").IsSelected());
    EXPECT_EQ(gizmo().transform().position(), start);
}

}  // namespace
}  // namespace wb::test
