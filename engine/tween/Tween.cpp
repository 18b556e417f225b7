/*
 * Drives values over time through one closure per tween. The factory methods capture the start
 * value and pass a closure to Add, which appends a tween to the current context's list. Update
 * then advances the tweens in list order, feeds each closure the eased fraction and runs
 * completion callbacks. Killing only marks a tween as finished; the entry normally stays until the
 * end of the next Update, which erases finished tweens.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <deque>

#include "engine/core/Assert.h"
#include "engine/core/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wb {
namespace {
// Each tween is allocated on its own, so its address holds while callbacks append to the deque.
// The updating flag tells KillAll that Update is still walking the list.
struct TweenList : ContextState {
    std::deque<std::unique_ptr<Tween>> items;
    uint64_t nextOrder = 1;
    bool updating = false;
};
TweenList& L() {
    return EngineContext::Current().Get<TweenList>();
}
Vector3 LerpV(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // Two mirrored halves that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    // Reached only by a value that is none of the enumerators; it is treated as linear.
    return t;
}

void Tween::Kill(bool complete) {
    if (finished_) return;
    // Set before the closure and callback run, so a Kill of this same tween from inside them
    // returns at once. If the target is gone, neither is run.
    finished_ = true;
    killed_ = !complete;
    if (complete && target_) {
        apply_(1.0f);
        if (onComplete_) onComplete_();
    }
}

Tween& Tweens::Add(Object* target, std::function<void(float)> apply, float duration) {
    auto t = std::make_unique<Tween>();
    t->target_ = target;
    t->apply_ = std::move(apply);
    // A negative duration becomes 0, which completes on the first Update.
    t->duration_ = std::max(0.0f, duration);
    t->order_ = L().nextOrder++;
    Tween& ref = *t;
    L().items.push_back(std::move(t));
    return ref;
}

Tween& Tweens::To(Object* owner, std::function<float()> get, std::function<void(float)> set,
                  float end, float duration) {
    // The getter is called just this once; later changes to the value from elsewhere do not shift
    // the start.
    float start = get();
    return Add(
        owner, [=](float f) { set(f >= 1 ? end : start + (end - start) * f); }, duration);
}

Tween& Tweens::To(Object* owner, float* field, float end, float duration) {
    // The closure keeps the raw pointer, so the field must live at least as long as the owner,
    // whose destruction is what stops the writes.
    float start = *field;
    return Add(
        owner, [=](float f) { *field = f >= 1 ? end : start + (end - start) * f; }, duration);
}

Tween& Tweens::Move(Transform& t, const Vector3& end, float duration) {
    Vector3 start = t.position();
    Transform* tr = &t;
    // The game object is the target, so its destruction ends the tween before the captured
    // Transform pointer is used again. At f >= 1 the end value itself is written, free of rounding
    // from the interpolation.
    return Add(
        t.gameObject(), [=](float f) { tr->SetPosition(f >= 1 ? end : LerpV(start, end, f)); },
        duration);
}

namespace {
Tween& MoveAxis(Transform& t, int axis, float end, float duration) {
    float start = t.position()[axis];
    Transform* tr = &t;
    return Tweens::To(
        t.gameObject(), [=] { return start; },
        [=](float v) {
            // Reads the position afresh and replaces one coordinate, so MoveX and MoveY can run
            // together on one Transform; a start vector kept whole would undo the other's work.
            Vector3 p = tr->position();
            p[axis] = v;
            tr->SetPosition(p);
        },
        end, duration);
}
}  // namespace

Tween& Tweens::MoveX(Transform& t, float end, float d) {
    return MoveAxis(t, 0, end, d);
}
Tween& Tweens::MoveY(Transform& t, float end, float d) {
    return MoveAxis(t, 1, end, d);
}
Tween& Tweens::MoveZ(Transform& t, float end, float d) {
    return MoveAxis(t, 2, end, d);
}

Tween& Tweens::MoveLocal(Transform& t, const Vector3& end, float duration) {
    Vector3 start = t.localPosition();
    Transform* tr = &t;
    return Add(
        t.gameObject(), [=](float f) { tr->SetLocalPosition(f >= 1 ? end : LerpV(start, end, f)); },
        duration);
}

Tween& Tweens::MoveLocalY(Transform& t, float end, float duration) {
    float start = t.localPosition().y;
    Transform* tr = &t;
    return To(
        t.gameObject(), [=] { return start; },
        [=](float v) {
            Vector3 p = tr->localPosition();
            p.y = v;
            tr->SetLocalPosition(p);
        },
        end, duration);
}

Tween& Tweens::Rotate(Transform& t, const Quaternion& end, float duration) {
    Quaternion start = t.rotation();
    Transform* tr = &t;
    // glm::slerp takes the shorter arc between the two orientations.
    return Add(
        t.gameObject(), [=](float f) { tr->SetRotation(f >= 1 ? end : glm::slerp(start, end, f)); },
        duration);
}

Tween& Tweens::Rotate(Transform& t, const Vector3& endEuler, float duration) {
    // The angles become a single orientation before the tween starts, so the number of degrees is
    // lost: from no rotation, 270 about one axis runs as 90 the other way.
    return Rotate(t, Euler(endEuler), duration);
}

Tween& Tweens::Scale(Transform& t, const Vector3& end, float duration) {
    Vector3 start = t.localScale();
    Transform* tr = &t;
    return Add(
        t.gameObject(), [=](float f) { tr->SetLocalScale(f >= 1 ? end : LerpV(start, end, f)); },
        duration);
}

Tween& Tweens::Scale(Transform& t, float end, float duration) {
    return Scale(t, Vector3(end), duration);
}

void Tweens::Update(float dt) {
    TweenList& l = L();
    WB_ASSERT(!l.updating, "Tweens::Update was called from a tween's own callback");
    l.updating = true;
    size_t n = l.items.size();  // tweens made by callbacks start next frame
    // Goes by index because a callback that appends would invalidate deque iterators.
    for (size_t i = 0; i < n; ++i) {
        Tween* t = l.items[i].get();
        if (t->finished_) continue;
        if (!t->target_) {
            t->finished_ = t->killed_ = true;
            continue;
        }
        t->elapsed_ += dt;
        // Testing for the end first also keeps a zero duration away from the division below. For a
        // duration of 1 and steps of 0.25, the default OutQuad gives 0.4375, 0.75, 0.9375, then
        // exactly 1.
        bool done = t->elapsed_ >= t->duration_;
        float f = done ? 1.0f : Evaluate(t->ease_, t->elapsed_ / t->duration_);
        t->apply_(done ? 1.0f : f);
        if (done) {
            // Marked before the callback, so inside it this tween no longer counts as active and
            // cannot be completed twice.
            t->finished_ = true;
            if (t->onComplete_) t->onComplete_();
        }
    }
    l.updating = false;
    // Erasing waits until the loop is over, so indices stay valid during callbacks. A Tween& kept
    // by a caller dangles once its tween is erased here.
    std::erase_if(l.items, [](const std::unique_ptr<Tween>& t) { return t->finished_; });
}

void Tweens::KillAll() {
    for (auto& t : L().items)
        t->finished_ = t->killed_ = true;
    // During Update the entries must remain, since the loop still uses the current tween; Update
    // erases them when it ends. No closures or callbacks run here.
    if (!L().updating) L().items.clear();
}

int Tweens::Kill(const Object* target, bool complete) {
    int n = 0;
    for (auto& t : L().items)
        if (!t->finished_ && t->target_.Get() == target) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

size_t Tweens::ActiveCount() {
    size_t n = 0;
    for (auto& t : L().items)
        n += !t->finished_;
    return n;
}

}  // namespace wb
