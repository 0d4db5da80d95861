// The sound output of the headless host: the sources are mixed for the virtual time that passes, and the mix
// is kept while a test captures it.
#include "platform/host/audio.h"
#include "platform/host/audio_mix.h"
#include "platform/host/headless/headless.h"
#include "platform/host/headless/internal.h"

#include <algorithm>

namespace headless {

namespace {

struct AudioState {
    bool capturing = false;
    std::vector<int16_t> captured;
    uint32_t remainder = 0; // thousandths of a frame not mixed yet
};

AudioState& A() {
    static AudioState state;
    return state;
}

} // namespace

void StartAudioCapture() {
    A().captured.clear();
    A().capturing = true;
}

const std::vector<int16_t>& AudioCapture() { return A().captured; }

void ResetAudio() { A() = AudioState{}; }

void MixAudioFor(uint32_t ms) {
    AudioState& a = A();
    uint64_t thousandths = static_cast<uint64_t>(ms) * host::kAudioRate + a.remainder;
    uint64_t frames = thousandths / 1000;
    a.remainder = static_cast<uint32_t>(thousandths % 1000);
    if (a.capturing) {
        size_t at = a.captured.size();
        a.captured.resize(at + frames * 2);
        host::MixSources(a.captured.data() + at, static_cast<int>(frames));
        return;
    }
    int16_t dropped[4096 * 2];
    while (frames > 0) {
        int n = static_cast<int>(std::min<uint64_t>(frames, 4096));
        host::MixSources(dropped, n);
        frames -= n;
    }
}

} // namespace headless

namespace host {

void StartAudioOutput() {}
void StopAudioOutput() {}

} // namespace host
