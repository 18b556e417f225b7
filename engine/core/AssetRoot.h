// The folder the program's data files are read from (assets/): found once per engine
// context, or set by the program and tests. WB_ASSETS when it is set; else the first folder
// holding the game's scene list (Scenes/BuildScenes.json) of: the repository's beside the
// executable as built (build/bin/../../assets), assets/ beside the executable, the install
// prefix's share/wishbottle/assets, then $WB_SOURCE_DIR/assets (the tests' environment).
// Never the working directory, whatever folder named assets it holds. In the browser build,
// the preloaded /assets (or, for its test suites under node, assets/ of the checkout they
// run in). Scenes, prefabs and every resource are paths under it.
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
