// Settings when the machine, not the file, is at fault: a full disk (at start and during
// play), a read-only folder, another program's lock, a pipe in place of the file, a file
// whose writes cannot even be prepared, several programs creating the file at once; and
// "settings" tables of other shapes.
// Progress already stored is never lost and a sound file is never set aside. The disks are
// real small tmpfs mounts where the machine allows it.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/settings/Settings.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/SmallDisk.h"

namespace fs = std::filesystem;

namespace wb {
namespace {

// Puts Settings through full disks, a read-only folder, a foreign lock and tables of unexpected
// shape, and checks that stored values stay readable and no file is set aside. The disk tests
// begin with StoreProgressOn, which writes a known state and closes; the test then spoils the disk
// and goes on setting values. The full-disk tests finish by closing, making room and calling
// ExpectProgressKept, which reopens and compares with the known state. Where no small disk can be
// mounted, they are skipped.
int AsideFiles(const std::string& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir))
        n += e.path().filename().string().find(".damaged-") != std::string::npos;
    return n;
}

// Works through its own SQLite connection, past Settings, so that a file can be given a shape
// Settings would not create. The fatal assertion leaves only this function; the calling test goes
// on.
void Sql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // sqlite3_exec allocates the message on failure and leaves null on success; freeing null does
    // nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Holds the steps shared by the disk tests and the reason for a skip.
class SettingsTrouble : public ::testing::Test {
protected:
    void TearDown() override { Settings::Close(); }  // before a small disk is unmounted
    // A data folder on a small disk holding level 3 and a long note.
    bool StoreProgressOn(test::SmallDisk& disk) {
        std::string why;
        if (!disk.Mount(1024, &why)) {
            // GTEST_SKIP returns only from the function it stands in, so the reason is handed to
            // the test body, which does the skipping.
            skipWhy = why;
            return false;
        }
        EXPECT_TRUE(Settings::Open(disk.path()));
        Settings::SetInt("levelPart", 3);
        Settings::SetString("note", std::string(3000, 'n'));
        // Closed so that the known state is in the file before the test touches the disk.
        Settings::Close();
        return true;
    }
    void ExpectProgressKept(const std::string& dir) {
        // Drops the lines of the troubled run, so that the check for damage below sees only this
        // opening.
        Debug::Clear();
        ASSERT_TRUE(Settings::Open(dir));
        EXPECT_TRUE(Settings::CanSave());
        // The stored level, not the 1 or 4 set while the disk was full: those values lived in
        // memory and ended with that run.
        EXPECT_EQ(Settings::GetInt("levelPart"), 3);
        EXPECT_EQ(Settings::GetString("note").size(), 3000u);
        EXPECT_EQ(AsideFiles(dir), 0);
        EXPECT_FALSE(Debug::Contains("not a valid database"));
    }
    std::string skipWhy;
};

TEST_F(SettingsTrouble, AFullDiskAtStartPlaysOnWithWhatIsStored) {
    test::SmallDisk disk;
    if (!StoreProgressOn(disk)) GTEST_SKIP() << skipWhy;
    disk.Fill();
    Settings::Open(disk.path());
    EXPECT_EQ(Settings::GetInt("levelPart"), 3) << "what is stored is read";
    Settings::SetInt("levelPart", 4);
    // Lower than the stored 3 on purpose: the last value set wins, not the highest.
    Settings::SetInt("levelPart", 1);
    Settings::SetString("note", std::string(9000, 'x'));
    EXPECT_EQ(Settings::GetInt("levelPart"), 1) << "this run's progress is kept in memory";
    EXPECT_FALSE(Settings::CanSave());
    EXPECT_NE(Settings::SaveProblem().find("Progress cannot be saved"), std::string::npos);
    EXPECT_EQ(Debug::Count("Progress cannot be saved"), 1) << "told once";
    EXPECT_EQ(AsideFiles(disk.path()), 0);
    // Comes before MakeRoom, so the values held in memory get no chance to reach the disk once
    // there is space, and the stored state can be checked exactly.
    Settings::Close();
    disk.MakeRoom();
    ExpectProgressKept(disk.path());
}

