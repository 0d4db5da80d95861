// Minimal bodies until the camp drawing is built.
#include "game/scenes/scenes.h"

void CampModelTask(tpTask*) {}
void CampDrawTask(tpTask*) {}
