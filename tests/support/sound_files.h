// Small sound files written by the tests themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// A RIFF WAVE file of PCM samples (interleaved when stereo; 8-bit samples are given unsigned).
std::string WaveFile(int rate, int channels, int bits, const std::vector<int>& samples);
// A mono 16-bit wave at 44100 Hz: frames samples of one value.
std::string ConstantWave(int frames, int value);
// A standard MIDI file of one track that plays middle C on a piano for noteMs milliseconds and then ends.
std::string MidiNote(int noteMs);

} // namespace test
