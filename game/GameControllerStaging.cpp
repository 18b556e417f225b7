// Staging of a level before the player acts: the pouring tool with its pour effect, the
// gold-dust bag for part two, and in level 1 the bowl and the water babies.
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/GameController.h"
#include "ui/UIManager.h"

namespace wb {
namespace {

constexpr int kToolMouth = 2;
constexpr float kLiquidStreamLifetime = 1.45f;
const Vector3 kToolTurn{0, 90, 0};
// The tube waits 8 further along z than waterTubePos; SlideToolIn(kToolSlide) later takes the same
// 8 off, so the tube comes to rest at waterTubePos. Change one of the two and the other has to
// follow.
const Vector3 kTubeOffsetFromHome{0, 0, 8};
const Vector3 kBowlPlace{19.04f, -8.4f, 26.67f};
// The level 1 slide is 12, so z goes from 38.3 to 26.3, close to the 26.37 at which that level's
// bottle stops, and x is 18.5 for both.
const Vector3 kWaterBabyFunnelPlace{18.5f, -2, 38.3f};
const Vector3 kChristmasFunnelPlace{10.2f, 0.21f, 35.9f};
const Vector3 kGoldDustBagPlace{20.4f, 15.79f, 6};
const Color kWhite{1, 1, 1, 1};

GameObject* Create(const char* prefab) {
    return Instantiate(Resources::LoadPrefab(prefab));
}

GameObject* Create(const char* prefab, const Vector3& position) {
    GameObject* object = Create(prefab);
    if (object) object->transform().SetPosition(position);
    return object;
}

ParticleSystemRenderer* ParticleRenderer(GameObject* effect) {
    auto* system = effect ? effect->GetComponent<ParticleSystem>() : nullptr;
    return system ? system->renderer() : nullptr;
}

}  // namespace

// The turn comes last, once the effect hangs on the tool, so the effect turns with it. With no
// mode flag set nothing is staged.
void GameController::InitLiquidMode() {
    if (uiManager) uiManager->Init();
    if (isLiquid) {
        StageTube("Prefab/WaterFlowing", true);
    } else if (isSand) {
        StageTube("Prefab/SandParticle", false);
    } else if (isWaterBaby || isChristmas) {
        StageFunnel();
    }
    if (waterTube) waterTube->transform().SetRotation(Euler(kToolTurn));
}

// The effect is made before the tube: if its prefab is missing there is no tube either, and
// waterTube keeps the value it had.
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

void GameController::StageFunnel() {
    if (isWaterBaby) {
        bow = Create("Prefab/Bowl1", kBowlPlace);
        // Without a bowl the level gets no funnel.
        if (!bow) return;
        waterTube = Create("Prefab/FunnelWaterBaby", kWaterBabyFunnelPlace);
    } else {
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
    }
    // The water-baby branch makes no effect of its own, so the steps below run in that mode only
    // if multipleParticle was set earlier.
    if (!waterTube || !multipleParticle) return;
    Transform* mouth = waterTube->transform().GetChild(kToolMouth);
    if (!mouth) return;
    multipleParticle->transform().SetParent(mouth);
    // Zero in the mouth's own space puts the effect exactly on it, and as a child it follows the
    // funnel's slide.
    multipleParticle->transform().SetLocalPosition(Vec3::zero);
    if (auto* renderer = ParticleRenderer(multipleParticle))
        if (auto material = renderer->material()) material->SetColor(kWhite);
}

void GameController::SetGoldDustBag() {
    goldDust = Create("Prefab/Level1/MutipleBag", kGoldDustBagPlace);
}

}  // namespace wb
