// The scene globals that several scenes share, with their start values.
#include "game/scenes/scenes.h"

// The title task sets 12 once game data and resources have loaded; the unit panels read this to
// choose between roster index and battle position.
int32_t g_GameState = 0;
uint8_t g_ShowModels = 1;

int32_t g_SubState = 0;
int32_t g_HelpMessage = 0;
int32_t g_HelpMessageDrawn = 0;
MessageSource g_HelpMessageDrawnSource = MessageSource::kHelp;
int32_t g_PromptChoice = 1;
uint8_t g_PromptYes = 0;
uint8_t g_MessageHold = 0;
uint8_t g_IncomeMessageOn = 0;
uint8_t g_MessageFast = 0;
int32_t g_CurParty = 1;

int32_t g_CampMenu = 0;
int32_t g_CampChara = 0;
int32_t g_FormParty = 0;
int32_t g_FormPos = 0;
int32_t g_CharaCmd = 0;
int32_t g_SkillPage = 0;
int32_t g_SkillRow = 0;
int32_t g_EquipRow = 0;
int32_t g_PlaceParty = 0;
int32_t g_FormCell = 0;
int32_t g_ShopMenu = 0;
int32_t g_ShopItem = 0;
int32_t g_ShopInfo = 0;
int32_t g_ClassPick = 0;
int32_t g_CampInfoSel = 0;

// The eleven areas of the world map, from the top of the map down: 11, 7, 5, 6, 4, 1, 9, 2, 10, 3, 8.
const float g_AreaX[kMapAreas] = {265, 370, 140, 170, 230, 100, 300, 70, 90, 250, 80};
// Both arrays share one order, area n at element n - 1: area 11 lies at (80, 45), area 8 at (70,
// 310).
const float g_AreaY[kMapAreas] = {195, 225, 285, 150, 80, 110, 60, 310, 220, 275, 45};

uint8_t g_CharaShown = 0;

// Until this rises above 0, the status panel task leaves out the left panel, even for a targeted
// player's unit.
int32_t g_BattleActor = -1;
int32_t g_BattleTarget = 0;
// With 0 the command column stays hidden; it needs a slot and no target.
int32_t g_BattleSlot = 0;
int32_t g_BattleSkill = 0;
int32_t g_BattleMenuCursor = 1;
uint8_t g_BattleRepeat = 0;
uint8_t g_BattleRepeat2 = 0;

int32_t g_MapType = 3;
int32_t g_MapPropCount = 0;
// Null matches the count of 0 above.
MapProp* g_MapProps = nullptr;

uint8_t g_PopupShowing = 0;
uint8_t g_EffectRunning = 0;
