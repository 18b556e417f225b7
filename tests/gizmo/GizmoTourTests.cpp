// The --autoplay tour of the gizmo scene: every handle dragged through injected input, both
// mode switches, and a clear failure when a handle cannot be reached.
#include "tests/gizmo/GizmoSceneTest.h"

#include "app/GizmoTour.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace wb::test {
namespace {

class GizmoTourTest : public GizmoSceneTest {
protected:
    GizmoTourDriver& Tour() {
        return *static_cast<GizmoTourDriver*>(h.app().AddSystem(std::make_unique<GizmoTourDriver>(
            [this](const std::string& line) { lines.push_back(line); },
            [this](int code, const std::string& message) {
                exitCode = code;
                final = message;
            })));
    }
    std::vector<std::string> lines;
    int exitCode = -1;
    std::string final;
};

TEST_F(GizmoTourTest, DragsEveryHandleSwitchesBothWaysAndEndsWithTheBottleWhereItStood) {
    Open(0);
    const Vector3 bottle = gizmo().transform().Find("Bottle")->position();
    GizmoTourDriver& tour = Tour();
    ASSERT_TRUE(h.RunUntil([&] { return tour.Done(); }, 60));
    EXPECT_EQ(exitCode, 0) << final;
    EXPECT_EQ(tour.Dragged(),
              (std::vector<std::string>{"xAxis", "yAxis", "zAxis", "xyPlane", "xzPlane", "yzPlane",
                                        "xyRotate", "xzRotate", "yzRotate", "sphereRotate"}));
    EXPECT_EQ(tour.ModeSwitches(), 2);
    EXPECT_EQ(lines.size(), GizmoTourDriver::Steps().size());
    EXPECT_EQ(gizmo().i, 0) << "back in move mode";
    EXPECT_EQ(gizmo().transform().parent(), nullptr);
    EXPECT_EQ(CountRoots("rotationParent"), 0);
    // Every move came back to its start pixel, so the gizmo stands where it began; the
    // turns were kept, and the bottle turned about the gizmo.
    const Vector3 centre = gizmo().transform().position();
    EXPECT_NEAR(glm::length(centre - Vector3(0, 1.25f, 0)), 0, 1e-3f);
    EXPECT_GT(Angle(gizmo().transform().rotation(), Quaternion(1, 0, 0, 0)), 5.0f);
    EXPECT_NEAR(glm::length(gizmo().transform().Find("Bottle")->position() - centre),
                glm::length(bottle - Vector3(0, 1.25f, 0)), 0.02f);
}

TEST_F(GizmoTourTest, AHandleOutOfReachStopsTheTourWithItsName) {
    Open(0);
    Handle("zAxis")->GetComponent<Collider>()->SetEnabled(false);
    GizmoTourDriver& tour = Tour();
    ASSERT_TRUE(h.RunUntil([&] { return tour.Done(); }, 60));
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(final, "gizmo tour: zAxis is nowhere on screen");
    EXPECT_EQ(tour.Dragged(), (std::vector<std::string>{"xAxis", "yAxis"}));
}

}  // namespace
}  // namespace wb::test
