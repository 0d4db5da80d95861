/*
 * Wraps a DirectMusic performance and loader to load, play and stop sound segments. CreateAudio
 * has to succeed first, since the other operations use the performance or the loader without
 * testing it. A segment then goes through loading, downloading and playing, and is unloaded from
 * the same performance before its release.
 */
#include "engine/sound/direct_music.h"

IDirectMusicAudioPath8* g_SoundPath;
IDirectMusicAudioPath8* g_SoundMidiPath;

namespace {

constexpr int kPathSize = 260;       // a segment's path
constexpr int kDirectorySize = 4096; // the working directory: the platform's full path length
constexpr DWORD kPerformanceChannels = 64;

} // namespace

tpCDirectMusic::tpCDirectMusic() : m_Performance(nullptr), m_AudioPath(nullptr), m_Loader(nullptr) {}

tpCDirectMusic::~tpCDirectMusic() { ReleaseAudio(); }

void tpCDirectMusic::ReleaseAudio() {
    // CloseDown has to come before the performance's last reference is released.
    if (m_Performance) m_Performance->CloseDown();
    SafeRelease(m_Loader);
    SafeRelease(m_AudioPath);
    SafeRelease(m_Performance);
    CoUninitialize();
}

// DirectMusic hands back the basic state interface, so the version 8 one is queried only when the
// caller passes a place for it, and the caller then owns that reference. False can also mean that
// the segment started but this query failed.
bool tpCDirectMusic::PlaySegment(IDirectMusicSegment8* segment, DWORD flags,
                                 IDirectMusicSegmentState8** state, IDirectMusicAudioPath8* path) {
    IDirectMusicSegmentState* started = nullptr;
    if (FAILED(m_Performance->PlaySegmentEx(segment, nullptr, nullptr, flags, 0, &started, nullptr, path)))
        return false;
    bool ok = !state || SUCCEEDED(started->QueryInterface(IID_IDirectMusicSegmentState8,
                                                          reinterpret_cast<void**>(state)));
    started->Release();
    return ok;
}

// Each failure leaves what was made for ReleaseAudio.
bool tpCDirectMusic::CreateAudio(HWND* window) {
    // COM counts its initialisations per thread, and a repeated one still succeeds with S_FALSE,
    // so several players can each make their own.
    if (FAILED(CoInitialize(nullptr))) return false;
    if (FAILED(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                                IID_IDirectMusicPerformance8, reinterpret_cast<void**>(&m_Performance))))
        return false;
    // The two null pointers let the performance create its own DirectMusic and DirectSound
    // objects. The path type named here becomes the default path fetched next.
    if (FAILED(m_Performance->InitAudio(nullptr, nullptr, *window, DMUS_APATH_SHARED_STEREOPLUSREVERB,
                                        kPerformanceChannels, DMUS_AUDIOF_ALL, nullptr)))
        return false;
    if (FAILED(m_Performance->GetDefaultAudioPath(&m_AudioPath))) return false;
    if (FAILED(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                                reinterpret_cast<void**>(&m_Loader))))
        return false;
    char directory[kDirectorySize];
    DWORD length = GetCurrentDirectoryA(kDirectorySize, directory);
    // A buffer that is too small yields the needed size with its terminator: a path of 4096
    // characters gives 4097 and is refused, while one of 4095 fits.
    if (length == 0 || length > kDirectorySize) return false;
    WCHAR wide[kDirectorySize];
    if (MultiByteToWideChar(CP_ACP, 0, directory, -1, wide, kDirectorySize) == 0) return false;
    return SUCCEEDED(m_Loader->SetSearchDirectory(GUID_DirectMusicAllTypes, wide, FALSE));
}

void tpCDirectMusic::StopSegment(IDirectMusicSegment8* segment) { m_Performance->StopEx(segment, 0, 0); }

void tpCDirectMusic::StopAll() { m_Performance->Stop(nullptr, nullptr, 0, 0); }

bool tpCDirectMusic::LoadSegment(IDirectMusicSegment8** segment, const char* path) {
    // A second load into the same global (the title confirmed again) must not leave the first segment
    // downloaded and unowned.
    if (*segment) {
        UnloadSegment(*segment);
        SafeRelease(*segment);
    }
    WCHAR wide[kPathSize];
    // The length -1 converts the terminator too, so at most 259 characters fit. The old segment is
    // already gone if this fails.
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide, kPathSize) == 0) return false;
    return SUCCEEDED(m_Loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, wide,
                                                  reinterpret_cast<void**>(segment)));
}

// The parameter marks the segment as a standard MIDI file, which must happen before the download
// so that the right instruments are fetched. If it is refused, the loaded segment stays in
// *segment.
bool tpCDirectMusic::LoadMidiFile(IDirectMusicSegment8** segment, const char* path) {
    if (!LoadSegment(segment, path)) return false;
    return SUCCEEDED((*segment)->SetParam(GUID_StandardMIDIFile, 0xFFFFFFFF, DMUS_SEG_ALLTRACKS, 0, nullptr));
}

bool tpCDirectMusic::DownloadSegment(IDirectMusicSegment8* segment) {
    return SUCCEEDED(segment->Download(m_Performance));
}

void tpCDirectMusic::UnloadSegment(IDirectMusicSegment8* segment) { segment->Unload(m_Performance); }

bool tpCDirectMusic::IsPlaying(IDirectMusicSegment8* segment) {
    // A segment that is not playing gives S_FALSE, which SUCCEEDED would take for success, hence
    // the exact comparison.
    return m_Performance->IsPlaying(segment, nullptr) == S_OK;
}

bool tpCDirectMusic::CreateStandardPath(IDirectMusicAudioPath8** path) {
    return SUCCEEDED(
        m_Performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_STEREO, kPerformanceChannels, TRUE, path));
}

bool tpCDirectMusic::SetMasterVolume(int32_t volume) {
    // The value is a change in level: 0 leaves it as it is, and -600 lowers it by 6 dB.
    return SUCCEEDED(m_Performance->SetGlobalParam(GUID_PerfMasterVolume, &volume, sizeof volume));
}

bool tpCDirectMusic::SetMasterTempo(float tempo) {
    return SUCCEEDED(m_Performance->SetGlobalParam(GUID_PerfMasterTempo, &tempo, sizeof tempo));
}
