// The demo tour end to end on the program's systems (without drawing): from the cube demo
// through every demo and side scene, each gesture checked by the tour itself, then exit 0;
// started in a later scene it tours from there; and the same with anyone's model in place
// of the demos' own: every sample model and a few awkward shapes.
#include <algorithm>
#include <cmath>

#include "app/DemoTour.h"
#include "demos/UserModel.h"
#include "engine/render/MeshGenerators.h"
#include "engine/scene/SceneManager.h"
#include "tests/demos/DemoSceneTest.h"
#include "tools/demo_art/GlbWriter.h"
#include "tools/demo_art/SampleModels.h"

namespace wb::test {
namespace {

class DemoTourTest : public DemoSceneTest {
protected:
    bool Tour(const std::string& first, std::vector<std::string>& lines) {
        DemoTourOptions o;
        o.firstScene = SceneManager::FindBuildIndex(first);
        o.print = [&](const std::string& line) { lines.push_back(line); };
        return RunDemoTour(h.app(), o);
    }
};

TEST_F(DemoTourTest, FromTheCubeItPerformsEveryDemoAndEndsWell) {
    std::vector<std::string> lines;
    ASSERT_TRUE(Tour("cube", lines)) << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(h.app().ExitCode(), 0);
    EXPECT_EQ(lines.back(), "demo tour: every demo performed");
    for (const std::string& scene : DemoTourScenes())
        EXPECT_NE(std::find(lines.begin(), lines.end(), "demo tour: " + scene + ": opened"),
                  lines.end())
            << scene;
    for (const char* gesture :
         {"Cube: press on the machine and drag: the cube grows",
          "Pie: drag up on the planet: its first plane turns",
          "Tubes: press on the vase and drag: a tube widens",
          "Spheres: watch the spheres circle through the grid",
          "Tubes: zoom with a two-finger pinch", "Spheres: pan by dragging the floor",
          "Pie: hover the model: its tooltip names its shader",
          "Paint: watch the rows being painted", "Bowknot: drag the bow knot"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("demo tour: ") + gesture),
                  lines.end())
            << gesture;
}

TEST_F(DemoTourTest, StartedInASideSceneItToursFromThere) {
    std::vector<std::string> lines;
    ASSERT_TRUE(Tour("paint", lines));
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find(": opened") != std::string::npos; }),
        2);
    EXPECT_TRUE(IsDemoTourScene(SceneManager::FindBuildIndex("bowknot")));
    EXPECT_FALSE(IsDemoTourScene(SceneManager::FindBuildIndex("Level2")));
}

// Shapes a tour tuned to one model would miss: a rod, a plate seen nearly edge on, a thin
// ring with nothing in its middle, a low wide slab far off the origin.
std::vector<SampleModel> AwkwardModels() {
    Mesh slab = *MeshGenerators::Box({4, 0.3f, 1});
    for (Vector3& p : slab.positions)
        p += Vector3(40, -12, 7);
    return {{"rod.glb", GlbBytes(*MeshGenerators::Box({0.05f, 3, 0.05f}))},
            {"plate.glb", GlbBytes(*MeshGenerators::Box({3, 0.02f, 3}))},
            {"ring.glb", GlbBytes(*MeshGenerators::Torus(1, 0.06f, 32, 8))},
            {"slab.glb", GlbBytes(slab)}};
}

std::vector<std::string> TourModels() {
    std::vector<std::string> names;
    for (const auto& list : {SampleModels(), AwkwardModels()})
        for (const SampleModel& m : list)
            names.push_back(m.name);
    return names;
}

class ModelTourTest : public DemoTourTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ModelTourTest, EveryGestureIsPerformedOnAnyModelThatFitsTheFrame) {
    SampleModel model = FindSampleModel(GetParam());
    for (SampleModel& m : AwkwardModels())
        if (m.name == GetParam()) model = m;
    TempFolder dir("wb-tour-model");
    const std::string file = dir.path() + "/" + model.name;
    ASSERT_TRUE(WriteFile(model.bytes, file));
    std::string error;
    ASSERT_TRUE(UserModel::Use(file, &error)) << error;
    std::vector<std::string> lines;
    EXPECT_TRUE(Tour("cube", lines)) << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(h.app().ExitCode(), 0);
    EXPECT_EQ(lines.back(), "demo tour: every demo performed");
}

INSTANTIATE_TEST_SUITE_P(Models, ModelTourTest, ::testing::ValuesIn(TourModels()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace wb::test
