/*
 * Keeps the listeners of the current engine context in one list, together with the volume they
 * share, so both belong to the context and not to the process. Constructors add to the list and
 * the destructor removes.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/EngineContext.h"

#include <algorithm>
#include <vector>

namespace wb {
namespace {

struct ListenerState : ContextState {
    std::vector<AudioListener*> listeners;
    float volume = 1;
};
ListenerState& State() {
    return EngineContext::Current().Get<ListenerState>();
}

}  // namespace

AudioListener::AudioListener() {
    State().listeners.push_back(this);
}

// The list holds addresses, so a copy has to enter its own.
AudioListener::AudioListener(const AudioListener& other) : Component(other) {
    State().listeners.push_back(this);
}

AudioListener::~AudioListener() {
    std::erase(State().listeners, this);
}

float AudioListener::volume() {
    return State().volume;
}

void AudioListener::SetVolume(float volume) {
    State().volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::AnyActive() {
    const auto& all = State().listeners;
    return std::any_of(all.begin(), all.end(),
                       [](const AudioListener* l) { return l->isActiveAndEnabled(); });
}

}  // namespace wb
