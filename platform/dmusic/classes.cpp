// The identifiers of DirectMusic and the registration of its classes. Whatever names a class identifier links
// this file, so the classes are registered by the time a program's WinMain runs.
#include "platform/dmusic/internal.h"

// The layer's own identifiers: family "WBDM".
constexpr DWORD kFamily = 0x5742444D;
const CLSID CLSID_DirectMusicPerformance = LayerGuid(kFamily, 1);
const CLSID CLSID_DirectMusicLoader = LayerGuid(kFamily, 2);
const CLSID CLSID_DirectMusicSegment = LayerGuid(kFamily, 3);
const IID IID_IDirectMusicPerformance8 = LayerGuid(kFamily, 4);
const IID IID_IDirectMusicLoader8 = LayerGuid(kFamily, 5);
const IID IID_IDirectMusicSegment8 = LayerGuid(kFamily, 6);
const IID IID_IDirectMusicSegmentState8 = LayerGuid(kFamily, 7);
const IID IID_IDirectMusicAudioPath8 = LayerGuid(kFamily, 8);
const GUID GUID_DirectMusicAllTypes = LayerGuid(kFamily, 9);
const GUID GUID_StandardMIDIFile = LayerGuid(kFamily, 10);
const GUID GUID_PerfMasterVolume = LayerGuid(kFamily, 11);
const GUID GUID_PerfMasterTempo = LayerGuid(kFamily, 12);

namespace {

struct Registration {
    Registration() {
        RegisterComClass(CLSID_DirectMusicPerformance, dmusic::CreatePerformance);
        RegisterComClass(CLSID_DirectMusicLoader, dmusic::CreateLoader);
    }
} g_Registration;

} // namespace
