#include "tools/sampledata/sound_tunes.h"

#include <array>

namespace sampledata {

namespace {

constexpr uint32_t kSixteenth = kTicksPerQuarter / 4;
constexpr uint32_t kBar = 16 * kSixteenth;
constexpr uint8_t kDrumChannel = 9;

// A note of a written line; key 0 is a rest.
struct Step {
    uint8_t key;
    uint8_t sixteenths;
};

struct Line {
    uint8_t channel, velocity;
    std::vector<Step> steps;
};

// A step of an accompaniment figure: a tone of the bar's chord (0 is its root), moved by octaves.
struct ChordStep {
    uint8_t tone;
    int8_t octave;
    uint8_t sixteenths;
};

// A one-bar figure played over the chord of every bar.
struct Accompaniment {
    uint8_t channel, velocity;
    std::vector<ChordStep> figure;
};

// A one-bar drum pattern of sixteen steps ('x' a hit), played in every bar whose number is a multiple of
// everyBars.
struct DrumPattern {
    uint8_t key, velocity;
    const char* steps;
    int everyBars;
};

using Chord = std::array<uint8_t, 4>;

struct Composition {
    const char* path;
    uint32_t quarterMicroseconds;
    std::vector<MidiChannel> channels;
    std::vector<Chord> chords; // one a bar
    std::vector<Line> lines;
    std::vector<Accompaniment> accompaniments;
    std::vector<DrumPattern> drums;
};

void AddLine(MidiTune& tune, const Line& line) {
    uint32_t at = 0;
    for (const Step& s : line.steps) {
        const uint32_t length = s.sixteenths * kSixteenth;
        if (s.key) tune.notes.push_back({at, length, line.channel, s.key, line.velocity});
        at += length;
    }
}

void AddAccompaniment(MidiTune& tune, const Accompaniment& part, const std::vector<Chord>& chords) {
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        uint32_t at = static_cast<uint32_t>(bar) * kBar;
        for (const ChordStep& s : part.figure) {
            const uint32_t length = s.sixteenths * kSixteenth;
            const auto key = static_cast<uint8_t>(chords[bar][s.tone] + 12 * s.octave);
            tune.notes.push_back({at, length, part.channel, key, part.velocity});
            at += length;
        }
    }
}

void AddDrums(MidiTune& tune, const DrumPattern& drum, size_t bars) {
    for (size_t bar = 0; bar < bars; bar += static_cast<size_t>(drum.everyBars))
        for (uint32_t step = 0; drum.steps[step]; ++step)
            if (drum.steps[step] == 'x')
                tune.notes.push_back({static_cast<uint32_t>(bar) * kBar + step * kSixteenth, kSixteenth,
                                      kDrumChannel, drum.key, drum.velocity});
}

MidiTune Arrange(const Composition& c) {
    MidiTune tune{c.quarterMicroseconds, c.channels, {}, static_cast<uint32_t>(c.chords.size()) * kBar};
    for (const Line& line : c.lines)
        AddLine(tune, line);
    for (const Accompaniment& part : c.accompaniments)
        AddAccompaniment(tune, part, c.chords);
    for (const DrumPattern& drum : c.drums)
        AddDrums(tune, drum, c.chords.size());
    return tune;
}

// 96 quarters a minute in D major: Dmaj7 Bm7 Gmaj7 A | Dmaj7 F#m7 Gmaj7 A7, twenty seconds.
const Composition kNormal = {
    "midi/infinitdreme_gm.mid",
    625000,
    {{0, 73, 100}, {1, 89, 70}, {2, 46, 90}, {3, 32, 100}}, // flute, warm pad, harp, acoustic bass
    {{50, 54, 57, 61},
     {47, 50, 54, 57},
     {43, 47, 50, 54},
     {45, 49, 52, 57},
     {50, 54, 57, 61},
     {42, 45, 49, 52},
     {43, 47, 50, 54},
     {45, 49, 52, 55}},
    {{0, 90, {{78, 4}, {76, 2}, {74, 2}, {69, 8}, {71, 4}, {74, 4}, {78, 4}, {76, 4},
              {74, 6}, {76, 2}, {78, 4}, {79, 4}, {81, 8}, {76, 4}, {73, 4}, {78, 4},
              {81, 2}, {78, 2}, {76, 4}, {74, 4}, {73, 4}, {76, 4}, {81, 4}, {78, 4},
              {79, 6}, {78, 2}, {76, 4}, {74, 4}, {76, 8}, {69, 4}, {0, 4}}}},
    {{1, 50, {{0, 0, 16}}},
     {1, 50, {{1, 0, 16}}},
     {1, 50, {{2, 0, 16}}},
     {1, 50, {{3, 0, 16}}},
     {2, 70, {{0, 1, 2}, {1, 1, 2}, {2, 1, 2}, {3, 1, 2}, {2, 1, 2}, {1, 1, 2}, {2, 1, 2}, {3, 1, 2}}},
     {3, 80, {{0, -1, 8}, {2, -1, 4}, {0, 0, 4}}}},
    {},
};

// 150 quarters a minute in A minor: Am F G E | Am F Dm E, 12.8 seconds.
const Composition kBattle = {
    "midi/the_wings_of_evil_spilit_gm.mid",
    400000,
    {{0, 61, 100}, {1, 48, 85}, {2, 38, 100}}, // brass section, strings, synth bass
    {{45, 48, 52, 57},
     {41, 45, 48, 53},
     {43, 47, 50, 55},
     {40, 44, 47, 52},
     {45, 48, 52, 57},
     {41, 45, 48, 53},
     {38, 41, 45, 50},
     {40, 44, 47, 52}},
    {{0, 100, {{69, 4}, {72, 2}, {76, 2}, {81, 6}, {79, 2}, {77, 4}, {76, 2}, {74, 2}, {72, 4},
               {69, 4}, {71, 4}, {74, 2}, {79, 2}, {74, 4}, {71, 4}, {68, 4}, {71, 4}, {76, 8},
               {81, 6}, {79, 2}, {76, 4}, {72, 4}, {77, 6}, {76, 2}, {72, 4}, {69, 4}, {74, 4},
               {77, 4}, {81, 4}, {77, 4}, {76, 4}, {80, 4}, {83, 4}, {68, 4}}}},
    {{1, 70, {{0, 1, 16}}},
     {1, 70, {{1, 1, 16}}},
     {1, 70, {{2, 1, 16}}},
     {2, 95, {{0, -1, 2}, {0, -1, 2}, {0, 0, 2}, {0, -1, 2}, {0, -1, 2}, {0, 0, 2}, {0, -1, 2}, {0, 0, 2}}}},
    {{36, 110, "x.....x.x.......", 1},  // bass drum
     {38, 100, "....x.......x...", 1},  // snare
     {42, 70, "x.x.x.x.x.x.x.x.", 1},   // closed hi-hat
     {49, 100, "x...............", 4}}, // crash at the start of each half
};

} // namespace

std::vector<TuneFile> Tunes() {
    std::vector<TuneFile> tunes;
    for (const Composition* c : {&kNormal, &kBattle})
        tunes.push_back({c->path, Arrange(*c)});
    return tunes;
}

} // namespace sampledata
