#include "game/FirstScene.h"

#include "analytics/AdjustEventHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "game/LevelProgress.h"

#ifndef WB_ADJUST_APP_TOKEN
#error "WB_ADJUST_APP_TOKEN (the attribution service's app token) is a build setting"
#endif

namespace wb {

void FirstScene::Start() {
    Tweens::To(this, &delyTime, 1.0f, kStartDelay).OnComplete([this] { StartGame(); });
}

void FirstScene::StartGame() {
    AdjustEventHelper::Init("", WB_ADJUST_APP_TOKEN);
    LevelProgress::Store(LevelProgress::kFirstLevel);
    SceneManager::LoadScene(LevelProgress::kFirstLevel);
}

}  // namespace wb
