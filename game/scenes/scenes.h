// The scenes' shared interface: every task callback that one scene adds for another, the renderers that
// several scenes call, and the scene globals that more than one scene reads.
//
// Task levels: 0 frame begin, 1 opening, 2-3 scene logic, 4-6 drawing, 7 event task and particles, 9 present.
#pragma once

#include "engine/app/task_manager.h"
#include "engine/file/file.h"

#include <cstdint>

class tpCMesh;
class tpCQuad;
class tpCScreenQuad;

// ---- Shared scene state --------------------------------------------------------------------------------
// g_GameState: 0 opening, 1 camp, 2 hiring, 3 growth pass, 4 orders, 5 day events, 6 area event, 7 end
// event, 8 info event, 9 wait event, 12 file menu at the title, 13-18 battle, 20 class change.
extern int32_t g_GameState;
extern uint8_t g_ShowModels; // the 3D models are drawn; always 1

// World quads and billboards as a strip of two triangles, with the texture and states already set. Each
// sets its own vertex format first: a mesh drawn before it leaves the mesh's format in force.
void DrawWorldQuad(const tpCQuad& quad);
void DrawScreenQuad(const tpCScreenQuad& quad);

// ---- Opening, title menu, music and backdrop -----------------------------------------------------------
void OpeningTask(tpTask* task);   // level 1 from WinMain, 2 from the event task and the staff roll
void TitleMenuTask(tpTask* task); // level 2, never removed
void BgmTask(tpTask* task);       // level 3, while g_MidiOn
void BackdropTask(tpTask* task);  // level 3 from the title, 2 from the staff roll
// Shared with the staff roll: a timed step raises its tick counter and ends on the call at which the counter
// reaches ticks / g_FrameStep; the fade overlay of such a step covers the screen with g_TexFade, from black
// to clear (fade-in) or from clear to black.
bool CountStepTick(uint8_t& counter, int32_t ticks);
void DrawFadeOverlay(uint8_t counter, bool fadeIn);
// The warning box of resources that could not be made; then the scheduler stops and the window is destroyed.
void QuitOnResourceFailure();

// ---- Load and save menus -------------------------------------------------------------------------------
void LoadMenuTask(tpTask* task);
void SaveMenuTask(tpTask* task);
// Fills g_TexInfoText with the panel of slot 1..8 (9: the new-game entry).
bool ShowSlotInfo(uint8_t slot);

// ---- Event task and message window ---------------------------------------------------------------------
void EventTask(tpTask* task); // level 7 from the title, level 7 after the staff roll
// g_SubState: 0 none, 1 prompt open, 2 prompt answered, 4 a script runs, 5 the orders show mission texts.
extern int32_t g_SubState;
extern int32_t g_HelpMessage;      // text shown in the message window; 0 hides it
extern int32_t g_HelpMessageDrawn; // the g_HelpMessage whose text is in g_TexHelpText
extern int32_t g_PromptChoice;     // prompt cursor: 1 YES, 2 NO
extern uint8_t g_PromptYes;        // the last answer: 1 YES
extern uint8_t g_MessageHold;      // a finished script's last text is hidden before the hand-over
extern uint8_t g_IncomeMessageOn;
extern uint8_t g_MessageFast;
extern int32_t g_CurParty; // the party 1..3 whose events are played
// The table whose text g_HelpMessageDrawn names: numbers of different tables name different texts.
enum class MessageSource : uint8_t { kScript, kHelp, kMission };
extern MessageSource g_HelpMessageDrawnSource;
// A script has started and shown its first record: the window draws that record, whatever it drew before.
void ShowScriptStart();

// ---- Staff roll ----------------------------------------------------------------------------------------
void CreditsTask(tpTask* task); // level 2

// ---- Camp menu and commands ----------------------------------------------------------------------------
void CampTask(tpTask* task); // level 2 or 3
void RenderSkillPage(uint8_t page);
bool RenderSkillLevels(uint8_t unit);
bool RenderSkillText(uint8_t entry);
bool RenderItemText(uint8_t item);
bool RenderTopicText(uint8_t topic);
bool RenderPartyLimit();
bool RenderCampHeader();
// The camp's cursors, read by its drawing tasks.
extern int32_t g_CampMenu;
extern int32_t g_CampChara;
extern int32_t g_FormParty;
extern int32_t g_FormPos;
extern int32_t g_CharaCmd;
extern int32_t g_SkillPage;
extern int32_t g_SkillRow;
extern int32_t g_EquipRow;
extern int32_t g_PlaceParty;
extern int32_t g_FormCell;
extern int32_t g_ShopMenu;
extern int32_t g_ShopItem;
extern int32_t g_ShopInfo;
extern int32_t g_ClassPick;
extern int32_t g_CampInfoSel; // the topic just bought; the event task plays its info event

// ---- Camp drawing and party model ----------------------------------------------------------------------
void CampModelTask(tpTask* task); // level 4
void CampDrawTask(tpTask* task);  // level 4
extern float g_CampModelAngle;    // yaw of the turning model; 0 when the camp starts