TEST_F(SettingsTrouble, ADiskThatFillsDuringPlayLosesNothingStored) {
    test::SmallDisk disk;
    if (!StoreProgressOn(disk)) GTEST_SKIP() << skipWhy;
    ASSERT_TRUE(Settings::Open(disk.path()));
    std::string told;
    int calls = 0;
    // The listener refers to locals of this test, so it is removed before they go out of scope;
    // the teardown still calls Settings afterwards.
    Settings::SetSaveProblemListener([&](const std::string& problem) {
        told = problem;
        ++calls;
    });
    disk.Fill();
    for (int i = 0; i < 5; ++i)
        Settings::SetString("note" + std::to_string(i), std::string(20000, char('a' + i)));
    Settings::SetInt("levelPart", 4);
    EXPECT_EQ(Settings::GetInt("levelPart"), 4);
    EXPECT_EQ(Settings::GetString("note4").size(), 20000u);
    // Six values were set on the full disk, yet the listener is called once, not once for each
    // failure.
    EXPECT_EQ(calls, 1);
    EXPECT_NE(told.find("cannot be written"), std::string::npos) << told;
    Settings::SetSaveProblemListener(nullptr);
    Settings::Close();
    disk.MakeRoom();
    ExpectProgressKept(disk.path());
}

TEST_F(SettingsTrouble, AReadOnlyFolderIsReadAndLeftAsItIs) {
    test::SmallDisk disk;
    if (!StoreProgressOn(disk)) GTEST_SKIP() << skipWhy;
    std::string why;
    if (!disk.MakeReadOnly(&why)) GTEST_SKIP() << why;
    // False does not mean there is nothing to read: the stored level and note are still available,
    // and new values are held in memory.
    EXPECT_FALSE(Settings::Open(disk.path()));
    EXPECT_EQ(Settings::GetInt("levelPart"), 3);
    EXPECT_EQ(Settings::GetString("note").size(), 3000u);
    Settings::SetInt("levelPart", 4);
    EXPECT_EQ(Settings::GetInt("levelPart"), 4);
    EXPECT_EQ(Debug::Count("Progress cannot be saved"), 1);
    EXPECT_EQ(AsideFiles(disk.path()), 0);
}

// Another program holds the file locked (a writer in exclusive locking mode) for `holdMs`.
pid_t LockFor(const std::string& file, int holdMs, int ready[2]) {
    // The child opens its connection after the fork and so shares none with the parent. The pipe
    // tells the parent when the lock is held.
    pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read; the exclusive
        // locking mode shuts readers out as well. The update sets the value to itself, so the lock
        // is taken without changing the data.
        sqlite3_exec(db,
                     "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                     "UPDATE settings SET value = value WHERE key = 'levelPart';",
                     nullptr, nullptr, nullptr);
        (void)!write(ready[1], "x", 1);
        usleep(holdMs * 1000);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // Leaves without running the exit handlers and destructors the child inherited from the
        // test program.
        _exit(0);
    }
    char c;
    // Blocks until the child has sent its byte, so the caller's next Open surely meets the lock.
    EXPECT_EQ(read(ready[0], &c, 1), 1);
    return child;
}

TEST_F(SettingsTrouble, ALockHeldAWhileIsWaitedForALockHeldLongerIsNotDamage) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "no fork in the wasm build: no other program can hold the lock";
#endif
    std::string dir = test::MakeTempDir("wb-settings");
    ASSERT_TRUE(Settings::Open(dir));
    Settings::SetInt("levelPart", 3);
    // Closed before the fork, with the settings table in place for the child's update.
    Settings::Close();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);

    pid_t child = LockFor(dir + "/wishbottle.db", 1000, ready);
    EXPECT_TRUE(Settings::Open(dir)) << "a lock of a second is waited for";
    EXPECT_EQ(Settings::GetInt("levelPart"), 3);
    Settings::Close();
    waitpid(child, nullptr, 0);

    // The child holds its lock for 1200 ms, so a wait of 200 ms must run out first.
    Settings::busyTimeoutMs = 200;
    child = LockFor(dir + "/wishbottle.db", 1200, ready);
    EXPECT_FALSE(Settings::Open(dir));
    EXPECT_NE(Settings::SaveProblem().find("locked by another program"), std::string::npos)
        << Settings::SaveProblem();
    EXPECT_EQ(AsideFiles(dir), 0) << "a locked file is not a damaged one";
    Settings::Close();
    // Once the child has exited its lock is gone, so the final Open can succeed.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    // The timeout is static and would otherwise stay at 200 ms for tests that run later in the
    // same process.
    Settings::busyTimeoutMs = 10000;
    ASSERT_TRUE(Settings::Open(dir));
    EXPECT_EQ(Settings::GetInt("levelPart"), 3);
}

