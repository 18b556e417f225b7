#include "game/LevelProgress.h"

#include "engine/settings/Settings.h"

namespace wb {

int LevelProgress::Next(int level) {
    int next = level + 1;
    return next > kLevelCount ? kFirstLevel : next;
}

int LevelProgress::Stored() {
    int stored = Settings::GetInt(kKey, 0);
    return stored == 0 ? kFirstLevel : stored;
}

void LevelProgress::Store(int level) {
    Settings::SetInt(kKey, level);
}

}  // namespace wb
