// Level 1, the water babies: its set-up (the shield, the scene's ice stream as the pour
// effect, the gold-dust bag, the bowl and the water-baby funnel, the water-baby bag), its own
// staging (a bag drops 30 small water babies into the bowl, they swell, the bowl leaves and
// the level's bottle arrives), its placement of that bottle, and its fixed step: the
// funnel's spinner turns, and while a colour pours the water babies are dropped one at a
// time above the bottle in that colour; each breaks on the breaking surface (DestroySphere)
// and lets the next one go, and sand rows go in while the last one given has broken.
#include "bottle/WishingBottle.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameController.h"
#include "game/GameControllerParts.h"
#include "game/Show.h"
#include "spheres/DestroySphere.h"
#include "ui/UIManager.h"

namespace wb {
namespace {

using game_parts::ChildOf;
using game_parts::Create;

const Vector3 kBowlPlace{19.04f, -8.4f, 26.67f};
const Vector3 kWaterBabyFunnelPlace{18.5f, -2, 38.3f};
constexpr int kSpinnerHolder = 3, kSpinner = 0;
constexpr float kWaterBabyToolSlide = 12;
constexpr int kExtraPart = 4;
const Vector3 kBagOffset{0, 7, 7};
const Vector3 kBagTurn{-18.088f, 0, 55.36f};
constexpr float kBagArrival = 0.8f;  // the bag's z ends this far past the bowl's
constexpr float kBagMoveTime = 1;
constexpr float kBagLeaving = 8;
constexpr int kBagMouth = 0;
constexpr float kDropInterval = 0.1f;
constexpr float kStartScale = 0.3f;
constexpr float kScatter = 0.2f;
constexpr float kGrowthPause = 2;
constexpr float kGrowthStep = 0.008f;
constexpr float kFullScale = 0.8f;
const Vector3 kBurstAboveBowl{0, 3, 0};
constexpr float kBowlLeavePause = 2;
constexpr float kBowlLeaving = 10;
constexpr float kBowlMoveTime = 1;
const Vector3 kBottleArrival{18.5f, -8.4f, 36.36972f};
constexpr float kBottlePlaceZ = 26.36972f;
constexpr float kBottleSlideTime = 1;
const Vector3 kBottleScale{1.5f, 1.5f, 1.5f};
const Vector3 kBottleTurn{0, 90, 0};
const Vector3 kDropAboveBottle{0, 12, 0};

// Ten water babies share each material; the material of water baby i.
constexpr int kPerMaterial = 10;
constexpr const char* kMaterials[] = {"Materials/Watterbaby1", "Materials/Watterbaby2",
                                      "Materials/Watterbaby3"};
constexpr int kFirstPaletteEntry = 4;

void SetGravity(GameObject* waterBaby, bool on) {
    if (auto* body = waterBaby->GetComponent<Rigidbody>()) body->useGravity = on;
}

}  // namespace

// ---- set-up -----------------------------------------------------------------------------

void GameController::SetUpWaterBabyMode() {
    isWaterBaby = true;
    Show(shield, true);
    multipleParticle = GameObject::Find("EndIce");
    if (multipleParticle) multipleParticle->SetActive(false);
    waterBabys.clear();
    SetGoldDustBag();
    InitLiquidMode();
    SetWaterBabyBag();
}

// The bowl, and the water-baby funnel with the scene's ice stream in its mouth.
void GameController::StageWaterBabyFunnel() {
    bow = Create("Prefab/Bowl1", kBowlPlace);
    if (!bow) return;
    waterTube = Create("Prefab/FunnelWaterBaby", kWaterBabyFunnelPlace);
    MountStreamInFunnel();
}

void GameController::SetWaterBabyBag() {
    waterBabyBag = Create("Prefab/WaterBabyBag");
    if (!waterBabyBag) return;
    Vector3 base = bow ? bow->transform().position() : Vec3::zero;
    Transform& bag = waterBabyBag->transform();
    bag.SetPosition(base + kBagOffset);
    bag.SetEulerAngles(kBagTurn);
    Tweens::MoveZ(bag, base.z + kBagArrival, kBagMoveTime).OnComplete([this] {
        StartSequence(CreatShperes(), "CreatShperes");
    });
}

Sequence GameController::CreatShperes() {
    Transform* mouth = waterBabyBag ? waterBabyBag->transform().GetChild(kBagMouth) : nullptr;
    if (!mouth) co_return;
    Vector3 tempPos = mouth->position();
    std::shared_ptr<Material> materials[3];
    for (int m = 0; m < 3; ++m) {
        materials[m] = Resources::Load<Material>(kMaterials[m]);
        if (!materials[m]) co_return;
        size_t entry = kFirstPaletteEntry + m;
        if (uiManager && entry < uiManager->rainbowColors.size())
            materials[m]->SetColor("_EmissionColor", uiManager->rainbowColors[entry].ToColor());
    }
    for (int i = 0; i < kWaterBabyCount; ++i) {
        Ref<GameObject> tempShere = CreatePrimitive(PrimitiveType::Sphere);
        tempShere->AddComponent<Rigidbody>()->useGravity = true;
        if (auto* renderer = tempShere->GetComponent<MeshRenderer>())
            renderer->SetSharedMaterial(materials[i / kPerMaterial]);
        tempShere->AddComponent<DestroySphere>();
        // Until it is placed at the mouth it stands where new spheres are made, the world's
        // origin, in view of a wide screen: it is drawn from its place at the mouth on.
        ShowLook(tempShere, false);
        co_await WaitSeconds(kDropInterval);
        if (!tempShere) co_return;
        tempShere->transform().SetLocalScale(Vector3(kStartScale));
        float r = Random::Range(-kScatter, kScatter);
        tempShere->transform().SetPosition({tempPos.x + r, tempPos.y, tempPos.z + r});
        ShowLook(tempShere, true);
        waterBabys.push_back(tempShere);
    }
    Tweens::To(this, &delayTime, 1.0f, kGrowthPause).OnComplete([this] { isBiger = true; });
    if (!waterBabyBag) co_return;
    Transform& bag = waterBabyBag->transform();
    Tweens::MoveZ(bag, bag.position().z - kBagLeaving, kBagMoveTime).OnComplete([this] {
        if (waterBabyBag) waterBabyBag->SetActive(false);
    });
}

void GameController::Biger() {
    tempScale += kGrowthStep;
    if (tempScale < kFullScale) {
        for (auto& waterBaby : waterBabys)
            if (waterBaby) waterBaby->transform().SetLocalScale(Vector3(tempScale));
        return;
    }
    isBiger = false;
    tempScale = kFullScale;
    if (!bow) return;
    for (auto& waterBaby : waterBabys)
        if (waterBaby) waterBaby->transform().SetParent(&bow->transform());
    GameObject* burst = Create("Prefab/PartFinishParticle");
    if (!burst) return;
    burst->transform().SetPosition(bow->transform().position() + kBurstAboveBowl);
    Tweens::To(this, &delayTime, 1.0f, kBowlLeavePause).OnComplete([this] {
        if (!bow) return;
        Transform& bowl = bow->transform();
        Tweens::MoveZ(bowl, bowl.position().z - kBowlLeaving, kBowlMoveTime).OnComplete([this] {
            CreatBottleForWaterBaby();
        });
    });
}

// The bowl, with the water babies in it, is parked at the world's origin, out of the way
// but in view of a wide screen: parked, it is not drawn, and each water baby is drawn again
// when it is given (UseWaterBaby).
void GameController::CreatBottleForWaterBaby() {
    if (bow) bow->transform().SetPosition(Vec3::zero);
    ShowLook(bow, false);
    for (auto& waterBaby : waterBabys)
        if (waterBaby) SetGravity(waterBaby, false);
    GameObject* bottle = Create("Prefab/Level1/WishingBottle4");
    if (!bottle) return;
    Transform& place = bottle->transform();
    place.SetPosition(kBottleArrival);
    place.SetLocalScale(kBottleScale);
    place.SetEulerAngles(kBottleTurn);
    Tweens::MoveZ(place, kBottlePlaceZ, kBottleSlideTime).OnComplete([this] {
        if (uiManager && uiManager->selectColor) uiManager->selectColor->SetActive(true);
    });
    InitWishingBottle(bottle);
}

// ---- placement and pouring ----------------------------------------------------------------

void GameController::PlaceInWaterBabyMode() {
    if (lamp) lamp->SetActive(true);
    SlideToolIn(kWaterBabyToolSlide);
    Show(ChildOf(bigBottle, kExtraPart), false);
    SwitchOnSectionCollider();
    Show(cork, false);
}

void GameController::TurnSpinner(float dt) {
    Transform* holder = waterTube->transform().GetChild(kSpinnerHolder);
    Transform* spinner = holder ? holder->GetChild(kSpinner) : nullptr;
    if (spinner) spinner->Rotate(Vec3::up, kSpinnerSpeed * dt, Space::World);
}

// While the last water baby given has broken: a sand row every 0.1 s; the fixed step in
// which the bottle is full also hides the stream and ends the pour.
void GameController::WaterBabyPourStep(float dt) {
    SandRowStep(dt);
    if (gameBottle && gameBottle->Enough()) {
        if (multipleParticle) multipleParticle->SetActive(false);
        isAddLiquid = false;
    }
}

// The water babies are given in turn, 0, 1, ..., up to the one before the last, then from
// 0 again; a list too short for that (or a water baby destroyed since) gives none.
void GameController::UseWaterBaby() {
    if (!canGive || !isAddLiquid || isLastOne) return;
    if (!bigBottle || waterBabyIndex >= static_cast<int>(waterBabys.size())) return;
    GameObject* w = waterBabys[waterBabyIndex];
    if (!w) return;
    canGive = false;
    w->SetActive(true);
    ShowLook(w, true);
    Vector3 root = bigBottle->transform().position();
    w->transform().SetPosition(root + kDropAboveBottle);
    SetGravity(w, true);
    w->transform().LookAt(root);
    if (auto* renderer = w->GetComponent<MeshRenderer>())
        if (auto own = renderer->material()) own->SetColor("_EmissionColor", tempCo);
    if (++waterBabyIndex >= static_cast<int>(waterBabys.size()) - 1) waterBabyIndex = 0;
}

}  // namespace wb
