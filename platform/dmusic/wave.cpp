/*
 * Turns the bytes of a WAV file into stereo floats at the host's rate. DecodeWave walks the
 * chunks, ReadFormat checks the format, and the first data chunk goes to Resample, which reads
 * single samples through SampleAt. The format chunk must come before the data, because the frame
 * size depends on it. ReadFormat's limits also keep the later divisions by rate and frame size
 * away from zero.
 */
#include "platform/dmusic/wave.h"

#include "platform/host/audio.h"

#include <cstring>

namespace dmusic {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint32_t kMinRate = 1000, kMaxRate = 384000;
constexpr uint64_t kMaxFrames = 600ull * host::kAudioRate; // ten minutes: far longer than any sound effect

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

struct Format {
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
};

bool ReadFormat(const uint8_t* chunk, uint32_t size, Format* format) {
    if (size < 16 || U16(chunk) != kFormatPcm) return false;
    format->channels = U16(chunk + 2);
    format->rate = U32(chunk + 4);
    format->bits = U16(chunk + 14);
    return (format->channels == 1 || format->channels == 2) && format->rate >= kMinRate &&
           format->rate <= kMaxRate && (format->bits == 8 || format->bits == 16);
}

// A mono file gives the same sample for both channels. Eight-bit samples are unsigned around 128,
// so 0 becomes -1 and 255 about 0.992; 16-bit samples are signed. The frame must lie inside the
// data.
float SampleAt(const uint8_t* data, const Format& format, size_t frame, int channel) {
    size_t index = frame * format.channels + (format.channels == 2 ? channel : 0);
    if (format.bits == 8) return (data[index] - 128) / 128.0f;
    return static_cast<int16_t>(U16(data + index * 2)) / 32768.0f;
}

// The source frames as stereo at the host's rate, each output frame interpolated between its two neighbours;
// false when that would be longer than kMaxFrames.
bool Resample(const uint8_t* data, size_t frames, const Format& format, std::vector<float>* stereo) {
    // Widened to 64 bits before multiplying. At half the host's rate, 100 source frames give 200,
    // and output frame 3 falls at 1.5, halfway between source frames 1 and 2.
    uint64_t outFrames = static_cast<uint64_t>(frames) * host::kAudioRate / format.rate;
    if (outFrames > kMaxFrames) return false;
    stereo->resize(outFrames * 2);
    for (size_t i = 0; i < outFrames; ++i) {
        double at = static_cast<double>(i) * format.rate / host::kAudioRate;
        size_t first = static_cast<size_t>(at);
        // The last source frame has no successor and is paired with itself, which keeps the read
        // inside the data.
        size_t second = first + 1 < frames ? first + 1 : first;
        float t = static_cast<float>(at - static_cast<double>(first));
        for (int c = 0; c < 2; ++c) {
            float a = SampleAt(data, format, first, c), b = SampleAt(data, format, second, c);
            (*stereo)[i * 2 + c] = a + (b - a) * t;
        }
    }
    return true;
}

} // namespace

bool DecodeWave(const uint8_t* bytes, size_t size, std::vector<float>* stereo) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    Format format;
    bool haveFormat = false;
    size_t pos = 12;
    // A tail too short for a chunk header ends the walk.
    while (pos + 8 <= size) {
        const uint8_t* chunk = bytes + pos + 8;
        uint32_t declared = U32(bytes + pos + 4);
        uint32_t available = static_cast<uint32_t>(size - pos - 8 < declared ? size - pos - 8 : declared);
        if (std::memcmp(bytes + pos, "fmt ", 4) == 0) {
            if (!ReadFormat(chunk, available, &format)) return false;
            haveFormat = true;
        } else if (std::memcmp(bytes + pos, "data", 4) == 0) {
            if (!haveFormat) return false;
            size_t frameBytes = static_cast<size_t>(format.channels) * format.bits / 8;
            // Division drops an incomplete last frame: 16-bit stereo has 4 bytes a frame, so 1003
            // bytes give 250 frames. Chunks after the data are not read.
            return Resample(chunk, available / frameBytes, format, stereo);
        }
        // A chunk of 5 bytes moves pos by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<size_t>(available) + (available & 1); // chunks are padded to even sizes
    }
    return false;
}

} // namespace dmusic
