// PCM WAV files as sound a performance mixes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dmusic {

// Decodes a RIFF WAVE file of 8- or 16-bit PCM, mono or stereo, 1000 to 384000 Hz, into interleaved stereo
// frames at the host's rate (resampled linearly). False when the bytes are not such a file or the sound is
// longer than ten minutes; a data chunk that claims more bytes than the file holds is cut to what is there.
bool DecodeWave(const uint8_t* bytes, size_t size, std::vector<float>* stereo);

} // namespace dmusic
