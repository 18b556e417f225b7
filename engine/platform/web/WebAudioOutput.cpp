/*
 * Carries the mix to the browser through a ring of stereo float frames kept in Module.wbAudio.
 * Queue copies frames from the WebAssembly heap to the ring's tail; the script node's callback
 * takes them from its head and counts them as played. That state is one object for the whole page,
 * opened by the constructor and dropped by the destructor, which is why Suspend can be static.
 */
#include "engine/platform/web/WebAudioOutput.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, wb_audio_open, (int rate), {
    var a = Module.wbAudio = {rate: rate, ring: new Float32Array(rate / 2), head: 0, size: 0,
                              played: 0, context: null, suspended: false};
    var unlock = function() {
        if (!a.context) {
            var Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) return;
            a.context = new Context({sampleRate: a.rate});
            var node = a.context.createScriptProcessor(2048, 0, 2);
            node.onaudioprocess = function(e) {
                var left = e.outputBuffer.getChannelData(0);
                var right = e.outputBuffer.getChannelData(1);
                // Head, size and capacity count frames, while the ring holds two floats a frame.
                // At a rate of 48000 it has 24000 floats, so 12000 frames or a quarter second.
                var capacity = a.ring.length / 2;
                for (var i = 0; i < left.length; ++i) {
                    if (a.size > 0) {
                        var at = 2 * a.head;
                        left[i] = a.ring[at];
                        right[i] = a.ring[at + 1];
                        a.head = (a.head + 1) % capacity;
                        --a.size;
                        ++a.played;
                    } else {
                        // When the ring runs dry the gap is silence and is not counted, so the
                        // played count covers queued frames only.
                        left[i] = right[i] = 0;
                    }
                }
            };
            node.connect(a.context.destination);
            a.node = node;
        }
        // Later gestures come here too and wake a context the browser has stopped, but not while
        // the page is hidden.
        if (!a.suspended && a.context.state !== 'running') a.context.resume();
    };
    a.unlock = unlock;
    ['touchend', 'mousedown', 'keydown'].forEach(function(type) {
        document.addEventListener(type, unlock, {capture: true});
    });
});

// The pointer is a byte address; shifted right by 2 it becomes an index into the float view of the
// heap.
EM_JS(void, wb_audio_queue, (const float* frames, int count), {
    var a = Module.wbAudio;
    if (!a || !a.context || a.suspended) return;  // nobody listens yet: the mix is dropped
    var capacity = a.ring.length / 2;
    var source = HEAPF32.subarray(frames >> 2, (frames >> 2) + 2 * count);
    for (var i = 0; i < count; ++i) {
        if (a.size === capacity) {  // full: the oldest frame makes room
            a.head = (a.head + 1) % capacity;
            --a.size;
        }
        // The tail wraps round: with capacity 12000, head 11999 and size 3 the frame goes to slot
        // 2, floats 4 and 5.
        var at = 2 * ((a.head + a.size) % capacity);
        a.ring[at] = source[2 * i];
        a.ring[at + 1] = source[2 * i + 1];
        ++a.size;
    }
});

// A double, since a 32-bit count would overflow after about 12 hours at 48000 frames a second.
EM_JS(double, wb_audio_played, (), {
    return Module.wbAudio ? Module.wbAudio.played : 0;
});

EM_JS(void, wb_audio_suspend, (int suspended), {
    var a = Module.wbAudio;
    if (!a) return;
    a.suspended = !!suspended;
    if (!a.context) return;
    if (suspended) a.context.suspend(); else a.context.resume();
});

EM_JS(void, wb_audio_close, (), {
    var a = Module.wbAudio;
    if (!a) return;
    ['touchend', 'mousedown', 'keydown'].forEach(function(type) {
        // Removal needs the same function and capture flag as the registration, hence the function
        // kept in a.unlock.
        document.removeEventListener(type, a.unlock, {capture: true});
    });
    if (a.context) a.context.close();
    Module.wbAudio = null;
});
// clang-format on

namespace wb {

WebAudioOutput::WebAudioOutput(int sampleRate) : sampleRate_(sampleRate) {
    wb_audio_open(sampleRate);
}

WebAudioOutput::~WebAudioOutput() {
    wb_audio_close();
}

int WebAudioOutput::SampleRate() const {
    return sampleRate_;
}

void WebAudioOutput::Queue(const float* frames, int count) {
    if (count > 0) wb_audio_queue(frames, count);
}

long long WebAudioOutput::FramesPlayed() const {
    return static_cast<long long>(wb_audio_played());
}

void WebAudioOutput::Suspend(bool suspended) {
    wb_audio_suspend(suspended ? 1 : 0);
}

}  // namespace wb
