// Placement of the chosen bottle, as the modes share it: the controller attaches the bottle
// component to the bottle body, remembers the parts, does the mode's steps (in its mode's
// file: bringing the pouring tool in over the bottle's mouth and the mode's extras), then
// hands over to the bottle's own set-up.
#include "bottle/WishingBottle.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameController.h"
#include "game/GameControllerParts.h"

namespace wb {
namespace {

using game_parts::ChildOf;

constexpr int kBody = 0, kCork = 1;
constexpr int kSectionColliderChild = 4;
constexpr float kToolSlideTime = 0.5f;

}  // namespace

void GameController::InitWishingBottle(GameObject* wishingBottle) {
    if (!wishingBottle) return;
    bigBottle = wishingBottle;
    GameObject* body = ChildOf(wishingBottle, kBody);
    if (!body) return;
    gameBottle = body->AddComponent<WishingBottle>();
    cork = ChildOf(wishingBottle, kCork);
    if (isLiquid)
        PlaceInLiquidMode();
    else if (isSand)
        PlaceInSandMode();
    else if (isWaterBaby)
        PlaceInWaterBabyMode();
    else if (isChristmas)
        PlaceInChristmasMode();
    gameBottle->Init();
}

void GameController::SlideToolIn(float distance) {
    if (!waterTube) return;
    Transform& tool = waterTube->transform();
    Tweens::MoveZ(tool, tool.position().z - distance, kToolSlideTime);
}

void GameController::SwitchOnSectionCollider() {
    if (!crossSectionBox) return;
    Transform* child = crossSectionBox->transform().GetChild(kSectionColliderChild);
    auto* collider = child ? child->gameObject()->GetComponent<MeshCollider>() : nullptr;
    if (collider) collider->SetEnabled(true);
}

}  // namespace wb
