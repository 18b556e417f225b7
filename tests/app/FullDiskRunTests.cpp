// Runs asked to write frames or scene dumps onto a full disk say so once, leave no partial
// file, and do not pass: their exit status is 1.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/SceneHarness.h"
#include "tests/support/SmallDisk.h"

namespace wb::test {
namespace {

// Runs the program with `options` (and a data folder of its own off the disk); its exit
// status, with what it wrote to stderr in `log`.
int RunProgram(const std::string& options, std::string& log) {
    const std::string program = std::string(WB_TEST_BIN_DIR) + "/wishbottle";
    const std::string logFile = MakeTempDir("wb-run") + "/log";
    const std::string command =
        program + " --data-dir " + MakeTempDir("wb-run") + " " + options + " 2>" + logFile;
    int status = std::system(command.c_str());
    std::FILE* f = std::fopen(logFile.c_str(), "r");
    log.assign(4096, '\0');
    log.resize(f ? std::fread(log.data(), 1, log.size(), f) : 0);
    if (f) std::fclose(f);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ExpectEmpty(const std::string& folder) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        ADD_FAILURE() << "left behind: " << e.path();
}

TEST(FullDiskRun, FramesThatCannotBeWrittenFailTheRun) {
    SmallDisk disk;
    std::string why, log;
    if (!disk.Mount(256, &why)) GTEST_SKIP() << why;
    disk.Fill();
    const std::string frames = disk.path() + "/frames";
    EXPECT_EQ(RunProgram("--headless --width 90 --height 160 --frames " + frames +
                             " --frame-every 0.5 --max-seconds 2",
                         log),
              1);
    EXPECT_NE(log.find("cannot write " + frames + "/frame_00001.png: No space left on device"),
              std::string::npos)
        << log;
    ExpectEmpty(frames);
}

TEST(FullDiskRun, DumpsThatCannotBeWrittenFailTheRun) {
    SmallDisk disk;
    std::string why, log;
    if (!disk.Mount(256, &why)) GTEST_SKIP() << why;
    const std::string dumps = disk.path() + "/dumps";
    std::filesystem::create_directories(dumps);  // there, but no room for a file in it
    disk.Fill();
    EXPECT_EQ(
        RunProgram("--no-render --scene 3 --dump " + dumps + " --frame-every 0.5 --max-seconds 2",
                   log),
        1);
    EXPECT_NE(
        log.find("SceneDump: cannot write " + dumps + "/frame_00001.json: No space left on device"),
        std::string::npos)
        << log;
    ExpectEmpty(dumps);
}

}  // namespace
}  // namespace wb::test
