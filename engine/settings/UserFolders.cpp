/*
 * Asks each source in turn and stops at the first non-empty answer; an empty string means "no
 * answer" throughout. Only the last guess is checked for existence on disk.
 */
#include "engine/settings/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace wb {
namespace {

std::string Env(const char* name) {
    // An unset variable gives null, which a std::string must not be built from; unset and empty
    // then read alike.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// A value of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures". Only "$HOME/" at the start
// is expanded, as the file's own format allows; a relative path means nothing there.
std::string FromUserDirsFile(const std::string& home) {
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (config.empty()) return {};
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(in, line);) {
        // Matches only at the start of the line, so a line commented out with # is passed over.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // substr(5) drops "$HOME" but keeps the slash: with home "/home/u", "$HOME/Pics" becomes
        // "/home/u/Pics".
        if (value.rfind("$HOME/", 0) == 0) value = home + value.substr(5);
        // The first matching line decides, even when its value is unusable.
        return !value.empty() && value.front() == '/' ? value : std::string();
    }
    return {};
}

}  // namespace

std::string UserFolders::Pictures() {
    if (std::string dir = Env("XDG_PICTURES_DIR"); !dir.empty()) return dir;
    std::string home = Env("HOME");
    if (std::string dir = FromUserDirsFile(home); !dir.empty()) return dir;
    std::error_code ec;
    // With the error_code overload a failed lookup counts as "not a directory" instead of
    // throwing.
    if (!home.empty() && std::filesystem::is_directory(home + "/Pictures", ec))
        return home + "/Pictures";
    return {};
}

}  // namespace wb
