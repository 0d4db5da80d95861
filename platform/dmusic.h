// DirectMusic: performances that play segments, their audio paths, and the loader that reads segments from
// files.
//
// Each performance is one mixer on the host's audio output. Every segment it plays is its primary segment: it
// replaces what the performance played before, and it plays until its end (a wave's last sample, a MIDI
// file's last event). Segments are PCM WAV files (8 or 16 bits, mono or stereo, any rate) or standard MIDI
// files, which a performance renders with FluidSynth and the General MIDI SoundFont kGmSoundFont, with
// reverb; the MIDI sequence advances with the samples rendered, so it follows the host's audio clock.
#pragma once

#include "platform/win32.h"

#include <cstdint>

typedef LONG MUSIC_TIME;
typedef int64_t REFERENCE_TIME;

// The SoundFont of the MIDI synthesizer (Debian's timgm6mb-soundfont or fluid-soundfont-gm provide it).
constexpr const char* kGmSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

// Results.
#define DMUS_E_NOT_INIT ((HRESULT)0x88781181)
#define DMUS_E_ALREADY_INITED ((HRESULT)0x88781182)
#define DMUS_E_TRACK_NOT_FOUND ((HRESULT)0x88781183)
#define DMUS_E_TYPE_UNSUPPORTED ((HRESULT)0x88781184)
#define DMUS_E_UNSUPPORTED_STREAM ((HRESULT)0x88781185)
#define DMUS_E_LOADER_NOCLASSID ((HRESULT)0x88781186)
#define DMUS_E_LOADER_BADPATH ((HRESULT)0x88781187)
#define DMUS_E_LOADER_FAILEDOPEN ((HRESULT)0x88781188)
#define DMUS_E_CANNOT_OPEN_PORT ((HRESULT)0x88781189) // the MIDI synthesizer could not be made

// Standard audio paths and audio features.
#define DMUS_APATH_SHARED_STEREOPLUSREVERB 1
#define DMUS_APATH_DYNAMIC_3D 6
#define DMUS_APATH_DYNAMIC_MONO 7
#define DMUS_APATH_DYNAMIC_STEREO 8
#define DMUS_AUDIOF_ALL 0x3F

// Segment parameters: every track of every group.
#define DMUS_SEG_ALLTRACKS 0x80000000

// Classes and interfaces.
extern const CLSID CLSID_DirectMusicPerformance;
extern const CLSID CLSID_DirectMusicLoader;
extern const CLSID CLSID_DirectMusicSegment;
extern const IID IID_IDirectMusicPerformance8;
extern const IID IID_IDirectMusicLoader8;
extern const IID IID_IDirectMusicSegment8;
extern const IID IID_IDirectMusicSegmentState8;
extern const IID IID_IDirectMusicAudioPath8;

// Object types of the loader, and parameters.
extern const GUID GUID_DirectMusicAllTypes;
extern const GUID GUID_StandardMIDIFile; // segment: play as a standard MIDI file (MIDI segments only)
extern const GUID GUID_PerfMasterVolume; // performance: LONG, hundredths of a decibel, -20000 to 2000
extern const GUID GUID_PerfMasterTempo;  // performance: float factor of the MIDI tempo, 0.01 to 100

// Objects the performance could be given instead of making its own; the system always passes null.
class IDirectMusic;
class IDirectSound;
struct DMUS_AUDIOPARAMS;

class IDirectMusicSegmentState : public IUnknown {};
class IDirectMusicSegmentState8 : public IDirectMusicSegmentState {};

class IDirectMusicAudioPath : public IUnknown {};
typedef IDirectMusicAudioPath IDirectMusicAudioPath8;

class IDirectMusicSegment8 : public IUnknown {
public:
    // Prepares the segment for playing on a performance (given as its IUnknown); MIDI segments load the
    // performance's synthesizer. Unload gives S_FALSE when the segment was not downloaded to it.
    virtual HRESULT Download(IUnknown* performance) = 0;
    virtual HRESULT Unload(IUnknown* performance) = 0;
    virtual HRESULT SetParam(REFGUID type, DWORD group, DWORD index, MUSIC_TIME time, void* data) = 0;
};
typedef IDirectMusicSegment8 IDirectMusicSegment;

class IDirectMusicPerformance8 : public IUnknown {
public:
    virtual HRESULT InitAudio(IDirectMusic** music, IDirectSound** sound, HWND window, DWORD defaultPathType,
                              DWORD channels, DWORD flags, DMUS_AUDIOPARAMS* params) = 0;
    virtual HRESULT CloseDown() = 0;
    virtual HRESULT GetDefaultAudioPath(IDirectMusicAudioPath** path) = 0;
    virtual HRESULT CreateStandardAudioPath(DWORD type, DWORD channels, BOOL activate,
                                            IDirectMusicAudioPath** path) = 0;
    // Plays source (a segment) as the primary segment, from now; the start time and flags are not used.
    virtual HRESULT PlaySegmentEx(IUnknown* source, const WCHAR* segmentName, IUnknown* transition,
                                  DWORD flags, int64_t startTime, IDirectMusicSegmentState** state,
                                  IUnknown* from, IUnknown* audioPath) = 0;
    // Stops the segment or segment state given (StopEx), or everything when both are null (Stop); at once.
    virtual HRESULT StopEx(IUnknown* object, int64_t stopTime, DWORD flags) = 0;
    virtual HRESULT Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state, MUSIC_TIME stopTime,
                         DWORD flags) = 0;
    // S_OK while the segment (or state) plays, S_FALSE once it has ended, was replaced or stopped.
    virtual HRESULT IsPlaying(IDirectMusicSegment* segment, IDirectMusicSegmentState* state) = 0;
    virtual HRESULT SetGlobalParam(REFGUID type, void* data, DWORD size) = 0;
};

class IDirectMusicLoader8 : public IUnknown {
public:
    // Relative file names are looked up from this directory (the working directory until set).
    virtual HRESULT SetSearchDirectory(REFGUID objectClass, const WCHAR* path, BOOL clear) = 0;
    virtual HRESULT LoadObjectFromFile(REFCLSID objectClass, REFIID iid, const WCHAR* path,
                                       void** object) = 0;
};
