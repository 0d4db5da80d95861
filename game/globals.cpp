// The program's static objects, built before WinMain in this order and destroyed after it in reverse: the
// game object first (it is destroyed last), then the application object, then the two sound players.
#include "engine/app/game_app.h"
#include "engine/sound/direct_music.h"
#include "game/model/game_data.h"

CGameData g_GameData;
CGameApp g_GameApp;
tpCDirectMusic g_Sound;
tpCDirectMusic g_SoundMidi;
