// The frames a pixel test keeps come back out of the files it saves, one per label, named
// after the test, and a frame kept again under a label replaces the first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/resources/Texture2D.h"
#include "tests/support/FailureFrames.h"
#include "tests/support/SceneHarness.h"

namespace wb::test {
namespace {

TEST(FailureFrames, SavedFramesHoldWhatWasKeptUnderTheirLabels) {
    TempFolder bin;
    const char* oldBin = std::getenv("WB_BIN_DIR");
    const std::string restore = oldBin ? oldBin : "";
    setenv("WB_BIN_DIR", bin.path().c_str(), 1);
    setenv("WB_SAVE_ALL", "1", 1);

    FailureFrames frames{"pixel-failures"};
    frames.Keep("red", 2, 1, {255, 0, 0, 255, 255, 0, 0, 255});
    frames.Keep("blue", 1, 2, {0, 0, 255, 255, 0, 0, 0, 255});
    frames.Keep("red", 2, 1, {200, 0, 0, 255, 10, 0, 0, 255});  // the later one counts
    frames.SaveIfWanted();
    unsetenv("WB_SAVE_ALL");
    oldBin ? setenv("WB_BIN_DIR", restore.c_str(), 1) : unsetenv("WB_BIN_DIR");

    const std::string stem =
        bin.path() + "/pixel-failures/FailureFrames.SavedFramesHoldWhatWasKeptUnderTheirLabels.";
    std::string error;
    auto red = Texture2D::LoadPng(stem + "red.png", error);
    ASSERT_TRUE(red) << error;
    EXPECT_EQ(red->data(), (std::vector<uint8_t>{200, 0, 0, 255, 10, 0, 0, 255}));
    auto blue = Texture2D::LoadPng(stem + "blue.png", error);
    ASSERT_TRUE(blue) << error;
    EXPECT_EQ(blue->width(), 1);
    EXPECT_EQ(blue->data(), (std::vector<uint8_t>{0, 0, 255, 255, 0, 0, 0, 255}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(bin.path() + "/pixel-failures"),
                            std::filesystem::directory_iterator()),
              2);
}

}  // namespace
}  // namespace wb::test
