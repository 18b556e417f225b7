// Colour choice and pouring: a press on a colour button starts pouring that colour into the
// bottle (a liquid layer, a sand layer, or water babies of that colour) after a short delay;
// the fixed-step gauge drain ends it. Each colour answers once per level, and only while no
// colour pours.
#include <algorithm>

#include "bottle/WishingBottle.h"
#include "engine/liquid/LiquidVolume.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/GameController.h"
#include "ui/UIManager.h"

namespace wb {
namespace {

constexpr float kFoamThickness = 0.01f;
constexpr float kFoamDarkening = 0.1f;

// The material of the particle renderer on `effect` (or on its child `child`), as this
// renderer's own copy.
std::shared_ptr<Material> ParticleMaterial(GameObject* effect, int child = -1) {
    if (!effect) return nullptr;
    if (child >= 0) {
        Transform* t = effect->transform().GetChild(child);
        effect = t ? t->gameObject() : nullptr;
        if (!effect) return nullptr;
    }
    auto* renderer = effect->GetComponent<ParticleSystemRenderer>();
    return renderer ? renderer->material() : nullptr;
}

// Colours the renderer's own copy of the material, so others using the same material keep their
// colour. A missing effect, child or renderer changes nothing.
void SetParticleColor(GameObject* effect, int child, const char* name, const Color& c) {
    if (auto material = ParticleMaterial(effect, child)) material->SetColor(name, c);
}

}  // namespace

// Each button passes its own flag by reference, and PressColor sets it to mark the colour as
// spent. The second button alone asks for the foam to be coloured at once.
void UIManager::Color1() {
    PressColor(0, c1, false);
}

void UIManager::Color2() {
    PressColor(1, c2, true);
}

void UIManager::Color3() {
    PressColor(2, c3, false);
}

Color UIManager::ButtonColor(int button) const {
    const Image* widget = button < static_cast<int>(colors.size()) ? colors[button].Get() : nullptr;
    return widget ? widget->color : Color();
}

// Takes the lock, readies the effects and starts AddLiquidDelay. Once IsAddLiquid is up,
// FixedUpdate drains currentColorImage, and EndPour releases the lock.
void UIManager::PressColor(int button, bool& used, bool setsFoam) {
    GameController* game = GameController::Instance();
    if (buttonLock || used || !game) return;
    if (button >= static_cast<int>(colors.size()) || !colors[button]) return;
    used = true;
    buttonLock = true;
    currentColorImage = colors[button];
    game->SetIsLastOne(false);
    if (currentColorImage->fillAmount() <= kUsedUp) {
        // Nothing pours, so nothing would ever release the lock: the other colours answer.
        buttonLock = false;
        return;
    }
    WishingBottle* bottle = game->GameBottle();
    if (game->IsSand() || game->IsLiquid()) {
        if (game->IsSand() && bottle) bottle->StopAddSand(ButtonColor(button));
        if (GameObject* stream = game->MultipleParticle()) stream->SetActive(true);
        // PourLiquid colours the last entry of the liquid's layers, so the new layer has to be
        // asked for before that call.
        if (bottle) bottle->AddLayer();
    }
    if (game->IsLiquid())
        PourLiquid(button, setsFoam);
    else
        PourSandOrWaterBabies(button);
    // A sequence still waiting from an earlier press is stopped so that it cannot act on this
    // pour. The flag is lowered before the new one starts: for water babies AddLiquidDelay raises
    // it before its first wait, and lowering it afterwards could undo that.
    StopSequence(kPourSequence);
    game->SetIsAddLiquid(false);
    StartSequence(AddLiquidDelay(), kPourSequence);
}

void UIManager::PourLiquid(int button, bool setsFoam) {
    GameController* game = GameController::Instance();
    WishingBottle* bottle = game->GameBottle();
    LiquidVolume* lv = bottle ? bottle->BottleLv() : nullptr;
    // This foam colour lasts until ChangeColorForLiquidLevel puts a darker shade of the pouring
    // colour in its place.
    if (lv && setsFoam) lv->foamColor = ButtonColor(button);
    if (lv && !lv->layers.empty()) lv->layers.back().color = ButtonColor(button);
    GameObject* stream = game->MultipleParticle();
    SetParticleColor(stream, -1, "_TintColor", ButtonColor(button));
    SetParticleColor(stream, 0, "_TintColor", ButtonColor(button));
}

void UIManager::PourSandOrWaterBabies(int button) {
    GameController* game = GameController::Instance();
    // The button's colour is read when the tween ends, not at the press. The call also raises
    // IsAddLiquid, so with cTime at 1 the drain begins before the 1.6 s of AddLiquidDelay are
    // over.
    Tweens::To(this, &delayTime, 0.1f, cTime).OnComplete([this, button] {
        ExtraFunctionForWaterBabyAndSand(ButtonColor(button));
    });
    SetParticleColor(game->BallBreak(), 0, "_InnerColor", ButtonColor(button));
    SetParticleColor(game->BallBreak(), 1, "_InnerColor", ButtonColor(button));
    GameObject* stream = game->MultipleParticle();
    if (game->IsSand()) {
        // Unlike the particle colours, which go to a renderer's own copy, this one goes to the
        // loaded material itself, so it shows wherever that same material object is used.
        if (auto sandMaterial = Resources::Load<Material>("Materials/SandMaterial")) {
            sandMaterial->SetColor("_EmissionColor", ButtonColor(button));
            sandMaterial->SetColor(ButtonColor(button));
            auto* system = stream ? stream->GetComponent<ParticleSystem>() : nullptr;
            if (system) system->renderer()->SetSharedMaterial(sandMaterial);
        }
    } else {
        SetParticleColor(stream, -1, "_InnerColor", ButtonColor(button));
    }
    if (WishingBottle* bottle = game->GameBottle()) {
        bottle->SetTempColor(ButtonColor(button));
        bottle->StopAddSand(ButtonColor(button));
    }
    game->SetTempCo(ButtonColor(button));
}

Sequence UIManager::AddLiquidDelay() {
    GameController* game = GameController::Instance();
    if (!game) co_return;
    // Water babies get the flag at once and again after 1.6 s, with the sequence waiting in
    // between. For the others a tween raises it after 1.6 s while the sequence goes straight on.
    if (game->IsWaterBaby()) {
        game->SetIsAddLiquid(true);
        co_await WaitSeconds(kPourDelay);
        if (GameController* g = GameController::Instance()) g->SetIsAddLiquid(true);
    } else {
        Tweens::To(this, &delayTime, 1.0f, kPourDelay).OnComplete([] {
            if (GameController* g = GameController::Instance()) g->SetIsAddLiquid(true);
        });
    }
    // Looked up again because the controller found at the start may be gone after the wait.
    game = GameController::Instance();
    WishingBottle* bottle = game ? game->GameBottle() : nullptr;
    if (!bottle || !bottle->BottleLv()) co_return;
    // For sand and liquid this wait runs beside the tween, so the foam changes about 1.6 s after
    // the press; for water babies it follows the first wait, which makes 3.2 s.
    co_await WaitSeconds(kPourDelay);
    ChangeColorForLiquidLevel();
}

void UIManager::ChangeColorForLiquidLevel() {
    GameController* game = GameController::Instance();
    WishingBottle* bottle = game ? game->GameBottle() : nullptr;
    LiquidVolume* lv = bottle ? bottle->BottleLv() : nullptr;
    if (!lv || !currentColorImage) return;
    lv->foamThickness = kFoamThickness;
    Color c = currentColorImage->color;
    // A colour of {1, 0.6, 0.05} gives {0.9, 0.5, 0}: the last channel would fall below zero and
    // is held there. The foam is always opaque.
    lv->foamColor = {std::max(c.r - kFoamDarkening, 0.0f), std::max(c.g - kFoamDarkening, 0.0f),
                     std::max(c.b - kFoamDarkening, 0.0f), 1};
}

void UIManager::ExtraFunctionForWaterBabyAndSand(Color c) {
    GameController* game = GameController::Instance();
    if (!game) return;
    // Raised before the material is looked for, so the drain starts even when the material or the
    // bottle's inside is not there.
    game->SetIsAddLiquid(true);
    auto material = Resources::Load<Material>("Materials/New Material");
    if (!material) return;
    material->SetColor("_EmissionColor", c);
    material->SetColor("_SectionColor", c);
    WishingBottle* bottle = game->GameBottle();
    GameObject* inner = bottle ? bottle->inside.Get() : nullptr;
    auto* renderer = inner ? inner->GetComponent<MeshRenderer>() : nullptr;
    if (renderer) renderer->SetSharedMaterial(material);
}

}  // namespace wb
