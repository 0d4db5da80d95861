// Minimal bodies until the battle scene is built.
#include "game/scenes/scenes.h"

void BattleSceneTask(tpTask*) {}
void BattleCommandTask(tpTask*) {}
