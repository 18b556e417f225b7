// Two small listeners that GameSounds puts on objects of a level scene:
//   SoundOnShow     plays its clip each time its object is shown again once armed (the
//                   water babies' break effect is hidden and shown at every break);
//   SoundOnLanding  plays its clip when a water baby lands on its object fast enough
//                   (the bowl), at most once per `minGap` seconds so a shower of them
//                   does not pile up.
// Both play through GameSounds, so neither sounds while the sound is muted, and each is
// placed between the speakers where it happens on screen (the shown object, the water baby
// that landed).
#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class SoundOnShow : public Component {
public:
    std::string clip;
    float volume = 1;
    // Set once the component is in place: showing its object from then on plays the clip.
    bool armed = false;

    void OnEnable() override;
    static void Reflect(ComponentTypeBuilder<SoundOnShow>&) {}
};

class SoundOnLanding : public Component {
public:
    std::string clip;
    float volume = 1;
    float minSpeed = 1.5f;  // world units per second
    float minGap = 0.2f;    // seconds

    void OnCollisionEnter(const Collision& collision) override;
    static void Reflect(ComponentTypeBuilder<SoundOnLanding>&) {}

private:
    double last_ = -1e9;
};

}  // namespace wb
