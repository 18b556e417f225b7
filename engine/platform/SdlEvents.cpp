/*
 * Keeps one list of listeners for the whole process, without a lock, and calls them in the order
 * they were added.
 */
#include "engine/platform/SdlEvents.h"

#include <utility>
#include <vector>

namespace wb {
namespace {
std::vector<std::pair<int, SdlEvents::Listener>>& Listeners() {
    static std::vector<std::pair<int, SdlEvents::Listener>> l;
    return l;
}
}  // namespace

int SdlEvents::AddListener(Listener listener) {
    static int next = 1;
    Listeners().emplace_back(next, std::move(listener));
    return next++;
}

void SdlEvents::RemoveListener(int id) {
    auto& l = Listeners();
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it->first == id) {
            l.erase(it);
            return;
        }
}

void SdlEvents::Dispatch(const void* sdlEvent) {
    // The copy keeps the loop's iterators valid; a listener removed during this dispatch still
    // gets the event.
    auto listeners = Listeners();  // a listener may add or remove listeners
    for (auto& [id, fn] : listeners)
        fn(sdlEvent);
}

}  // namespace wb
