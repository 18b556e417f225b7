// Settings as the web build keeps them: browser storage copies the data folder to IndexedDB
// between two frames, whenever a commit has happened, so after every commit the database
// file alone must hold everything (no write-ahead log beside it) and open anywhere. Built
// for the wasm suites only (the desktop keeps its write-ahead log).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/settings/Settings.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

namespace fs = std::filesystem;

TEST(BrowserStorage, AfterEveryCommitTheDatabaseFileAloneHoldsEverything) {
    const std::string dir = test::MakeTempDir("wb-web-settings");
    const std::string copy = test::MakeTempDir("wb-web-copy");
    ASSERT_TRUE(Settings::Open(dir));
    for (int level = 1; level <= 4; ++level) {
        Settings::SetInt("levelPart", level);
        EXPECT_FALSE(fs::exists(dir + "/wishbottle.db-wal")) << "no write-ahead log";
        EXPECT_FALSE(fs::exists(dir + "/wishbottle.db-journal")) << "no journal left over";
        // What a copy taken now (the sync to IndexedDB) would bring back next time.
        fs::copy_file(dir + "/wishbottle.db", copy + "/wishbottle.db",
                      fs::copy_options::overwrite_existing);
        Settings::Close();
        ASSERT_TRUE(Settings::Open(copy));
        EXPECT_EQ(Settings::GetInt("levelPart"), level);
        Settings::Close();
        ASSERT_TRUE(Settings::Open(dir));
    }
    Settings::Close();
    fs::remove_all(dir);
    fs::remove_all(copy);
}

}  // namespace
}  // namespace wb
