// Drawing over the scene: materials whose shader draws on top, and debug lines (hidden
// until shown; depth-tested or over everything).
#include "tests/engine/render/RenderFixture.h"

#include "engine/render/DebugLines.h"

namespace wb::test {
namespace {

class OnTopTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (!system) return;
        camera->backgroundColor = Color(0, 0, 0);
        ShaderDescriptor onTop = *ShaderCatalog::Find("Unlit/Color");
        onTop.info.name = "Test/OnTop";
        onTop.drawOnTop = true;
        ShaderCatalog::Add(onTop);
    }
    GameObject* Quad(const Vector3& at, const std::string& shader, const Color& c) {
        return Primitive(PrimitiveType::Quad, at, MakeMaterial(shader, c));
    }
    // Whether a pixel of colour `c` lies within two rows of the centre row, at column x.
    bool LineNearCentreRow(int x, const Color& c) const {
        for (int y = kSize / 2 - 2; y <= kSize / 2 + 2; ++y)
            if (Near(At(x, y), c, 8)) return true;
        return false;
    }
};

TEST_F(OnTopTest, OnTopObjectShowsThroughANearerOneAndOnTopObjectsHideEachOtherByDepth) {
    // Both quads two units wide: the red one, nearer, covers 11 pixels each side of the
    // centre; the green one, farther, 8.
    Quad({0, 0, 0}, "Unlit/Color", Color(1, 0, 0))->transform().SetLocalScale({2, 2, 1});
    GameObject* behind = Quad({0, 0, 2}, "Test/OnTop", Color(0, 1, 0));
    behind->transform().SetLocalScale({2, 2, 1});
    const int beside = kSize / 2 + 5;  // inside both
    Draw();
    EXPECT_TRUE(Near(Centre(), Color(0, 1, 0))) << "drawn over the nearer red quad " << Centre();
    // A small on-top quad in front of the green one, made after it: depth decides.
    Quad({0, 0, 1}, "Test/OnTop", Color(0, 0, 1))->transform().SetLocalScale({0.5f, 0.5f, 1});
    Draw();
    EXPECT_TRUE(Near(Centre(), Color(0, 0, 1))) << Centre();
    EXPECT_TRUE(Near(At(beside, kSize / 2), Color(0, 1, 0))) << "the green one around it";
    behind->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(At(beside, kSize / 2), Color(1, 0, 0))) << "the red quad again";
}

TEST_F(OnTopTest, DebugLinesShowOnlyWhenSwitchedOn) {
    DebugLines::DrawLine({-3, 0, 0}, {3, 0, 0}, Color(1, 1, 0), 10);
    Draw();
    EXPECT_FALSE(LineNearCentreRow(kSize / 2, Color(1, 1, 0))) << "hidden by default";
    DebugLines::SetVisible(true);
    Draw();
    EXPECT_TRUE(LineNearCentreRow(kSize / 2, Color(1, 1, 0)));
    EXPECT_TRUE(LineNearCentreRow(4, Color(1, 1, 0))) << "across the whole width";
}

TEST_F(OnTopTest, DepthTestedLinesHideBehindSurfacesOthersDrawOverEverything) {
    DebugLines::SetVisible(true);
    Quad({0, 0, 0}, "Unlit/Color", Color(1, 0, 0))->transform().SetLocalScale({0.6f, 0.6f, 1});
    Quad({2, 0, 0}, "Test/OnTop", Color(0, 0, 1))->transform().SetLocalScale({0.6f, 0.6f, 1});
    DebugLines::DrawRay({-3, 0, 1}, {6, 0, 0}, Color(0, 1, 0), 10, true);  // behind the quads
    Draw();
    EXPECT_TRUE(LineNearCentreRow(4, Color(0, 1, 0))) << "beside the quads it shows";
    EXPECT_FALSE(LineNearCentreRow(kSize / 2, Color(0, 1, 0))) << "behind the red quad";
    DebugLines::Reset();
    DebugLines::SetVisible(true);
    DebugLines::DrawRay({-3, 0, 1}, {6, 0, 0}, Color(0, 1, 0), 10, false);
    Draw();
    EXPECT_TRUE(LineNearCentreRow(kSize / 2, Color(0, 1, 0))) << "over the red quad";
    Vector3 onTopQuad = camera->WorldToScreenPoint({2, 0, 0});
    EXPECT_TRUE(LineNearCentreRow(int(onTopQuad.x), Color(0, 1, 0))) << "over the on-top one";
}

}  // namespace
}  // namespace wb::test
