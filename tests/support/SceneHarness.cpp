#include "tests/support/SceneHarness.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/tween/Tween.h"

namespace wb::test {

std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

void ResetEngineState() {
    Resources::UnloadAll();
    World::Default().Clear();
    Tweens::KillAll();
    Tweens::Update(0);
    SceneManager::Reset();
    Shader::ResetGlobals();
    Time::Reset();
    Time::fixedDeltaTime = 0.02f;
    Random::InitState(12345);
    Debug::Clear();
}

SceneHarness::SceneHarness(double frameLength, float fixedStep) {
    ResetEngineState();
    Debug::SetEcho(std::getenv("WB_TEST_ECHO") != nullptr);
    Time::fixedDeltaTime = fixedStep;
    app_.UseVirtualClock(frameLength);
    dataDir_ = MakeTempDir();
    Settings::Open(dataDir_);
}

SceneHarness::~SceneHarness() {
    app_.Shutdown();
    ResetEngineState();
    Settings::Close();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void SceneHarness::LoadScene(int index) {
    SceneManager::LoadScene(index);
    app_.RunFrame();
}

}  // namespace wb::test
