/*
 * Mixes one primary segment at a time into the host's audio. The control methods and the mixer
 * callback MixAudio share m_Playing, m_Synth, m_Gain and m_Tempo, so changes to them are made
 * under the audio lock while the performance is open. InitAudio has to come before playing,
 * stopping or setting parameters, and CloseDown undoes it. A start or stop swaps m_Playing under
 * the lock and releases the old references after it. MixAudio adds waves itself and leaves MIDI
 * tunes to the synthesizer, which is made on first need.
 */
#include "platform/dmusic/performance.h"

#include "platform/dmusic/internal.h"
#include "platform/dmusic/play_observer.h"
#include "platform/host/host.h"

#include <algorithm>
#include <cmath>

namespace dmusic {

namespace {

constexpr LONG kMinVolume = -20000, kMaxVolume = 2000; // hundredths of a decibel
constexpr float kMinTempo = 0.01f, kMaxTempo = 100.0f;

bool KnownPathType(DWORD type) {
    return type == DMUS_APATH_SHARED_STEREOPLUSREVERB || type == DMUS_APATH_DYNAMIC_3D ||
           type == DMUS_APATH_DYNAMIC_MONO || type == DMUS_APATH_DYNAMIC_STEREO;
}

// The audio lock for the length of a scope.
struct AudioLock {
    AudioLock() { host::LockAudio(); }
    ~AudioLock() { host::UnlockAudio(); }
};

} // namespace

HRESULT CreatePerformance(REFIID iid, void** object) { return CreateComObject<Performance>(iid, object); }

Performance* Performance::From(IUnknown* object) { return dynamic_cast<Performance*>(object); }

Performance::~Performance() { CloseDown(); }

HRESULT Performance::QueryInterface(REFIID iid, void** object) {
    return QueryOwnInterface<IDirectMusicPerformance8>(this, IID_IDirectMusicPerformance8, iid, object);
}

HRESULT Performance::InitAudio(IDirectMusic** music, IDirectSound** sound, HWND, DWORD defaultPathType, DWORD,
                               DWORD, DMUS_AUDIOPARAMS*) {
    if (m_Open) return DMUS_E_ALREADY_INITED;
    if (music || sound || !KnownPathType(defaultPathType)) return E_INVALIDARG; // no objects of the caller's
    if (host::FaultInjected("InitAudio")) return E_FAIL;
    // The performance owns this reference until CloseDown releases it.
    m_DefaultPath = new AudioPath;
    m_Open = true;
    // Registered last, because the mixer may call MixAudio from here on.
    host::AddAudioSource(this);
    return S_OK;
}

// A second call returns S_FALSE and touches nothing, so the destructor can call this in either
// state. Gain and tempo are kept and apply again after another InitAudio.
HRESULT Performance::CloseDown() {
    if (!m_Open) return S_FALSE;
    host::RemoveAudioSource(this); // from here on the mixer no longer calls this performance
    ReleasePlaying(m_Playing);
    m_Playing = {};
    // The synthesizer's destructor deletes its player, so a tune needs no separate stop here.
    m_Synth.reset();
    m_DefaultPath->Release();
    m_DefaultPath = nullptr;
    m_Open = false;
    return S_OK;
}

HRESULT Performance::GetDefaultAudioPath(IDirectMusicAudioPath** path) {
    if (!path) return E_POINTER;
    *path = nullptr;
    if (!m_Open) return DMUS_E_NOT_INIT;
    // The caller gets its own reference, so a path it still holds outlives CloseDown.
    m_DefaultPath->AddRef();
    *path = m_DefaultPath;
    return S_OK;
}

// Every audio path leads to the performance's one mixer.
HRESULT Performance::CreateStandardAudioPath(DWORD type, DWORD, BOOL, IDirectMusicAudioPath** path) {
    if (!path) return E_POINTER;
    *path = nullptr;
    if (!m_Open) return DMUS_E_NOT_INIT;
    if (!KnownPathType(type)) return E_INVALIDARG;
    if (host::FaultInjected("CreateStandardAudioPath")) return E_FAIL;
    *path = new AudioPath;
    return S_OK;
}

// Called by Segment::Download and PlaySegmentEx. The synthesizer then stays until CloseDown, so a
// download spares the first play the loading time.
HRESULT Performance::PrepareMidi() {
    if (m_Synth) return S_OK;
    if (!m_Open) return DMUS_E_NOT_INIT;
    MidiSynth* synth = MidiSynth::Create(); // loads the SoundFont: outside the lock
    if (!synth) return DMUS_E_CANNOT_OPEN_PORT;
    // MixAudio reads m_Synth, so the pointer is set under the lock.
    AudioLock lock;
    m_Synth.reset(synth);
    return S_OK;
}

// Starts the segment at once. Slow work and failures that can be found early come before the lock;
// then one locked step ends the old segment and starts the new one. If the synthesizer refuses the
// tune, the old segment has already ended and nothing plays.
HRESULT Performance::PlaySegmentEx(IUnknown* source, const WCHAR*, IUnknown*, DWORD, int64_t,
                                   IDirectMusicSegmentState** state, IUnknown*, IUnknown* audioPath) {
    if (state) *state = nullptr;
    if (!m_Open) return DMUS_E_NOT_INIT;
    if (!source) return E_POINTER;
    Segment* segment = Segment::From(source);
    if (!segment || (audioPath && !dynamic_cast<AudioPath*>(audioPath))) return E_INVALIDARG;
    if (segment->IsMidi()) {
        HRESULT hr = PrepareMidi();
        if (FAILED(hr)) return hr;
    }
    auto* started = new SegmentState;
    segment->AddRef();
    Playing old;
    bool playing;
    {
        AudioLock lock;
        // Must come before Play and the assignment: TakePlaying looks at the old segment to decide
        // whether the synthesizer has to stop.
        old = TakePlaying();
        playing = !segment->IsMidi() || m_Synth->Play(segment->Midi(), m_Tempo);
        if (playing) m_Playing = {segment, started, 0};
    }
    // A last Release can free a whole wave, which would hold up the mixer if done under the lock.
    ReleasePlaying(old);
    if (!playing) {
        // These references never reached m_Playing, so they are given back here.
        ReleasePlaying({segment, started, 0});
        return DMUS_E_UNSUPPORTED_STREAM;
    }
    if (state) {
        // One reference for the caller, beside the one m_Playing holds.
        started->AddRef();
        *state = started;
    }
    if (g_PlayObserver) g_PlayObserver(this, segment, true);
    return S_OK;
}

// Accepts the segment or its state. An object that is not playing changes nothing and still gives
// S_OK.
HRESULT Performance::StopEx(IUnknown* object, int64_t, DWORD) {
    if (!m_Open) return DMUS_E_NOT_INIT;
    if (!object) return E_POINTER;
    if (g_PlayObserver) g_PlayObserver(this, Segment::From(object), false);
    Playing old;
    {
        AudioLock lock;
        IUnknown* segment = static_cast<IDirectMusicSegment8*>(m_Playing.segment);
        IUnknown* state = m_Playing.state;
        if (m_Playing.segment && (object == segment || object == state)) old = TakePlaying();
    }
    ReleasePlaying(old);
    return S_OK;
}

// With both arguments null it ends whatever plays. With both given only the segment counts, unlike
// IsPlaying, where both must match.
HRESULT Performance::Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state, MUSIC_TIME, DWORD) {
    if (!m_Open) return DMUS_E_NOT_INIT;
    if (segment || state) return StopEx(segment ? static_cast<IUnknown*>(segment) : state, 0, 0);
    if (g_PlayObserver) g_PlayObserver(this, nullptr, false);
    Playing old;
    {
        AudioLock lock;
        old = TakePlaying();
    }
    ReleasePlaying(old);
    return S_OK;
}

