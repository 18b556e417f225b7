// The command line: values, flags, and clear errors for bad input.
#include <gtest/gtest.h>

#include "app/Options.h"
#include "engine/scene/SceneManager.h"

namespace wb {
namespace {

TEST(Options, ReadsFlagsAndValues) {
    std::string err;
    auto o = ParseOptions({"--headless", "--autoplay", "--frames", "out", "--frame-every", "2",
                           "--scene", "3", "--data-dir", "/tmp/x"},
                          &err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->autoplay);
    EXPECT_EQ(o->framesDir, "out");
    EXPECT_EQ(o->frameEvery, 2.0);
    EXPECT_EQ(o->scene, "3");
    EXPECT_EQ(o->dataDir, "/tmp/x");
}

TEST(Options, RejectsWhatItCannotUse) {
    const std::vector<std::vector<std::string>> bad = {
        {"--nope"},           {"--scene"},       {"--scene", "x y"},
        {"--scene", "_cube"}, {"--scene", "-1"}, {"--frame-every", "-2"},
        {"--width", "10"},    {"--frames", ""},  {"--scene", "2x"}};
    for (const auto& args : bad) {
        std::string err;
        EXPECT_FALSE(ParseOptions(args, &err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

TEST(Options, SceneIsANumberOrANameOfTheList) {
    SceneManager::SetBuildList({"Scenes/FirstScene", "Scenes/Level1", "Scenes/Demos/Cube"});
    struct Case {
        const char* text;
        std::optional<int> index;
    };
    for (const Case& c :
         {Case{"0", 0}, Case{"2", 2}, Case{"cube", 2}, Case{"Level1", 1}, Case{"3", std::nullopt},
          Case{"99", std::nullopt}, Case{"pie", std::nullopt}}) {
        std::string err;
        auto o = ParseOptions({"--scene", c.text}, &err);
        ASSERT_TRUE(o) << c.text << ": " << err;
        EXPECT_EQ(ResolveScene(o->scene), c.index) << c.text;
    }
    EXPECT_EQ(DescribeScenes(), "0 FirstScene, 1 Level1, 2 Cube");
    EXPECT_NE(HelpText(DescribeScenes()).find("scenes: 0 FirstScene, 1 Level1, 2 Cube"),
              std::string::npos);
    SceneManager::Reset();
}

TEST(Options, HelpNamesEveryOption) {
    std::string help = HelpText();
    for (const char* name : {"--headless", "--autoplay", "--frames", "--frame-every", "--scene",
                             "--data-dir", "--max-seconds"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace wb
