#include "engine/core/AssetRoot.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/EngineContext.h"

namespace fs = std::filesystem;

namespace wb {
namespace {

// Where the game's assets may be, in order: beside the executable as built (build/bin in
// the repository), copied next to it, or installed under its prefix; then the source folder
// the tests name. Never the working directory: a folder "assets" there is someone else's.
std::vector<fs::path> Candidates() {
#if defined(__EMSCRIPTEN__)
    // The page's preloaded image; for the engine's suites run under node on the real file
    // system, the checkout they are started in (a page has no other working directory).
    return {"/assets", "assets"};
#else
    std::vector<fs::path> candidates;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (const char* relative : {"../../assets", "assets", "../share/wishbottle/assets"})
            candidates.push_back(exe.parent_path() / relative);
    if (const char* src = std::getenv("WB_SOURCE_DIR"); src && *src)
        candidates.push_back(fs::path(src) / "assets");
    return candidates;
#endif
}

// A folder of the game's assets holds its scene list.
bool HoldsTheGamesAssets(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "Scenes/BuildScenes.json", ec);
}

std::string FindDefaultRoot() {
    if (const char* env = std::getenv("WB_ASSETS"); env && *env) return env;
    const std::vector<fs::path> candidates = Candidates();
    for (const fs::path& c : candidates)
        if (HoldsTheGamesAssets(c)) return fs::weakly_canonical(c).string();
    // None there: the first place looked at, so that what is missing names it.
    return candidates.empty() ? "assets" : fs::weakly_canonical(candidates[0]).string();
}

struct AssetRootState : ContextState {
    std::string root = FindDefaultRoot();
};

std::string& RootStorage() {
    return EngineContext::Current().Get<AssetRootState>().root;
}

}  // namespace

void AssetRoot::Set(const std::string& folder) {
    RootStorage() = folder;
}
const std::string& AssetRoot::Get() {
    return RootStorage();
}
std::string AssetRoot::File(const std::string& relative) {
    return Get() + "/" + relative;
}

}  // namespace wb
