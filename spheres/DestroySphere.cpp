/*
 * Reacts to a sphere touching the breaking tag by updating the shared GameController: effects and
 * permission for the next sphere change at once, while the sand and the end of a pour wait on
 * tweens. The sphere then hides itself, as it also does from Update when everything stops.
 */
#include "spheres/DestroySphere.h"

#include "bottle/WishingBottle.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameController.h"
#include "game/Show.h"

namespace wb {
namespace {

constexpr int kBottleExtraPart = 4;
const Color kOpaqueWhite{1, 1, 1, 1};

}  // namespace

void DestroySphere::Update() {
    GameController* game = GameController::Instance();
    if (game && game->AllStop()) HideAndStop();
}

void DestroySphere::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(kBreakingTag)) return;
    GameController* game = GameController::Instance();
    if (!game) return;
    if (game->IsAddLiquid()) {
        // The tweened field serves as a clock; the work is in the callback, which looks the
        // controller up again because it may be gone after the delay.
        Tweens::To(this, &time, 1.0f, kBreakDelay).OnComplete([] {
            if (GameController* g = GameController::Instance()) g->SetYes(true);
        });
        Show(game->MultipleParticle(), true);
    }
    // Has the same delay as the tween above; when both exist, this callback must run second for
    // SetYes to end up false.
    if (game->IsLastOne())
        Tweens::To(this, &time, 1.0f, kBreakDelay).OnComplete([this] { LastOneFunc(); });
    Show(game->BallBreak(), false);
    Show(game->BallBreak(), true);
    game->SetCanGive(true);
    HideAndStop();
}

void DestroySphere::LastOneFunc() {
    GameController* game = GameController::Instance();
    if (!game) return;
    game->SetIsAddLiquid(false);
    Show(game->MultipleParticle(), false);
    game->SetYes(false);
    if (GameObject* root = game->BigBottle())
        if (Transform* extra = root->transform().GetChild(kBottleExtraPart))
            extra->gameObject()->SetActive(false);
    if (WishingBottle* bottle = game->GameBottle()) bottle->StopAddSand(kOpaqueWhite);
}

void DestroySphere::HideAndStop() {
    gameObject()->SetActive(false);
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->useGravity = false;
}

}  // namespace wb