// "settings" objects of other shapes: kept aside inside the file, their rows carried over
// where they have a key and a value (the last row of a key winning), and a table of ours
// used from then on.
TEST_F(SettingsTrouble, ASettingsTableOfAnotherShapeIsReplacedKeepingItsRows) {
    // The first table lacks the columns key and value, so nothing can be carried and the level
    // reads as the default 0. The second allows a key twice: both rows count as carried, and the
    // later 3 replaces the 1. The view does offer a level of 4, but its rows are not taken over,
    // so it reads as 0 too.
    const struct {
        const char* what;
        const char* sql;
        int levelPart;  // read back after opening
        const char* line;
    } cases[] = {
        {"other columns",
         "CREATE TABLE settings(id INTEGER PRIMARY KEY, name TEXT, val);"
         "INSERT INTO settings(name, val) VALUES ('levelPart', 2);",
         0, "carried 0 rows"},
        {"no primary key",
         "CREATE TABLE settings(key TEXT, value);"
         "INSERT INTO settings VALUES ('levelPart', 1), ('levelPart', 3);",
         3, "carried 2 rows"},
        {"a view", "CREATE VIEW settings AS SELECT 'levelPart' AS key, 4 AS value;", 0,
         "had a view named \"settings\""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The log is shared by the cases, and the count below must cover this one alone.
        Debug::Clear();
        std::string dir = test::MakeTempDir("wb-settings");
        Sql(dir + "/wishbottle.db", k.sql);
        ASSERT_TRUE(Settings::Open(dir));
        EXPECT_TRUE(Debug::Contains(k.line)) << (Debug::Lines().empty() ? "" : Debug::Lines()[0]);
        EXPECT_EQ(Settings::GetInt("levelPart"), k.levelPart);
        Settings::SetInt("levelPart", 2);
        EXPECT_EQ(Settings::GetInt("levelPart"), 2);
        Settings::Close();
        // The second opening must find the table put in place by the first and leave it alone;
        // another repair would raise the sum below to 2.
        ASSERT_TRUE(Settings::Open(dir));
        EXPECT_EQ(Settings::GetInt("levelPart"), 2);
        EXPECT_EQ(Debug::Count("not settings(key TEXT PRIMARY KEY, value)") +
                      Debug::Count("replaced it with a table"),
                  1)
            << "repaired once";
        EXPECT_EQ(AsideFiles(dir), 0);
        Settings::Close();
    }
}

// A stored value straight from the file, without the settings layer.
int StoredInt(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, ("SELECT value FROM settings WHERE key = '" + key + "'").c_str(),
            [](void* out, int, char** v, char**) {
                *static_cast<int*>(out) = v[0] ? std::atoi(v[0]) : -1;
                return 0;
            },
            &value, nullptr);
    sqlite3_close(db);
    return value;
}

