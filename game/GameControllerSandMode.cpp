// Level 3, sand: its set-up (the tube with the sand stream), its placement of the chosen
// bottle (the lamp, the section box's collider), its fixed step while pouring (a sand row
// every 0.1 s, and the pour ends in the step the bottle is full) and, at the end of
// filling, the marker the section box keeps to from then on.
#include "bottle/WishingBottle.h"
#include "engine/scene/GameObject.h"
#include "game/GameController.h"
#include "game/Show.h"

namespace wb {

void GameController::SetUpSandMode() {
    isSand = true;
    InitLiquidMode();
}

void GameController::PlaceInSandMode() {
    if (lamp) lamp->SetActive(true);
    SwitchOnSectionCollider();
    SlideToolIn(kToolSlide);
    Show(cork, false);
}

void GameController::SandPourStep(float dt) {
    SandRowStep(dt);
    if (gameBottle && gameBottle->Enough()) isAddLiquid = false;
}

// Where the section box stood when the filling ended, on the bottle root.
void GameController::LeaveSectionMarker() {
    if (!crossSectionBox || !bigBottle) return;
    GameObject* marker = GameObject::Create(kSectionMarker);
    marker->transform().SetPosition(crossSectionBox->transform().position());
    marker->transform().SetParent(&bigBottle->transform());
}

}  // namespace wb
