// The sound output of the machine. The platform's players are sources that the host pulls and mixes at
// kAudioRate frames per second, each frame two 16-bit samples (left, right). The SDL host plays the mix on
// the audio device (or, without one, drops it at the pace of the wall clock); the headless host mixes for the
// virtual time that passes and can keep what it mixed for the tests.
#pragma once

namespace host {

constexpr int kAudioRate = 44100;

class AudioSource {
public:
    // Adds frames of sound to out: interleaved left and right samples, full scale at +-1.0. Runs with the
    // audio lock held, on the host's audio thread or inside the clock of the headless host.
    virtual void MixAudio(float* out, int frames) = 0;

protected:
    ~AudioSource() = default;
};

// A source is pulled from the call that adds it until the call that removes it returns.
void AddAudioSource(AudioSource* source);
void RemoveAudioSource(AudioSource* source);

// Held by the main thread while it changes what a source plays; the mixer never runs meanwhile.
void LockAudio();
void UnlockAudio();

} // namespace host
