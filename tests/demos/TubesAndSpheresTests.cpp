// The tubes and spheres demos in their scenes: tubes fill five slots in ring order and widen
// with a drag; spheres follow the children of their object, at most 64.
#include "demos/MultipleSpheresExample.h"
#include "demos/MultipleTubesExample.h"
#include "demos/SectionDemo.h"
#include "engine/render/Camera.h"
#include "engine/resources/Shader.h"
#include "tests/demos/DemoSceneTest.h"

namespace wb::test {
namespace {

// Plays the tubes and spheres scenes with mouse input and frames, then reads back the shader
// globals they publish: counts, centre points, radii and the keyword that switches clipping on.
// Each press on the vase adds a tube, wrapping round after five, and the length of the drag sets
// the newest radius. Spheres are taken from the children's world positions as frames go by. Both
// demos use the same names for the centre count, the centres and the radii. The centre array stays
// 64 long, so the count tells how many entries are in use.
class TubesTest : public DemoSceneTest {
protected:
    MultipleTubesExample& Tubes() { return *FindComponent<MultipleTubesExample>("Models/Vase"); }
    // A pixel on the vase, a little apart for each pick.
    Vector2 OnVase(int k) {
        // The offsets are in pixels: pick 0 lands at (-40, -60) from the vase's centre and pick 5
        // at (60, 65), so no two picks share a pixel.
        return ScreenOf(Tubes().transform().position()) + Vector2(-40 + 20 * k, -60 + 25 * k);
    }
    // Needed to turn a drag given in world units into pixels, since the same length covers fewer
    // pixels further away.
    float Distance() { return SectionDemo::CameraDistance(Tubes().transform()); }
};

TEST_F(TubesTest, TheSixthPickOfFiveSlotsReplacesTheFirstAndTheCountsStayAtFive) {
    Open("Tubes");
    for (int k = 0; k < 6; ++k) {
        Press(OnVase(k));
        Release(OnVase(k));
        // The counts run 1, 2, 3, 4, 5 and then 5 again, as the sixth pick reuses a slot.
        EXPECT_EQ(Shader::GetGlobalInt("_tubeCount"), std::min(k + 1, 5));
        EXPECT_EQ(Shader::GetGlobalInt("_centerCount"), std::min(k + 1, 5));
    }
    EXPECT_TRUE(Shader::IsKeywordEnabled("CLIP_TUBES"));
    const auto points = Shader::GetGlobalVectorArray("_centerPoints");
    ASSERT_EQ(points.size(), 64u);
    // Slot 0 holds the sixth pick: the point under its pixel, along the line of sight.
    Camera* cam = Camera::main();
    const Vector3 eye = cam->transform().position();
    const Vector3 p0(points[0]), axis0(Shader::GetGlobalVectorArray("_AxisDirs")[0]);
    const Ray sixth = cam->ScreenPointToRay(OnVase(5));
    // The cross product with a unit direction has the length of the point's distance from the ray.
    // Zero means that the point lies under the pixel, at whatever depth the surface was hit.
    EXPECT_NEAR(glm::length(glm::cross(p0 - sixth.origin, sixth.direction)), 0, 1e-3f);
    // The tube's axis runs from the eye through the picked point, so the tube is bored along the
    // line of sight.
    EXPECT_NEAR(glm::length(axis0 - glm::normalize(p0 - eye)), 0, 1e-5f);
    EXPECT_EQ(points[0].w, 0);
}

TEST_F(TubesTest, APickMakesARadiusOfATenthAndOnlyLongerDragsWidenTheNewest) {
    Open("Tubes");
    struct Case {
        float drag, radius;
    };
    // The radius is the larger of 0.1 and the drag: 0.08 is shorter than the starting radius and
    // changes nothing, while 0.5 widens the tube to 0.5.
    const Case cases[] = {{0, 0.1f}, {0.08f, 0.1f}, {0.5f, 0.5f}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(cases[k].drag);
        const Vector2 p = OnVase(k);
        Drag(p, PixelOffsetBy(p, Distance(), {cases[k].drag, 0}));
        const auto radii = Shader::GetGlobalFloatArray("_Radiuses");
        EXPECT_NEAR(radii[k], cases[k].radius, 1e-3f);
        // Three picks fit in the five slots, so pick k sits in slot k and the slots below it must
        // keep their values.
        for (int older = 0; older < k; ++older)
            EXPECT_NEAR(radii[older], cases[older].radius, 1e-3f) << "older tubes keep theirs";
    }
}

TEST_F(TubesTest, SwitchingOffClearsOnlyTheHitCountAndTheTubesComeBackWithTheirCounts) {
    Open("Tubes");
    Press(OnVase(0));
    Release(OnVase(0));
    Press(OnVase(1));
    Release(OnVase(1));
    // A value planted by the test, so that the 0 read below can only come from switching off.
    Shader::SetGlobalInt("_hitCount", 7);
    Tubes().gameObject()->SetActive(false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("CLIP_TUBES"));
    EXPECT_EQ(Shader::GetGlobalInt("_hitCount"), 0);
    EXPECT_EQ(Shader::GetGlobalInt("_tubeCount"), 2);
    EXPECT_EQ(Shader::GetGlobalInt("_centerCount"), 2);
    // No new pick is made: the tubes return from what the component and the globals still hold.
    Tubes().gameObject()->SetActive(true);
    EXPECT_TRUE(Shader::IsKeywordEnabled("CLIP_TUBES"));
    EXPECT_EQ(Shader::GetGlobalInt("_tubeCount"), 2);
}

class SpheresTest : public DemoSceneTest {
protected:
    MultipleSpheresExample& Spheres() { return *FindComponent<MultipleSpheresExample>("Holes"); }
    void SetChildren(int n) {
        Transform& t = Spheres().transform();
        // The destruction must be immediate. If it were put off to the end of the frame,
        // childCount would not fall and this loop would not end.
        while (t.childCount() > 0)
            World::Default().DestroyImmediate(t.GetChild(0)->gameObject());
        for (int i = 0; i < n; ++i) {
            // The children are 0.01 apart, so a sphere matched to the wrong child would miss by
            // far more than the 1e-5 allowed.
            GameObject* c = World::Default().CreateObject("Hole", Spheres().gameObject());
            c->transform().SetLocalPosition({0.01f * float(i), 0, 0});
        }
    }
};

TEST_F(SpheresTest, EveryChildGetsASphereUpToSixtyFour) {
    Open("Spheres");
    // None, a few, exactly the limit and past it: with 70 children only the first 64 get a sphere.
    for (int n : {0, 3, 64, 70}) {
        SCOPED_TRACE(n);
        SetChildren(n);
        Frames(2);
        const int expected = std::min(n, 64);
        EXPECT_EQ(Shader::GetGlobalInt("_centerCount"), expected);
        const auto centres = Shader::GetGlobalVectorArray("_centerPoints");
        const auto radii = Shader::GetGlobalFloatArray("_Radiuses");
        ASSERT_EQ(centres.size(), 64u);
        for (int i = 0; i < expected; ++i) {
            // The centres are compared in world space, because the parent spins and a local
            // position would not show that.
            Vector3 child = Spheres().transform().GetChild(i)->position();
            EXPECT_NEAR(glm::length(Vector3(centres[i]) - child), 0, 1e-5f) << i;
            EXPECT_FLOAT_EQ(radii[i], Spheres().radius);
        }
    }
}

TEST_F(SpheresTest, TheHolesFollowTheirChildrenAndTheBoxIsTakenOnce) {
    Open("Spheres");
    const Transform& box = Find("Bounds")->transform();
    EXPECT_EQ(Vector3(Shader::GetGlobalVector("_SectionScale")), box.localScale());
    EXPECT_NEAR(glm::length(Vector3(Shader::GetGlobalVector("_SectionDirX")) - box.right()), 0,
                1e-6f);
    const Vector3 first(Shader::GetGlobalVectorArray("_centerPoints")[0]);
    // The box is moved after its scale and direction were checked. The section centre must still
    // read zero at the end, although the box then stands at (5, 5, 5).
    Find("Bounds")->transform().SetPosition({5, 5, 5});
    Frames(30);  // the holes' parent spins
    const Vector3 later(Shader::GetGlobalVectorArray("_centerPoints")[0]);
    // Proves that the first hole really moved, as otherwise a centre that is never refreshed could
    // pass the next check too.
    EXPECT_GT(glm::length(later - first), 0.2f);
    EXPECT_NEAR(glm::length(later - Spheres().transform().GetChild(0)->position()), 0, 1e-5f);
    EXPECT_EQ(Vector3(Shader::GetGlobalVector("_SectionCentre")), Vector3(0)) << "not passed on";
}

TEST_F(SpheresTest, SwitchingOffClearsTheCountAndTheKeyword) {
    Open("Spheres");
    EXPECT_TRUE(Shader::IsKeywordEnabled("CLIP_SPHERES"));
    EXPECT_EQ(Shader::GetGlobalInt("_centerCount"), 3);
    Spheres().SetEnabled(false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("CLIP_SPHERES"));
    EXPECT_EQ(Shader::GetGlobalInt("_centerCount"), 0);
    // If a disabled component still updated, these frames would bring the count of 3 back.
    Frames(2);
    EXPECT_EQ(Shader::GetGlobalInt("_centerCount"), 0) << "and it stays 0";
}

}  // namespace
}  // namespace wb::test
