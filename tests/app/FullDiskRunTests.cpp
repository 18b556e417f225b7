// A run asked to write frames onto a full disk says so once, leaves no partial frame, and
// does not pass: its exit status is 1.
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

// Fills a small mounted disk, runs the real program as a child process with its frames directed
// there, then checks the exit status, the error text and the frame directory. Where the disk
// cannot be mounted, the test is skipped with the reason.
TEST(FullDiskRun, FramesThatCannotBeWrittenFailTheRun) {
    SmallDisk disk;
    std::string why;
    if (!disk.Mount(256, &why)) GTEST_SKIP() << why;
    disk.Fill();
    const std::string program = std::string(WB_TEST_BIN_DIR) + "/wishbottle";
    // The log goes to a separate temporary directory, since the full disk could not hold the
    // message being checked.
    const std::string frames = disk.path() + "/frames", log = MakeTempDir("wb-run") + "/log";
    const std::string command = program + " --headless --width 90 --height 160 --data-dir " +
                                MakeTempDir("wb-run") + " --frames " + frames +
                                " --frame-every 0.5 --max-seconds 2 2>" + log;
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::FILE* f = std::fopen(log.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string text(4096, '\0');
    // Trims the buffer to the bytes read; the message has to appear within the first 4096.
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    EXPECT_NE(text.find("cannot write " + frames + "/frame_00001.png: No space left on device"),
              std::string::npos)
        << text;
    // With an error code, a frame directory that was never created gives an empty loop instead of
    // an exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(frames, ec))
        ADD_FAILURE() << "left behind: " << e.path();
}

}  // namespace
}  // namespace wb::test
