// Finding the pictures folder from the environment, the desktop's user-dirs file and the
// home folder, in that order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/settings/UserFolders.h"
#include "tests/support/SceneHarness.h"

namespace fs = std::filesystem;

namespace wb {
namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnv {
public:
    void Set(const char* name, const std::string* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            if (it->second)
                setenv(it->first, it->second->c_str(), 1);
            else
                unsetenv(it->first);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct Case {
    const char* name;
    const char* envValue;      // XDG_PICTURES_DIR, or nullptr
    const char* userDirsLine;  // the file's line, or nullptr for no file
    bool homePictures;         // ~/Pictures exists
    const char* expected;      // "~" stands for the home folder; "" for none
};

const Case kCases[] = {
    {"environment first", "/srv/pics", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", true, "/srv/pics"},
    {"user-dirs with $HOME", nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", true, "~/Bilder"},
    {"user-dirs absolute", nullptr, "XDG_PICTURES_DIR=\"/data/photos\"", false, "/data/photos"},
    {"user-dirs relative ignored", nullptr, "XDG_PICTURES_DIR=\"Bilder\"", true, "~/Pictures"},
    {"home Pictures", nullptr, nullptr, true, "~/Pictures"},
    {"none", nullptr, nullptr, false, ""},
};

TEST(UserFoldersTest, PicturesFolderByPrecedence) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string home = test::MakeTempDir("wb-home");
        std::string config = home + "/.config";
        fs::create_directories(config);
        if (c.userDirsLine)
            std::ofstream(config + "/user-dirs.dirs")
                << "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                << c.userDirsLine << "\n";
        if (c.homePictures) fs::create_directories(home + "/Pictures");
        ScopedEnv env;
        std::string envValue = c.envValue ? c.envValue : "";
        env.Set("XDG_PICTURES_DIR", c.envValue ? &envValue : nullptr);
        env.Set("XDG_CONFIG_HOME", nullptr);
        env.Set("HOME", &home);
        std::string expected = c.expected;
        if (!expected.empty() && expected[0] == '~') expected = home + expected.substr(1);
        EXPECT_EQ(UserFolders::Pictures(), expected);
        fs::remove_all(home);
    }
}

}  // namespace
}  // namespace wb
