// Where the game's assets come from: WB_ASSETS when it is set, else the game's own folder
// found from the executable; a folder named "assets" in the working directory, even one that
// looks like the game's, is never taken by accident.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/AssetRoot.h"
#include "engine/core/EngineContext.h"
#include "tests/support/SceneHarness.h"

namespace fs = std::filesystem;

namespace wb {
namespace {

class AssetRootTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__EMSCRIPTEN__)
        GTEST_SKIP() << "the browser build's assets are its preloaded image";
#endif
        if (const char* env = std::getenv("WB_ASSETS")) savedEnv = env;
        savedCwd = fs::current_path();
        // A working directory with an "assets" folder that has a scene list of its own.
        elsewhere = test::MakeTempDir("wb-cwd");
        fs::create_directories(elsewhere + "/assets/Scenes");
        std::ofstream(elsewhere + "/assets/Scenes/BuildScenes.json") << R"({"scenes": []})";
        fs::current_path(elsewhere);
    }
    void TearDown() override {
        if (savedCwd.empty()) return;
        fs::current_path(savedCwd);
        if (savedEnv)
            setenv("WB_ASSETS", savedEnv->c_str(), 1);
        else
            unsetenv("WB_ASSETS");
        fs::remove_all(elsewhere);
    }
    // The root a fresh context (a new run) finds.
    static std::string RootOfANewRun() {
        EngineContext context;
        return AssetRoot::Get();
    }

    std::optional<std::string> savedEnv;
    fs::path savedCwd;
    std::string elsewhere;
};

TEST_F(AssetRootTest, TheGamesOwnAssetsAreFoundWhateverTheWorkingDirectoryHolds) {
    const std::string own = fs::canonical(std::string(WB_TEST_SOURCE_DIR) + "/assets").string();
    for (const char* unset : {"unset", "empty"}) {
        SCOPED_TRACE(unset);
        if (unset == std::string("unset"))
            unsetenv("WB_ASSETS");
        else
            setenv("WB_ASSETS", "", 1);
        EXPECT_EQ(RootOfANewRun(), own);
    }
}

TEST_F(AssetRootTest, WbAssetsNamesTheFolder) {
    setenv("WB_ASSETS", (elsewhere + "/assets").c_str(), 1);
    EXPECT_EQ(RootOfANewRun(), elsewhere + "/assets");
}

}  // namespace
}  // namespace wb
