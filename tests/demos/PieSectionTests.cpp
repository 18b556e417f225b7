// The pie section demo in its scene: the second plane turns a degree a frame from the
// planet's right axis, wrapping with the sign of its angle; a drag on the planet turns the
// first plane by 50 degrees per world unit upwards.
#include <cmath>

#include "demos/PieSectionExample.h"
#include "demos/SectionDemo.h"
#include "engine/render/Camera.h"
#include "engine/resources/Shader.h"
#include "tests/demos/DemoSceneTest.h"

namespace wb::test {
namespace {

float DegreesBetween(const Vector3& a, const Vector3& b) {
    float c = glm::dot(glm::normalize(a), glm::normalize(b));
    return glm::degrees(std::acos(glm::clamp(c, -1.0f, 1.0f)));
}

class PieSectionTest : public DemoSceneTest {
protected:
    PieSectionExample& Pie() { return *FindComponent<PieSectionExample>("Models/Planet"); }
    Vector3 Plane(const char* name) { return Vector3(Shader::GetGlobalVector(name)); }
};

TEST_F(PieSectionTest, TheFirstFrameShowsAWedgeOfSixtyOneDegrees) {
    Open("Pie");
    const Transform& t = Pie().transform();
    EXPECT_FLOAT_EQ(Pie().angle, 61);
    EXPECT_TRUE(Shader::IsKeywordEnabled("CLIP_TWO_PLANES"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("CLIP_PLANE"));
    EXPECT_NEAR(DegreesBetween(Plane("_SectionPlane"), Plane("_SectionPlane2")), 61, 0.01f);
    EXPECT_NEAR(glm::length(Plane("_SectionPlane") - t.right()), 0, 1e-5f);
    EXPECT_NEAR(glm::length(Vector3(Shader::GetGlobalVector("_SectionPoint")) - t.position()), 0,
                1e-5f);
    // The quads lie in the planes.
    EXPECT_NEAR(glm::dot(Find("PlaneQuad2")->transform().forward(), Pie().normal2()), 1, 1e-5f);
    EXPECT_NEAR(glm::dot(Find("PlaneQuad1")->transform().forward(), Pie().normal1()), 1, 1e-5f);
    EXPECT_NEAR(glm::dot(Find("PlaneQuad1")->transform().up(), -t.up()), 1, 1e-5f);
}

TEST_F(PieSectionTest, TheAngleWrapsWithTheSignOfItsIncrement) {
    struct Case {
        float increment;
        int frames;
        float angle;
    };
    // Frame 1 gives 60 + increment; the remainder keeps the dividend's sign.
    const Case cases[] = {{1, 299, 359}, {1, 300, 0},     {1, 301, 1}, {-1, 60, 0},
                          {-1, 61, -1},  {-1, 419, -359}, {-1, 420, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.increment) + " x " + std::to_string(c.frames));
        Load("Pie");
        Pie().angleIncrement = c.increment;
        Frames(c.frames);
        EXPECT_NEAR(Pie().angle, c.angle, 1e-3f);
        const Transform& t = Pie().transform();
        Vector3 expected = AngleAxis(c.angle, t.up()) * t.right();
        EXPECT_NEAR(glm::length(Plane("_SectionPlane2") - expected), 0, 1e-4f)
            << "measured from the right axis";
    }
}

TEST_F(PieSectionTest, OnlyUpwardDragOnThePlanetTurnsTheFirstPlane) {
    Open("Pie");
    const Transform& t = Pie().transform();
    const float distance = SectionDemo::CameraDistance(t);
    const Vector2 p = ScreenOf(t.position());
    const Vector3 before = Pie().normal1();

    Drag(p, PixelOffsetBy(p, distance, {0.8f, 0}));  // sideways, at right angles to up
    EXPECT_NEAR(glm::length(Pie().normal1() - before), 0, 1e-3f);

    // One world unit upwards (the camera's up leans from the planet's by its pitch).
    const Vector3 camUp = Camera::main()->transform().up();
    const float alongUp = 1 / glm::dot(camUp, t.up());
    Drag(p, PixelOffsetBy(p, distance, {0, alongUp}));
    EXPECT_NEAR(DegreesBetween(before, Pie().normal1()), 50, 0.2f);
    EXPECT_NEAR(glm::dot(Pie().normal1(), t.up()), 0, 1e-4f) << "turned about up";
    EXPECT_NEAR(glm::length(Plane("_SectionPlane") - Pie().normal1()), 0, 1e-5f);
}

TEST_F(PieSectionTest, APressOffThePlanetsColliderTurnsNothing) {
    Open("Pie");
    const Vector3 before = Pie().normal1();
    const Vector2 floor = ScreenOf({0, -0.85f, -2.5f});
    Drag(floor, floor + Vector2(0, 200));
    EXPECT_EQ(Pie().normal1(), before);
}

}  // namespace
}  // namespace wb::test
