// Level 4, the Christmas ball: its set-up (the funnel with a white sand stream), its
// placement of the chosen ball (the section box's collider and the opening moves: the cork
// rises, the funnel slides in and the ball shows, the sand stream starts and the section
// box begins to rise). It has no pouring step: the rising section box uncovers the ball.
#include "bottle/CappedSectionBox.h"
#include "bottle/WishingBottle.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameController.h"
#include "game/GameControllerParts.h"
#include "game/Show.h"

namespace wb {
namespace {

using game_parts::Create;
using game_parts::ParticleRenderer;

const Vector3 kChristmasFunnelPlace{10.2f, 0.21f, 35.9f};
const Color kWhite{1, 1, 1, 1};
constexpr float kCorkLift = 15;
constexpr float kCorkLiftTime = 0.5f;
constexpr float kFunnelSlideTime = 0.5f;
constexpr float kCorkAwayTime = 1.5f;
constexpr float kSandStreamTime = 1.5f;
constexpr float kBoxRiseStart = 2.0f;

}  // namespace

void GameController::SetUpChristmasMode() {
    isChristmas = true;
    InitLiquidMode();
}

// The sand stream (hidden) in the funnel's mouth, drawn with the sand material made white.
void GameController::StageChristmasFunnel() {
    multipleParticle = Create("Prefab/SandParticle");
    if (!multipleParticle) return;
    multipleParticle->SetActive(false);
    waterTube = Create("Prefab/Funnel", kChristmasFunnelPlace);
    if (!waterTube) return;
    auto sandMaterial = Resources::Load<Material>("Materials/SandMaterial");
    if (!sandMaterial) return;
    sandMaterial->SetColor("_EmissionColor", kWhite);
    sandMaterial->SetColor(kWhite);
    if (auto* renderer = ParticleRenderer(multipleParticle))
        renderer->SetSharedMaterial(sandMaterial);
    MountStreamInFunnel();
}

void GameController::PlaceInChristmasMode() {
    SwitchOnSectionCollider();
    StartChristmasOpening();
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
    Tweens::To(this, &delayTime, 1.0f, kCorkAwayTime).OnComplete([this] { Show(cork, false); });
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
