/*
 * Waits on a tween whose float nothing reads, then stores the level before loading the scene,
 * because a level scene's GameController reads it back in Awake.
 */
#include "game/FirstScene.h"

#include "analytics/AdjustEventHelper.h"
#include "analytics/AnalyticsTokens.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "game/LevelProgress.h"

namespace wb {

void FirstScene::Start() {
    Tweens::To(this, &delyTime, 1.0f, kStartDelay).OnComplete([this] { StartGame(); });
}

void FirstScene::StartGame() {
    AdjustEventHelper::Init("", AnalyticsTokens::AppToken());
    LevelProgress::Store(LevelProgress::kFirstLevel);
    SceneManager::LoadScene(LevelProgress::kFirstLevel);
}

}  // namespace wb
