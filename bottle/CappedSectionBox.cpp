/*
 * Shrinks a clipping box to almost nothing on a model, then grows it upwards to uncover the model
 * and lets it travel with the bottle. Init stores the starting placement that Grow measures from,
 * so it has to come before the box is set rising. A fixed step turns and moves the box first, then
 * grows it, then tests whether growth ends, and last hands the placement to the shaders.
 */
#include "bottle/CappedSectionBox.h"

#include "bottle/SectionSetUp.h"
#include "bottle/WishingBottle.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameController.h"

namespace wb {

void CappedSectionBox::Init(GameObject* tempBottle) {
    Transform& box = transform();
    gameeBottle = tempBottle;
    selectedAxis = 1;
    dragplane = Plane(box.forward(), box.position());
    Vector3 handle = TopFace();
    if (Camera* cam = Camera::main()) distance = glm::length(handle - cam->transform().position());
    startDrag = handle;
    startPos = box.position();
    startScale = box.localScale();
    isDown = true;
    dragging = true;
    // The box may end 0.15 higher than it started: a start height of 2 gives a limit of 2.15.
    limitY = box.localScale().y + kLimitAboveStart;
}

void CappedSectionBox::Add() {
    if (gameeBottle)
        standardDirection = transform().position() - gameeBottle->transform().position();
    folow = true;
}

void CappedSectionBox::FixedUpdate() {
    if (gameeBottle)
        if (Transform* root = gameeBottle->transform().parent())
            transform().SetRotation(root->rotation());
    // Must precede Grow, which sets the position from startPos and so has the last word while the
    // box is rising.
    if (folow) Follow();
    if (dragging) {
        Grow();
        EndCollapse();
        StopAtFullHeight();
        Check();
    }
    Publish();
}

// Follows once more per frame, since the bottle may have moved after the last fixed step, and
// publishes the corrected position.
void CappedSectionBox::LateUpdate() {
    if (!folow) return;
    Follow();
    Publish();
}

void CappedSectionBox::Follow() {
    if (!gameeBottle) return;
    GameController* game = GameController::Instance();
    if (game && game->Level() == 3) {
        Transform* root = gameeBottle->transform().parent();
        Transform* marker = root ? root->Find(GameController::kSectionMarker) : nullptr;
        // On this level the marker alone places the box; without one it stays where it is.
        if (marker) transform().SetPosition(marker->position());
        return;
    }
    transform().SetPosition(gameeBottle->transform().position() + standardDirection);
}

// Measures how far the top face has moved from startDrag, shifts the centre by half of that and
// changes the height by all of it, so the bottom face stays put. With a start height of 2 and the
// top 1 lower, the centre drops 0.5 and the height becomes 1.
void CappedSectionBox::Grow() {
    Transform& box = transform();
    Vector3 target = TopFace() + Vec3::up * (isDown ? -kCollapseDrop : speed);
    Vector3 t = target - startDrag;
    Vector3 up = box.up();
    Vector3 p = up * glm::dot(t, up);
    float s = glm::dot(p, up) >= 0 ? 1.0f : -1.0f;
    float length = glm::length(t);
    box.SetPosition(startPos + SafeNormalize(p) * length * 0.5f);
    float height = glm::clamp(startScale.y + length * s, kMinExtent, limitY);
    box.SetLocalScale({glm::max(startScale.x, kMinExtent), glm::max(height, kMinExtent),
                       glm::max(startScale.z, kMinExtent)});
}

void CappedSectionBox::EndCollapse() {
    // Grow never goes below 0.01, so the 0.014 threshold is met once the height is clamped. The
    // model is switched on only then, and just for the first collapse.
    if (!first || Height() > kCollapsedHeight) return;
    if (gameeBottle) gameeBottle->SetActive(true);
    isDown = false;
    dragging = false;
    first = false;
}

void CappedSectionBox::StopAtFullHeight() {
    GameController* game = GameController::Instance();
    // The exact comparison works because Grow clamps the height to limitY itself.
    if (Height() != limitY || (game && game->IsWaterBaby())) return;
    dragging = false;
    folow = true;
    Tweens::To(this, &delayTime, 1.0f, kFollowDelay).OnComplete([] {
        if (GameController* g = GameController::Instance()) g->Part2Excessive();
    });
}

void CappedSectionBox::Check() {
    GameController* game = GameController::Instance();
    // The isDown test keeps a tall box from counting as risen while it is still collapsing.
    if (Height() <= kSandHeightStop || isDown || !game || !game->IsSand()) return;
    dragging = false;
    if (WishingBottle* bottle = game->GameBottle()) bottle->stop = true;
}

Vector3 CappedSectionBox::TopFace() const {
    if (yAxis) return yAxis->transform().position();
    return transform().TransformPoint({0, 0.5f, 0});
}

float CappedSectionBox::Height() const {
    return transform().localScale().y;
}

void CappedSectionBox::Publish() {
    if (auto* setUp = gameObject()->GetComponent<SectionSetUp>()) setUp->Publish();
}

void CappedSectionBox::Reflect(ComponentTypeBuilder<CappedSectionBox>& t) {
    t.Field("xAxis", &CappedSectionBox::xAxis)
        .Field("xAxisNeg", &CappedSectionBox::xAxisNeg)
        .Field("yAxis", &CappedSectionBox::yAxis)
        .Field("yAxisNeg", &CappedSectionBox::yAxisNeg)
        .Field("zAxis", &CappedSectionBox::zAxis)
        .Field("zAxisNeg", &CappedSectionBox::zAxisNeg);
}

}  // namespace wb
