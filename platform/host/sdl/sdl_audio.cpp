// The sound output of the SDL host: the audio device, or a null sink when the machine has none.
#include "platform/host/audio.h"
#include "platform/host/audio_mix.h"

#include <SDL.h>
#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

namespace host {

namespace {

struct Output {
    SDL_AudioDeviceID device = 0;
    std::thread nullSink;
    std::atomic<bool> stopping{false};
};

// Never destroyed: the last source is removed during static destruction.
Output& Out() {
    static Output& output = *new Output;
    return output;
}

void PlayCallback(void*, Uint8* stream, int bytes) {
    MixSources(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = PlayCallback;
    Out().device =
        SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0); // SDL converts to what the device takes
    if (Out().device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(Out().device, 0);
    return true;
}

// Without a device the sources are still mixed at the pace of the wall clock (and the sound dropped), so that
// what plays also ends.
int64_t MonotonicMicroseconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

void RunNullSink() {
    std::vector<int16_t> scratch;
    const int64_t start = MonotonicMicroseconds();
    int64_t mixed = 0;
    while (!Out().stopping) {
        const timespec pause{0, 10'000'000};
        nanosleep(&pause, nullptr);
        int64_t due = (MonotonicMicroseconds() - start) * kAudioRate / 1'000'000;
        int frames = static_cast<int>(due - mixed);
        scratch.resize(static_cast<size_t>(frames) * 2);
        MixSources(scratch.data(), frames);
        mixed = due;
    }
}

} // namespace

void StartAudioOutput() {
    if (OpenDevice()) return;
    Out().stopping = false;
    Out().nullSink = std::thread(RunNullSink);
}

void StopAudioOutput() {
    Output& out = Out();
    if (out.device != 0) {
        SDL_CloseAudioDevice(out.device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        out.device = 0;
    }
    if (out.nullSink.joinable()) {
        out.stopping = true;
        out.nullSink.join();
    }
}

} // namespace host
