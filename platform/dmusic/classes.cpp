// The identifiers of DirectMusic and the registration of its classes. Whatever names a class identifier links
// this file, so the classes are registered by the time a program's WinMain runs.
#include "platform/dmusic/internal.h"

// The layer's own identifiers: "WBDM" with a running number.
#define WARBAND_DMUS_GUID(n)                                                                                 \
    {                                                                                                        \
        0x5742444D, 0x0000, static_cast<WORD>(n), {                                                          \
            0x80, 0, 0, 0, 0, 0, 0, n                                                                        \
        }                                                                                                    \
    }
const CLSID CLSID_DirectMusicPerformance = WARBAND_DMUS_GUID(1);
const CLSID CLSID_DirectMusicLoader = WARBAND_DMUS_GUID(2);
const CLSID CLSID_DirectMusicSegment = WARBAND_DMUS_GUID(3);
const IID IID_IDirectMusicPerformance8 = WARBAND_DMUS_GUID(4);
const IID IID_IDirectMusicLoader8 = WARBAND_DMUS_GUID(5);
const IID IID_IDirectMusicSegment8 = WARBAND_DMUS_GUID(6);
const IID IID_IDirectMusicSegmentState8 = WARBAND_DMUS_GUID(7);
const IID IID_IDirectMusicAudioPath8 = WARBAND_DMUS_GUID(8);
const GUID GUID_DirectMusicAllTypes = WARBAND_DMUS_GUID(9);
const GUID GUID_StandardMIDIFile = WARBAND_DMUS_GUID(10);
const GUID GUID_PerfMasterVolume = WARBAND_DMUS_GUID(11);
const GUID GUID_PerfMasterTempo = WARBAND_DMUS_GUID(12);
#undef WARBAND_DMUS_GUID

namespace {

struct Registration {
    Registration() {
        RegisterComClass(CLSID_DirectMusicPerformance, dmusic::CreatePerformance);
        RegisterComClass(CLSID_DirectMusicLoader, dmusic::CreateLoader);
    }
} g_Registration;

} // namespace
