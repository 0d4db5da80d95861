// Standard MIDI files (format 0, one track) from a list of notes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sampledata {

constexpr uint32_t kTicksPerQuarter = 480;

struct MidiNote {
    uint32_t start, length; // ticks
    uint8_t channel, key, velocity;
};

struct MidiChannel {
    uint8_t channel, program, volume; // General MIDI program, 0-based
};

struct MidiTune {
    uint32_t quarterMicroseconds; // tempo
    std::vector<MidiChannel> channels;
    std::vector<MidiNote> notes;
    uint32_t endTick; // the end of the track: a player that restarts the tune there loops it seamlessly
};

std::string StandardMidiFile(const MidiTune& tune);

} // namespace sampledata
