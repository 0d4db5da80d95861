// Minimal bodies until the stores are loaded: nothing is loaded, so nothing is released.
#include "game/scenes/resource_store.h"

IDirectMusicSegment8* g_SeCursor = nullptr;
IDirectMusicSegment8* g_SeDecide = nullptr;
IDirectMusicSegment8* g_SeCancel = nullptr;
IDirectMusicSegment8* g_BgmNormal = nullptr;
IDirectMusicSegment8* g_BgmBattle = nullptr;
uint8_t g_MidiOn = 1;

CResourceStore::CResourceStore() = default;
CResourceStore::~CResourceStore() = default;
CMeshStore::CMeshStore() = default;
CMeshStore::~CMeshStore() = default;

bool InitResource() { return true; }
void ReleaseResource() {}
void SetQuadYZRotUV(tpCQuad&, float, float, float, float, float, float, float, float, float) {}
