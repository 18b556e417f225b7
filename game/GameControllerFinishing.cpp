// The end of a level: the end of filling (the pouring tool lifts, then the part change),
// part two's decorating, the part changes and the final show.
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameController.h"
#include "ui/UIManager.h"

namespace wb {
namespace {

constexpr float kToolLiftTime = 0.5f;
constexpr float kLiquidToolLift = 5;
constexpr float kToolLift = 6;

}  // namespace

// ---- end of filling ---------------------------------------------------------------------

void GameController::LiquidPart2Excessive() {
    if (waterTube)
        Tweens::MoveY(waterTube->transform(), waterTubePos.y + kLiquidToolLift, kToolLiftTime)
            .OnComplete([this] { ChangePart(); });
    if (uiManager && uiManager->selectColor) uiManager->selectColor->SetActive(false);
}

void GameController::Part2Excessive() {
    allStop = true;
    if (level == 3 && crossSectionBox && bigBottle) {
        GameObject* marker = GameObject::Create(kSectionMarker);
        marker->transform().SetPosition(crossSectionBox->transform().position());
        marker->transform().SetParent(&bigBottle->transform());
    }
    if (multipleParticle) multipleParticle->SetActive(false);
    if (waterTube)
        Tweens::MoveY(waterTube->transform(), waterTubePos.y + kToolLift, kToolLiftTime)
            .OnComplete([this] { ChangePart(); });
    if (ballBreak) ballBreak->SetActive(false);
}

// ---- part changes and the final show ----------------------------------------------------

void GameController::ChangePart() {
    // Filled by the finishing sequence (staging, decorating, part changes): the burst, then
    // ChangePartExtra after 1 s.
}

void GameController::ChangePartExtra() {
    // Filled by the finishing sequence: the bottle rises and settles while the camera turns,
    // then PartTwoFun or ShowBottle.
}

void GameController::PartTwoFun() {
    // Filled by the finishing sequence: AddTuble in levels 3 and 4, else ShowGoldDustCup.
}

void GameController::ShowBottle() {
    // Filled by the finishing sequence: the final show and, 4 s in, the next-level button.
}

// ---- part two: decorating ---------------------------------------------------------------

void GameController::ShowGoldDustCup() {
    // Filled by the finishing sequence: the gold-dust bag comes over the bottle.
}

void GameController::AddGoldDust() {
    // Filled by the finishing sequence: the bag pours gold dust, then the cork goes in.
}

void GameController::Add() {
    // Filled by the finishing sequence: the gold dust shows for 1 s with the star overlay.
}

void GameController::AddTuble() {
    // Filled by the finishing sequence: the tunnel comes down over the bottle.
}

void GameController::ToyDown() {
    // Filled by the finishing sequence: the toy's pieces drop through the tunnel.
}

void GameController::AddCorkToBottle() {
    // Filled by the finishing sequence: the cork drops into the bottle, once per level.
}

}  // namespace wb
