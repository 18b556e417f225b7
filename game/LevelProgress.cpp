#include "game/LevelProgress.h"

#include "engine/settings/Settings.h"

namespace wb {

int LevelProgress::Next(int level) {
    int next = level + 1;
    return next > kLevelCount ? kFirstLevel : next;
}

// A value the game never writes (a damaged or hand-edited store: 7, -3) would leave the
// level with no mode and no working button, so it reads as level 1 like a missing one.
int LevelProgress::Stored() {
    int stored = Settings::GetInt(kKey, 0);
    return stored >= kFirstLevel && stored <= kLevelCount ? stored : kFirstLevel;
}

void LevelProgress::Store(int level) {
    Settings::SetInt(kKey, level);
}

}  // namespace wb
