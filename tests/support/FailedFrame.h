// Saves the last frame a render system drew as <WB_BIN_DIR>/render-failures/<suite>.<test>.png
// (under /tmp without WB_BIN_DIR), for render tests to leave what they saw when they fail.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/render/gl/RenderSystem.h"

namespace wb::test {

inline void SaveFrameOfThisTest(RenderSystem& system) {
    const char* bin = std::getenv("WB_BIN_DIR");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string dir = std::string(bin ? bin : "/tmp") + "/render-failures";
    std::filesystem::create_directories(dir);
    std::string file = dir + "/" + info->test_suite_name() + "." + info->name() + ".png";
    if (system.SaveFrame(file)) std::cerr << "frame saved to " << file << "\n";
}

}  // namespace wb::test
