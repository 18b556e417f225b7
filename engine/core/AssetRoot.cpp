/*
 * Keeps the root folder as state of the current context. The first Set, Get or File in a context
 * makes that state and so runs the search; later calls reuse the string, and a new context
 * searches again.
 */
#include "engine/core/AssetRoot.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/EngineContext.h"

namespace fs = std::filesystem;

namespace wb {
namespace {

std::string ExecutableFolder() {
    std::error_code ec;
    // A Linux link to the running program; where it cannot be read, both candidates beside the
    // executable are left out.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// WB_ASSETS wins with no check that it exists. Otherwise the first candidate that is a directory
// is taken, or plain "assets" when none is.
std::string FindDefaultRoot() {
    if (const char* env = std::getenv("WB_ASSETS")) return env;
    std::vector<fs::path> candidates = {fs::current_path() / "assets"};
    std::string exe = ExecutableFolder();
    if (!exe.empty()) {
        candidates.push_back(fs::path(exe) / "../../assets");  // build/bin -> repository
        candidates.push_back(fs::path(exe) / "assets");
    }
    if (const char* src = std::getenv("WB_SOURCE_DIR"))
        candidates.push_back(fs::path(src) / "assets");
    for (const auto& c : candidates) {
        std::error_code ec;
        if (fs::is_directory(c, ec)) return fs::weakly_canonical(c).string();
    }
    return "assets";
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
