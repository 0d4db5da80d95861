// The character screen: CharaTask shows the hire lists and opens the parameter editor for a new unit, for a
// unit that changed its class, and for each unit that gained a level in the battle just fought; it hands
// back to the camp or to the party's end event. CharaPanelTask draws the edited unit's panel and
// CharaModelTask its turning model while a unit is shown.
#include "engine/app/application.h"
#include "engine/app/frame_tasks.h"
#include "engine/graphics/camera.h"
#include "engine/input/direct_input.h"
#include "engine/sound/direct_music.h"
#include "game/model/game_data.h"
#include "game/scenes/camp_lists.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

uint8_t g_CharaRow = 0;
int32_t g_CharaSkillCount = 0;
uint8_t g_CharaParty = 0;
uint8_t g_CharaSlot = 0;
uint8_t g_HireRace = 0;
uint8_t g_HireClass = 0;
uint8_t g_NamedClassHire = 0;
uint8_t g_CharaSkillList = 0;
float g_ModelAngle = 0;
char g_TextBuf[32] = {};

namespace {

using camp::FieldText;
using camp::LearnableLength;

enum CharaStep : uint8_t {
    kStepSetUp,
    kStepEditor,
    kStepHireLists,
};

// Game states on entry and on leaving.
constexpr int32_t kStateCamp = 1;
constexpr int32_t kStateHire = 2;
constexpr int32_t kStateGrowth = 3;
constexpr int32_t kStateEndEvent = 7;
constexpr int32_t kStateClassChange = 20;

// Help texts shown in the message window (entries of the help file).
enum CharaHelp : int32_t {
    kHelpNone = 0,
    kHelpHire = 7,
    kHelpHired = 8,
    kHelpConfirmHire = 9,
    kHelpCancelHire = 18,
    kHelpConfirm = 20,
    kHelpEditor = 38,
    kHelpRaiseRefused = 39,
    kHelpCancelClassChange = 44,
    kHelpNoFunds = 58,
};

constexpr size_t kClassChangeUnitOffset = 4 * sizeof(int32_t); // the fifth word of the task data
constexpr int kNamedRaces = 20;                                // race name textures
constexpr int kNamedClasses = 70;                              // class name textures
constexpr uint8_t kRaceMayTake = 2;                            // a race's allowance byte for a class
constexpr int kStatusRowEntries = 10;                          // rows 10 and up share the last entry
constexpr int kShownSkills = 10;                               // newly learnable skills shown at most
constexpr float kModelTurn = 0.025f;                           // radians per tick

CGameData& Game() { return g_GameData; }
CResourceStore& Store() { return g_ResourceStore; }

// ---- The three scenes of the editor ----------------------------------------------------------------------

struct SceneRule {
    int32_t gameState;
    int32_t editorHelp; // shown after a raise, a lowering or a move
    int32_t confirm;    // the prompt of Z
    int32_t abandon;    // the prompt of X; kHelpNone opens none
};

const SceneRule kGrowthScene = {kStateGrowth, kHelpEditor, kHelpConfirm, kHelpNone};
const SceneRule kEntryScenes[] = {
    {kStateHire, kHelpHire, kHelpConfirmHire, kHelpCancelHire},
    {kStateClassChange, kHelpEditor, kHelpConfirm, kHelpCancelClassChange},
};

// The scene of the game state: the growth pass unless a hire or a class change.
const SceneRule& Scene() {
    for (const SceneRule& scene : kEntryScenes)
        if (scene.gameState == g_GameState) return scene;
    return kGrowthScene;
}

// ---- Sounds and keys -------------------------------------------------------------------------------------

void Play(IDirectMusicSegment8* segment) { g_Sound.PlaySegment(segment, 0, nullptr, nullptr); }

using Handler = void (*)(tpTask* task);

struct KeyRule {
    const uint8_t* key;
    Handler handle;
};

bool KeysOpen() { return g_KeyWait == 0 && g_SubState == 0; }

// Handles the first held key of the order, then locks the keys for a while.
void HandleFirstKey(tpTask* task, std::span<const KeyRule> order) {
    for (const KeyRule& rule : order) {
        if (!*rule.key) continue;
        rule.handle(task);
        g_KeyWait = 10 / g_FrameStep;
        return;
    }
}

bool Running(const tpTask* task) { return task->callback == CharaTask; }

// ---- The game object's data, checked ---------------------------------------------------------------------

// The roster entry of an index 1..30, null for any other.
const ServantRecord* Entry(int u) { return u >= 1 && u <= kRosterSize ? &Game().m_Roster[u - 1] : nullptr; }

// The class of a roster entry when it has a name texture, else null.
const ClassRecord* NamedClass(const ServantRecord& unit) {
    return unit.classId <= kNamedClasses ? Game().FindClass(unit.classId) : nullptr;
}

int32_t CountCategories(int u) {
    const ServantRecord* unit = Entry(u);
    if (!unit) return 0;
    return static_cast<int32_t>(std::count_if(std::begin(unit->categoryLevels),
                                              std::end(unit->categoryLevels),
                                              [](uint8_t level) { return level != 0; }));
}

// The roster index the camp wrote into the task data of a class change, 0 when it names no entry.
uint8_t RecordUnit(const tpTask* task) {
    int32_t u = 0;
    std::memcpy(&u, task->data + kClassChangeUnitOffset, sizeof u);
    return Entry(u) ? static_cast<uint8_t>(u) : 0;
}

// ---- The hire lists --------------------------------------------------------------------------------------

// The named-character entry follows the last race of the table.
int NamedEntry() { return Game().m_RaceCount + 1; }
int RaceLimit() { return std::min<int>(Game().m_RaceCount, kNamedRaces); }
int ClassLimit() { return std::min<int>(Game().m_ClassCount, kNamedClasses); }

bool IsListedRace(int race) {
    return race >= 1 && race <= RaceLimit() && Game().m_RaceOffered[race - 1] != 0;
}

// The race a named character's class names, 0 for an ordinary class or a race the table lacks.
uint8_t NamedRace(const ClassRecord& cls) {
    return cls.namedRace > 1 && Game().FindRace(cls.namedRace - 1) ? static_cast<uint8_t>(cls.namedRace - 1)
                                                                   : 0;
}

// Whether class c is in the class list of the entry under the race cursor.
bool IsListedClass(int c) {
    const ClassRecord* cls = c <= ClassLimit() ? Game().FindClass(c) : nullptr;
    if (!cls || Game().m_ClassOffered[c - 1] == 0) return false;
    if (g_HireRace == NamedEntry()) return NamedRace(*cls) != 0;
    const RaceRecord* race = Game().FindRace(g_HireRace);
    return race && race->classRules[c - 1] == kRaceMayTake;
}

// The next listed id after from (step 1) or before it (step -1), 0 when there is none. The races shown end
// at the name table, so a search from the named-character entry of a longer table starts past the last of
// them.
int SearchRace(int from, int step) {
    for (int r = std::min(from, RaceLimit() + 1) + step; r >= 1 && r <= RaceLimit(); r += step)
        if (IsListedRace(r)) return r;
    return 0;
}

int SearchClass(int from, int step) {
    for (int c = from + step; c >= 1 && c <= ClassLimit(); c += step)
        if (IsListedClass(c)) return c;
    return 0;
}

// ---- Showing a unit --------------------------------------------------------------------------------------

void AddUnitTasks() {
    tpCTaskManager& tasks = g_App->m_TaskManager;
    tasks.AddTask(5, CharaPanelTask);
    tasks.AddTask(4, CharaModelTask);
}

// The editor opens on the first row of the shown unit.
void ShowUnit(uint8_t u) {
    g_CharaShown = u;
    g_CharaRow = 1;
    DrawUnitParams(u);
    RenderCharaNumbers(u);
    RenderRowHelp();
    g_CharaSkillCount = CountCategories(u);
}

// Gives the experience of the battle to the units of the growth party's cells from the given one on, until
// one gains a level; that unit is shown. False when none did.
bool ShowNextLevelledUnit(int fromCell) {
    for (int cell = fromCell; cell <= kPartyCells; ++cell) {
        if (!Game().GainExp(g_CharaParty, static_cast<uint8_t>(cell))) continue;
        g_CharaSlot = static_cast<uint8_t>(cell);
        ShowUnit(Game().m_Parties[g_CharaParty - 1].cells[cell - 1]);
        return true;
    }
    return false;
}

// ---- Leaving ---------------------------------------------------------------------------------------------

struct HandOver {
    int32_t gameState;
    tpTaskProc next; // added at level 3; null: the event task takes over by the state alone
};

const HandOver kToCamp = {kStateCamp, CampTask};
const HandOver kToEndEvent = {kStateEndEvent, nullptr};

// The panel and model tasks go as the shown unit becomes 0. The next task is added first, so it never
// takes over this task's record.
void Leave(tpTask* task, const HandOver& to) {
    tpCTaskManager& tasks = g_App->m_TaskManager;
    if (to.next) tasks.AddTask(3, to.next);
    g_CharaSkillCount = 0;
    g_CharaShown = 0;
    g_GameState = to.gameState;
    tasks.RemoveTask(task);
}

// ---- Step 0: set-up by the game state --------------------------------------------------------------------

void SetUpHire(tpTask* task) {
    g_HireRace = 1; // also when race 1 is not offered
    g_HireClass = 0;
    g_CharaShown = 0;
    g_NamedClassHire = 0;
    RenderRaceInfo();
    g_HelpMessage = kHelpHire;
    task->step = kStepHireLists;
}

void SetUpClassChange(tpTask* task) {
    ShowUnit(RecordUnit(task));
    AddUnitTasks();
    task->step = kStepEditor;
}

void SetUpGrowth(tpTask* task) {
    g_GameState = kStateGrowth;
    g_CharaParty = g_CurParty >= 1 && g_CurParty <= kPartyCount ? static_cast<uint8_t>(g_CurParty) : 0;
    if (!ShowNextLevelledUnit(1)) return Leave(task, kToEndEvent);
    g_HelpMessage = kHelpEditor;
    AddUnitTasks();
    task->step = kStepEditor;
}

void SetUp(tpTask* task) {
    g_CharaSkillList = 0;
    if (g_GameState == kStateHire) return SetUpHire(task);
    if (g_GameState == kStateClassChange) return SetUpClassChange(task);
    SetUpGrowth(task);
}

// ---- Step 2: the hire lists ------------------------------------------------------------------------------

void Hire(tpTask* task) {
    Play(g_SeDecide);
    const ClassRecord* cls = Game().FindClass(g_HireClass);
    if (!cls) return;
    if (Game().m_Funds < cls->wage) {
        g_HelpMessage = kHelpNoFunds;
        return;
    }
    const uint8_t u = Game().FindFreeRosterSlot();
    const uint8_t race = g_NamedClassHire ? NamedRace(*cls) : g_HireRace;
    if (!Game().HireUnit(u, race, g_HireClass)) return;
    ShowUnit(u);
    AddUnitTasks();
    g_HelpMessage = kHelpHired;
    task->step = kStepEditor;
}

void LeaveClassList(tpTask*) {
    Play(g_SeCancel);
    g_HireClass = 0;
    g_NamedClassHire = 0;
    RenderRaceInfo();
}

template <int Step>
void MoveInClassList(tpTask*) {
    const int c = SearchClass(g_HireClass, Step);
    if (c == 0) return;
    Play(g_SeCursor);
    g_HireClass = static_cast<uint8_t>(c);
    RenderClassInfo(g_HireClass);
}

void OpenClassList(tpTask*) {
    const int c = SearchClass(0, 1);
    if (c == 0) return Play(g_SeCancel);
    g_HireClass = static_cast<uint8_t>(c);
    Play(g_SeDecide);
    RenderClassInfo(g_HireClass);
    if (g_HireRace != NamedEntry()) return;
    g_HelpMessage = kHelpHire;
    g_NamedClassHire = 1;
}

void BackToCamp(tpTask* task) {
    Play(g_SeCancel);
    Leave(task, kToCamp);
}

// After the last offered race comes the named-character entry, where the cursor stays; each press sounds.
void NextRace(tpTask*) {
    Play(g_SeCursor);
    if (g_HireRace != NamedEntry()) {
        const int race = SearchRace(g_HireRace, 1);
        g_HireRace = static_cast<uint8_t>(race != 0 ? race : NamedEntry());
    }
    RenderRaceInfo();
}

// Before the first offered race there is nothing: the cursor stays without a sound.
void PreviousRace(tpTask*) {
    const int race = SearchRace(g_HireRace, -1);
    if (race != 0) {
        Play(g_SeCursor);
        g_HireRace = static_cast<uint8_t>(race);
    }
    RenderRaceInfo();
}

const KeyRule kClassListKeys[] = {
    {&g_KeyZ, Hire},
    {&g_KeyX, LeaveClassList},
    {&g_KeyDown, MoveInClassList<1>},
    {&g_KeyUp, MoveInClassList<-1>},
};

const KeyRule kRaceListKeys[] = {
    {&g_KeyZ, OpenClassList},
    {&g_KeyX, BackToCamp},
    {&g_KeyDown, NextRace},
    {&g_KeyUp, PreviousRace},
};

void Draw(tpCTexture& texture, float x, float y, float sx = 1, float sy = 1) {
    g_App->DrawSprite(&texture, x, y, sx, sy);
}

struct SpriteSpot {
    tpCTexture CResourceStore::*texture;
    float x, y, sx, sy;
};

void DrawSpot(const SpriteSpot& s) { Draw(Store().*s.texture, s.x, s.y, s.sx, s.sy); }

void DrawSpots(std::span<const SpriteSpot> spots) {
    for (const SpriteSpot& s : spots)
        DrawSpot(s);
}

const SpriteSpot kInfoWindow[] = {
    {&CResourceStore::g_TexWindow1, 235, 10, 1, 1.3f},
    {&CResourceStore::g_TexInfoText, 245, 20, 1, 1},
};

// A list of entries one under the other, each a box with its name on it.
struct ListLayout {
    float x, y, step;
};

const ListLayout kRaceList = {20, 10, 25};
const ListLayout kClassList = {120, 10, 25};
constexpr float kNamedEntryGap = 20; // the named-character entry stands apart from the races
constexpr float kBoxScaleX = 1, kBoxScaleY = 1.1f;

void DrawEntry(const ListLayout& list, int k, float gap, bool underCursor, tpCTexture& name) {
    const float x = list.x, y = list.y + gap + list.step * static_cast<float>(k);
    Draw(underCursor ? Store().g_TexBoxB : Store().g_TexBox, x, y, kBoxScaleX, kBoxScaleY);
    Draw(name, x, y);
}

void DrawHireLists() {
    DrawSpots(kInfoWindow);
    int k = 0;
    for (int race = 1; race <= RaceLimit(); ++race)
        if (IsListedRace(race))
            DrawEntry(kRaceList, k++, 0, race == g_HireRace, Store().g_NameTexRace[race - 1]);
    DrawEntry(kRaceList, k, kNamedEntryGap, g_HireRace == NamedEntry(), Store().g_TexNameCls);
    if (g_HireClass == 0) return;
    k = 0;
    for (int c = 1; c <= ClassLimit(); ++c)
        if (IsListedClass(c)) DrawEntry(kClassList, k++, 0, c == g_HireClass, Store().g_NameTexClass[c - 1]);
}

void HireListStep(tpTask* task) {
    if (KeysOpen()) HandleFirstKey(task, g_HireClass != 0 ? kClassListKeys : kRaceListKeys);
    if (Running(task) && task->step == kStepHireLists) DrawHireLists();
}

// ---- Step 1: the parameter editor ------------------------------------------------------------------------

void Raise(tpTask*) {
    if (Game().RaiseParam(g_CharaShown, g_CharaRow)) {
        Play(g_SeDecide);
        g_HelpMessage = Scene().editorHelp;
    } else {
        Play(g_SeCancel);
        g_HelpMessage = kHelpRaiseRefused;
    }
    DrawUnitParams(g_CharaShown);
    RenderCharaNumbers(g_CharaShown);
}

void Lower(tpTask*) {
    if (Game().LowerParam(g_CharaShown, g_CharaRow)) Play(g_SeCancel);
    g_HelpMessage = Scene().editorHelp;
    DrawUnitParams(g_CharaShown);
    RenderCharaNumbers(g_CharaShown);
}

void Finish(tpTask*) {
    Play(g_SeDecide);
    g_CharaSkillList = 1;
    Game().ListNewSkills(g_CharaShown, g_GameState == kStateClassChange);
    RenderSkillPage(1);
    g_SubState = 1;
    g_HelpMessage = Scene().confirm;
}

void Abandon(tpTask*) {
    Play(g_SeCancel);
    if (Scene().abandon == kHelpNone) return;
    g_HelpMessage = Scene().abandon;
    g_SubState = 1;
}

int LastRow() { return CPartyData::kFirstCategoryRow - 1 + g_CharaSkillCount; }

template <int Step>
void MoveRow(tpTask*) {
    g_HelpMessage = Scene().editorHelp;
    const int row = g_CharaRow + Step;
    if (row < 1 || row > LastRow()) return;
    Play(g_SeCursor);
    g_CharaRow = static_cast<uint8_t>(row);
    RenderRowHelp();
}

const KeyRule kEditorKeys[] = {
    {&g_KeyRight, Raise}, {&g_KeyLeft, Lower},      {&g_KeyZ, Finish},
    {&g_KeyX, Abandon},   {&g_KeyDown, MoveRow<1>}, {&g_KeyUp, MoveRow<-1>},
};

// What a YES does to each prompt of each scene; a NO goes back to the editor.

void ConfirmHire(tpTask* task) {
    Game().UpdateClassChangeFlag(g_CharaShown);
    if (g_NamedClassHire) Game().ClearEventFlag(g_HireClass); // the character is no longer offered
    Play(g_SeDecide);
    Leave(task, kToCamp);
}

// The hire lists start again from race 1.
void CancelHire(tpTask* task) {
    Game().DismissUnit(g_CharaShown, true);
    Play(g_SeDecide);
    task->step = kStepSetUp;
}

// The unit is the one the camp has just changed: taking the change back is valid only for it.
void CancelClassChange(tpTask* task) {
    Game().RestoreUnit(RecordUnit(task));
    Play(g_SeDecide);
    Leave(task, kToCamp);
}

void ConfirmClassChange(tpTask* task) {
    Play(g_SeDecide);
    Leave(task, kToCamp);
}

// The next unit that gains a level opens in the editor under the help still showing.
void ConfirmGrowth(tpTask* task) {
    Game().UpdateClassChangeFlag(g_CharaShown);
    if (ShowNextLevelledUnit(g_CharaSlot + 1)) return;
    Play(g_SeDecide);
    Leave(task, kToEndEvent);
}

struct PromptOutcome {
    int32_t gameState;
    int32_t prompt;
    Handler yes;
};

const PromptOutcome kPromptOutcomes[] = {
    {kStateHire, kHelpConfirmHire, ConfirmHire},
    {kStateHire, kHelpCancelHire, CancelHire},
    {kStateClassChange, kHelpCancelClassChange, CancelClassChange},
    {kStateClassChange, kHelpConfirm, ConfirmClassChange},
    {kStateGrowth, kHelpConfirm, ConfirmGrowth},
};

void TakeAnswer(tpTask* task) {
    g_CharaSkillList = 0;
    g_SubState = 0;
    const PromptOutcome* outcome =
        std::find_if(std::begin(kPromptOutcomes), std::end(kPromptOutcomes), [](const PromptOutcome& o) {
            return o.gameState == g_GameState && o.prompt == g_HelpMessage;
        });
    if (g_PromptYes != 1 || outcome == std::end(kPromptOutcomes)) return Play(g_SeCancel);
    outcome->yes(task);
}

void EditorStep(tpTask* task) {
    if (KeysOpen()) HandleFirstKey(task, kEditorKeys);
    if (g_SubState == 2) TakeAnswer(task);
}

// ---- The panel -------------------------------------------------------------------------------------------

const SpriteSpot kPanelWindow = {&CResourceStore::g_TexWindow9, 15, 0, 1, 1};

// A box with a label on it, both at the same spot.
struct LabelSpot {
    tpCTexture CResourceStore::*box;
    float x, y, sx, sy;
    tpCTexture CResourceStore::*label;
};

constexpr float kLabelScaleY = 1.1f;
const SpriteSpot kClassBox = {&CResourceStore::g_TexBox, 20, 13, 1, kLabelScaleY};

const LabelSpot kUnitLabels[] = {
    {&CResourceStore::g_TexBoxG, 90, 13, 0.7f, kLabelScaleY, &CResourceStore::g_TexPanelLevel},
    {&CResourceStore::g_TexBoxG, 20, 165, 1, kLabelScaleY, &CResourceStore::g_TexWage},
    {&CResourceStore::g_TexBoxG, 90, 165, 0.7f, kLabelScaleY, &CResourceStore::g_TexLimit},
};

const LabelSpot kPointLabels[] = {
    {&CResourceStore::g_TexBoxG, 155, 170, 1, kLabelScaleY, &CResourceStore::g_TexStatPoints},
    {&CResourceStore::g_TexBoxG, 230, 170, 1, kLabelScaleY, &CResourceStore::g_TexClassPoints},
};

void DrawLabels(std::span<const LabelSpot> labels) {
    for (const LabelSpot& l : labels) {
        Draw(Store().*l.box, l.x, l.y, l.sx, l.sy);
        Draw(Store().*l.label, l.x, l.y);
    }
}

// What one sprite of a repeated entry (a parameter row, a category cell) shows.
enum class Shows {
    CursorBox, // g_TexBoxB under the editor's cursor, else g_TexBox
    Box,
    Raise,
    Bar, // scaled in x by the parameter's value
    ParamName,
    ParamValue,
    CategoryName,
    CategoryLevel,
};

struct EntrySprite {
    Shows shows;
    float x, y, sx, sy; // of the first entry
};

// Parameter i is drawn 14 pixels below parameter i - 1.
constexpr float kParamStep = 14;
const EntrySprite kParamRow[] = {
    {Shows::CursorBox, 120, 30, 0.25f, 0.8f},
    {Shows::CursorBox, 140, 30, 1, 0.8f},
    {Shows::Raise, 145, 27, 1, 1},
    {Shows::Bar, 40, 35, 1, 0.5f},
    {Shows::ParamName, 17, 30, 1, 1},
    {Shows::ParamValue, 120, 28, 1, 1},
};
// The bar's length per point of each parameter, VIT..LUK.
constexpr float kBarFactor[kParamCount] = {0.05f, 0.15f, 0.15f, 0.15f, 0.15f, 0.1f, 0.035f, 0.05f, 0.15f};

// Entries in columns of a number of lines.
struct GridLayout {
    float x, y, columnStep, lineStep;
    int lines;
};

const GridLayout kCategoryGrid = {10, 205, 110, 23, 7};
const EntrySprite kCategoryCell[] = {
    {Shows::CursorBox, 70, 0, 0.5f, 1.1f},
    {Shows::Box, 0, 0, 1, 1.1f},
    {Shows::CategoryName, 0, 0, 1, 1},
    {Shows::CategoryLevel, 70, 0, 1, 1},
};
const GridLayout kSkillGrid = {420, 150, 110, 22, 5};

// index: the parameter (0..8) or the category (0..44).
tpCTexture& EntryTexture(Shows shows, int index, bool underCursor) {
    CResourceStore& s = Store();
    switch (shows) {
    case Shows::CursorBox:
        return underCursor ? s.g_TexBoxB : s.g_TexBox;
    case Shows::Box:
        return s.g_TexBox;
    case Shows::Raise:
        return s.g_TexRaise[index];
    case Shows::Bar:
        return s.g_TexStBar;
    case Shows::ParamName:
        return s.g_NameTexParam[index];
    case Shows::ParamValue:
        return s.g_TexPanelParam[index];
    case Shows::CategoryName:
        return s.g_NameTexSkillCat[index];
    case Shows::CategoryLevel:
        return s.g_TexSkillLevel[index];
    }
    return s.g_TexBox;
}

void DrawEntrySprites(std::span<const EntrySprite> sprites, float x, float y, int index, bool underCursor,
                      float barLength = 0) {
    for (const EntrySprite& e : sprites)
        Draw(EntryTexture(e.shows, index, underCursor), x + e.x, y + e.y,
             e.shows == Shows::Bar ? barLength : e.sx, e.sy);
}

void DrawParams(const ServantRecord& unit) {
    for (int i = 0; i < kParamCount; ++i)
        DrawEntrySprites(kParamRow, 0, kParamStep * static_cast<float>(i), i, g_CharaRow == i + 1,
                         static_cast<float>(unit.params[i]) * kBarFactor[i]);
}

void GridSpot(const GridLayout& grid, int k, float& x, float& y) {
    x = grid.x + grid.columnStep * static_cast<float>(k / grid.lines);
    y = grid.y + grid.lineStep * static_cast<float>(k % grid.lines);
}

void DrawCategories(const ServantRecord& unit) {
    int k = 0;
    for (int c = 1; c <= kCategoryCount; ++c) {
        if (unit.categoryLevels[c - 1] == 0) continue;
        float x = 0, y = 0;
        GridSpot(kCategoryGrid, k, x, y);
        DrawEntrySprites(kCategoryCell, x, y, c - 1, g_CharaRow == CPartyData::kFirstCategoryRow + k);
        ++k;
    }
}

void DrawNewSkills() {
    const int shown = std::min(kShownSkills, LearnableLength());
    for (int i = 0; i < shown; ++i) {
        float x = 0, y = 0;
        GridSpot(kSkillGrid, i, x, y);
        Draw(Store().g_TexBoxB, x, y);
        Draw(Store().g_TexSkillPage[i], x, y);
    }
}

void DrawPanel(const ServantRecord& unit) {
    DrawSpots(kInfoWindow);
    DrawSpot(kPanelWindow);
    DrawSpot(kClassBox);
    if (NamedClass(unit)) Draw(Store().g_NameTexClass[unit.classId - 1], kClassBox.x, kClassBox.y);
    DrawLabels(kUnitLabels);
    DrawParams(unit);
    DrawLabels(kPointLabels);
    DrawCategories(unit);
    if (g_CharaSkillList) DrawNewSkills();
}

// ---- The number texts ------------------------------------------------------------------------------------

constexpr COLORREF kKeyGreen = 0x00FF00;
constexpr uint32_t kOpaque = 255;
constexpr int32_t kNumberWidth = 64, kNumberHeight = 16;
constexpr int32_t kRaiseTextY = 4, kNumberTextY = 2;

// g_TextBuf drawn into the number layer and made into the texture.
bool RenderNumber(tpCTexture& texture, int32_t y) {
    tpCTextLayer& layer = Store().g_TextLayer;
    layer.FillRectIMG(0, 0, kNumberWidth, kNumberHeight, kKeyGreen, false);
    layer.DrawShadowText(g_TextBuf, 2, y, 0);
    return texture.CreateTextureFromBMP(g_App, &layer, kKeyGreen, kOpaque);
}

bool RenderCategoryLevels(const ServantRecord& unit) {
    for (int c = 1; c <= kCategoryCount; ++c) {
        const uint8_t level = unit.categoryLevels[c - 1];
        if (level == 0) continue; // keeps its old texture
        if (CPartyData::IsRacialCategory(c))
            std::snprintf(g_TextBuf, sizeof g_TextBuf, "--");
        else
            std::snprintf(g_TextBuf, sizeof g_TextBuf, "%d/%d", level, CPartyData::CategoryRaisePrice(level));
        if (!RenderNumber(Store().g_TexSkillLevel[c - 1], kNumberTextY)) return false;
    }
    return true;
}

// ---- Info texts ------------------------------------------------------------------------------------------

struct TextSpot {
    int32_t x, y;
};

const TextSpot kInfoLineSpots[] = {{4, 4}, {4, 19}, {4, 34}, {4, 49}};

// The four lines of an info entry (none for a missing entry) into g_TexInfoText.
bool RenderInfoEntry(const InfoText<4>* entry) {
    tpCTextLayer& layer = Store().g_TextLayerWide;
    layer.FillRectIMG(0, 0, layer.GetWidth(), layer.GetHeight(), kKeyGreen, false);
    if (entry)
        for (int i = 0; i < InfoText<4>::kLines; ++i)
            layer.DrawShadowText(FieldText(entry->line[i]).c_str(), kInfoLineSpots[i].x, kInfoLineSpots[i].y,
                                 0);
    return Store().g_TexInfoText.CreateTextureFromBMP(g_App, &layer, kKeyGreen, kOpaque);
}

} // namespace

