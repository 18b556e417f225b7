// Moments of a level that something beside the game's rules may want to hear of (the
// game's sound does): a part change begins, the final show begins, a picture of the bottle
// was saved. The game raises them where they happen; subscribers are told at once, in the
// order they subscribed. Raising with no subscriber does nothing.
#pragma once

#include <functional>

namespace wb {

enum class GameCue { PartChange, FinalShow, PictureSaved };

class GameCues {
public:
    using Listener = std::function<void(GameCue)>;
    // Returns an id for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    static void Raise(GameCue cue);
};

}  // namespace wb
