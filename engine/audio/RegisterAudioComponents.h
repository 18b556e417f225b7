// Registers the audio components (AudioSource, AudioListener) by class name, with the fields
// scene and prefab files may set.
#pragma once

namespace wb {

void RegisterAudioComponents();

}  // namespace wb
