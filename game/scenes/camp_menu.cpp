// Minimal bodies until the camp menu is built.
#include "game/scenes/scenes.h"

void CampTask(tpTask*) {}
void RenderSkillPage(uint8_t) {}
bool RenderSkillLevels(uint8_t) { return false; }
bool RenderSkillText(uint8_t) { return false; }
bool RenderItemText(uint8_t) { return false; }
bool RenderTopicText(uint8_t) { return false; }
bool RenderPartyLimit() { return false; }
bool RenderCampHeader() { return false; }
