#include "game/GameCues.h"

#include <utility>
#include <vector>

#include "engine/core/EngineContext.h"

namespace wb {
namespace {

// The current context's subscribers.
struct Subscribers : ContextState {
    std::vector<std::pair<int, GameCues::Listener>> list;
    int nextId = 1;
};
Subscribers& All() {
    return EngineContext::Current().Get<Subscribers>();
}

}  // namespace

int GameCues::Subscribe(Listener listener) {
    All().list.emplace_back(All().nextId, std::move(listener));
    return All().nextId++;
}

void GameCues::Unsubscribe(int id) {
    std::erase_if(All().list, [id](const auto& s) { return s.first == id; });
}

// A listener removed during the walk still hears this cue; one added hears only later cues.
void GameCues::Raise(GameCue cue) {
    // A listener may subscribe or unsubscribe: walk a copy.
    for (const auto& [id, listener] : std::vector(All().list))
        listener(cue);
}

}  // namespace wb
