// Minimal bodies until the battle field is built.
#include "game/scenes/scenes.h"

void BattleUnitsTask(tpTask*) {}
void BattleFieldTask(tpTask*) {}
void DrawMapProp(uint8_t) {}
bool LoadMapData() { return false; }
tpCMesh* GetClassMesh(uint8_t) { return nullptr; }