HRESULT Performance::IsPlaying(IDirectMusicSegment* segment, IDirectMusicSegmentState* state) {
    if (!segment && !state) return E_POINTER;
    if (!m_Open) return DMUS_E_NOT_INIT;
    AudioLock lock;
    return PlayingNow(segment, state) ? S_OK : S_FALSE;
}

HRESULT Performance::SetGlobalParam(REFGUID type, void* data, DWORD size) {
    if (!data) return E_POINTER;
    if (!m_Open) return DMUS_E_NOT_INIT;
    if (type == GUID_PerfMasterVolume) {
        if (size != sizeof(LONG)) return E_INVALIDARG;
        LONG volume = std::clamp(*static_cast<LONG*>(data), kMinVolume, kMaxVolume);
        AudioLock lock;
        // Hundredths of a decibel become an amplitude factor: 100 per decibel times 20 gives the
        // 2000. A volume of -600 gives 10^-0.3, about 0.5; the upper limit of 2000 gives 10.
        m_Gain = std::pow(10.0f, static_cast<float>(volume) / 2000.0f);
        return S_OK;
    }
    if (type == GUID_PerfMasterTempo) {
        if (size != sizeof(float)) return E_INVALIDARG;
        float tempo = *static_cast<float*>(data);
        // Written as a negation so that NaN, which fails both comparisons, is refused too.
        if (!(tempo >= kMinTempo && tempo <= kMaxTempo)) return E_INVALIDARG;
        AudioLock lock;
        // Kept for later tunes as well as passed to the current one. Waves ignore the tempo.
        m_Tempo = tempo;
        if (m_Synth) m_Synth->SetTempo(m_Tempo);
        return S_OK;
    }
    return DMUS_E_TYPE_UNSUPPORTED;
}

