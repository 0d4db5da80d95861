/*
 * Keeps the registered sources in one list behind one mutex and sums their sound into 16-bit
 * stereo on request. Adding the first source starts the host's output and removing the last one
 * stops it, both after the mutex has been released.
 */
#include "platform/host/audio_mix.h"
#include "platform/host/audio.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace host {

namespace {

constexpr int kChunkFrames = 512; // a source is never asked for more at once

// Never destroyed: the players that remove themselves are static objects too, destroyed in any order.
std::mutex& Lock() {
    static std::mutex& lock = *new std::mutex;
    return lock;
}

std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*>& sources = *new std::vector<AudioSource*>;
    return sources;
}

int16_t ToSample(float v) {
    // Clamping comes first so that the cast cannot overflow: 1.5 becomes 32767 and -1.0 becomes
    // -32767.
    float scaled = std::round(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    return static_cast<int16_t>(scaled);
}

} // namespace

void AddAudioSource(AudioSource* source) {
    bool first;
    {
        std::lock_guard<std::mutex> guard(Lock());
        first = Sources().empty();
        Sources().push_back(source);
    }
    if (first) StartAudioOutput();
}

void RemoveAudioSource(AudioSource* source) {
    bool last;
    {
        std::lock_guard<std::mutex> guard(Lock());
        std::erase(Sources(), source);
        last = Sources().empty();
    }
    // Stopping may wait for a thread that is inside MixSources and needs the lock, so making this
    // call with the lock held could deadlock.
    if (last) StopAudioOutput();
}

void LockAudio() { Lock().lock(); }
void UnlockAudio() { Lock().unlock(); }

void MixSources(int16_t* out, int frames) {
    float mix[kChunkFrames * 2];
    std::lock_guard<std::mutex> guard(Lock());
    while (frames > 0) {
        int n = std::min(frames, kChunkFrames);
        std::fill(mix, mix + n * 2, 0.0f);
        for (AudioSource* source : Sources())
            source->MixAudio(mix, n);
        for (int i = 0; i < n * 2; ++i)
            out[i] = ToSample(mix[i]);
        out += n * 2;
        frames -= n;
    }
}

} // namespace host
