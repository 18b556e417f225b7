// The end of a level: the end of filling of levels 1, 3 and 4 (the pouring tool lifts, then
// the part change; level 2's is in GameControllerLiquidMode.cpp), the part changes that join
// the filling, the decorating and the final show, and the final show itself. Part two's
// decorating is in GameControllerDecorating.cpp.
#include "bottle/WishingBottle.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/GameController.h"
#include "game/GameControllerParts.h"
#include "game/GameCues.h"
#include "game/Show.h"
#include "ui/UIManager.h"

namespace wb {
namespace {

constexpr float kToolLiftTime = 0.5f;
constexpr float kToolLift = 6;
constexpr float kBurstPause = 1;
constexpr float kRise = 3;
constexpr float kRiseTime = 0.75f;
constexpr float kCameraTurnTime = 1.5f;
const Vector3 kPartTwoView{15, 0, 0};
const Vector3 kFinalView{15, 90, 0};
constexpr float kShowHeight = -6.9f;
constexpr float kShowMoveTime = 0.7f;
constexpr float kShowFieldOfView = 40;
constexpr float kNextLevelDelay = 4;

void HangOn(GameObject* object, Transform& camera) {
    if (object) object->transform().SetParent(&camera);
}

}  // namespace

// ---- end of filling ---------------------------------------------------------------------

// The filling ends once: a later call (the section box reaching its limit after the sand
// painting ended the filling, or the other way round) would lift the tool again and start
// a second part change, doubling part two.
void GameController::Part2Excessive() {
    if (allStop) return;
    allStop = true;
    if (level == 3) LeaveSectionMarker();
    Show(multipleParticle, false);
    if (waterTube)
        Tweens::MoveY(waterTube->transform(), waterTubePos.y + kToolLift, kToolLiftTime)
            .OnComplete([this] { ChangePart(); });
    Show(ballBreak, false);
}

// ---- part changes -----------------------------------------------------------------------

void GameController::ChangePart() {
    if (!bigBottle) return;
    GameObject* burst = game_parts::Create("Prefab/PartFinishParticle");
    if (!burst) return;
    burst->transform().SetPosition(bigBottle->transform().position());
    GameCues::Raise(GameCue::PartChange);
    Tweens::To(this, &delayTime, 1.0f, kBurstPause).OnComplete([this] { ChangePartExtra(); });
}

void GameController::ChangePartExtra() {
    Camera* cam = Camera::main();
    if (!cam || !bigBottle || !gameBottle) return;
    Transform& camera = cam->transform();
    if (uiManager) Show(uiManager->selectDecoration, false);
    Show(multipleParticle, false);
    // Hung on the camera before it turns, so that they turn with it; the stage after the turn
    // detaches them.
    HangOn(bigBottle, camera);
    HangOn(bg, camera);
    HangOn(lamp, camera);
    if (uiManager) Show(uiManager->selectColor, false);
    Transform& root = bigBottle->transform();
    // Up and down take 0.75 s each, 1.5 s together, as long as the camera's turn, so the next
    // stage finds the bottle lowered again when it places things by its position.
    Tweens::MoveY(root, root.position().y + kRise, kRiseTime).OnComplete([this] {
        if (!bigBottle) return;
        Transform& risen = bigBottle->transform();
        Tweens::MoveY(risen, risen.position().y - kRise, kRiseTime);
    });
    // Copied now so that the view and the step after the turn agree even if partTwo changes
    // meanwhile: false gives {15, 0, 0} and PartTwoFun, true gives {15, 90, 0} and ShowBottle.
    bool finalChange = partTwo;
    Tweens::Rotate(camera, finalChange ? kFinalView : kPartTwoView, kCameraTurnTime)
        .OnComplete([this, finalChange] {
            if (finalChange)
                ShowBottle();
            else
                PartTwoFun();
        });
    // Stays set during the turn; ShowGoldDustCup, AddTuble and ShowBottle each clear it.
    gameBottle->move = true;
}

void GameController::PartTwoFun() {
    if (isSand || isChristmas)
        AddTuble();
    else
        ShowGoldDustCup();
}

// ---- the final show ---------------------------------------------------------------------

Vector3 GameController::ShowRotation() const {
    if (isLiquid) return {0, 90, 0};
    if (isSand || isChristmas) return {0, 180, 0};
    // Water babies, and also a level for which no mode was set.
    return {0, -90, 0};
}

void GameController::ShowBottle() {
    Camera* cam = Camera::main();
    if (!cam || !bigBottle || !gameBottle) return;
    gameBottle->move = false;
    GameCues::Raise(GameCue::FinalShow);
    // Comes before the root gets its world rotation and place, so that the camera no longer
    // carries it.
    cam->transform().DetachChildren();
    Transform& root = bigBottle->transform();
    root.SetEulerAngles(ShowRotation());
    Vector3 p = root.position();
    // The final view is turned 90 degrees about y, so the camera looks along x; sharing its z puts
    // the bottle straight ahead.
    root.SetPosition({p.x, p.y, cam->transform().position().z});
    Tweens::MoveY(root, kShowHeight, kShowMoveTime);
    Tweens::To(
        cam, [cam] { return cam->fieldOfView; }, [cam](float fov) { cam->fieldOfView = fov; },
        kShowFieldOfView, kShowMoveTime);
    Tweens::To(this, &delayTime, 1.0f, kShowMoveTime).OnComplete([this] {
        if (gameBottle) gameBottle->ShowShake();
    });
    // The lamp was switched off in HangLampOnCamera; detached above, it stays where the turned
    // camera carried it.
    if (isSand || isWaterBaby) Show(lamp, true);
    // Counted from the start of the show: the shake begins at 0.7 s, so nextLevel appears 3.3 s
    // after that.
    Tweens::To(this, &delayTime, 1.0f, kNextLevelDelay).OnComplete([this] {
        if (uiManager && uiManager->nextLevel) Show(uiManager->nextLevel->gameObject(), true);
    });
}

}  // namespace wb
