/*
 * Builds and tears down the engine a test runs in; the constructor and NewRun share Start, so each
 * run begins with the same random seed, fixed step and frame length.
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

std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so it needs this writable buffer; on failure the caller
    // gets an empty string.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

SceneHarness::SceneHarness(double frameLength, float fixedStep)
    : frameLength_(frameLength), fixedStep_(fixedStep) {
    Start();
}

SceneHarness::~SceneHarness() {
    app_->Shutdown();
}

void SceneHarness::Start() {
    context_ = std::make_unique<EngineContext>();
    app_ = std::make_unique<Application>();
    Debug::SetEcho(std::getenv("WB_TEST_ECHO") != nullptr);
    Random::InitState(12345);
    Time::fixedDeltaTime = fixedStep_;
    app_->UseVirtualClock(frameLength_);
    Settings::Open(dataDir_.path());
}

void SceneHarness::NewRun() {
    app_->Shutdown();
    // Start replaces the context first, so without this reset the old context would die before its
    // application.
    app_.reset();
    context_.reset();
    Start();
}

void SceneHarness::LoadScene(int index) {
    SceneManager::LoadScene(index);
    app_->RunFrame();
}

}  // namespace wb::test
