/*
 * Renders a MIDI tune with FluidSynth, block by block, and adds it to a stereo buffer. Create
 * builds the settings, the synth and the SoundFont in that order, and the destructor takes down
 * player, synth and settings. Each Play puts a new player on the same synth, and Render moves that
 * player forward. Nothing here locks, so callers must keep Play, Stop and SetTempo from
 * overlapping Render.
 */
#include "platform/dmusic/synth.h"

#include "platform/dmusic.h"
#include "platform/host/audio.h"

#include <algorithm>

namespace dmusic {

namespace {

constexpr int kBlockFrames = 256;

// FluidSynth's warnings and notes would fill the program's error output; its errors still go there.
void QuietenFluidSynth() {
    // The log functions are set for the whole library, so once serves every synthesizer.
    static bool done = false;
    if (done) return;
    done = true;
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
}

fluid_settings_t* MakeSettings() {
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return nullptr;
    bool ok = fluid_settings_setnum(settings, "synth.sample-rate", host::kAudioRate) == FLUID_OK &&
              fluid_settings_setint(settings, "synth.reverb.active", 1) == FLUID_OK &&
              fluid_settings_setstr(settings, "player.timing-source", "sample") == FLUID_OK &&
              fluid_settings_setint(settings, "player.reset-synth", 1) == FLUID_OK;
    if (ok) return settings;
    delete_fluid_settings(settings);
    return nullptr;
}

} // namespace

MidiSynth* MidiSynth::Create() {
    QuietenFluidSynth();
    fluid_settings_t* settings = MakeSettings();
    if (!settings) return nullptr;
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth && fluid_synth_sfload(synth, kGmSoundFont, 1) != FLUID_FAILED)
        return new MidiSynth(settings, synth);
    // The synth goes before the settings it was made from.
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return nullptr;
}

MidiSynth::~MidiSynth() {
    DeletePlayer();
    delete_fluid_synth(m_Synth);
    delete_fluid_settings(m_Settings);
}

void MidiSynth::DeletePlayer() {
    if (!m_Player) return;
    fluid_player_stop(m_Player);
    delete_fluid_player(m_Player);
    m_Player = nullptr;
    // Zero means not yet known, so the next player's length is asked for anew.
    m_TotalTicks = 0;
}

bool MidiSynth::Play(const std::vector<uint8_t>& file, double tempo) {
    Stop();
    m_Player = new_fluid_player(m_Synth);
    if (!m_Player) return false;
    if (fluid_player_add_mem(m_Player, file.data(), file.size()) != FLUID_OK ||
        fluid_player_set_tempo(m_Player, FLUID_PLAYER_TEMPO_INTERNAL, tempo) != FLUID_OK ||
        fluid_player_play(m_Player) != FLUID_OK) {
        // Without a player, Playing returns false and SetTempo does nothing.
        DeletePlayer();
        return false;
    }
    return true;
}

void MidiSynth::Stop() {
    DeletePlayer();
    // Channel -1 means all channels. The notes go into their release rather than being cut, and
    // Render sounds them until the voices end.
    fluid_synth_all_notes_off(m_Synth, -1);
}

// The player itself reports its end only seconds after the last event, so the tune ends at its last tick.
// Until the player has read the file it knows no ticks.
bool MidiSynth::Playing() const {
    if (!m_Player || fluid_player_get_status(m_Player) != FLUID_PLAYER_PLAYING) return false;
    if (m_TotalTicks == 0) m_TotalTicks = fluid_player_get_total_ticks(m_Player);
    // An unknown length counts as playing; otherwise Render might never produce the block in which
    // the player reads the file.
    return m_TotalTicks == 0 || fluid_player_get_current_tick(m_Player) < m_TotalTicks;
}

void MidiSynth::SetTempo(double tempo) {
    if (m_Player) fluid_player_set_tempo(m_Player, FLUID_PLAYER_TEMPO_INTERNAL, tempo);
}

void MidiSynth::Render(float* out, int frames, float gain) {
    float left[kBlockFrames], right[kBlockFrames];
    // Checked before each block, so 1000 frames go as 256, 256, 256 and 232, and rendering ends
    // early once the tune is over and no voice is left. The rest of out then stays as it was.
    while (frames > 0 && (Playing() || fluid_synth_get_active_voice_count(m_Synth) > 0)) {
        int n = std::min(frames, kBlockFrames);
        fluid_synth_write_float(m_Synth, n, left, 0, 1, right, 0, 1);
        for (int i = 0; i < n; ++i) {
            out[i * 2] += left[i] * gain;
            out[i * 2 + 1] += right[i] * gain;
        }
        out += n * 2;
        frames -= n;
    }
}

} // namespace dmusic
