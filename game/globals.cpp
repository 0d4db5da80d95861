// The program's static objects, built before WinMain in this order and destroyed after it in reverse: the
// game object first (it is destroyed last), the three resource stores, the map-prop file, then the
// application object, then the two sound players.
#include "engine/sound/direct_music.h"
#include "game/app/game_app.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"

CGameData g_GameData;
CResourceStore g_ResourceStore;
CQuadStore g_QuadStore;
CMeshStore g_MeshStore;
tpCFile g_MapFile;
CGameApp g_GameApp;
tpCDirectMusic g_Sound;
tpCDirectMusic g_SoundMidi;
