// Minimal bodies until the character screen is built.
#include "game/scenes/scenes.h"

void CharaTask(tpTask*) {}
void CharaPanelTask(tpTask*) {}
void CharaModelTask(tpTask*) {}
bool RenderCharaNumbers(uint8_t) { return false; }
bool RenderRaceInfo() { return false; }
bool RenderRowHelp() { return false; }
