// Minimal bodies until the load and save menus are built.
#include "game/scenes/scenes.h"

void LoadMenuTask(tpTask*) {}
void SaveMenuTask(tpTask*) {}
bool ShowSlotInfo(uint8_t) { return false; }
