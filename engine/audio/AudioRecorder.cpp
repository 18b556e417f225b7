/*
 * Feeds a WavWriter from a mixer tap; tap ids start at 1, which leaves 0 to mean not recording.
 */
#include "engine/audio/AudioRecorder.h"

#include "engine/audio/AudioMixer.h"

namespace wb {

AudioRecorder::~AudioRecorder() {
    Stop();
}

bool AudioRecorder::Start(const std::string& file, std::string* error) {
    Stop();
    if (!writer_.Open(file, AudioMixer::kChannels, AudioMixer::SampleRate(), error)) return false;
    tap_ = AudioMixer::AddTap(
        [this](const float* frames, int count) { writer_.Write(frames, count); });
    return true;
}

bool AudioRecorder::Stop(std::string* error) {
    if (tap_ == 0) return true;
    // The tap goes before the writer closes, so no later mix writes to a finished file.
    AudioMixer::RemoveTap(tap_);
    tap_ = 0;
    return writer_.Close(error);
}

}  // namespace wb
