// The tooltip over the demos' models, the grid cloner and the quad texture fitter.
#include <set>
#include <tuple>

#include "demos/GridClone.h"
#include "demos/ToolTipManager.h"
#include "demos/UVScaler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/demos/DemoSceneTest.h"

namespace wb::test {
namespace {

// Drives the demo scenes with mouse moves and frames to check three helpers: a tooltip that
// follows the hovered model, a component that fills a grid with copies of its only child, and one
// that fits a quad's texture to its world size. The tooltip test reads the panel back from the
// opened scene. The grid and quad tests build their own objects, set them up and then run one
// frame, because the cloning and fitting show their result only after it. The primitives' shared
// meshes are compared at the end, since the components must change a mesh of their own.
class TooltipTest : public DemoSceneTest {
protected:
    GameObject* Panel() { return Find("Canvas/Tooltip"); }
    std::string Shown() { return Panel()->GetComponentInChildren<Text>(true)->text; }
};

TEST_F(TooltipTest, HoveringAModelNamesItsShaderAboveItAndLeavingHidesIt) {
    Open("Cube");
    // A second model beside the machine, drawn with another shader.
    GameObject* other = CreatePrimitive(PrimitiveType::Cube);
    other->name = "Other";
    other->transform().SetParent(&Find("Models")->transform());
    other->transform().SetPosition({1.0f, 1.6f, 0});
    other->AddComponent<BoxCollider>();
    other->GetComponent<MeshRenderer>()->SetSharedMaterial(
        std::make_shared<Material>("CrossSection/Diffuse"));
    other->AddComponent<TooltipObject>();
    EXPECT_FALSE(Panel()->activeSelf()) << "hidden from the start";

    const Vector3 machine = Find("Models/Machine")->transform().position();
    MoveTo(ScreenOf(machine));
    Frames(1);
    ASSERT_TRUE(Panel()->activeSelf());
    EXPECT_EQ(Shown(), "CrossSection/Standard");
    auto* rect = Panel()->GetComponent<RectTransform>();
    // The panel belongs 20 pixels above the model's projected position, hence the (0, 20) added to
    // the screen point.
    EXPECT_NEAR(glm::length(rect->ScreenPosition() - (ScreenOf(machine) + Vector2(0, 20))), 0,
                0.01f);

    MoveTo(ScreenOf(other->transform().position()));
    Frames(1);
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_EQ(Shown(), "CrossSection/Diffuse");
    EXPECT_NEAR(glm::length(rect->ScreenPosition() -
                            (ScreenOf(other->transform().position()) + Vector2(0, 20))),
                0, 0.01f)
        << "moved to the other object";

    // No extra frame is run after this move, unlike the two above, so the panel has to be hidden
    // by the time MoveTo returns.
    MoveTo(ScreenOf({0, 2.5f, 0}));  // the sky
    EXPECT_FALSE(Panel()->activeSelf());
}

class GridCloneTest : public DemoSceneTest {
protected:
    // The children are in place before the component is added, but its fields are set only after
    // AddComponent returns. The cloning therefore has to wait for the frame that each test runs
    // next.
    GameObject* MakeGrid(int children, int n, float dist, bool rand) {
        GameObject* grid = GameObject::Create("TestGrid");
        for (int i = 0; i < children; ++i)
            CreatePrimitive(PrimitiveType::Cube)->transform().SetParent(&grid->transform());
        auto* g = grid->AddComponent<GridClone>();
        g->n = n;
        g->dist = dist;
        g->rand = rand;
        return grid;
    }
};

TEST_F(GridCloneTest, ThreeByThreeCellsAtMinusTwoZeroAndTwoKeepSizeAndTexture) {
    Open("Paint");
    GameObject* grid = MakeGrid(1, 3, 2, false);
    // A copy taken before the frame runs, so a later change to the shared mesh could not slip into
    // the expected values.
    const auto uvs = PrimitiveMesh(PrimitiveType::Cube)->uvs;
    Frames(1);
    // 3 x 3 x 3 cells give 27, not 28: the source child does not remain as an extra one.
    ASSERT_EQ(grid->transform().childCount(), 27);
    std::set<std::tuple<int, int, int>> places;
    for (Transform* cell : grid->transform().children()) {
        Vector3 p = cell->localPosition();
        // The grid is centred on its parent: three cells 2 apart lie at -2, 0 and 2. These are
        // whole numbers that a float holds exactly, so == is fine here.
        for (float c : {p.x, p.y, p.z})
            EXPECT_TRUE(c == -2 || c == 0 || c == 2) << c;
        // The set drops duplicates, so its final size of 27 proves that no two cells share a
        // place. The casts lose nothing because the values were just checked to be whole.
        places.insert({int(p.x), int(p.y), int(p.z)});
        EXPECT_EQ(cell->localScale(), Vector3(1));
        EXPECT_EQ(cell->gameObject()->GetComponent<MeshFilter>()->sharedMesh->uvs, uvs);
    }
    EXPECT_EQ(places.size(), 27u) << "every place once";
}

TEST_F(GridCloneTest, RandomSizesScaleEachCellsTextureByItsOwnSize) {
    Open("Paint");
    GameObject* grid = MakeGrid(1, 2, 1, true);
    const auto uvs = PrimitiveMesh(PrimitiveType::Cube)->uvs;
    Frames(1);
    ASSERT_EQ(grid->transform().childCount(), 8);
    for (Transform* cell : grid->transform().children()) {
        // One factor per cell, read back from its scale. With f = 1.5 the texture corner (1, 1)
        // must have become (1.5, 1.5).
        const float f = cell->localScale().x;
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
        const auto& scaled = cell->gameObject()->GetComponent<MeshFilter>()->sharedMesh->uvs;
        ASSERT_EQ(scaled.size(), uvs.size());
        // Each cell is measured against the untouched source coordinates. Had a cell been scaled
        // from one already scaled, the factors would multiply, such as 1.5 * 0.5 = 0.75, and this
        // would fail.
        for (size_t i = 0; i < uvs.size(); ++i)
            EXPECT_NEAR(glm::length(scaled[i] - uvs[i] * f), 0, 1e-5f) << "from the source's own";
    }
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Cube)->uvs, uvs) << "the shared mesh is untouched";
}