// ---- Orders and world map ------------------------------------------------------------------------------
void OrdersTask(tpTask* task);     // level 3
void OrdersDrawTask(tpTask* task); // level 4
bool RenderMissionInfo(uint8_t slot);
constexpr int kMapAreas = 11;
extern const float g_AreaX[kMapAreas]; // screen position of area n at element n - 1
extern const float g_AreaY[kMapAreas];

// ---- Character screen ----------------------------------------------------------------------------------
// CharaTask: level 3; for a class change the fifth 32-bit word of its task data holds the roster index.
void CharaTask(tpTask* task);
void CharaPanelTask(tpTask* task); // level 5
void CharaModelTask(tpTask* task); // level 4
bool RenderCharaNumbers(uint8_t unit);
bool RenderClassInfo(uint8_t classId);
bool RenderRaceInfo();
bool RenderRowHelp();
extern uint8_t g_CharaShown; // roster index of the unit shown; 0 none
// The screen's cursors and flags, read by its tests.
extern uint8_t g_CharaRow;        // editor row: 1..9 the parameters, 10 and up the categories with a level
extern int32_t g_CharaSkillCount; // categories in which the shown unit has a level
extern uint8_t g_CharaSlot;       // formation cell of the unit of the growth pass
extern uint8_t g_HireRace;        // race cursor; race count + 1 the named-character entry
extern uint8_t g_HireClass;       // class cursor; 0 while the cursor is in the race list
extern uint8_t g_NamedClassHire;  // the class list was opened from the named-character entry
extern uint8_t g_CharaSkillList;  // the newly learnable skills are shown
extern float g_ModelAngle;        // the model's turn in radians

// ---- Battle scene and command input --------------------------------------------------------------------
void BattleSceneTask(tpTask* task);   // level 3
void BattleCommandTask(tpTask* task); // level 4
extern int32_t g_BattleActor;         // -1 at battle start, 0 between rounds
extern int32_t g_BattleTarget;        // 0 none
extern int32_t g_BattleSlot;          // 1..6 skills, 7..12 natures, 13 wait; 0 none
extern int32_t g_BattleSkill;         // the skill of the action under way; 0 none
extern int32_t g_BattleMenuCursor;
extern uint8_t g_BattleRepeat;
extern uint8_t g_BattleRepeat2;

// ---- Battle panels -------------------------------------------------------------------------------------
void BattleStatusPanelTask(tpTask* task); // level 6
// The unit is a roster index on the camp screens and a battle position in battle (chosen by g_GameState).
bool DrawUnitParams(int32_t unit);
bool DrawUnitSkillNames(int32_t unit);
bool DrawVitGauges(int32_t positionA, int32_t positionB);
bool DrawSkillInfo(int32_t unit, int32_t slot);
// Pieces of the status panel that the camp's unit panel and info window show too.
class tpCTexture;
struct SkillRecord;
// The texture of game id n in a name-texture array of count elements (element n - 1); null outside.
tpCTexture* NameTexture(tpCTexture* names, int count, int32_t id);
// The frame, the class name and the level of a panel whose left edge is x0.
void DrawPanelHead(float x0, uint8_t classId, tpCTexture& level);
// The nine parameter rows (bar, name, value); valueY is the top of the first value texture.
void DrawPanelParams(float x0, const uint8_t* params, tpCTexture* values, float valueY);
// The nature and skill columns of the command list, the box of the selected slot (1..12) marked; with
// emptySlotBoxes the boxes of empty slots are drawn too.
void DrawSlotColumns(const int32_t* natures, const int32_t* skills, int32_t slot, bool emptySlotBoxes);
// The kind, rows, side and reach labels of a skill at horizontal offset xo; underlays: the black squares
// under the rows and the side.
void DrawSkillDetails(const SkillRecord& skill, float xo, bool underlays);

// ---- Battle field and units ----------------------------------------------------------------------------
void BattleUnitsTask(tpTask* task); // level 5
void BattleFieldTask(tpTask* task); // level 2
void DrawMapProp(uint8_t kind);
bool LoadMapData();
tpCMesh* GetClassMesh(uint8_t classId); // null for a class without a model

struct MapProp {
    uint8_t kind;
    int8_t x, y, z;
};
extern int32_t g_MapType; // 1 city, 2 forest, 3 swamp, 4 dungeon
extern int32_t g_MapPropCount;
extern MapProp* g_MapProps; // owned by LoadMapData, freed by ReleaseResource
extern tpCFile g_MapFile;

// ---- Action results and effect tasks -------------------------------------------------------------------
// Shows the result of one resolved target of the action of skill: its number, plate, popup and effect.
void ShowActionResult(int32_t skill, int32_t actor, int32_t target, int32_t slot);
void ResultPopupTask(tpTask* task); // level 6
void ParticleTask(tpTask* task);    // level 7
void EffectBeamTask(tpTask* task);  // level 7
extern uint8_t g_PopupShowing;      // the command task waits while set
extern uint8_t g_EffectRunning;     // the popup waits while set