// The exit status of `child`, or -1 if it had not ended after `seconds` (then killed).
int ExitWithin(pid_t child, int seconds) {
    int status = 0;
    for (int i = 0; i < seconds * 100; ++i) {
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

// A pipe named like the database (or one of its journals) would block opening for good: it
// is not opened, and play goes on in memory, told once. Run in a child, so that a blocked
// open fails the test instead of hanging it.
TEST_F(SettingsTrouble, APipeInPlaceOfTheFileIsNotOpened) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "no fork and no named pipes in the wasm build";
#endif
    for (const char* name : {"wishbottle.db", "wishbottle.db-wal", "wishbottle.db-journal"}) {
        SCOPED_TRACE(name);
        std::string dir = test::MakeTempDir("wb-settings");
        if (std::string(name) != "wishbottle.db") {
            ASSERT_TRUE(Settings::Open(dir));
            Settings::SetInt("levelPart", 3);
            Settings::Close();
            fs::remove(dir + "/" + name);
        }
        ASSERT_EQ(mkfifo((dir + "/" + name).c_str(), 0600), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Debug::SetEcho(false);
            bool opened = Settings::Open(dir);
            Settings::SetInt("levelPart", 2);
            _exit(opened                                    ? 1
                  : Settings::CanSave()                     ? 2
                  : Settings::GetInt("levelPart") != 2      ? 3
                  : Debug::Count("not a regular file") != 1 ? 4
                                                            : 0);
        }
        EXPECT_EQ(ExitWithin(child, 20), 0) << "-1: blocked; 1-4: see the child's checks";
        EXPECT_EQ(fs::status(dir + "/" + name).type(), fs::file_type::fifo) << "left as it was";
        EXPECT_EQ(AsideFiles(dir), 0);
    }
}

// A write the file cannot even prepare (here a trigger refers to a table since dropped)
// takes the path of a full disk: play goes on in memory, the player is told once, and what
// is stored stays as it was.
TEST_F(SettingsTrouble, AWriteThatCannotBePreparedPlaysOnInMemory) {
    std::string dir = test::MakeTempDir("wb-settings");
    const std::string file = dir + "/wishbottle.db";
    Sql(file,
        "CREATE TABLE settings(key TEXT PRIMARY KEY, value);"
        "INSERT INTO settings VALUES ('levelPart', 2);"
        "CREATE TABLE audit(key);"
        "CREATE TRIGGER noted AFTER INSERT ON settings BEGIN INSERT INTO audit VALUES (1); END;"
        "CREATE TRIGGER gone AFTER DELETE ON settings BEGIN INSERT INTO audit VALUES (1); END;"
        "DROP TABLE audit;");
    Debug::Clear();
    ASSERT_TRUE(Settings::Open(dir));
    int told = 0;
    Settings::SetSaveProblemListener([&](const std::string&) { ++told; });
    Settings::SetInt("levelPart", 3);
    Settings::SetString("note", "kept");
    Settings::DeleteKey("note");
    Settings::SetInt("levelPart", 4);
    EXPECT_EQ(Settings::GetInt("levelPart"), 4) << "this run's progress is kept in memory";
    EXPECT_FALSE(Settings::HasKey("note"));
    EXPECT_FALSE(Settings::CanSave());
    EXPECT_NE(Settings::SaveProblem().find("no such table"), std::string::npos)
        << Settings::SaveProblem();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Debug::Count("Progress cannot be saved"), 1);
    Settings::SetSaveProblemListener(nullptr);
    Settings::Close();
    EXPECT_EQ(StoredInt(file, "levelPart"), 2) << "the file is left as it was";
}

// Several copies of the program started at once on a fresh data folder all make (or find)
// the table and save, round after round.
TEST_F(SettingsTrouble, ProgramsStartingTogetherOnAFreshFolderAllSave) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "no fork in the wasm build";
#endif
    constexpr int kPrograms = 6, kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::string dir = test::MakeTempDir("wb-settings");
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kPrograms; ++i) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Debug::SetEcho(false);
                close(go[1]);
                char c;
                (void)!read(go[0], &c, 1);  // returns when the parent closes its end: all at once
                bool opened = Settings::Open(dir);
                Settings::SetInt("player" + std::to_string(i), i + 1);
                if (!Settings::CanSave())
                    std::fprintf(stderr, "%s\n", Settings::SaveProblem().c_str());
                _exit(opened && Settings::CanSave() ? 0 : 1);
            }
            children.push_back(child);
        }
        close(go[0]);
        close(go[1]);
        for (pid_t child : children)
            EXPECT_EQ(ExitWithin(child, 60), 0);
        for (int i = 0; i < kPrograms; ++i)
            EXPECT_EQ(StoredInt(dir + "/wishbottle.db", "player" + std::to_string(i)), i + 1);
    }
}

}  // namespace
}  // namespace wb