TEST_F(GridCloneTest, NothingHappensWithoutExactlyOneChildOrForNoCells) {
    Open("Paint");
    struct Case {
        int children, n, after;
    };
    // No child, two children, n of zero and a negative n: the child count must stay what it was
    // before the frame.
    for (Case c : {Case{0, 3, 0}, Case{2, 3, 2}, Case{1, 0, 1}, Case{1, -2, 1}}) {
        GameObject* grid = MakeGrid(c.children, c.n, 2, false);
        Frames(1);
        EXPECT_EQ(grid->transform().childCount(), c.after) << c.children << " children, n " << c.n;
    }
}

TEST_F(DemoSceneTest, UVScalerFitsTheTextureToTheQuadsWorldSize) {
    Open("Paint");
    struct Case {
        Vector3 scale;
        std::vector<Vector2> uvs;
    };
    // The texture grows about its middle: at width 2, u = 0 becomes (0 - 0.5) * 2 + 0.5 = -0.5 and
    // u = 1 becomes 1.5. Vertices 0 and 1 are opposite corners.
    const Case cases[] = {{{1, 1, 1}, {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
                          {{2, 1, 1}, {{-0.5f, 0}, {1.5f, 1}, {1.5f, 0}, {-0.5f, 1}}}};
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Holder");
        // Half the wanted width here times the quad's local 2 gives the wanted world width. In the
        // first case 0.5 * 2 = 1, so code that read the local scale would stretch the texture to 2
        // and fail.
        parent->transform().SetLocalScale({c.scale.x / 2, c.scale.y, 1});
        GameObject* quad = CreatePrimitive(PrimitiveType::Quad);
        quad->transform().SetParent(&parent->transform(), false);
        quad->transform().SetLocalScale({2, 1, 1});  // the world scale counts, not the local one
        quad->AddComponent<UVScaler>();
        Frames(1);
        const auto& uvs = quad->GetComponent<MeshFilter>()->sharedMesh->uvs;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(glm::length(uvs[i] - c.uvs[i]), 0, 1e-6f) << "vertex " << i;
    }
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Quad)->uvs[1], Vector2(1, 1)) << "its own mesh only";
}

TEST_F(DemoSceneTest, TheDemoFloorsShowOneTextureRepeatPerWorldUnit) {
    Open("Pie");
    GameObject* floor = Find("Floor");
    const auto& uvs = floor->GetComponent<MeshFilter>()->sharedMesh->uvs;
    // Vertices 0 and 1 are opposite corners of the quad, so their difference in u is the number of
    // repeats across the floor, which must equal its world width.
    EXPECT_NEAR(uvs[1].x - uvs[0].x, floor->transform().lossyScale().x, 1e-4f);
}

}  // namespace
}  // namespace wb::test
