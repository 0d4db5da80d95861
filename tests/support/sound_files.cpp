#include "tests/support/sound_files.h"

#include <initializer_list>

namespace test {

namespace {

void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

void Put32BigEndian(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        s += static_cast<char>((v >> shift) & 0xFF);
}

// A MIDI delta time: seven bits a byte, most significant first, the high bit on all but the last.
void PutDelta(std::string& s, uint32_t v) {
    char bytes[5];
    int n = 0;
    do {
        bytes[n++] = static_cast<char>(v & 0x7F);
        v >>= 7;
    } while (v);
    while (n-- > 0)
        s += static_cast<char>(bytes[n] | (n ? 0x80 : 0));
}

std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

} // namespace

std::string WaveFile(int rate, int channels, int bits, const std::vector<int>& samples) {
    std::string data;
    for (int v : samples) {
        if (bits == 8)
            data += static_cast<char>(v);
        else
            Put16(data, static_cast<uint16_t>(v));
    }
    std::string file = "RIFF";
    Put32(file, static_cast<uint32_t>(36 + data.size()));
    file += "WAVEfmt ";
    Put32(file, 16);
    Put16(file, 1); // PCM
    Put16(file, channels);
    Put32(file, rate);
    Put32(file, rate * channels * bits / 8);
    Put16(file, channels * bits / 8);
    Put16(file, bits);
    file += "data";
    Put32(file, static_cast<uint32_t>(data.size()));
    return file + data;
}

std::string ConstantWave(int frames, int value) {
    return WaveFile(44100, 1, 16, std::vector<int>(frames, value));
}

std::string MidiNote(int noteMs) {
    // 480 ticks a quarter note of 480000 microseconds: one tick is one millisecond.
    std::string track;
    PutDelta(track, 0);
    track += Bytes({0xFF, 0x51, 0x03, 0x07, 0x53, 0x00}); // tempo 480000
    PutDelta(track, 0);
    track += Bytes({0xC0, 0x00}); // piano
    PutDelta(track, 0);
    track += Bytes({0x90, 0x3C, 0x64}); // middle C on
    PutDelta(track, noteMs);
    track += Bytes({0x80, 0x3C, 0x40}); // off
    PutDelta(track, 0);
    track += Bytes({0xFF, 0x2F, 0x00}); // end of track
    std::string file = "MThd";
    Put32BigEndian(file, 6);
    file += Bytes({0x00, 0x00, 0x00, 0x01, 0x01, 0xE0}); // format 0, one track, 480 ticks a quarter
    file += "MTrk";
    Put32BigEndian(file, static_cast<uint32_t>(track.size()));
    return file + track;
}

} // namespace test
