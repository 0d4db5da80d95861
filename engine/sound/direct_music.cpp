// Minimal body until DirectMusic exists: the players make no audio.
#include "engine/sound/direct_music.h"

tpCDirectMusic::tpCDirectMusic() {}
tpCDirectMusic::~tpCDirectMusic() { ReleaseAudio(); }
bool tpCDirectMusic::CreateAudio(HWND*) { return true; }
void tpCDirectMusic::ReleaseAudio() {}
