// Minimal bodies until the orders screen is built.
#include "game/scenes/scenes.h"

void OrdersTask(tpTask*) {}
void OrdersDrawTask(tpTask*) {}
bool RenderMissionInfo(uint8_t) { return false; }
