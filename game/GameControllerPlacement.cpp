// Placement of the chosen bottle: the controller attaches the bottle component to the
// bottle body, remembers the parts, brings the pouring tool in over the bottle's mouth and
// prepares the mode's extras, then hands over to the bottle's own set-up.
#include "bottle/CappedSectionBox.h"
#include "bottle/WishingBottle.h"
#include "engine/liquid/LiquidVolume.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameController.h"

namespace wb {
namespace {

constexpr int kBody = 0, kCork = 1, kStar = 2, kExtraPart = 4;
constexpr int kSectionColliderChild = 4;
constexpr float kToolSlideTime = 0.5f;
constexpr float kToolSlide = 8;
constexpr float kWaterBabyToolSlide = 12;
constexpr float kCorkLift = 15;
constexpr float kCorkLiftTime = 0.5f;
constexpr float kFunnelSlideTime = 0.5f;
constexpr float kCorkAwayTime = 1.5f;
constexpr float kSandStreamTime = 1.5f;
constexpr float kBoxRiseStart = 2.0f;
const Vector3 kLiquidStarScale{0.9f, 0.9f, 0.9f};

GameObject* ChildOf(GameObject* root, int index) {
    Transform* child = root->transform().GetChild(index);
    return child ? child->gameObject() : nullptr;
}

void Hide(GameObject* object) {
    if (object) object->SetActive(false);
}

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

void GameController::PlaceInLiquidMode() {
    gameBottle->gameObject()->AddComponent<LiquidVolume>();
    SlideToolIn(kToolSlide);
    if (GameObject* star = ChildOf(bigBottle, kStar))
        star->transform().SetLocalScale(kLiquidStarScale);
    Hide(cork);
}

void GameController::PlaceInSandMode() {
    if (lamp) lamp->SetActive(true);
    SwitchOnSectionCollider();
    SlideToolIn(kToolSlide);
    Hide(cork);
}

void GameController::PlaceInWaterBabyMode() {
    if (lamp) lamp->SetActive(true);
    SlideToolIn(kWaterBabyToolSlide);
    Hide(ChildOf(bigBottle, kExtraPart));
    SwitchOnSectionCollider();
    Hide(cork);
}

void GameController::PlaceInChristmasMode() {
    SwitchOnSectionCollider();
    StartChristmasOpening();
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

// The Christmas ball's opening moves, all started at once: the cork rises (0.5 s), then
// the funnel slides in (0.5 s) and the ball shows; at 1.5 s the cork is hidden and put back
// down and the sand stream starts; at 2 s the section box starts to rise.
void GameController::StartChristmasOpening() {
    if (!cork) return;
    Transform& corkPlace = cork->transform();
    Tweens::MoveY(corkPlace, corkPlace.position().y + kCorkLift, kCorkLiftTime).OnComplete([this] {
        if (!waterTube) return;
        Transform& funnel = waterTube->transform();
        Tweens::MoveZ(funnel, funnel.position().z - kToolSlide, kFunnelSlideTime)
            .OnComplete([this] {
                if (gameBottle) gameBottle->gameObject()->SetActive(true);
            });
    });
    Tweens::To(this, &delayTime, 1.0f, kCorkAwayTime).OnComplete([this] { Hide(cork); });
    Tweens::To(this, &delayTime, 1.0f, kCorkAwayTime).OnComplete([this] {
        if (!cork) return;
        Vector3 p = cork->transform().position();
        cork->transform().SetPosition({p.x, p.y - kCorkLift, p.z});
    });
    Tweens::To(this, &delayTime, 1.0f, kSandStreamTime).OnComplete([this] {
        if (multipleParticle) multipleParticle->SetActive(true);
    });
    Tweens::To(this, &delayTime, 1.0f, kBoxRiseStart).OnComplete([this] {
        CappedSectionBox* section = gameBottle ? gameBottle->CappedSection() : nullptr;
        if (section) section->SetDragging(true);
    });
}

}  // namespace wb
