// Minimal bodies until the unit panels are built.
#include "game/scenes/scenes.h"

void BattleStatusPanelTask(tpTask*) {}
bool DrawUnitParams(int32_t) { return false; }
bool DrawUnitSkillNames(int32_t) { return false; }
bool DrawVitGauges(int32_t, int32_t) { return false; }
bool DrawSkillInfo(int32_t, int32_t) { return false; }
