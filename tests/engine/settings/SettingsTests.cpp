// Settings in SQLite: defaults, surviving a restart, surviving a killed writer, a damaged
// file set aside.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/settings/Settings.h"
#include "tests/support/SceneHarness.h"

namespace fs = std::filesystem;

namespace wb {
namespace {

// Checks what Settings gives back for absent keys, after a reopen, after a writing process was
// killed, and when the file is no database at all. Settings is reached through static calls and so
// is state shared by the whole process: each test opens it on a fresh temporary folder, and the
// teardown closes it again. Closing and opening within a test stands in for a restart.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("wb-settings"); }
    void TearDown() override {
        Settings::Close();  // before its folder goes
        fs::remove_all(dir);
    }
    std::string dir;
};

TEST_F(SettingsTest, AbsentKeysReadAsTheDefault) {
    ASSERT_TRUE(Settings::Open(dir));
    EXPECT_EQ(Settings::GetInt("levelPart"), 0);
    EXPECT_EQ(Settings::GetInt("levelPart", 7), 7);
    EXPECT_EQ(Settings::GetString("name", "none"), "none");
    // Still absent after being read twice: a default is handed back, not stored.
    EXPECT_FALSE(Settings::HasKey("levelPart"));
}

TEST_F(SettingsTest, ValuesSurviveARestart) {
    ASSERT_TRUE(Settings::Open(dir));
    Settings::SetInt("levelPart", 3);
    Settings::SetFloat("volume", 0.25f);
    // The single quote would end an SQL literal if the text were pasted into a statement. It must
    // come back unchanged, and the table must still be there.
    Settings::SetString("player", "it's \"me\"; DROP TABLE settings;");
    Settings::SetInt("levelPart", 4);  // overwrite
    Settings::Close();
    ASSERT_TRUE(Settings::Open(dir));
    EXPECT_EQ(Settings::GetInt("levelPart"), 4);
    EXPECT_FLOAT_EQ(Settings::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Settings::GetString("player"), "it's \"me\"; DROP TABLE settings;");
    Settings::DeleteKey("volume");
    EXPECT_FALSE(Settings::HasKey("volume"));
    EXPECT_EQ(Settings::DatabasePath(), dir + "/wishbottle.db");
}

TEST_F(SettingsTest, AWriterKilledMidLoopLeavesAReadableDatabase) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "no fork in the wasm build (see BrowserStorageTests.cpp)";
#endif
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The parent has not opened Settings yet, because an SQLite connection must not be carried
    // across a fork. Each process opens its own.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Debug::SetEcho(false);
        Settings::Open(dir);
        // The loop has no exit, so the child never returns into the test runner; only the kill
        // ends it.
        for (int i = 1;; ++i) {
            Settings::SetInt("levelPart", i);
            // The letter changes with each round but the length does not, so whichever write the
            // kill interrupts, the note must read back as 200 characters.
            Settings::SetString("note", std::string(200, char('a' + i % 26)));
            // Sent after both values of round 50 are set, which is what lets the parent expect a
            // level of at least 50.
            if (i == 50) (void)!write(ready[1], "x", 1);
        }
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);  // the child is deep in its write loop
    // SIGKILL cannot be caught, so nothing gets closed or flushed on the way out, as in a crash of
    // the program.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    close(ready[0]);
    close(ready[1]);

    ASSERT_TRUE(Settings::Open(dir));
    EXPECT_FALSE(Debug::Contains("not a valid database"));
    EXPECT_GE(Settings::GetInt("levelPart"), 50) << "every committed write is there";
    EXPECT_EQ(Settings::GetString("note").size(), 200u);
}

TEST_F(SettingsTest, ADamagedFileIsSetAsideAndPlayGoesOnWithDefaults) {
    std::string db = dir + "/wishbottle.db";
    {
        // The inner scope closes the stream, so the bytes are in the file before Settings opens
        // it.
        std::ofstream out(db, std::ios::binary);
        out << "this is not a database, just bytes that a crash or a person left behind";
    }
    EXPECT_TRUE(Settings::Open(dir));
    ASSERT_EQ(Debug::Count("not a valid database"), 1);
    // The newest log line must name both the damaged file and the name it was moved to, so that a
    // person can find it.
    const std::string& line = Debug::Lines().back();
    EXPECT_NE(line.find(db), std::string::npos);
    EXPECT_NE(line.find(db + ".damaged-"), std::string::npos);
    EXPECT_EQ(Settings::GetInt("levelPart"), 0);
    Settings::SetInt("levelPart", 2);
    EXPECT_EQ(Settings::GetInt("levelPart"), 2);
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        aside += e.path().filename().string().rfind("wishbottle.db.damaged-", 0) == 0;
    EXPECT_EQ(aside, 1);
}

}  // namespace
}  // namespace wb
