// Bottle choice: a press brings the chosen bottle (or Christmas ball) onto the stand with a
// short slide, sends the previous one away and marks the pressed button as selected. Each
// choice keeps every bottle button quiet for 1.1 s.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/GameController.h"
#include "ui/ButtonLook.h"
#include "ui/UIManager.h"

namespace wb {
namespace {

constexpr int kSelectedMarker = 2;
constexpr const char* kSelectedSprite = "Sprits/GameUI/ButtonBackgroundSelected";
constexpr const char* kUnselectedSprite = "Sprits/GameUI/ButtonBackgroundUnselect";
constexpr const char* kBottleFolder = "Prefab/Level1/";
const Vector3 kInsideWaitingScale{0.89f, 0.89f, 0.89f};

void ShowMarker(Image& button, bool shown) {
    if (Transform* marker = button.transform().GetChild(kSelectedMarker))
        marker->gameObject()->SetActive(shown);
}

void ShowChild(GameObject* object, int index, bool shown) {
    if (Transform* child = object->transform().GetChild(index))
        child->gameObject()->SetActive(shown);
}

}  // namespace

// The three buttons answer to different kinds of level, asked of the controller at the press: this
// one to sand and Christmas balls, the second to water babies, the third to liquid. Without a
// controller none answers.
void UIManager::Bottle1() {
    GameController* game = GameController::Instance();
    ChooseBottle(0, game && (game->IsSand() || game->IsChristmas()));
}

void UIManager::Bottle2() {
    GameController* game = GameController::Instance();
    ChooseBottle(1, game && game->IsWaterBaby());
}

void UIManager::Bottle3() {
    GameController* game = GameController::Instance();
    ChooseBottle(2, game && game->IsLiquid());
}

void UIManager::ChooseBottle(int button, bool answers) {
    if (!answers || !select) return;
    if (button >= static_cast<int>(bottles.size()) || !bottles[button]) return;
    // The old button loses its mark before the new one gets it, so pressing the chosen button
    // again ends with it marked.
    if (currentBottleImage) {
        ShowMarker(*currentBottleImage, false);
        currentBottleImage->sprite = Resources::Load<Sprite>(kUnselectedSprite);
    }
    currentBottleImage = bottles[button];
    ShowMarker(*currentBottleImage, true);
    CreatWishingBottle(button);
    bottles[button]->sprite = Resources::Load<Sprite>(kSelectedSprite);
}

void UIManager::CreatWishingBottle(int index) {
    select = false;
    Vector3 place = tempPoss[index];
    GameObject* bottle = Instantiate(Resources::LoadPrefab(kBottleFolder + tempNames[index]));
    if (!bottle) return;
    if (currentBottle) SendAway(currentBottle);
    currentBottle = bottle;
    // From here NextStep has a bottle to act on, so its button loses the grey look it got in Init.
    if (nextStep) ButtonLook::SetAvailable(nextStep->gameObject(), true);
    GameController* game = GameController::Instance();
    if (game && game->IsChristmas()) {
        ShowChild(bottle, 0, false);
    } else {
        for (int part : {1, 2, 3})
            ShowChild(bottle, part, false);
        // The child is scaled although it was just hidden, so it already has 0.89 of full size
        // when it is shown.
        if (Transform* inner = bottle->transform().GetChild(3))
            inner->SetLocalScale(kInsideWaitingScale);
    }
    // Starts 10 farther along z and slides back: for a place at 26.37, from 36.37. The old bottle
    // goes from 26.37 to 16.37 in the same second, so both move the same way and keep their
    // distance.
    bottle->transform().SetPosition({place.x, place.y, place.z + kBottleSlide});
    Tweens::MoveZ(bottle->transform(), place.z, kBottleSlideTime);
    // delayTime is just a clock here: its end after 1.1 s reopens `select`, 0.1 s after the 1 s
    // slides are over, so a new choice cannot break into a slide.
    Tweens::To(this, &delayTime, 1.0f, kChoiceGuard).OnComplete([this] { select = true; });
}

void UIManager::SendAway(GameObject* bottle) {
    lastBottle = bottle;
    Transform& leaving = bottle->transform();
    // The Ref tells at the end of the slide whether the bottle still exists, since something else
    // may have destroyed it by then.
    Tweens::MoveZ(leaving, leaving.position().z - kBottleSlide, kBottleSlideTime)
        .OnComplete([leaving = Ref<GameObject>(bottle)] {
            if (leaving) GameObject::Destroy(leaving);
        });
}

}  // namespace wb
