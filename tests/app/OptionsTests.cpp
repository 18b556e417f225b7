// The command line: values, flags, and clear errors for bad input.
#include <gtest/gtest.h>

#include "app/Options.h"
#include "engine/scene/SceneManager.h"

namespace wb {
namespace {

// A flag such as --headless stands alone, while a value option such as --frames takes the argument
// after it, so the list mixes both kinds to show that neither swallows its neighbour.
TEST(Options, ReadsFlagsAndValues) {
    std::string err;
    auto o = ParseOptions({"--headless", "--autoplay", "--frames", "out", "--frame-every", "2",
                           "--scene", "3", "--data-dir", "/tmp/x", "--debug-lines",
                           "--record-audio", "run.wav", "--model", "ring.glb"},
                          &err);
    // The checks below dereference the optional, so a failed parse has to end the test here, with
    // the parser's message.
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->debugLines);
    EXPECT_FALSE(ParseOptions({}, &err)->debugLines) << "hidden unless asked for";
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->autoplay);
    EXPECT_EQ(o->framesDir, "out");
    EXPECT_EQ(o->frameEvery, 2.0);
    // The scene stays text at this stage, since it may be a number or a name; ResolveScene turns
    // it into an index later.
    EXPECT_EQ(o->scene, "3");
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->recordAudio, "run.wav");
    EXPECT_EQ(o->model, "ring.glb");
    EXPECT_EQ(o->renderScale, 1.0f) << "full resolution unless asked";
    EXPECT_EQ(ParseOptions({"--render-scale", "0.75"}, &err)->renderScale, 0.75f);
    // "auto" is stored as 0, which no typed scale can produce, because the parser rejects "0"
    // itself.
    EXPECT_EQ(ParseOptions({"--render-scale", "auto"}, &err)->renderScale, 0.0f);
}

TEST(Options, RejectsWhatItCannotUse) {
    // The rows cover unknown options, missing or empty values, malformed scene names, numbers out
    // of range or with trailing letters ("2x"), and pairs that exclude each other, such as
    // --replay with --autoplay.
    const std::vector<std::vector<std::string>> bad = {{"--nope"},
                                                       {"--scene"},
                                                       {"--scene", "x y"},
                                                       {"--scene", "_cube"},
                                                       {"--scene", "-1"},
                                                       {"--frame-every", "-2"},
                                                       {"--width", "10"},
                                                       {"--frames", ""},
                                                       {"--scene", "2x"},
                                                       {"--record-audio"},
                                                       {"--record-audio", ""},
                                                       {"--model"},
                                                       {"--model", ""},
                                                       {"--replay", "r", "--autoplay"},
                                                       {"--record", "a", "--replay", "b"},
                                                       {"--dump"},
                                                       {"--record", ""},
                                                       {"--render-scale", "0"},
                                                       {"--render-scale", "1.5"},
                                                       {"--render-scale", "half"}};
    for (const auto& args : bad) {
        // A fresh string for each row, so that a message left by an earlier row cannot pass for
        // this one's.
        std::string err;
        EXPECT_FALSE(ParseOptions(args, &err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

TEST(Options, SceneIsANumberOrANameOfTheList) {
    // An entry's position in this list is its scene number, and the last part of its path is its
    // name: "Scenes/Demos/Cube" is scene 2, named Cube.
    SceneManager::SetBuildList({"Scenes/FirstScene", "Scenes/Level1", "Scenes/Demos/Cube"});
    struct Case {
        const char* text;
        std::optional<int> index;
    };
    // Names match without regard to case, so "cube" finds Cube at 2. With three scenes the last
    // valid number is 2, and "3" is the first to resolve to nothing.
    for (const Case& c :
         {Case{"0", 0}, Case{"2", 2}, Case{"cube", 2}, Case{"Level1", 1}, Case{"3", std::nullopt},
          Case{"99", std::nullopt}, Case{"pie", std::nullopt}}) {
        std::string err;
        auto o = ParseOptions({"--scene", c.text}, &err);
        // Parsing checks only the form of the text, so "99" and "pie" are accepted here and fail
        // only when looked up in the list.
        ASSERT_TRUE(o) << c.text << ": " << err;
        EXPECT_EQ(ResolveScene(o->scene), c.index) << c.text;
    }
    EXPECT_EQ(DescribeScenes(), "0 FirstScene, 1 Level1, 2 Cube");
    EXPECT_NE(HelpText(DescribeScenes()).find("scenes: 0 FirstScene, 1 Level1, 2 Cube"),
              std::string::npos);
}

// Frames and dumps come once a second of game time unless --frame-every says otherwise, as
// its help says; 0 asks for every frame.
TEST(Options, FramesComeEverySecondUnlessAskedOtherwise) {
    std::string err;
    // Frames and dumps share one interval and may name the same folder.
    auto o = ParseOptions({"--frames", "out", "--dump", "out"}, &err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->frameEvery, 1.0);
    EXPECT_EQ(o->dumpDir, "out");
    EXPECT_NE(HelpText().find("(default 1; 0: every frame)"), std::string::npos);
    // Zero is the lowest interval accepted; the negative one in the list of bad arguments is
    // refused.
    o = ParseOptions({"--frames", "out", "--frame-every", "0"}, &err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->frameEvery, 0.0);
}

TEST(Options, HelpNamesEveryOption) {
    std::string help = HelpText();
    for (const char* name :
         {"--headless", "--autoplay", "--frames", "--frame-every", "--scene", "--data-dir",
          "--max-seconds", "--record-audio", "--model", "--dump", "--record", "--replay"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
    EXPECT_NE(help.find("assets come from $WB_ASSETS"), std::string::npos) << "where from";
}

}  // namespace
}  // namespace wb
