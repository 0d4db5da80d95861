// The three sound effects, synthesised as mono 16-bit PCM waves, and the two tunes as standard MIDI files.
#include "tools/datawriter/datawriter.h"
#include "tools/sampledata/byte_sink.h"
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sound_tunes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace sampledata {

namespace {

constexpr uint32_t kRate = 22050;
// The triangle begins at -1 and the square at 1, so without this ramp those tones would open with
// a jump from silence, heard as a click.
constexpr float kAttackMs = 3.0f;

enum class Shape { kSine, kTriangle, kSquare };

// One tone of an effect: a pitch gliding from fromHz to toHz, rising over kAttackMs and dying away to
// silence at its end.
struct Tone {
    // startMs counts from the beginning of the effect, and tones that overlap in time are summed.
    float startMs, lengthMs, fromHz, toHz, volume;
    Shape shape;
};

struct Effect {
    const char* path;
    std::vector<Tone> tones;
};

const Effect kEffects[] = {
    {"wave/bse_b3.wav", {{0, 45, 1760, 1760, 0.5f, Shape::kSine}}}, // cursor: a short high blip
    {"wave/bse_b7.wav",                                             // decide: a rising two-note chime
     {{0, 70, 988, 988, 0.45f, Shape::kTriangle}, {60, 140, 1319, 1319, 0.45f, Shape::kTriangle}}},
    {"wave/bse_b2.wav", {{0, 140, 520, 260, 0.3f, Shape::kSquare}}}, // cancel: a falling buzz
};

// phase counts whole cycles, not radians, so only its fraction matters: the triangle climbs from
// -1 at 0 to 1 at 0.5 and falls back.
float Wave(Shape shape, double phase) {
    const double cycle = phase - std::floor(phase);
    switch (shape) {
    case Shape::kSine:
        return static_cast<float>(std::sin(2.0 * 3.14159265358979 * cycle));
    case Shape::kTriangle:
        return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
    case Shape::kSquare:
        return cycle < 0.5 ? 1.0f : -1.0f;
    }
    return 0.0f;
}

void AddTone(std::vector<float>& mix, const Tone& tone) {
    const auto first = static_cast<size_t>(tone.startMs * kRate / 1000.0f);
    const auto frames = static_cast<size_t>(tone.lengthMs * kRate / 1000.0f);
    double phase = 0.0;
    // The second test keeps a tone inside the buffer, since start and length are each rounded to
    // samples separately from the effect's total.
    for (size_t i = 0; i < frames && first + i < mix.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames); // 0 to 1 over the tone
        const float ms = tone.lengthMs * t;
        const float rise = std::min(1.0f, ms / kAttackMs);
        // Squaring makes the decay steep at first and flat near the end: halfway through, a
        // quarter of the level is left.
        const float fall = (1.0f - t) * (1.0f - t);
        mix[first + i] += tone.volume * rise * fall * Wave(tone.shape, phase);
        // Adding up the phase sample by sample keeps the waveform continuous while the pitch
        // glides; 520 to 260 Hz adds 390 / 22050 of a cycle at the midpoint.
        phase += (tone.fromHz + (tone.toHz - tone.fromHz) * t) / kRate;
    }
}

std::string WaveFile(const Effect& effect) {
    // The latest end sets the length, not the sum: the chime's tones end at 70 and 200 ms, giving
    // 4410 samples.
    float endMs = 0.0f;
    for (const Tone& tone : effect.tones)
        endMs = std::max(endMs, tone.startMs + tone.lengthMs);
    std::vector<float> mix(static_cast<size_t>(endMs * kRate / 1000.0f), 0.0f);
    for (const Tone& tone : effect.tones)
        AddTone(mix, tone);

    const auto dataBytes = static_cast<uint32_t>(mix.size() * 2);
    ByteSink out;
    out.Text("RIFF");
    // The size leaves out the eight bytes up to here: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    out.U32(36 + dataBytes);
    out.Text("WAVEfmt ");
    out.U32(16);
    out.U16(1); // PCM
    out.U16(1); // mono
    out.U32(kRate);
    out.U32(kRate * 2);
    out.U16(2);
    out.U16(16);
    out.Text("data");
    out.U32(dataBytes);
    // Clamping comes before scaling because summed tones may pass full scale, which would wrap
    // round in 16 bits.
    for (float v : mix)
        out.U16(
            static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
    return out.Bytes();
}

bool Write(const char* path, const std::string& bytes) {
    if (datawriter::WriteFile(path, bytes)) return true;
    std::fprintf(stderr, "cannot write %s\n", path);
    return false;
}

} // namespace

bool WriteSounds() {
    for (const Effect& effect : kEffects)
        if (!Write(effect.path, WaveFile(effect))) return false;
    for (const TuneFile& tune : Tunes())
        if (!Write(tune.path, StandardMidiFile(tune.tune))) return false;
    return true;
}

} // namespace sampledata
