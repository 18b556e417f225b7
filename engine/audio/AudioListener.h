// The component that hears: sound reaches the output only while an active, enabled listener
// exists. Its global volume (0..1) scales everything the mixer renders.
#pragma once

#include "engine/scene/Component.h"

namespace wb {

class AudioListener : public Component {
public:
    AudioListener();
    AudioListener(const AudioListener& other);
    ~AudioListener() override;

    // Global output volume, 0..1 (1 at start).
    static float volume();
    static void SetVolume(float volume);
    // Whether some listener is active and enabled.
    static bool AnyActive();
};

}  // namespace wb
