// A performance: one mixer on the host's audio output that plays one primary segment at a time.
#pragma once

#include "platform/dmusic.h"
#include "platform/dmusic/segment.h"
#include "platform/dmusic/synth.h"
#include "platform/host/audio.h"

#include <memory>

namespace dmusic {

class AudioPath : public ComObject<IDirectMusicAudioPath8> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        return QueryOwnInterface<IDirectMusicAudioPath8>(this, IID_IDirectMusicAudioPath8, iid, object);
    }
};

class SegmentState : public ComObject<IDirectMusicSegmentState8> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        return QueryOwnInterface<IDirectMusicSegmentState8>(this, IID_IDirectMusicSegmentState8, iid, object);
    }
};

class Performance final : public ComObject<IDirectMusicPerformance8>, public host::AudioSource {
public:
    // The performance behind an interface pointer, or null when it is not one of the layer's performances.
    static Performance* From(IUnknown* object);
    ~Performance() override;

    // Makes the MIDI synthesizer when the performance has none yet.
    HRESULT PrepareMidi();

    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT InitAudio(IDirectMusic** music, IDirectSound** sound, HWND window, DWORD defaultPathType,
                      DWORD channels, DWORD flags, DMUS_AUDIOPARAMS* params) override;
    HRESULT CloseDown() override;
    HRESULT GetDefaultAudioPath(IDirectMusicAudioPath** path) override;
    HRESULT CreateStandardAudioPath(DWORD type, DWORD channels, BOOL activate,
                                    IDirectMusicAudioPath** path) override;
    HRESULT PlaySegmentEx(IUnknown* source, const WCHAR* segmentName, IUnknown* transition, DWORD flags,
                          int64_t startTime, IDirectMusicSegmentState** state, IUnknown* from,
                          IUnknown* audioPath) override;
    HRESULT StopEx(IUnknown* object, int64_t stopTime, DWORD flags) override;
    HRESULT Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state, MUSIC_TIME stopTime,
                 DWORD flags) override;
    HRESULT IsPlaying(IDirectMusicSegment* segment, IDirectMusicSegmentState* state) override;
    HRESULT SetGlobalParam(REFGUID type, void* data, DWORD size) override;

    void MixAudio(float* out, int frames) override;

private:
    // What plays; changed only with the audio lock held.
    struct Playing {
        Segment* segment = nullptr;    // holds a reference
        SegmentState* state = nullptr; // holds a reference
        size_t waveFrame = 0;          // next frame of a wave
    };

    // Ends what plays (with the audio lock held) and hands back its references for release after the lock.
    Playing TakePlaying();
    static void ReleasePlaying(const Playing& playing);
    // With the audio lock held: the segment or state is the one playing and has not reached its end.
    bool PlayingNow(IUnknown* segment, IUnknown* state) const;

    bool m_Open = false;
    AudioPath* m_DefaultPath = nullptr;
    std::unique_ptr<MidiSynth> m_Synth;
    Playing m_Playing;
    float m_Gain = 1.0f;
    double m_Tempo = 1.0;
};

} // namespace dmusic
