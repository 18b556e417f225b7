// Where a desktop keeps the user's own files, for things the game writes for the person
// rather than for itself (saved pictures).
#pragma once

#include <string>

namespace wb {

class UserFolders {
public:
    // The pictures folder: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
    // $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), else ~/Pictures when it
    // exists. Empty when there is none; the caller then uses the data folder.
    static std::string Pictures();
};

}  // namespace wb
