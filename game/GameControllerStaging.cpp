// Staging of a level before the player acts, as the modes share it: the pouring tool of
// the mode with its pour effect (a tube in the liquid and sand levels, a funnel in the
// water-baby and Christmas levels, whose own staging is in their mode's file), turned to
// face the bottle, and the gold-dust bag for part two.
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/GameController.h"
#include "game/GameControllerParts.h"
#include "ui/UIManager.h"

namespace wb {
namespace {

using game_parts::Create;
using game_parts::ParticleRenderer;

constexpr int kToolMouth = 2;
constexpr float kLiquidStreamLifetime = 1.45f;
const Vector3 kToolTurn{0, 90, 0};
const Vector3 kTubeOffsetFromHome{0, 0, 8};
const Vector3 kGoldDustBagPlace{20.4f, 15.79f, 6};
const Color kWhite{1, 1, 1, 1};

}  // namespace

void GameController::InitLiquidMode() {
    if (uiManager) uiManager->Init();
    if (isLiquid) {
        StageTube("Prefab/WaterFlowing", true);
    } else if (isSand) {
        StageTube("Prefab/SandParticle", false);
    } else if (isWaterBaby) {
        StageWaterBabyFunnel();
    } else if (isChristmas) {
        StageChristmasFunnel();
    }
    if (waterTube) waterTube->transform().SetRotation(Euler(kToolTurn));
}

// The liquid and sand levels: the tube, its pour effect at its mouth, eight units behind
// its home.
void GameController::StageTube(const char* effectPrefab, bool liquidStream) {
    multipleParticle = Create(effectPrefab);
    if (!multipleParticle) return;
    multipleParticle->SetActive(false);
    if (liquidStream)
        if (auto* system = multipleParticle->GetComponent<ParticleSystem>())
            system->startLifetime = kLiquidStreamLifetime;
    waterTube = Create("Prefab/WaterTube");
    if (!waterTube) return;
    // The mouth is read while the tube still stands where its prefab put it. The effect goes there
    // first and is parented next, so the move below carries both and the effect stays at the
    // mouth.
    if (Transform* mouth = waterTube->transform().GetChild(kToolMouth))
        multipleParticle->transform().SetPosition(mouth->position());
    multipleParticle->transform().SetParent(&waterTube->transform());
    waterTube->transform().SetPosition(waterTubePos + kTubeOffsetFromHome);
}

// The water-baby and Christmas levels: the pour effect into the funnel's mouth, its own
// particle material white.
void GameController::MountStreamInFunnel() {
    if (!waterTube || !multipleParticle) return;
    Transform* mouth = waterTube->transform().GetChild(kToolMouth);
    if (!mouth) return;
    multipleParticle->transform().SetParent(mouth);
    multipleParticle->transform().SetLocalPosition(Vec3::zero);
    if (auto* renderer = ParticleRenderer(multipleParticle))
        if (auto material = renderer->material()) material->SetColor(kWhite);
}

void GameController::SetGoldDustBag() {
    goldDust = Create("Prefab/Level1/MutipleBag", kGoldDustBagPlace);
}

}  // namespace wb
