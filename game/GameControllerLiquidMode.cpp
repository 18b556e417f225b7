// Level 2, liquid: its set-up (the tube with the liquid stream, the gold-dust bag), its
// placement of the chosen bottle (the liquid renderer on the bottle body, the star overlay
// at 0.9), its fixed step while pouring (the last layer rises by liquidLevelUpSpeed a
// second) and its end of filling (the liquid's level above 0.98).
#include "bottle/WishingBottle.h"
#include "engine/core/Time.h"
#include "engine/liquid/LiquidVolume.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameController.h"
#include "game/GameControllerParts.h"
#include "game/Show.h"
#include "ui/UIManager.h"

namespace wb {
namespace {

using game_parts::ChildOf;

constexpr int kStar = 2;
const Vector3 kLiquidStarScale{0.9f, 0.9f, 0.9f};
constexpr float kToolLift = 5;
constexpr float kToolLiftTime = 0.5f;

}  // namespace

void GameController::SetUpLiquidMode() {
    isLiquid = true;
    InitLiquidMode();
    SetGoldDustBag();
}

void GameController::PlaceInLiquidMode() {
    gameBottle->gameObject()->AddComponent<LiquidVolume>();
    SlideToolIn(kToolSlide);
    if (GameObject* star = ChildOf(bigBottle, kStar))
        star->transform().SetLocalScale(kLiquidStarScale);
    Show(cork, false);
}

void GameController::LiquidLevelUp() {
    LiquidVolume* lv = gameBottle ? gameBottle->BottleLv() : nullptr;
    if (!lv) return;
    if (lv->level > kLiquidFullLevel) {
        if (multipleParticle) multipleParticle->SetActive(false);
        isAddLiquid = false;
        LiquidPart2Excessive();
        return;
    }
    // The layer being poured is the last of the list (LaysCount - 1 while the bottle has
    // room for it; the list never holds more than LaysCount - 1 layers once it is full).
    if (lv->layers.empty()) return;
    lv->layers.back().amount += liquidLevelUpSpeed * Time::deltaTime;
    GameObject* body = gameBottle->gameObject();
    body->SetActive(false);
    body->SetActive(true);
}

// The end of filling: the tube lifts (0.5 s), then the part change.
void GameController::LiquidPart2Excessive() {
    if (waterTube)
        Tweens::MoveY(waterTube->transform(), waterTubePos.y + kToolLift, kToolLiftTime)
            .OnComplete([this] { ChangePart(); });
    if (uiManager) Show(uiManager->selectColor, false);
}

}  // namespace wb
