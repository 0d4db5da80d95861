// Minimal bodies until the action results are built: no popup is shown, so a battle never waits on one.
#include "game/scenes/scenes.h"

void ShowActionResult(int32_t, int32_t, int32_t, int32_t) { g_PopupShowing = 0; }
void ResultPopupTask(tpTask*) {}
void ParticleTask(tpTask*) {}
void EffectBeamTask(tpTask*) {}
