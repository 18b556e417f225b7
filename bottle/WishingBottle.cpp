// Set-up, fixed-step turning and the liquid layers of the bottle. The sand painting is in
// WishingBottleSand.cpp, the final show in WishingBottleShow.cpp.
#include "bottle/WishingBottle.h"

#include <algorithm>

#include "bottle/CappedSectionBox.h"
#include "bottle/SectionSetUp.h"
#include "engine/core/Time.h"
#include "engine/liquid/LiquidVolume.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameController.h"

namespace wb {
namespace {

constexpr float kHideInsideAfter = 3.5f;  // seconds of turning, in the final show
constexpr float kShowInsideAfter = 4.1f;
constexpr float kSecondLightDelay = 2.0f;
constexpr float kLightMoveSpeed = 0.1f;
constexpr float kWideChristmasTime = 1.0f;
const Vector3 kWideChristmasScale{1.3f, 1.0f, 1.3f};
// The glass over a liquid is a thinner veil than over sand, which it paints itself: the
// liquid behind it keeps its colours.
constexpr float kGlassOpacityOverLiquid = 0.1f;

}  // namespace

void WishingBottle::SetBottleLv(LiquidVolume* lv) {
    bottleLv = lv;
}

CappedSectionBox* WishingBottle::CappedSection() const {
    return cappedSection;
}

Transform* WishingBottle::Root() const {
    return parent ? &parent->transform() : nullptr;
}

// Goes through Root, so it gives null until Init has stored the parent.
GameObject* WishingBottle::Child(int index) const {
    Transform* root = Root();
    Transform* child = root ? root->GetChild(index) : nullptr;
    return child ? child->gameObject() : nullptr;
}

// The parent is stored before Child is used, because Child looks it up. Without a game controller
// the star overlay is still found, but no mode is set up.
void WishingBottle::Init() {
    Transform* root = transform().parent();
    if (!root) return;
    parent = root->gameObject();
    shining = Child(2);
    GameController* game = GameController::Instance();
    if (!game) return;
    if (game->IsWaterBaby()) InitSandMode();
    if (game->IsLiquid()) InitLiquidMode();
    if (game->IsSand()) InitSandMode();
    if (game->IsChristmas()) InitChristmasMode();
}

void WishingBottle::FixedUpdate() {
    if (!move) return;
    float dt = Time::deltaTime;
    checkT += dt;
    GameController* game = GameController::Instance();
    bool sandMode = game && game->IsSand();
    if (checkT > kHideInsideAfter && isShowTime && sandMode && inside) inside->SetActive(false);
    // Past 4.1 s both tests can hold in the final show; this one runs second, so the inner body
    // ends the step active. It is therefore hidden only between 3.5 and 4.1 s.
    if (checkT > kShowInsideAfter && sandMode && inside) inside->SetActive(true);
    // Turning the root carries all the bottle's parts along. The speed is per second: a step of
    // 0.02 s turns it by 240 * 0.02 = 4.8.
    if (Transform* root = Root()) root->Rotate(Vec3::up, roteSpeed * dt, Space::World);
}

// ---- liquid mode ------------------------------------------------------------------------

void WishingBottle::InitLiquidMode() {
    bottleLv = gameObject()->GetComponent<LiquidVolume>();
    if (!bottleLv) return;
    if (auto* glass = gameObject()->GetComponent<MeshRenderer>()) {
        // Only the alpha changes; the glass keeps its own red, green and blue.
        Color c = glass->material()->GetColor("_Color");
        glass->material()->SetColor("_Color", Color(c.r, c.g, c.b, kGlassOpacityOverLiquid));
    }
    ConfigureLiquidRenderer();
    StartPointLights();
    LiquidVolume& lv = *bottleLv;
    // Replaces the single-liquid detail chosen in ConfigureLiquidRenderer, so it has to come after
    // that call.
    lv.detail = LiquidDetail::MultipleLayersNoGlass;
    lv.bubblesSeed = 10;
    lv.bubblesAmount = 200;
    lv.bubblesScale = 0.8f;
    lv.bubblesSizeMin = 1;
    lv.bubblesSizeMax = 2;
    lv.bubblesVerticalSpeed = 0;
    lv.bubblesBrightness = 0;
    lv.foamThickness = 0;
    lv.smokeEnabled = false;
    lv.ditherStrength = 0;
    lv.contactSurfaceSmoothing = 16;
}

void WishingBottle::ConfigureLiquidRenderer() {
    LiquidVolume& lv = *bottleLv;
    lv.renderQueue = 3000;
    lv.shape = LiquidShape::Cylinder;
    lv.detail = LiquidDetail::SingleLiquidNoGlass;
    lv.pointLightsEnabled = true;
    lv.glassThickness = 0.1f;
    lv.pointLightsScatteringAmount = 7.5f;
    lv.pointLightsIntensity = 0.1f;
}

void WishingBottle::StartPointLights() {
    LiquidVolume& lv = *bottleLv;
    lv.pointLights.assign(2, LiquidPointLight{});
    lv.RandomizePointLights();
    // Set after the randomising, so that these values are the ones that stand.
    for (LiquidPointLight& light : lv.pointLights) {
        light.range = 10;
        light.randomTargetRadius = 1;
    }
    lv.pointLights[0].moveSpeed = kLightMoveSpeed;
    // The first light gets its speed at once, the second after two seconds. The tween on delayTime
    // serves only as a timer.
    Tweens::To(this, &delayTime, 1.0f, kSecondLightDelay).OnComplete([this] {
        // The list may have been replaced during the delay, so its size is tested again before
        // index 1 is used.
        if (bottleLv && bottleLv->pointLights.size() > 1)
            bottleLv->pointLights[1].moveSpeed = kLightMoveSpeed;
    });
}

void WishingBottle::AddLayer() {
    GameController* game = GameController::Instance();
    if (game && game->IsSand()) return;
    // Calls 1 to 15 each open a layer; from the 16th on the count is held at 16 and the layers
    // stay as they are. The count also rises when there is no liquid volume.
    if (++laysCount >= kMaxLayersCount) {
        laysCount = kMaxLayersCount;
        return;
    }
    if (!bottleLv) return;
    LiquidVolume& lv = *bottleLv;
    // Builds a list of laysCount layers, one more than the last call made. Earlier layers keep
    // their amount, density, colour and bubble opacity, get fixed murkiness, scale and viscosity,
    // and have default values in the other fields.
    std::vector<LiquidLayer> list(laysCount);
    size_t kept = std::min(lv.layers.size(), list.size());
    for (size_t k = 0; k < kept; ++k) {
        const LiquidLayer& old = lv.layers[k];
        list[k].amount = old.amount;
        list[k].density = old.density;
        list[k].color = old.color;
        list[k].bubblesOpacity = old.bubblesOpacity;
        list[k].murkiness = 0.1f;
        list[k].scale = 0.001f;
        list[k].viscosity = 1;
    }
    lv.layers = std::move(list);
    lv.layers.back().density = 1;
    // For the first rebuild the new layer takes all the room above limitLevel; after it the layer
    // is emptied, ready for pouring.
    lv.layers.back().amount = 1 - limitLevel;
    lv.level = limitLevel;
    RebuildLiquid();
    lv.layers.back().amount = 0;
    if (lv.layers.size() >= 2) {
        // limitLevel is the sum of the finished layers, and the layer just below the new one is
        // added here. If the first layer was filled to 0.2 and the second to 0.3, the second call
        // raises it from 0 to 0.2 and the third to 0.5.
        limitLevel += lv.layers[lv.layers.size() - 2].amount;
        lv.level = limitLevel;
        RebuildLiquid();
    } else {
        lv.level = limitLevel;
    }
}

// Switches the whole body off and on, so its components are disabled and enabled again with the
// new layers in place. The body ends active even if it was inactive before.
void WishingBottle::RebuildLiquid() {
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

// ---- Christmas mode ---------------------------------------------------------------------

void WishingBottle::InitChristmasMode() {
    GameController* game = GameController::Instance();
    GameObject* boxObject = game ? game->CrossSectionBox() : nullptr;
    if (boxObject) {
        setUp = boxObject->GetComponent<SectionSetUp>();
        cappedSection = boxObject->GetComponent<CappedSectionBox>();
    }
    transform().SetLocalScale(kWideChristmasScale);
    // Starts the collapse with the body as the model; when it is done, the box switches the body
    // on.
    if (cappedSection) cappedSection->Init(gameObject());
    // The body stays 1.3 times as wide and deep, at normal height, for one second, and then goes
    // to scale one whatever its scale was before Init.
    Tweens::To(this, &delayTime, 1.0f, kWideChristmasTime).OnComplete([this] {
        transform().SetLocalScale(Vec3::one);
    });
}

}  // namespace wb
