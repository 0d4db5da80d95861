// tpCDirectMusic: a DirectMusic player with its performance, default audio path and loader. The game has two:
// g_Sound plays the wave sound effects, g_SoundMidi the MIDI tunes.
#pragma once

#include "platform/dmusic.h"

#include <cstdint>

class tpCDirectMusic {
public:
    tpCDirectMusic();
    ~tpCDirectMusic(); // not virtual: the table holds the twelve operations below and nothing else

    // Closes the performance and releases the three interfaces; always ends one COM initialisation.
    void ReleaseAudio();

    // Every segment plays as the primary segment of the performance: it replaces the one that plays.
    virtual bool PlaySegment(IDirectMusicSegment8* segment, DWORD flags, IDirectMusicSegmentState8** state,
                             IDirectMusicAudioPath8* path);
    virtual bool CreateAudio(HWND* window);
    virtual void StopSegment(IDirectMusicSegment8* segment);
    virtual void StopAll();
    // Loads a segment file into *segment, which must be null or hold a segment of this player (that one is
    // unloaded and released first). Paths are relative to the working directory of CreateAudio.
    virtual bool LoadSegment(IDirectMusicSegment8** segment, const char* path);
    virtual bool LoadMidiFile(IDirectMusicSegment8** segment, const char* path);
    virtual bool DownloadSegment(IDirectMusicSegment8* segment);
    virtual void UnloadSegment(IDirectMusicSegment8* segment);
    virtual bool IsPlaying(IDirectMusicSegment8* segment);
    virtual bool CreateStandardPath(IDirectMusicAudioPath8** path);
    virtual bool SetMasterVolume(int32_t volume); // hundredths of a decibel
    virtual bool SetMasterTempo(float tempo);     // factor of the tunes' own tempo

    IDirectMusicPerformance8* m_Performance;
    IDirectMusicAudioPath8* m_AudioPath;
    IDirectMusicLoader8* m_Loader;
};

extern tpCDirectMusic g_Sound;     // the wave sound effects
extern tpCDirectMusic g_SoundMidi; // the MIDI tunes
// One standard audio path per player, made and released by WinMain, never played on.
extern IDirectMusicAudioPath8* g_SoundPath;
extern IDirectMusicAudioPath8* g_SoundMidiPath;
