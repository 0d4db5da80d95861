#include "tools/sampledata/midi_writer.h"

#include "tools/sampledata/byte_sink.h"

#include <algorithm>

namespace sampledata {

namespace {

// One event of the track; at the same tick set-up comes first, then note-offs, then note-ons, so that a
// note repeated back to back is ended before it starts again.
struct Event {
    uint32_t tick;
    int order;
    std::string bytes;
};

// A delta time: seven bits a byte, most significant first, the high bit set on all but the last.
void PutDelta(ByteSink& out, uint32_t value) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value);
    while (n-- > 0)
        out.U8(groups[n] | (n ? 0x80 : 0));
}

std::string Bytes(std::initializer_list<uint32_t> values) {
    std::string bytes;
    for (uint32_t v : values)
        bytes += static_cast<char>(v & 0xFF);
    return bytes;
}

std::vector<Event> Events(const MidiTune& tune) {
    const uint32_t tempo = tune.quarterMicroseconds;
    std::vector<Event> events = {
        {0, 0, Bytes({0xFF, 0x51, 0x03, tempo >> 16, tempo >> 8, tempo})},
        {0, 0, Bytes({0xFF, 0x58, 0x04, 4, 2, 24, 8})}, // four quarters a bar
    };
    for (const MidiChannel& c : tune.channels) {
        events.push_back({0, 0, Bytes({0xC0u | c.channel, c.program})});
        events.push_back({0, 0, Bytes({0xB0u | c.channel, 7, c.volume})});
    }
    for (const MidiNote& n : tune.notes) {
        events.push_back({n.start, 2, Bytes({0x90u | n.channel, n.key, n.velocity})});
        events.push_back({n.start + n.length, 1, Bytes({0x80u | n.channel, n.key, 0x40})});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    return events;
}

} // namespace

std::string StandardMidiFile(const MidiTune& tune) {
    ByteSink track;
    uint32_t at = 0;
    for (const Event& e : Events(tune)) {
        PutDelta(track, e.tick - at);
        track.Text(e.bytes);
        at = e.tick;
    }
    PutDelta(track, tune.endTick > at ? tune.endTick - at : 0);
    track.Text(Bytes({0xFF, 0x2F, 0x00}));

    ByteSink file;
    file.Text("MThd");
    file.BigU32(6);
    file.BigU16(0); // format 0: one track holding every channel
    file.BigU16(1);
    file.BigU16(kTicksPerQuarter);
    file.Text("MTrk");
    file.BigU32(static_cast<uint32_t>(track.Bytes().size()));
    file.Text(track.Bytes());
    return file.Bytes();
}

} // namespace sampledata
