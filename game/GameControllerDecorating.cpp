// Part two of a level: decorating the filled bottle. In the water-baby and liquid levels the
// gold-dust bag comes over the bottle and pours gold dust while the star overlay shows; in
// the sand and Christmas levels a tunnel comes down and a toy's pieces drop through it one
// after the other. Then the cork drops into its place, once per level.
#include "bottle/WishingBottle.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameController.h"
#include "game/GameControllerParts.h"
#include "game/Show.h"
#include "ui/UIManager.h"

namespace wb {
namespace {

const Vector3 kDustAboveBottle{0, 3, 0};
const Vector3 kBagAboveBottle{0, 10, 0};
const Vector3 kBagPourTurn{-18.088f, 90, 55.36f};
const Vector3 kBagPourPlace{1, 5, 0};
// The controller's own object turns by about -48.46 degrees about x when the bag arrives.
const Quaternion kBagArrivedTurn = glm::normalize(Quaternion(1, -0.45f, 0, 0));
constexpr float kBagMoveTime = 1;
constexpr float kDustShownAt = 1;
constexpr float kBagSinksAt = 2;
constexpr float kBagSinkHeight = 1.3f;
constexpr float kBagLeavesAt = 3;
// A world x coordinate, not an offset: the bag leaves to x = 4 wherever the bottle stands.
// kBagSinkHeight is likewise a world height.
constexpr float kBagLeaveX = 4;
constexpr float kDustTime = 1;
constexpr int kBagMouth = 0;

const Vector3 kSandTunnelAbove{0, 10, 0};
const Vector3 kSandToyAbove{0, 13, 0};
const Vector3 kChristmasTunnelAbove{0, 10.5f, 0};
const Vector3 kChristmasTunnelScale{1.6f, 1.3f, 1.6f};
// Only the height is relative to the bottle body; x and z are world coordinates, so moving the
// ball's place means changing them too.
constexpr float kChristmasToyX = 35.2f, kChristmasToyAbove = 16, kChristmasToyZ = 42.1f;
constexpr float kTunnelDown = 2, kTunnelDownTime = 0.5f;
constexpr float kBounce = 1, kBounceTime = 0.15f;
constexpr float kTunnelUp = 5, kTunnelUpTime = 0.5f;
const Vector3 kSandToyTurn{0, -45, 0};
const Vector3 kChristmasToyTurn{0, 74.36f, 0};
constexpr float kSandToyRest = 0.2f;
constexpr float kChristmasToyRest = 0.75f;
constexpr float kPieceDropTime = 1, kPieceInterval = 0.2f;

constexpr float kCorkDrop = 15, kCorkDropTime = 1;

// ChangePartExtra hangs the bottle root, the background and the lamp on the camera so that they
// turn with it. They must be let go before anything is placed around the bottle, or later camera
// moves would carry them along.
void DetachFromCamera() {
    if (Camera* cam = Camera::main()) cam->transform().DetachChildren();
}

}  // namespace

// ---- gold dust (levels 1 and 2) ---------------------------------------------------------

void GameController::ShowGoldDustCup() {
    if (!bigBottle || !gameBottle) return;
    gameBottle->move = false;
    DetachFromCamera();
    Transform& root = bigBottle->transform();
    // The root turned with the camera while it hung there, so its facing is set outright for the
    // mode.
    if (isLiquid) root.SetEulerAngles({0, 0, 0});
    if (isWaterBaby) root.SetEulerAngles({0, 180, 0});
    if (dust) dust->transform().SetPosition(root.position() + kDustAboveBottle);
    gameBottle->SetCurrentCup(nullptr);
    if (goldDust) goldDust->transform().SetPosition(root.position() + kBagAboveBottle);
    AddGoldDust();
}

// Timers and moves start together and are matched by their constants: the bag arrives at 1 s as
// the dust starts, sinks from 2 s to 3 s, then leaves from 3 s to 4 s, and the cork follows.
// Lengthening kBagMoveTime alone would make the moves overlap.
void GameController::AddGoldDust() {
    // Set even when the bag is missing: ChangePartExtra reads it to choose the final show instead
    // of another round of decorating.
    partTwo = true;
    if (!goldDust || !bigBottle) return;
    Transform& bag = goldDust->transform();
    bag.SetEulerAngles(kBagPourTurn);
    Tweens::Move(bag, bigBottle->transform().position() + kBagPourPlace, kBagMoveTime)
        .OnComplete([this] { transform().SetRotation(kBagArrivedTurn); });
    // The tween on delayTime serves as a timer; what counts is its completion, not the value it
    // writes.
    Tweens::To(this, &delayTime, 1.0f, kDustShownAt).OnComplete([this] { Add(); });
    Tweens::To(this, &delayTime, 1.0f, kBagSinksAt).OnComplete([this] {
        if (!goldDust) return;
        Vector3 p = goldDust->transform().position();
        Tweens::Move(goldDust->transform(), {p.x, kBagSinkHeight, p.z}, kBagMoveTime);
    });
    Tweens::To(this, &delayTime, 1.0f, kBagLeavesAt).OnComplete([this] {
        if (!goldDust) return;
        Vector3 p = goldDust->transform().position();
        Tweens::Move(goldDust->transform(), {kBagLeaveX, p.y, p.z}, kBagMoveTime)
            .OnComplete([this] { AddCorkToBottle(); });
    });
}

// Moves the dust from above the bottle to the bag's first child, now that the bag has arrived, and
// hides it again after 1 s. The star overlay stays on.
void GameController::Add() {
    Transform* mouth = goldDust ? goldDust->transform().GetChild(kBagMouth) : nullptr;
    if (dust && mouth) {
        dust->transform().SetPosition(mouth->position());
        dust->SetActive(true);
    }
    if (gameBottle) Show(gameBottle->Shining(), true);
    Tweens::To(this, &delayTime, 1.0f, kDustTime).OnComplete([this] { Show(dust, false); });
}

// ---- tunnel and toy (levels 3 and 4) ----------------------------------------------------

void GameController::AddTuble() {
    if (!bigBottle || !gameBottle) return;
    gameBottle->move = false;
    DetachFromCamera();
    tunnel = game_parts::Create("Prefab/Level1/Tunnel");
    if (!tunnel) return;
    Vector3 root = bigBottle->transform().position();
    Vector3 body = gameBottle->transform().position();
    if (isSand) {
        tunnel->transform().SetPosition(root + kSandTunnelAbove);
        toy = game_parts::Create("Prefab/Level1/Toy");
        if (!toy) return;
        toy->transform().SetPosition(body + kSandToyAbove);
    } else if (isChristmas) {
        tunnel->transform().SetPosition(root + kChristmasTunnelAbove);
        tunnel->transform().SetLocalScale(kChristmasTunnelScale);
        toy = game_parts::Create("Prefab/Level1/Toy2");
        if (!toy) return;
        toy->transform().SetPosition({kChristmasToyX, body.y + kChristmasToyAbove, kChristmasToyZ});
    }
    Transform& down = tunnel->transform();
    // The tunnel's 2 units down end before the toy sequence starts, so the pieces don't fall
    // through a moving tunnel during this descent.
    Tweens::MoveY(down, down.position().y - kTunnelDown, kTunnelDownTime).OnComplete([this] {
        StartSequence(ToyDown(), "ToyDown");
    });
}

// Runs across many ticks, so objects checked at the top are tested again after each wait and in
// each callback. The tunnel's bounce isn't awaited and plays while the first pieces fall.
Sequence GameController::ToyDown() {
    if (!tunnel || !toy || !bigBottle || !gameBottle) co_return;
    Transform& tube = tunnel->transform();
    Tweens::MoveY(tube, tube.position().y - kBounce, kBounceTime).OnComplete([this] {
        if (tunnel)
            Tweens::MoveY(tunnel->transform(), tunnel->transform().position().y + kBounce,
                          kBounceTime);
    });
    partTwo = true;
    // Under the bottle root, the toy follows the bottle through the later part change and final
    // show.
    toy->transform().SetParent(&bigBottle->transform());
    float a = gameBottle->transform().position().y;
    float dis = 0;
    // One drop distance for all the pieces keeps their arrangement. With the sand toy still 13
    // above the body, dis is 13 - 0.2 = 12.8; for the Christmas toy it is 16 - 0.75 = 15.25.
    if (isSand) {
        toy->transform().SetEulerAngles(kSandToyTurn);
        dis = toy->transform().position().y - a - kSandToyRest;
    } else if (isChristmas) {
        toy->transform().SetEulerAngles(kChristmasToyTurn);
        dis = toy->transform().position().y - a - kChristmasToyRest;
    }
    for (int i = 0; toy && i < toy->transform().childCount(); ++i) {
        Transform* piece = toy->transform().GetChild(i);
        Tweens::MoveY(*piece, piece->position().y - dis, kPieceDropTime);
        // Pieces start 0.2 s apart but fall for 1 s, so several are in the air at once. The wait
        // also follows the last piece, so the tunnel starts up 0.2 s into that fall.
        co_await WaitSeconds(kPieceInterval);
    }
    if (!tunnel) co_return;
    Transform& up = tunnel->transform();
    Tweens::MoveY(up, up.position().y + kTunnelUp, kTunnelUpTime).OnComplete([this] {
        AddCorkToBottle();
    });
}

// ---- the cork ---------------------------------------------------------------------------

void GameController::AddCorkToBottle() {
    // noIsFirst lets the cork drop once; a second drop would start a second part change in the
    // sand level. Without a cork the flag stays unset.
    if (noIsFirst || !cork) return;
    cork->SetActive(true);
    Transform& place = cork->transform();
    Vector3 local = place.localPosition();
    // The resting height is read before the cork is lifted, as it is the target of the drop: a
    // local y of 2 goes to 17 and back to 2.
    float y0 = local.y;
    place.SetLocalPosition({local.x, y0 + kCorkDrop, local.z});
    Tweens::MoveLocalY(place, y0, kCorkDropTime).OnComplete([this] {
        // The sand level goes straight on to the final show, since ToyDown has set partTwo; the
        // other modes show the decoration choice first.
        if (isSand)
            ChangePart();
        else if (uiManager)
            Show(uiManager->selectDecoration, true);
    });
    noIsFirst = true;
}

}  // namespace wb
