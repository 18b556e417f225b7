// The layered liquid drawing real pixels: layers stacked by amount from the bottom, the level
// cutting the top, the foam band at the surface, a rebuild moving a boundary, the sphere
// shape, the glass of the details that draw it and the container's own lights.
#include "engine/liquid/LiquidVolume.h"
#include "tests/engine/render/RenderFixture.h"

namespace wb::test {
namespace {

const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1);

class LiquidRenderTest : public RenderFixture {
protected:
    // A container 1.5 wide and 3 high around the origin (no mesh: the unit cube, scaled),
    // seen from the front at mid-height; its inner height runs from y -1.5 to 1.5.
    LiquidVolume& Container() {
        GameObject* o = GameObject::Create("Container");
        o->transform().SetLocalScale({1.5f, 3, 1.5f});
        auto* v = o->AddComponent<LiquidVolume>();
        v->detail = LiquidDetail::MultipleLayersNoGlass;
        v->glassThickness = 0;
        v->smokeEnabled = false;
        v->layers = {Layer(0.2f, kRed), Layer(0.3f, kBlue)};
        SwitchOffAndOn(*v);
        return *v;
    }
    static LiquidLayer Layer(float amount, const Color& c) {
        LiquidLayer l;
        l.amount = amount;
        l.color = c;
        l.murkiness = 0.1f;
        return l;
    }
    static void SwitchOffAndOn(LiquidVolume& v) {
        v.gameObject()->SetActive(false);
        v.gameObject()->SetActive(true);
    }
    // The front of the container at height y.
    Rgba Front(float y) const { return AtWorld({0, y, -0.75f}); }
    static bool Reddish(const Rgba& p) { return p.r > 150 && p.r > 3 * p.b && p.g < 40; }
    static bool Bluish(const Rgba& p) { return p.b > 150 && p.b > 3 * p.r && p.g < 40; }
};

TEST_F(LiquidRenderTest, LayersStackFromTheBottomUpToTheLevelWithFoamOnTop) {
    LiquidVolume& v = Container();
    v.foamThickness = 0.06f;  // of the height: 0.18 below the level
    v.foamColor = Color(1, 1, 1, 1);
    ASSERT_FLOAT_EQ(v.level, 0.5f);  // the rebuild set the level to the layers' sum
    Draw();
    EXPECT_TRUE(Reddish(Front(-1.2f))) << Front(-1.2f);
    EXPECT_TRUE(Bluish(Front(-0.5f))) << Front(-0.5f);
    Rgba foam = Front(-0.07f);
    EXPECT_GT(std::min({foam.r, foam.g, foam.b}), 180) << foam;
    EXPECT_TRUE(Near(Front(0.6f), kClear)) << "empty above the level " << Front(0.6f);
    EXPECT_TRUE(Near(AtWorld({1.2f, -1.2f, 0}), kClear)) << "nothing beside the container";
}

TEST_F(LiquidRenderTest, ChangedAmountsShowOnlyAfterTheObjectIsSwitchedOffAndOn) {
    LiquidVolume& v = Container();
    v.layers[0].amount = 0.4f;
    Draw();
    EXPECT_TRUE(Bluish(Front(-0.7f))) << "not yet taken up " << Front(-0.7f);
    SwitchOffAndOn(v);  // red now reaches y -0.3, blue the new level 0.7 (y 0.6)
    Draw();
    EXPECT_TRUE(Reddish(Front(-0.7f))) << Front(-0.7f);
    EXPECT_TRUE(Bluish(Front(0.3f))) << Front(0.3f);
    EXPECT_TRUE(Near(Front(0.9f), kClear)) << Front(0.9f);
}

TEST_F(LiquidRenderTest, SphereShapeLeavesTheContainersCornersEmpty) {
    LiquidVolume& v = Container();
    const Vector3 corner(-0.55f, -1.2f, -0.75f), bottom(0, -1.2f, -0.75f);
    Draw();
    EXPECT_TRUE(Reddish(AtWorld(corner))) << "a cylinder fills it " << AtWorld(corner);
    v.shape = LiquidShape::Sphere;
    Draw();
    EXPECT_TRUE(Near(AtWorld(corner), kClear)) << AtWorld(corner);
    EXPECT_TRUE(Reddish(AtWorld(bottom))) << AtWorld(bottom);
}

TEST_F(LiquidRenderTest, DetailsWithGlassDrawItAroundTheEmptyPart) {
    LiquidVolume& v = Container();
    v.detail = LiquidDetail::MultipleLayers;
    v.glassThickness = 0.1f;
    Draw();
    Rgba empty = Front(0.8f);
    EXPECT_FALSE(Near(empty, kClear, 8)) << empty;
    EXPECT_TRUE(Bluish(Front(-0.5f))) << Front(-0.5f);
}

TEST_F(LiquidRenderTest, PointLightsBrightenTheLiquidAroundThem) {
    LiquidVolume& v = Container();
    v.layers = {Layer(1, Color(0.2f, 0.2f, 0.2f, 1))};
    SwitchOffAndOn(v);
    const Vector3 nearLight(0, -0.75f, -0.75f);
    Draw();
    const int dark = AtWorld(nearLight).g;
    LiquidPointLight light;
    light.color = Color(0, 1, 0, 1);
    light.position = {0, -0.25f, 0};  // container space: a quarter down from the middle
    v.pointLights = {light};
    v.pointLightsEnabled = true;
    v.pointLightsScatteringAmount = 2;
    Draw();
    EXPECT_GT(AtWorld(nearLight).g, dark + 30) << AtWorld(nearLight);
    v.pointLightsEnabled = false;
    Draw();
    EXPECT_EQ(AtWorld(nearLight).g, dark);
}

// What stands inside the container's box but in front of the liquid hides it, and what
// stands behind the liquid is hidden by it: a sphere-shaped liquid leaves the box's edges
// empty, so a cube low at the front is in front of the liquid's surface though behind the
// box's front face (the liquid then gives its own depth), with liquid behind it along the
// view; a cube behind the container is seen through nothing.
TEST_F(LiquidRenderTest, WhatIsInFrontOfTheLiquidHidesItAndWhatIsBehindIsHidden) {
    LiquidVolume& v = Container();
    v.shape = LiquidShape::Sphere;
    v.layers = {Layer(0.6f, kRed)};
    v.layers[0].murkiness = 1;
    SwitchOffAndOn(v);
    const Color green(0, 1, 0, 1);
    // A green cube low at the box's front, outside the sphere.
    GameObject* front =
        Primitive(PrimitiveType::Cube, {0, -1.2f, -0.6f}, MakeMaterial("Unlit/Color", green));
    front->transform().SetLocalScale(Vector3(0.2f));
    // A green cube behind the container's middle.
    Primitive(PrimitiveType::Cube, {0, -0.3f, 2}, MakeMaterial("Unlit/Color", green));
    Draw();
    EXPECT_TRUE(Near(AtWorld({0, -1.2f, -0.7f}), green, 8))
        << "the cube is in front of the liquid " << AtWorld({0, -1.2f, -0.7f});
    EXPECT_TRUE(Reddish(AtWorld({0, -0.3f, -0.75f})))
        << "the cube behind is hidden by the liquid " << AtWorld({0, -0.3f, -0.75f});
}

// A camera in the liquid (its box around the eye) sees the liquid all round.
TEST_F(LiquidRenderTest, ACameraInTheLiquidSeesIt) {
    LiquidVolume& v = Container();
    v.transform().SetLocalScale({6, 6, 12});  // the level at y 0, blue from y -1.2 up
    camera->transform().SetPosition({0, -0.5f, -2});
    camera->transform().SetRotation(Euler(30, 0, 0));  // looking down into it
    Draw();
    EXPECT_TRUE(Bluish(Centre())) << Centre();
}

}  // namespace
}  // namespace wb::test
