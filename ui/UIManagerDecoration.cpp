// Decoration choice: a press attaches the chosen decoration to the bottle at a placement
// fixed per mode and, half a second later, starts the part change. One decoration per level.
#include "bottle/WishingBottle.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameController.h"
#include "ui/UIManager.h"

namespace wb {
namespace {

constexpr float kPartChangeDelay = 0.5f;
const Vector3 kWaterBabyWorldPlace{34.93f, -8.22f, 41.005f};
const Vector3 kWaterBabyWorldTurn{1.55f, -167.02f, -22.378f};
const Vector3 kLiquidLocalPlace{0, 0.0571f, -0.0657f};
const Vector3 kLiquidLocalTurn{1.747f, -167.021f, -22.332f};
// The ring of "Prefab/Level1/Decoration1" lies so that the placements of levels 1 and 2 put
// it round the bottle's neck and the level-4 placement (2.016817, 7.3, 0.06034053) would put
// it, as a standing loop, 8.3 above the ball's pivot: on the cap of a ball that stood 5.3
// higher over its pivot than ours (where the tunnel, 8.5 above the pivot once lowered, also
// expects the cap). The level-4 scene frames and clips our ball, whose cap is 2.65 above
// the pivot, so the decoration goes 5.3 lower and 0.28 aside, with the placement's own turn:
// the loop stands on the cap with its lowest point over the cap's centre. A ball built 5.3
// higher over its pivot would take the placement as it is, but the final show tilts the
// ball's root 30 degrees and spins it: a loop 8.3 above the pivot would then circle 4.2 to
// either side of it, and in portrait the view at the final show's distance is 3.4 wide on
// either side.
const Vector3 kChristmasLocalPlace{2.296f, 1.994f, 0.077f};
const Vector3 kChristmasLocalTurn{-56.983f, -247.714f, -43.498f};
const Vector3 kSecondLocalPlace{0, 1.45f, 0};
const Vector3 kSecondLocalTurn{0, 180, 0};
const Vector3 kSecondLocalScale{0.3f, 0.3f, 0.3f};

void SetLocal(Transform& t, const Vector3& position, const Vector3& euler) {
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(euler);
}

}  // namespace

void UIManager::AttachDecoration(GameObject* decoration) {
    GameController* game = GameController::Instance();
    WishingBottle* bottle = game ? game->GameBottle() : nullptr;
    if (Transform* root = bottle ? bottle->transform().parent() : nullptr)
        decoration->transform().SetParent(root);
}

void UIManager::StartPartChangeSoon() {
    Tweens::To(this, &delayTime, 1.0f, kPartChangeDelay).OnComplete([] {
        if (GameController* g = GameController::Instance()) g->ChangePart();
    });
}

void UIManager::Decoration1() {
    if (selectedDecoration) return;
    selectedDecoration = true;
    GameObject* decoration = Instantiate(Resources::LoadPrefab("Prefab/Level1/Decoration1"));
    if (!decoration) return;
    Transform& placement = decoration->transform();
    GameController* game = GameController::Instance();
    if (game && game->IsWaterBaby()) {
        placement.SetPosition(kWaterBabyWorldPlace);
        placement.SetEulerAngles(kWaterBabyWorldTurn);
    }
    AttachDecoration(decoration);
    if (game && game->IsLiquid()) SetLocal(placement, kLiquidLocalPlace, kLiquidLocalTurn);
    if (game && game->IsChristmas()) SetLocal(placement, kChristmasLocalPlace, kChristmasLocalTurn);
    StartPartChangeSoon();
}

void UIManager::Decoration2() {
    GameController* game = GameController::Instance();
    if (!game || !game->IsWaterBaby() || selectedDecoration) return;
    selectedDecoration = true;
    GameObject* decoration = Instantiate(Resources::LoadPrefab("Prefab/Level1/Decoration2"));
    if (!decoration) return;
    AttachDecoration(decoration);
    SetLocal(decoration->transform(), kSecondLocalPlace, kSecondLocalTurn);
    decoration->transform().SetLocalScale(kSecondLocalScale);
    StartPartChangeSoon();
}

}  // namespace wb
