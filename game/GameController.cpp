// Creation, set-up, accessors and the fixed step of the game controller: what every level
// does, and the choice of the mode's own steps by level. Each mode's steps are in its own
// file (GameControllerWaterBabyMode.cpp, ...LiquidMode.cpp, ...SandMode.cpp,
// ...ChristmasMode.cpp); the staging and placement the modes share in
// GameControllerStaging.cpp and GameControllerPlacement.cpp, part two and the end of a level
// in GameControllerDecorating.cpp and GameControllerFinishing.cpp.
#include "game/GameController.h"

#include "bottle/CappedSectionBox.h"
#include "bottle/WishingBottle.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/LevelProgress.h"
#include "game/Show.h"
#include "ui/UIManager.h"

namespace wb {
namespace {

// The live game controller of the current context's level scene.
struct GameControllerState : ContextState {
    Ref<GameController> instance;
};

Ref<GameController>& InstanceRef() {
    return EngineContext::Current().Get<GameControllerState>().instance;
}

const Vector3 kLampLocalPosition{0, -2.64099f, 7.137742f};
const Vector3 kLampLocalEuler{165.39f, 180, -1.5f};

// Gauge drain per fixed step and rise of the section box per fixed step, by level.
struct LevelSpeeds {
    float gaugeDrain;
    bool setsBoxRise;
    float boxRise;
};
const LevelSpeeds kSpeeds[] = {
    {0.0018f, true, 0.0023f},   // 1 water babies
    {0.002f, false, 0},         // 2 liquid: the box keeps the rise it has
    {0.0036f, true, 0.0052f},   // 3 sand
    {0.0025f, true, 0.00198f},  // 4 Christmas ball
};

}  // namespace

GameController* GameController::Instance() {
    return InstanceRef().Get();
}

WishingBottle* GameController::GameBottle() const {
    return gameBottle;
}

void GameController::SetGameBottle(WishingBottle* bottle) {
    gameBottle = bottle;
}

CappedSectionBox* GameController::Box() const {
    return box;
}

UIManager* GameController::Ui() const {
    return uiManager;
}

void GameController::Awake() {
    InstanceRef() = this;
    CheckSave();
}

void GameController::OnDestroy() {
    if (InstanceRef().Get() == this) InstanceRef() = nullptr;
}

void GameController::CheckSave() {
    level = LevelProgress::Stored();
}

void GameController::Start() {
    Init();
}

void GameController::Init() {
    FindSceneObjects();
    SetUpMode();
    Show(dust, false);
}

// Each fixed object serves its own step: one the scene lacks leaves that step undone (and
// the later uses of it, which test for it) and the rest of the set-up goes on.
void GameController::FindSceneObjects() {
    crossSectionBox = GameObject::Find("CrossSectionBox");
    if (crossSectionBox) box = crossSectionBox->GetComponent<CappedSectionBox>();
    uiManager = gameObject()->GetComponent<UIManager>();
    ballBreak = GameObject::Find("BallBreak");
    Show(ballBreak, false);
    shield = GameObject::Find("Shield");
    Show(shield, false);
    bg = GameObject::Find("Bg");
    lamp = GameObject::Find("Lamp");
    if (lamp) HangLampOnCamera();
}

void GameController::HangLampOnCamera() {
    if (Camera* cam = Camera::main()) lamp->transform().SetParent(&cam->transform());
    lamp->SetActive(false);
    lamp->transform().SetLocalPosition(kLampLocalPosition);
    lamp->transform().SetLocalEulerAngles(kLampLocalEuler);
}

// The level (from the stored levelPart) chooses the mode; each mode's set-up sets its flag
// first, then stages its tools.
void GameController::SetUpMode() {
    switch (level) {
        case 1:
            SetUpWaterBabyMode();
            break;
        case 2:
            SetUpLiquidMode();
            break;
        case 3:
            SetUpSandMode();
            break;
        case 4:
            SetUpChristmasMode();
            break;
        default:
            return;  // no mode, speeds left as they are
    }
    const LevelSpeeds& speeds = kSpeeds[level - 1];
    if (uiManager) uiManager->SetSpeed(speeds.gaugeDrain);
    if (box && speeds.setsBoxRise) box->SetSpeed(speeds.boxRise);
}

// ---- fixed step -------------------------------------------------------------------------

// The pour's step goes by the level (not the mode flags); level 4 pours nothing here, its
// ball is uncovered by the rising section box.
void GameController::FixedUpdate() {
    float dt = Time::deltaTime;
    if (isWaterBaby && waterTube) TurnSpinner(dt);
    if (isAddLiquid) {
        if (level == 2)
            LiquidLevelUp();
        else if (level == 3)
            SandPourStep(dt);
        else if (level == 1 && yes)
            WaterBabyPourStep(dt);
    }
    if (isBiger) Biger();
}

// One sand row every kSandRowInterval seconds of pouring (levels 1 and 3).
void GameController::SandRowStep(float dt) {
    sandTime += dt;
    if (sandTime < kSandRowInterval) return;
    if (gameBottle) gameBottle->AddSand();
    sandTime = 0;
}

void GameController::Reflect(ComponentTypeBuilder<GameController>& t) {
    t.Field("dust", &GameController::dust).Field("goldDust", &GameController::goldDust);
}

}  // namespace wb