void CharaTask(tpTask* task) {
    switch (task->step) {
    case kStepSetUp:
        return SetUp(task);
    case kStepEditor:
        return EditorStep(task);
    case kStepHireLists:
        return HireListStep(task);
    default:
        return;
    }
}

void CharaPanelTask(tpTask* task) {
    const ServantRecord* unit = Entry(g_CharaShown);
    if (!unit) return g_App->m_TaskManager.RemoveTask(task);
    DrawPanel(*unit);
}

void CharaModelTask(tpTask* task) {
    const ServantRecord* unit = Entry(g_CharaShown);
    if (!unit) return g_App->m_TaskManager.RemoveTask(task);
    if (task->step == 0) {
        g_ModelAngle = 0;
        SetupCamera();
        SetWorldTransform(0, 0, 0, 0, 0, 0);
        task->step = 1;
    }
    SetCameraPosition(1100, 400, 0);
    g_App->m_Device->SetTexture(0, nullptr);
    if (g_ShowModels) {
        SetWorldTransform(300, 0, 100, g_ModelAngle, 0, 0);
        if (tpCMesh* mesh = GetClassMesh(unit->classId)) g_App->DrawMesh(mesh);
    }
    g_ModelAngle += kModelTurn;
}

bool RenderCharaNumbers(uint8_t unit) {
    const ServantRecord* record = Entry(unit);
    const ClassRecord* cls = record ? Game().FindClass(record->classId) : nullptr;
    if (!cls) return false;
    for (int i = 0; i < kParamCount; ++i) {
        std::snprintf(g_TextBuf, sizeof g_TextBuf, "+%d / %d", Game().m_GrowthBonus[i],
                      CPartyData::RaisePrice(cls->raiseCosts[i], record->raises[i]));
        if (!RenderNumber(Store().g_TexRaise[i], kRaiseTextY)) return false;
    }
    std::snprintf(g_TextBuf, sizeof g_TextBuf, "STP:%d", record->statPoints);
    if (!RenderNumber(Store().g_TexStatPoints, kNumberTextY)) return false;
    if (!RenderCategoryLevels(*record)) return false;
    std::snprintf(g_TextBuf, sizeof g_TextBuf, "CLP:%d", record->skillPoints);
    return RenderNumber(Store().g_TexClassPoints, kNumberTextY);
}

bool RenderRaceInfo() {
    const CGameData& g = g_GameData;
    const bool known = g.m_RaceInfo && g_HireRace >= 1 && g_HireRace <= NamedEntry();
    return RenderInfoEntry(known ? &g.m_RaceInfo[g_HireRace - 1] : nullptr);
}

bool RenderRowHelp() {
    const CGameData& g = g_GameData;
    const int entry = std::min<int>(g_CharaRow, kStatusRowEntries);
    return RenderInfoEntry(g.m_StatusInfo && entry >= 1 ? &g.m_StatusInfo[entry - 1] : nullptr);
}
