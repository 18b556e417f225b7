// The demo tour end to end on the program's systems (without drawing): from the cube demo
// through every demo and side scene, each gesture checked by the tour itself, then exit 0;
// started in a later scene it tours from there.
#include <algorithm>

#include "app/DemoTour.h"
#include "engine/scene/SceneManager.h"
#include "tests/demos/DemoSceneTest.h"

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

}  // namespace
}  // namespace wb::test
