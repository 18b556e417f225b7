/*
 * Turns an object's enabling or collision into a sound: each handler filters its event first, then
 * plays its clip if a GameSounds instance exists.
 */
#include "game/SoundTriggers.h"

#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "game/GameSounds.h"
#include "spheres/DestroySphere.h"

namespace wb {

void SoundOnShow::OnEnable() {
    if (!armed) return;
    if (GameSounds* sounds = GameSounds::Instance())
        sounds->Play(clip, volume, GameSounds::PanAt(transform().position()));
}

void SoundOnLanding::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->GetComponent<DestroySphere>()) return;
    if (glm::length(collision.relativeVelocity) < minSpeed || Time::time - last_ < minGap) return;
    // Only hits that pass restart the gap, shared by all spheres: with 0.2, after one at 1.0 s,
    // 1.1 is dropped and 1.25 passes.
    last_ = Time::time;
    if (GameSounds* sounds = GameSounds::Instance())
        sounds->Play(clip, volume, GameSounds::PanAt(collision.gameObject->transform().position()));
}

}  // namespace wb
