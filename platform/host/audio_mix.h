// The mixer both hosts share: the list of sources and the sum of their sound. Not part of the host interface.
#pragma once

#include <cstdint>

namespace host {

// Mixes every source into frames of 16-bit stereo (clipped), taking the audio lock.
void MixSources(int16_t* out, int frames);

// Implemented by each host: the output starts when the first source is added and stops after the last one is
// removed. Called without the audio lock.
void StartAudioOutput();
void StopAudioOutput();

} // namespace host
