// The two tunes of the game, composed as note lists: eight bars each, whose last bar leads back into the
// first, so that a player restarting them at their end loops them.
#pragma once

#include "tools/sampledata/midi_writer.h"

#include <vector>

namespace sampledata {

struct TuneFile {
    const char* path;
    MidiTune tune;
};

// The normal tune (a calm piece for flute, harp, pad and bass) and the battle tune (brass, strings, bass
// and drums).
std::vector<TuneFile> Tunes();

} // namespace sampledata
