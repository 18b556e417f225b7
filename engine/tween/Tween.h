// Tweens: a value moved from its start to a target over a duration with an ease, advanced
// every frame in scaled time after Update. The start value is read when the tween is made;
// the last step lands exactly on the target; completion callbacks of tweens that end in
// the same frame run in the order the tweens were started. A tween whose target object or
// owner has been destroyed is dropped without calling back.
//
//   Tweens::Move(transform, {0, 5, 0}, 1.0f).OnComplete([this] { Next(); });
//   Tweens::To(this, &delayTime, 1.0f, 0.3f).OnComplete([this] { StartGame(); });
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace wb {

class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };
// The eased fraction for t in 0..1.
float Evaluate(Ease ease, float t);

class Tween {
public:
    Tween& OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    Tween& SetEase(Ease e) {
        ease_ = e;
        return *this;
    }
    // Stops the tween where it is; with `complete`, jumps to the end and calls back.
    void Kill(bool complete = false);
    bool IsActive() const { return !finished_; }
    float Duration() const { return duration_; }
    float Elapsed() const { return elapsed_; }

private:
    friend class Tweens;
    Ref<Object> target_;
    std::function<void(float)> apply_;  // eased fraction 0..1 -> value
    std::function<void()> onComplete_;
    Ease ease_ = Ease::OutQuad;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
    bool killed_ = false;
    uint64_t order_ = 0;
};

class Tweens {
public:
    // A float through a getter and a setter; `owner` keeps the tween alive.
    static Tween& To(Object* owner, std::function<float()> get, std::function<void(float)> set,
                     float end, float duration);
    // A float field of `owner` (timer tweens use a dummy field).
    static Tween& To(Object* owner, float* field, float end, float duration);
    // Position in world space, one world coordinate, or local y.
    static Tween& Move(Transform& t, const Vector3& end, float duration);
    static Tween& MoveX(Transform& t, float end, float duration);
    static Tween& MoveY(Transform& t, float end, float duration);
    static Tween& MoveZ(Transform& t, float end, float duration);
    static Tween& MoveLocal(Transform& t, const Vector3& end, float duration);
    static Tween& MoveLocalY(Transform& t, float end, float duration);
    // World rotation, the shortest way; Euler angles in degrees or a quaternion.
    static Tween& Rotate(Transform& t, const Vector3& endEuler, float duration);
    static Tween& Rotate(Transform& t, const Quaternion& end, float duration);
    // Local scale.
    static Tween& Scale(Transform& t, const Vector3& end, float duration);
    static Tween& Scale(Transform& t, float end, float duration);

    // Advances every tween by dt seconds (the frame's scaled time).
    static void Update(float dt);
    static void KillAll();
    // Kills the tweens whose target is `target` (an object or a component).
    static int Kill(const Object* target, bool complete = false);
    static size_t ActiveCount();

private:
    static Tween& Add(Object* target, std::function<void(float)> apply, float duration);
};

}  // namespace wb
