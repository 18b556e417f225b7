// The folder the program's data files are read from (assets/): found once at start-up
// (WB_ASSETS, ./assets, the repository beside build/bin, a folder beside the executable),
// or set by the program and tests. Scenes, prefabs and every resource are paths under it.
#pragma once

#include <string>

namespace wb {

class AssetRoot {
public:
    static void Set(const std::string& folder);
    static const std::string& Get();
    // The file name of `relative` under the root.
    static std::string File(const std::string& relative);
};

}  // namespace wb
