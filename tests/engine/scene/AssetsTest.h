// Fixture of the data-file tests: the engine's test assets (tests/data/engine/assets) as the
// asset root, the Probe component registered, and a fresh engine in a scene harness.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/SceneHarness.h"

namespace wb::test {

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(std::string(WB_TEST_SOURCE_DIR) + "/tests/data/engine/assets");
        Probe::Register();
    }
    void TearDown() override { Resources::SetRoot(std::string(WB_TEST_SOURCE_DIR) + "/assets"); }

    SceneHarness h;
};

}  // namespace wb::test
