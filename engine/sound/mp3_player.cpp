// Minimal body until the media graph exists.
#include "engine/sound/mp3_player.h"

bool PlayMp3Track(int32_t) { return false; }
void PollMp3Events() {}
void ReleaseMp3Graph() {}
