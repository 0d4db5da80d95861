/*
 * Plays one mp3 track at a time through a DirectShow graph that is built anew for each change of
 * track. PlayMp3Track drops the old graph, renders the file and runs it; PollMp3Events then
 * rewinds the track at its end and restarts or stops it. While g_Mp3Enabled is 0, no graph or COM
 * call is made.
 */
#include "engine/sound/mp3_player.h"

uint8_t g_Mp3Enabled = 0;
int32_t g_Mp3Track = -1;
uint8_t g_Mp3Loop = 1;
IGraphBuilder* g_Mp3Graph;
IMediaControl* g_Mp3Control;
IMediaEventEx* g_Mp3Event;
IMediaSeeking* g_Mp3Seeking;

namespace {

// Paths relative to the working directory, in the wide form the graph renders.
const WCHAR* const kTracks[] = {
    u"mp3\\T-R-V\\110-1.mp3",       u"mp3\\T-R-V\\infinitdreme -ver 101.mp3",
    u"mp3\\T-R-V\\110-2.mp3",       u"mp3\\T-R-V\\ME-V_03#D.mp3",
    u"mp3\\B-D-H\\syono.mp3",       u"mp3\\B-D-H\\annihilation.mp3",
    u"mp3\\B-D-H\\ori_02.mp3",      u"mp3\\PNX\\unknownarea.mp3",
    u"mp3\\T-R-V\\end.mp3",         u"mp3\\T-R-V\\lowmarsh_piano.mp3",
    u"mp3\\T-R-V\\eikou.mp3",       u"mp3\\T-R-V\\cold_sleep.mp3",
    u"mp3\\T-R-V\\roi_de_noir.mp3", u"mp3\\B-D-H\\profundity.mp3",
};
constexpr int32_t kTrackCount = sizeof kTracks / sizeof kTracks[0];
constexpr int32_t kStoppingTrack = 0; // the one track that stays stopped at its end

// Whether CreateMp3Graph's COM initialisation is still to be ended by ReleaseMp3Graph.
bool g_ComInitialized = false;

template <class Interface>
void QueryGraph(REFIID iid, Interface** object) {
    g_Mp3Graph->QueryInterface(iid, reinterpret_cast<void**>(object));
}

} // namespace

bool PlayMp3Track(int32_t track) {
    // This test comes before the enable test: with the player off, a first request for track 3
    // returns false and a second returns true.
    if (track == g_Mp3Track) return true;
    g_Mp3Track = track;
    if (!g_Mp3Enabled) return false;
    ReleaseMp3Graph();
    CreateMp3Graph();
    // A number outside the table, such as -1 after track 3, renders nothing, so the new graph runs
    // silently.
    if (track >= 0 && track < kTrackCount) {
        g_Mp3Loop = track == kStoppingTrack ? 0 : 1;
        if (g_Mp3Graph) g_Mp3Graph->RenderFile(kTracks[track], nullptr);
    }
    if (!g_Mp3Control) return false; // no graph to run
    g_Mp3Control->Run();
    return true;
}

void CreateMp3Graph() {
    if (!g_Mp3Enabled) return;
    if (FAILED(CoInitialize(nullptr))) {
        MessageBoxA(nullptr, "COMライブラリ初期化失敗", "Vantor", MB_ICONWARNING);
        return;
    }
    // Set before the graph is created, so that ReleaseMp3Graph ends COM even when that creation
    // fails.
    g_ComInitialized = true;
    if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC, IID_IGraphBuilder,
                                reinterpret_cast<void**>(&g_Mp3Graph))))
        return;
    QueryGraph(IID_IMediaControl, &g_Mp3Control);
    QueryGraph(IID_IMediaEventEx, &g_Mp3Event);
    QueryGraph(IID_IMediaSeeking, &g_Mp3Seeking);
}

// Releases whatever CreateMp3Graph made, also a graph that lacks some of its interfaces.
void ReleaseMp3Graph() {
    if (!g_Mp3Enabled) return;
    if (g_Mp3Control) g_Mp3Control->Stop();
    SafeRelease(g_Mp3Control);
    SafeRelease(g_Mp3Seeking);
    SafeRelease(g_Mp3Event);
    SafeRelease(g_Mp3Graph);
    // COM ends only after the last interface is released, and the flag keeps a repeated call from
    // ending it twice.
    if (g_ComInitialized) CoUninitialize();
    g_ComInitialized = false;
}

void PollMp3Events() {
    if (!g_Mp3Enabled || !g_Mp3Event) return;
    LONG code;
    LONG_PTR param1, param2;
    // The timeout of 0 makes GetEvent fail at once on an empty queue, so the loop never waits.
    while (SUCCEEDED(g_Mp3Event->GetEvent(&code, &param1, &param2, 0))) {
        g_Mp3Event->FreeEventParams(code, param1, param2);
        if (code != EC_COMPLETE) continue;
        LONGLONG start = 0;
        if (g_Mp3Seeking)
            g_Mp3Seeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr,
                                       AM_SEEKING_NoPositioning);
        if (!g_Mp3Control) continue;
        // A graph keeps running after EC_COMPLETE, so it is stopped explicitly even when the track
        // does not repeat.
        g_Mp3Control->Stop();
        if (g_Mp3Loop) g_Mp3Control->Run();
    }
}
