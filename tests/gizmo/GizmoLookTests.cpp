// The gizmo as drawn: the real scene rendered headless at 360 x 640, checked on real
// pixels. The hovered handle's pixels take its hover colour and go back to its own colour
// when the pointer leaves; the handles show over the bottle they sit inside. A failed test
// saves its frame under <WB_BIN_DIR>/render-failures and names it in its failure message.
#include "tests/gizmo/GizmoSceneTest.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/core/Screen.h"
#include "engine/render/gl/RenderSystem.h"
#include "tests/support/FailureFrames.h"

namespace wb::test {
namespace {

struct Rgba {
    int r, g, b;
};
std::ostream& operator<<(std::ostream& o, const Rgba& p) {
    return o << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

class GizmoLookTest : public GizmoSceneTest {
protected:
    void SetUp() override {
        GizmoSceneTest::SetUp();
        RenderOptions o;
        o.headless = true;
        o.width = 360;
        o.height = 640;
        std::string error;
        auto made = RenderSystem::Create(o, &error);
        if (!made) GTEST_SKIP() << "no GL context: " << error;
        render = made.get();
        h.app().AddSystem(std::move(made));
    }
    void TearDown() override {
        if (render) failureFrames.KeepLastFrame(*render);
        failureFrames.SaveIfWanted();
    }
    Rgba At(const Vector2& pixel) {
        std::vector<uint8_t> rgba;
        int w = 0, hgt = 0;
        EXPECT_TRUE(render->ReadPixels(rgba, w, hgt));
        int x = std::clamp(int(pixel.x), 0, w - 1), y = std::clamp(int(pixel.y), 0, hgt - 1);
        const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // The colour the handle shader gives `c` on the middle line of an arrow's shaft: the
    // surface there faces the eye as squarely as the arrow's slant allows.
    Color OnShaft(const Color& c, const Vector3& axis, const Vector3& point) {
        Vector3 view = glm::normalize(camera().transform().position() - point);
        float along = glm::dot(view, glm::normalize(axis));
        float facing = std::sqrt(std::max(0.0f, 1 - along * along));
        float shade = 0.6f + 0.4f * facing;
        return Color(c.r * shade, c.g * shade, c.b * shade);
    }
    static bool Near(const Rgba& p, const Color& c, int tolerance = 12) {
        return std::abs(p.r - int(c.r * 255 + 0.5f)) <= tolerance &&
               std::abs(p.g - int(c.g * 255 + 0.5f)) <= tolerance &&
               std::abs(p.b - int(c.b * 255 + 0.5f)) <= tolerance;
    }
    RenderSystem* render = nullptr;
    FailureFrames failureFrames{"render-failures"};
};

TEST_F(GizmoLookTest, TheHoveredArrowTakesItsHoverColourAndItsOwnOnLeaving) {
    Open();
    GameObject* arrow = Handle("xAxis");
    const Vector3 axis = arrow->transform().TransformDirection({0, 1, 0});
    const Vector3 shaftPoint = arrow->transform().TransformPoint({0, 0.9f, 0});
    const Vector2 pixel = ScreenOf(shaftPoint);
    const Color own = HoverOf("xAxis").OriginalColor();
    const Color tint = HoverOf("xAxis").hovercolor;
    h.RunFrame();
    EXPECT_TRUE(Near(At(pixel), OnShaft(own, axis, shaftPoint))) << At(pixel);
    MoveTo(pixel);
    EXPECT_TRUE(Near(At(pixel), OnShaft(tint, axis, shaftPoint))) << At(pixel);
    MoveTo({5, 5});
    EXPECT_TRUE(Near(At(pixel), OnShaft(own, axis, shaftPoint))) << At(pixel);
}

// Arrows start inside the bottle; drawn over it, they are never hidden by its glass or sand.
TEST_F(GizmoLookTest, HandlesInsideTheBottleShowOverIt) {
    Open();
    for (const char* name : {"xAxis", "yAxis", "zAxis"}) {
        SCOPED_TRACE(name);
        GameObject* arrow = Handle(name);
        const Vector3 inside = arrow->transform().TransformPoint({0, 0.35f, 0});
        const Vector3 axis = arrow->transform().TransformDirection({0, 1, 0});
        h.RunFrame();
        const Rgba p = At(ScreenOf(inside));
        EXPECT_TRUE(Near(p, OnShaft(HoverOf(name).OriginalColor(), axis, inside))) << p;
    }
}

}  // namespace
}  // namespace wb::test
