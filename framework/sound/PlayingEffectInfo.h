// One effect source known to the 2D sound player: the source, when it last started, and
// whether it is kept for reuse or paused.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace wb {

struct PlayingEffectInfo {
    Ref<AudioSource> Source;  // on the player's object
    float StartTime = 0;      // real time since start at the last start, seconds
    bool IsInPool = false;    // kept for reuse: never destroyed by the player
    int KeyEffectId = 0;      // the id it is listed under
    bool IsPause = false;     // paused through PauseEffect
};

}  // namespace wb
