// The command line: values, flags, and clear errors for bad input.
#include <gtest/gtest.h>

#include "app/Options.h"

namespace wb {
namespace {

TEST(Options, ReadsFlagsAndValues) {
    std::string err;
    auto o = ParseOptions({"--headless", "--autoplay", "--frames", "out", "--frame-every", "2",
                           "--scene", "3", "--data-dir", "/tmp/x", "--record-audio", "run.wav"},
                          &err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->autoplay);
    EXPECT_EQ(o->framesDir, "out");
    EXPECT_EQ(o->frameEvery, 2.0);
    EXPECT_EQ(o->scene, 3);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->recordAudio, "run.wav");
}

TEST(Options, RejectsWhatItCannotUse) {
    const std::vector<std::vector<std::string>> bad = {{"--nope"},
                                                       {"--scene"},
                                                       {"--scene", "x"},
                                                       {"--scene", "-1"},
                                                       {"--frame-every", "-2"},
                                                       {"--width", "10"},
                                                       {"--frames", ""},
                                                       {"--record-audio"},
                                                       {"--record-audio", ""},
                                                       {"--scene", "2x"}};
    for (const auto& args : bad) {
        std::string err;
        EXPECT_FALSE(ParseOptions(args, &err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

TEST(Options, HelpNamesEveryOption) {
    std::string help = HelpText();
    for (const char* name : {"--headless", "--autoplay", "--frames", "--frame-every", "--scene",
                             "--data-dir", "--max-seconds", "--record-audio"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace wb
