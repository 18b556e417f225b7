// Set-up per level, the fixed-step gauge drain and the step buttons of the interface
// controller. Bottle choice, colour choice and decoration choice have files of their own.
#include "ui/UIManager.h"

#include "analytics/FacebookEventHelper.h"
#include "bottle/WishingBottle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/GameController.h"
#include "game/LevelProgress.h"
#include "game/Show.h"
#include "ui/ButtonLook.h"
#include "ui/GaugeSymbols.h"

namespace wb {
namespace {

// With three colour buttons, level 1 shows entries 4, 5 and 6, the last three of the default
// palette.
constexpr int kWaterBabyPaletteStart = 4;

void Show(Image* widget, bool shown) {
    if (widget) widget->gameObject()->SetActive(shown);
}

}  // namespace

Image* UIManager::CurrentColorImage() const {
    return currentColorImage;
}

// Takes the level from the game controller and prepares the panels, the catalogue in tempNames and
// tempPoss, and the colour buttons with their symbols. Level 1 hides both panels; a level outside
// 1 to 4 returns with just selectedDecoration cleared.
void UIManager::Init() {
    GameController* game = GameController::Instance();
    selectedDecoration = false;
    if (!game) return;
    int level = game->Level();
    int paletteStart = 0;
    if (level == 1) {
        Show(selectBottle, false);
        Show(selectColor, false);
        paletteStart = kWaterBabyPaletteStart;
    } else if (level == 2 || level == 3 || level == 4) {
        Show(selectBottle, true);
        Show(nextStep, true);
        ShowWhichButtonsAnswer(level);
        bool balls = level == 4;
        // CreatWishingBottle indexes both arrays by button, so they switch together; a ball's name
        // with a bottle's place would put it at the wrong height.
        tempNames = balls ? ChristmasBallNames : bottleNames;
        tempPoss = balls ? christmasBallPoss : wishingBottlePoss;
        // cTime is the wait before PourSandOrWaterBabies raises IsAddLiquid: 1 s comes before the
        // 1.6 s of kPourDelay, the default 2.8 s after it.
        if (level == 3) cTime = 1;
        if (balls) {  // the colour buttons keep the scene's colours
            GaugeSymbols::Attach(colors, paletteStart);
            return;
        }
    } else {
        return;
    }
    // Colour button i shows palette entry paletteStart + i; buttons beyond the palette keep
    // their colour.
    for (size_t i = 0; i < colors.size(); ++i) {
        size_t entry = paletteStart + i;
        if (colors[i] && entry < rainbowColors.size())
            colors[i]->color = rainbowColors[entry].ToColor();
    }
    GaugeSymbols::Attach(colors, paletteStart);
}

// The look of the buttons that by the level's rules never answer (the other bottles, the
// second decoration outside level 1) and of next step before a bottle is chosen: greyed.
void UIManager::ShowWhichButtonsAnswer(int level) {
    // Counts from 0, so 2 is the button of Bottle3 and 0 that of Bottle1. It has to agree with the
    // conditions in those methods, since they decide whether a press is answered and this changes
    // the look alone.
    const int working = level == 2 ? 2 : 0;  // the one bottle button of the level
    for (size_t i = 0; i < bottles.size(); ++i)
        if (bottles[i]) ButtonLook::SetAvailable(bottles[i]->gameObject(), int(i) == working);
    if (nextStep) ButtonLook::SetAvailable(nextStep->gameObject(), currentBottle != nullptr);
    if (Transform* second =
            selectDecoration ? selectDecoration->transform().Find("Decoration2") : nullptr)
        ButtonLook::SetAvailable(second->gameObject(), level == 1);
}

// ---- gauge drain ------------------------------------------------------------------------

void UIManager::FixedUpdate() {
    // One step of a pour, taken while IsAddLiquid is set. With a speed of 0.01 a full gauge goes
    // from 1 to 0.1 in about 90 steps.
    GameController* game = GameController::Instance();
    if (!game || !game->IsAddLiquid()) return;
    if (game->IsLiquid())
        if (GameObject* stream = game->MultipleParticle())
            if (auto* system = stream->GetComponent<ParticleSystem>())
                system->startLifetime -= kLiquidStreamShortening;
    if (!currentColorImage) return;
    Image& gauge = *currentColorImage;
    // PressColor clears IsLastOne and EndPour sets it, so after a pour the gauge holds still
    // unless Yes is set.
    if (game->Yes() || !game->IsLastOne()) gauge.SetFillAmount(gauge.fillAmount() - speed);
    if (game->IsWaterBaby()) game->UseWaterBaby();
    if (gauge.fillAmount() > kUsedUp) return;
    EndPour();
}

// Releases the lock that PressColor took. Sand and liquid also lower IsAddLiquid, which stops
// FixedUpdate at its first check, and lose their stream. Water babies keep both, so while the flag
// stays up later steps come through here again.
void UIManager::EndPour() {
    GameController* game = GameController::Instance();
    Image& gauge = *currentColorImage;
    buttonLock = false;
    game->SetIsLastOne(true);
    if (!game->IsWaterBaby()) {
        game->SetYes(false);
        game->SetIsAddLiquid(false);
        if (game->IsSand())
            if (WishingBottle* bottle = game->GameBottle()) bottle->StopAddSand(gauge.color);
    }
    if (GameObject* stream = game->MultipleParticle(); stream && !game->IsWaterBaby())
        stream->SetActive(false);
    // The last step can overshoot, as 0.105 - 0.01 = 0.095, so the gauge is put back to exactly
    // 0.1, which PressColor still takes as used up.
    gauge.SetFillAmount(kUsedUp);
}

// ---- step buttons -----------------------------------------------------------------------

void UIManager::NextStep() {
    GameController* game = GameController::Instance();
    // The greyed button still gets presses, and currentBottle is null until the first choice.
    if (!currentBottle || !game) return;
    Show(selectBottle, false);
    if (game->Level() == 2 || game->Level() == 3) Show(selectColor, true);
    Show(nextStep, false);
    game->InitWishingBottle(currentBottle);
}

void UIManager::NextLevel() {
    GameController* game = GameController::Instance();
    // Without a controller the first level counts as the one just played. The event carries that
    // level, not the next, and the next is stored before its scene, which has the same number, is
    // loaded.
    int level = game ? game->Level() : LevelProgress::kFirstLevel;
    FacebookEventHelper::TrackLevelAchievedEvent(level);
    int next = LevelProgress::Next(level);
    LevelProgress::Store(next);
    SceneManager::LoadScene(next);
}

// Lists what can be reached by name, so renaming a string here breaks whatever refers to it.
// Members left out, such as the bottle names and places, keep the values written in the class.
void UIManager::Reflect(ComponentTypeBuilder<UIManager>& t) {
    t.Field("selectDecoration", &UIManager::selectDecoration)
        .Field("bottles", &UIManager::bottles)
        .Field("colors", &UIManager::colors)
        .Field("selectBottle", &UIManager::selectBottle)
        .Field("nextStep", &UIManager::nextStep)
        .Field("selectColor", &UIManager::selectColor)
        .Field("nextLevel", &UIManager::nextLevel)
        .Field("rainbowColors", &UIManager::rainbowColors)
        .Method("NextStep", &UIManager::NextStep)
        .Method("NextLevel", &UIManager::NextLevel)
        .Method("Bottle1", &UIManager::Bottle1)
        .Method("Bottle2", &UIManager::Bottle2)
        .Method("Bottle3", &UIManager::Bottle3)
        .Method("Color1", &UIManager::Color1)
        .Method("Color2", &UIManager::Color2)
        .Method("Color3", &UIManager::Color3)
        .Method("Decoration1", &UIManager::Decoration1)
        .Method("Decoration2", &UIManager::Decoration2);
}

}  // namespace wb
