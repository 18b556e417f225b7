/*
 * Fixes the random seed, the clock and the settings folder before a test's first frame, and shuts
 * the application down while its engine context still exists.
 */
#include "tests/support/SceneHarness.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"

namespace wb::test {

// mkdtemp writes the folder's name over the X's, so it needs a writable string; on failure the
// result is empty.
std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

SceneHarness::SceneHarness(double frameLength, float fixedStep) {
    Debug::SetEcho(std::getenv("WB_TEST_ECHO") != nullptr);
    Random::InitState(12345);
    Time::fixedDeltaTime = fixedStep;
    app_.UseVirtualClock(frameLength);
    Settings::Open(dataDir_.path());
}

SceneHarness::~SceneHarness() {
    app_.Shutdown();
}

void SceneHarness::LoadScene(int index) {
    SceneManager::LoadScene(index);
    app_.RunFrame();
}

}  // namespace wb::test
