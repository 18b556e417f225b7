/*
 * Keeps callbacks under rising ids and calls them from a copy of the list, so one added or removed
 * during a call takes effect at the next Invoke.
 */
#include "framework/sound/Sound2DMuteEvent.h"

namespace wb {

int Sound2DMuteEvent::Add(OnMuteDelegate callback) {
    subscribers_.emplace_back(nextId_, std::move(callback));
    return nextId_++;
}

void Sound2DMuteEvent::Remove(int id) {
    std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
}

void Sound2DMuteEvent::Invoke(bool isMute) const {
    const auto calls = subscribers_;  // a subscriber may unsubscribe
    for (const auto& [id, call] : calls)
        if (call) call(isMute);
}

}  // namespace wb