// Adds to what out already holds. It takes no lock itself but moves waveFrame, so the caller must
// hold the audio lock.
void Performance::MixAudio(float* out, int frames) {
    Segment* segment = m_Playing.segment;
    if (segment && !segment->IsMidi()) {
        const std::vector<float>& wave = segment->Wave();
        // Counted in frames of two floats. With 1000 floats and waveFrame at 400, 100 frames are
        // left: a request for 256 adds 200 floats and moves waveFrame to 500. A finished wave
        // stays in m_Playing with nothing left to add.
        size_t left = wave.size() / 2 - m_Playing.waveFrame;
        size_t n = std::min(static_cast<size_t>(frames), left);
        const float* from = wave.data() + m_Playing.waveFrame * 2;
        for (size_t i = 0; i < n * 2; ++i)
            out[i] += from[i] * m_Gain;
        m_Playing.waveFrame += n;
    }
    // Called even when no tune is current, so the released notes of a stopped one can fade out.
    if (m_Synth) m_Synth->Render(out, frames, m_Gain);
}

Performance::Playing Performance::TakePlaying() {
    // m_Synth is set here, since a MIDI segment gets into m_Playing only after PrepareMidi has
    // succeeded.
    if (m_Playing.segment && m_Playing.segment->IsMidi()) m_Synth->Stop();
    Playing old = m_Playing;
    m_Playing = {};
    return old;
}

void Performance::ReleasePlaying(const Playing& playing) {
    if (playing.segment) playing.segment->Release();
    if (playing.state) playing.state->Release();
}

// A null argument matches anything.
bool Performance::PlayingNow(IUnknown* segment, IUnknown* state) const {
    Segment* playing = m_Playing.segment;
    if (!playing) return false;
    if (segment && segment != static_cast<IDirectMusicSegment8*>(playing)) return false;
    if (state && state != m_Playing.state) return false;
    if (playing->IsMidi()) return m_Synth->Playing();
    return m_Playing.waveFrame < playing->Wave().size() / 2;
}

} // namespace dmusic
