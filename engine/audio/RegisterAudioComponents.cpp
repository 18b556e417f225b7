/*
 * Ties each text key to a member pointer of its component through chained calls on the registry's
 * result.
 */
#include "engine/audio/RegisterAudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

void RegisterAudioComponents() {
    // The keys are separate strings, so renaming a member here leaves the key in data files
    // unchanged.
    RegisterComponent<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("duckUnderOthers", &AudioSource::duckUnderOthers)
        .Field("panStereo", &AudioSource::panStereo);
    RegisterComponent<AudioListener>("AudioListener");
}

}  // namespace wb
