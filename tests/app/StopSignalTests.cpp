// SIGTERM, SIGINT and SIGHUP stop the program in every mode: the frame in progress finishes,
// the program shuts down in order, exits with 143, 130 or 129, and leaves its settings
// readable.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/StopSignals.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/support/SceneHarness.h"

namespace wb::test {
namespace {

using namespace std::chrono_literals;

// The stored level, or 0 while the program has not stored one.
int StoredLevel(const std::string& db) {
    sqlite3* c = nullptr;
    int level = 0;
    if (sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            c, "SELECT value FROM settings WHERE key = 'levelPart'",
            [](void* out, int, char** v, char**) {
                *static_cast<int*>(out) = v[0] ? std::atoi(v[0]) : 0;
                return 0;
            },
            &level, nullptr);
    }
    sqlite3_close(c);
    return level;
}

pid_t Start(const std::vector<std::string>& args) {
    pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// The exit status, or -1 if the program had not ended after a generous wait (then killed).
int WaitForExit(pid_t child) {
    int status = 0;
    for (int i = 0; i < 6000; ++i) {
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
        std::this_thread::sleep_for(10ms);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

TEST(StopSignals, EveryModeStopsWithTheSignalsStatus) {
    const std::string program = std::string(WB_TEST_BIN_DIR) + "/wishbottle";
    const struct {
        const char* mode;
        std::vector<std::string> options;
    } modes[] = {
        {"rendering off", {"--headless", "--no-render"}},
        {"headless rendering", {"--headless", "--width", "90", "--height", "160"}},
        {"autoplay", {"--headless", "--no-render", "--autoplay"}},
    };
    const struct { int signal, status; } signals[] = {{SIGTERM, 143}, {SIGINT, 130}, {SIGHUP, 129}};
    for (const auto& m : modes)
        for (const auto& s : signals) {
            SCOPED_TRACE(testing::Message() << m.mode << ", signal " << s.signal);
            std::string dir = MakeTempDir("wb-stop");
            std::vector<std::string> args = {program, "--data-dir", dir};
            args.insert(args.end(), m.options.begin(), m.options.end());
            if (m.mode == std::string("autoplay")) args.insert(args.end(), {"--scene", "3"});
            pid_t child = Start(args);
            ASSERT_GT(child, 0);
            for (int i = 0; i < 6000 && StoredLevel(dir + "/wishbottle.db") == 0; ++i)
                std::this_thread::sleep_for(10ms);  // playing: the start screen stored a level
            kill(child, s.signal);
            EXPECT_EQ(WaitForExit(child), s.status);
            int level = StoredLevel(dir + "/wishbottle.db");
            EXPECT_GE(level, 1);
            EXPECT_LE(level, 4);
        }
}

// Raises SIGTERM in its Update, as if it arrived mid-frame, and notes what still runs.
struct RaisesInUpdate : Component {
    std::vector<std::string>* journal = nullptr;
    void Update() override {
        journal->push_back("Update");
        std::raise(SIGTERM);
    }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

TEST(StopSignals, TheFrameInProgressFinishesThenTheLoopQuits) {
    SceneHarness h;
    StopSignals::Install();
    std::vector<std::string> journal;
    GameObject::Create("o")->AddComponent<RaisesInUpdate>()->journal = &journal;
    h.RunFrames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"Update", "LateUpdate"}));
    EXPECT_TRUE(h.app().QuitRequested());
    EXPECT_EQ(h.app().ExitCode(), 143);
    StopSignals::Clear();
    std::signal(SIGTERM, SIG_DFL);
}

}  // namespace
}  // namespace wb::test
