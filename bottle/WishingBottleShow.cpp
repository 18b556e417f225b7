// The bottle's final show: it tilts, spins about the vertical while tilted, stands up again
// and, once upright, brings out the finish effects while it keeps turning slowly. Each step
// hands over to the next through a tween's completion.
#include <optional>

#include "bottle/WishingBottle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameController.h"

namespace wb {
namespace {

struct ShowPoses {
    Vector3 tilted;
    Vector3 upright;
};

constexpr float kTiltTime = 0.5f;
constexpr float kSpinTime = 1.5f;
constexpr float kStandUpTime = 0.5f;
constexpr float kGrowTime = 1.0f;
constexpr float kFinishTurnSpeed = 120;
const Vector3 kBurstPlace{56.6f, -7.31f, 26.4f};
const Vector3 kStarsPlace{46.79f, -1.33f, 26.4f};
const Vector3 kStarsTurn{0, 90, 0};

ShowPoses PosesFor(const GameController* game) {
    if (game && game->IsLiquid()) return {{-30, 90, 0}, {0, 90, 0}};
    if (game && (game->IsChristmas() || game->IsSand())) return {{0, 180, -30}, {0, 180, 0}};
    return {{30, -90, 0}, {0, -90, 0}};  // water babies
}

// A copy of the prefab at `position`, turned to `euler` if given (else as the prefab is).
GameObject* Place(const char* prefab, const Vector3& position,
                  std::optional<Vector3> euler = std::nullopt) {
    GameObject* copy = Instantiate(Resources::LoadPrefab(prefab));
    if (!copy) return nullptr;
    copy->transform().SetPosition(position);
    if (euler) copy->transform().SetEulerAngles(*euler);
    return copy;
}

void GrowFromNothing(GameObject* effect, int child) {
    Transform* part = effect->transform().GetChild(child);
    if (!part) return;
    Vector3 full = part->localScale();
    part->SetLocalScale(Vec3::zero);
    Tweens::Scale(*part, full, kGrowTime);
}

}  // namespace

void WishingBottle::ShowShake() {
    Transform* root = Root();
    if (!root) return;
    ShowPoses poses = PosesFor(GameController::Instance());
    Tweens::Rotate(*root, poses.tilted, kTiltTime).OnComplete([this] { ShowMove(); });
}

void WishingBottle::ShowMove() {
    move = true;
    isShowTime = true;
    Tweens::To(this, &delayTime, 1.0f, kSpinTime).OnComplete([this] {
        if (Transform* root = Root())
            root->SetEulerAngles(PosesFor(GameController::Instance()).tilted);
    });
    Tweens::To(this, &delayTime, 1.0f, kSpinTime).OnComplete([this] { ShowBack(); });
}

void WishingBottle::ShowBack() {
    move = false;
    if (Transform* root = Root())
        Tweens::Rotate(*root, PosesFor(GameController::Instance()).upright, kStandUpTime);
    Tweens::To(this, &delayTime, 1.0f, kStandUpTime).OnComplete([this] { CreatFinishParticle(); });
}

void WishingBottle::CreatFinishParticle() {
    if (auto* renderer = gameObject()->GetComponent<MeshRenderer>())
        if (auto material = renderer->material()) material->SetInt("_Ray", 2);
    if (!Place("Prefab/PartFinishParticle", kBurstPlace)) return;
    if (!Place("Prefab/ThreeStarBottle", kStarsPlace, kStarsTurn)) return;
    if (!Place("Prefab/ThreeStar", kStarsPlace, kStarsTurn)) return;
    GameObject* sunShine = Place("Prefab/SunShine", kBurstPlace);
    if (!sunShine) return;
    GrowFromNothing(sunShine, 0);
    GrowFromNothing(sunShine, 1);
    move = true;
    roteSpeed = kFinishTurnSpeed;
}

}  // namespace wb
