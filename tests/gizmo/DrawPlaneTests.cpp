// The gizmo's debug plane: a square of six green lines as wide as the normal is long, in
// the plane through the position, and a red ray along the normal, all lasting `t`.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/DebugLines.h"
#include "engine/scene/GameObject.h"
#include "gizmo/Gizmo.h"
#include "tests/gizmo/GizmoSceneTest.h"

namespace wb::test {
namespace {

class DrawPlaneTest : public ::testing::Test {
protected:
    SceneHarness h;
    Gizmo* gizmo = GameObject::Create("Gizmo")->AddComponent<Gizmo>();
};

bool Near(const Vector3& a, const Vector3& b) {
    return glm::length(a - b) < 1e-5f;
}

TEST_F(DrawPlaneTest, DrawsTheSquareThenTheNormalInGreenAndRed) {
    struct Case {
        Vector3 normal, position;
        Vector3 c0, c1;  // c2 and c3 lie opposite them
    };
    // s = cross(normal, forward), or cross(normal, up) for a normal along forward, made as
    // long as the normal; q is s turned a quarter about the normal.
    const Case cases[] = {
        {{0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 2}, {1, 2, 3}, {1 - 2, 2, 3}, {1, 2 - 2, 3}},
        {{0, 0, 1e-7f}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},  // too short: a point, not NaN
    };
    for (const Case& c : cases) {
        DebugLines::Reset();
        gizmo->DrawPlane(c.normal, c.position, 2.5f);
        const auto& lines = DebugLines::Alive();
        ASSERT_EQ(lines.size(), 7u);
        const Vector3 c2 = 2.0f * c.position - c.c0, c3 = 2.0f * c.position - c.c1;
        const Vector3 expected[][2] = {{c.c0, c2}, {c.c1, c3}, {c.c0, c.c1},
                                       {c.c1, c2}, {c2, c3},   {c3, c.c0}};
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(Near(lines[i].start, expected[i][0])) << Str(lines[i].start);
            EXPECT_TRUE(Near(lines[i].end, expected[i][1])) << Str(lines[i].end);
            EXPECT_EQ(lines[i].color, Color(0, 1, 0));
        }
        EXPECT_TRUE(Near(lines[6].start, c.position));
        EXPECT_TRUE(Near(lines[6].end, c.position + c.normal));
        EXPECT_EQ(lines[6].color, Color(1, 0, 0));
        for (const DebugLine& l : lines)
            EXPECT_DOUBLE_EQ(l.until, Time::time + 2.5);
    }
}

}  // namespace
}  // namespace wb::test
