// What the parts of the headless host call in each other (not part of its control interface).
#pragma once

#include <cstdint>

namespace headless {

// Mixes the audio sources for ms milliseconds of virtual time.
void MixAudioFor(uint32_t ms);
void ResetAudio();
void ResetJoysticks();

} // namespace headless
