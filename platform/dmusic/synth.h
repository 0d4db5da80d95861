// The General MIDI synthesizer of a performance: FluidSynth with the system's SoundFont and reverb. Its MIDI
// player is driven by the samples rendered, so a tune advances exactly with the audio that is mixed.
#pragma once

#include <cstdint>
#include <fluidsynth.h>
#include <vector>

namespace dmusic {

class MidiSynth {
public:
    // Null when FluidSynth or the SoundFont cannot be loaded.
    static MidiSynth* Create();
    ~MidiSynth();

    // Starts a standard MIDI file from its beginning, replacing the one playing; false when it cannot start.
    bool Play(const std::vector<uint8_t>& file, double tempo);
    // Ends the tune; its notes are released.
    void Stop();
    // True from Play to the tune's last event.
    bool Playing() const;
    // The tempo as a factor of the file's own.
    void SetTempo(double tempo);
    // Adds frames of stereo sound, scaled by gain, to out; nothing once the last voice has died away.
    void Render(float* out, int frames, float gain);

private:
    MidiSynth(fluid_settings_t* settings, fluid_synth_t* synth) : m_Settings(settings), m_Synth(synth) {}
    void DeletePlayer();

    fluid_settings_t* m_Settings;
    fluid_synth_t* m_Synth;
    fluid_player_t* m_Player = nullptr;
    // The tune's length in ticks once the player has read the file: FluidSynth counts it anew at each ask,
    // over every event of the tune, and the sound is rendered a block at a time.
    mutable int m_TotalTicks = 0;
};

} // namespace dmusic
