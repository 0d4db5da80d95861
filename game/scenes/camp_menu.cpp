// The camp between campaign days: CampTask reads the keys, moves the camp's cursors, calls the rules of the
// game object and hands over to the other scenes. It draws nothing itself: the camp's drawing tasks show
// what its cursors point at, with the textures of the camp's renderers.
#include "engine/app/application.h"
#include "engine/app/frame_tasks.h"
#include "engine/input/direct_input.h"
#include "engine/sound/direct_music.h"
#include "engine/sound/mp3_player.h"
#include "game/model/game_data.h"
#include "game/scenes/camp_lists.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>

namespace {

using camp::kListPositions;
using camp::kSkillRows;
using camp::LastListedItem;
using camp::LastListedTopic;
using camp::LearnableLength;
using camp::LearnableSkill;

// ---- Limits of the tables that ids and list positions index ---------------------------------------------

constexpr int kNamedClasses = 70; // class name textures
constexpr int kSkillSlots = 6;    // slots 1..6 skills, 7..12 natures
constexpr int kRosterTab = 4;     // the formation browser's tab of the whole roster
constexpr int kBrowserColumns = 3;
constexpr int32_t kShopProgress = 7; // the progress from which the main menu holds the shop
constexpr uint8_t kItemOnSale = 1;
constexpr uint8_t kItemOwned = 2;
constexpr uint8_t kTopicOffered = 1;
constexpr size_t kClassChangeUnitOffset = 4 * sizeof(int32_t); // the fifth word of CharaTask's data

enum CampStepNumber : uint8_t {
    kStepSetUp,
    kStepMenu,
    kStepPlacement,
    kStepCommands,
    kStepDismiss,
    kStepBrowser,
    kStepShop,
    kStepEquip,
    kStepClassChange,
};

// Help texts shown in the message window (entries of the help file).
enum CampHelp : int32_t {
    kHelpDismissList = 10,
    kHelpDismissPrompt = 11,
    kHelpNamedUnit = 17,
    kHelpBrowser = 21,
    kHelpSkillList = 22,
    kHelpSlotChoice = 23,
    kHelpPartyChoice = 24,
    kHelpCellChoice = 25,
    kHelpPlaceRefused = 26,
    kHelpCommands = 27,
    kHelpItemList = 28,
    kHelpNoItem = 29,
    kHelpShop = 30,
    kHelpNothingOffered = 32,
    kHelpPurchaseRefused = 33,
    kHelpItemBought = 34,
    kHelpRosterFull = 35,
    kHelpRosterEmpty = 36,
    kHelpPartyEmpty = 37,
    kHelpClassList = 42,
    kHelpNoClass = 43,
};

CGameData& Game() { return g_GameData; }

// ---- Sounds, waits and the key order --------------------------------------------------------------------

void Play(IDirectMusicSegment8* segment) { g_Sound.PlaySegment(segment, 0, nullptr, nullptr); }

// A key refused or accepted: its sound, and the help text that says why or what comes next.
void Refuse(int32_t help) {
    Play(g_SeCancel);
    g_HelpMessage = help;
}

void Accept(int32_t help) {
    Play(g_SeDecide);
    g_HelpMessage = help;
}

// Goes on to a step of the camp, accepted with the step's help.
void Enter(tpTask* task, CampStepNumber step, int32_t help) {
    task->step = step;
    Accept(help);
}

enum class Wait : uint8_t {
    Menu, // 10 / g_FrameStep
    Flat, // 10: the class-change list
    None,
};

using Handler = void (*)(tpTask* task);

struct KeyRule {
    const uint8_t* key;
    Handler handle;
    Wait wait;
};

// Handles the first held key of the order and sets its wait; true when a key was held.
bool HandleFirstKey(tpTask* task, std::span<const KeyRule> order) {
    for (const KeyRule& rule : order) {
        if (!*rule.key) continue;
        rule.handle(task);
        if (rule.wait == Wait::Menu) g_KeyWait = 10 / g_FrameStep;
        if (rule.wait == Wait::Flat) g_KeyWait = 10;
        return true;
    }
    return false;
}

// ---- The game object's data, checked ---------------------------------------------------------------------

int RosterCount() { return std::clamp(Game().m_RosterCount, 0, kRosterSize); }
int PartiesInUse() { return std::clamp<int>(Game().m_PartyCount, 1, kPartyCount); }

// A roster index that holds a hired unit, else 0.
int HiredUnit(int u) { return u >= 1 && u <= kRosterSize && Game().m_Roster[u - 1].classId != 0 ? u : 0; }

const ServantRecord* Unit(int u) { return HiredUnit(u) ? &Game().m_Roster[u - 1] : nullptr; }

// The hired unit in a formation cell of a party, else 0.
int UnitInCell(int party, int cell) {
    if (party < 1 || party > kPartyCount || cell < 1 || cell > kPartyCells) return 0;
    return HiredUnit(Game().m_Parties[party - 1].cells[cell - 1]);
}

bool PartyHasUnit(int party) {
    for (int cell = 1; cell <= kPartyCells; ++cell)
        if (UnitInCell(party, cell)) return true;
    return false;
}

// ---- Lists of ids: the shop's items and topics, the owned items, the classes a unit may change into ------

struct IdList {
    int32_t* cursor;
    int (*last)();
    bool (*match)(int id);
    bool (*render)(uint8_t id);
};

int ClassLimit() { return std::min<int>(Game().m_ClassCount, kNamedClasses); }

bool IsItemOnSale(int id) { return Game().m_ItemState[id - 1] == kItemOnSale; }
bool IsItemOwned(int id) { return Game().m_ItemState[id - 1] == kItemOwned; }
bool IsTopicOffered(int id) { return Game().m_TopicState[id - 1] == kTopicOffered; }
// The list is drawn every tick, so it asks the query that leaves the class-change flag alone.
bool IsClassOpen(int id) {
    return Game().MayChangeClass(static_cast<uint8_t>(g_CampChara), static_cast<uint8_t>(id));
}

const IdList kItemsOnSale = {&g_ShopItem, LastListedItem, IsItemOnSale, RenderItemText};
const IdList kTopicsOffered = {&g_ShopInfo, LastListedTopic, IsTopicOffered, RenderTopicText};
const IdList kItemsOwned = {&g_ShopItem, LastListedItem, IsItemOwned, RenderItemText};
const IdList kClassesOpen = {&g_ClassPick, ClassLimit, IsClassOpen, RenderClassInfo};

// The first id of the list after from (step 1) or before it (step -1), 0 when there is none.
int Search(const IdList& list, int from, int step) {
    for (int id = from + step; id >= 1 && id <= list.last(); id += step)
        if (list.match(id)) return id;
    return 0;
}

void MoveInList(const IdList& list, int step) {
    const int id = Search(list, *list.cursor, step);
    if (id == 0) return;
    Play(g_SeCursor);
    *list.cursor = id;
    list.render(static_cast<uint8_t>(id));
}

// Puts the cursor on the lowest id of the list; false when the list is empty.
bool OpenList(const IdList& list) {
    const int id = Search(list, 0, 1);
    if (id == 0) return false;
    *list.cursor = id;
    list.render(static_cast<uint8_t>(id));
    return true;
}

template <const IdList& List, int Step>
void ListKey(tpTask*) {
    MoveInList(List, Step);
}

// ---- Leaving the camp ------------------------------------------------------------------------------------

struct HandOver {
    int32_t gameState;
    tpTaskProc next; // null: the event task takes over by the state alone
    uint8_t level;
};

const HandOver kToHire = {2, CharaTask, 3};
const HandOver kToOrders = {4, OrdersTask, 3};
const HandOver kToSave = {11, SaveMenuTask, 3};
const HandOver kToLoad = {10, LoadMenuTask, 3};
const HandOver kToInfoEvent = {8, nullptr, 0};
const HandOver kToClassChange = {20, CharaTask, 2};

// Adds the next scene's task, sets the state and removes the camp task; the new task comes back (null
// when none is added). The new task is added first, so it never takes over the camp's record.
tpTask* LeaveCamp(tpTask* task, const HandOver& to) {
    tpCTaskManager& tasks = g_App->m_TaskManager;
    tpTask* next = to.next ? tasks.AddTask(to.level, to.next) : nullptr;
    g_GameState = to.gameState;
    Play(g_SeDecide);
    tasks.RemoveTask(task);
    return next;
}

bool InCamp(const tpTask* task) { return task->callback == CampTask; }

// The unit panel shows unit u (0: none).
void ShowUnit(int u) {
    DrawUnitSkillNames(u);
    DrawUnitParams(u);
}

// ---- Step 1: main menu -----------------------------------------------------------------------------------

void Hire(tpTask* task) {
    if (Game().m_RosterCount >= kRosterSize) return Refuse(kHelpRosterFull);
    LeaveCamp(task, kToHire);
}

void Dismiss(tpTask* task) {
    if (!HiredUnit(1)) return Refuse(kHelpRosterEmpty);
    g_CampChara = 1;
    ShowUnit(1);
    Enter(task, kStepDismiss, kHelpDismissList);
}

void Formation(tpTask* task) {
    if (!HiredUnit(1)) return Refuse(kHelpRosterEmpty);
    g_FormParty = kRosterTab;
    g_FormPos = 1;
    g_CampChara = 1;
    ShowUnit(1);
    Enter(task, kStepBrowser, kHelpBrowser);
}

void Orders(tpTask* task) {
    for (int party = 1; party <= PartiesInUse(); ++party)
        if (!PartyHasUnit(party)) return Refuse(kHelpPartyEmpty);
    LeaveCamp(task, kToOrders);
}

void Shop(tpTask* task) {
    g_ShopMenu = 1;
    g_ShopItem = 0;
    g_ShopInfo = 0;
    Enter(task, kStepShop, kHelpShop);
}

void Save(tpTask* task) { LeaveCamp(task, kToSave); }
void Load(tpTask* task) { LeaveCamp(task, kToLoad); }

struct MenuEntry {
    Handler decide;
    int32_t help; // shown while the cursor rests on the entry
};

const MenuEntry kHireEntry = {Hire, 1};
const MenuEntry kDismissEntry = {Dismiss, 2};
const MenuEntry kFormationEntry = {Formation, 3};
const MenuEntry kOrdersEntry = {Orders, 5};
const MenuEntry kShopEntry = {Shop, 4};
const MenuEntry kSaveEntry = {Save, 6};
const MenuEntry kLoadEntry = {Load, 57};

const MenuEntry* const kMenuBeforeShop[] = {&kHireEntry,   &kDismissEntry, &kFormationEntry,
                                            &kOrdersEntry, &kSaveEntry,    &kLoadEntry};
const MenuEntry* const kMenuWithShop[] = {&kHireEntry, &kDismissEntry, &kFormationEntry, &kOrdersEntry,
                                          &kShopEntry, &kSaveEntry,    &kLoadEntry};

std::span<const MenuEntry* const> Menu() {
    if (Game().m_Progress >= kShopProgress) return kMenuWithShop;
    return kMenuBeforeShop;
}

const MenuEntry* MenuEntryAt(int entry) {
    const std::span<const MenuEntry* const> menu = Menu();
    return entry >= 1 && entry <= static_cast<int>(menu.size()) ? menu[entry - 1] : nullptr;
}

void MenuDown(tpTask*) {
    g_HelpMessage = 0;
    if (g_CampMenu >= static_cast<int>(Menu().size())) return;
    Play(g_SeCursor);
    ++g_CampMenu;
}

void MenuUp(tpTask*) {
    g_HelpMessage = 0;
    if (g_CampMenu <= 1) return;
    Play(g_SeCursor);
    --g_CampMenu;
}

void MenuDecide(tpTask* task) {
    g_HelpMessage = 0;
    if (const MenuEntry* entry = MenuEntryAt(g_CampMenu)) entry->decide(task);
}

const KeyRule kMenuKeys[] = {
    {&g_KeyDown, MenuDown, Wait::Menu},
    {&g_KeyUp, MenuUp, Wait::Menu},
    {&g_KeyZ, MenuDecide, Wait::Menu},
};

void MenuStep(tpTask* task) { HandleFirstKey(task, kMenuKeys); }

// A refusal's help stays until the next key; otherwise the window explains the entry under the cursor.
void MenuHelp(tpTask*) {
    const MenuEntry* entry = MenuEntryAt(g_CampMenu);
    if (g_HelpMessage == 0 && entry) g_HelpMessage = entry->help;
}

// ---- Step 2: placement of g_CampChara into party g_PlaceParty ---------------------------------------------

// The start cell of a placement by the class's row type 0..6: front for 1, 2 and 6, middle for 3 and 4.
constexpr uint8_t kStartCells[] = {7, 1, 1, 4, 4, 7, 1};
constexpr uint8_t kBackStartCell = 7;

int StartCell() {
    const ServantRecord* unit = Unit(g_CampChara);
    const ClassRecord* cls = unit ? Game().FindClass(unit->classId) : nullptr;
    if (!cls || cls->rowType >= std::size(kStartCells)) return kBackStartCell;
    return kStartCells[cls->rowType];
}

void PartyNext(tpTask*) {
    if (g_PlaceParty >= PartiesInUse()) return;
    Play(g_SeCursor);
    ++g_PlaceParty;
    RenderPartyLimit();
}

void PartyBack(tpTask*) {
    if (g_PlaceParty <= 1) return;
    Play(g_SeCursor);
    --g_PlaceParty;
    RenderPartyLimit();
}

void PartyDecide(tpTask*) {
    g_FormCell = StartCell();
    RenderPartyLimit();
    Accept(kHelpCellChoice);
}

void BackToCommands(tpTask* task, int32_t help) {
    Play(g_SeCancel);
    g_HelpMessage = help;
    task->step = kStepCommands;
}

void PartyCancel(tpTask* task) {
    g_PlaceParty = 0;
    BackToCommands(task, kHelpBrowser);
}

const KeyRule kPartyKeys[] = {
    {&g_KeyRight, PartyNext, Wait::Menu},
    {&g_KeyLeft, PartyBack, Wait::Menu},
    {&g_KeyZ, PartyDecide, Wait::None},
    {&g_KeyX, PartyCancel, Wait::Menu},
};

// Cells 1..9: Up and Down step within the numbers, Left and Right by a row of three.
template <int Delta>
void CellMove(tpTask*) {
    const int target = g_FormCell + Delta;
    if (target < 1 || target > kPartyCells) return;
    Play(g_SeCursor);
    const ServantRecord* unit = Unit(g_CampChara);
    if (unit && Game().CanPlaceInRow(unit->classId, static_cast<uint8_t>(target))) g_FormCell = target;
}

void CellDecide(tpTask*) {
    if (!Game().SetPartyMember(static_cast<uint8_t>(g_PlaceParty), static_cast<uint8_t>(g_FormCell),
                               static_cast<uint8_t>(g_CampChara)))
        return Refuse(kHelpPlaceRefused);
    Play(g_SeDecide);
    RenderPartyLimit();
    if (PartiesInUse() == 1) return; // the grid stays for another placement
    g_HelpMessage = kHelpPartyChoice;
    g_FormCell = 0;
}

void CellCancel(tpTask* task) {
    g_FormCell = 0;
    if (PartiesInUse() > 1) return Refuse(kHelpPartyChoice);
    g_PlaceParty = 0;
    BackToCommands(task, kHelpBrowser);
}

const KeyRule kCellKeys[] = {
    {&g_KeyUp, CellMove<1>, Wait::Menu},
    {&g_KeyDown, CellMove<-1>, Wait::Menu},
    {&g_KeyLeft, CellMove<kBrowserColumns>, Wait::Menu},
    {&g_KeyRight, CellMove<-kBrowserColumns>, Wait::Menu},
    {&g_KeyZ, CellDecide, Wait::Menu},
    {&g_KeyX, CellCancel, Wait::Menu},
};

void PlacementStep(tpTask* task) {
    if (g_FormCell != 0) {
        HandleFirstKey(task, kCellKeys);
    } else if (PartiesInUse() == 1) { // no party to choose: straight to the grid
        g_PlaceParty = 1;
        g_FormCell = StartCell();
        RenderPartyLimit();
    } else {
        HandleFirstKey(task, kPartyKeys);
    }
}

// ---- Step 3: character commands for g_CampChara ----------------------------------------------------------

int SkillPosition() { return (g_SkillPage - 1) * kSkillRows + g_SkillRow; }

uint8_t Position8() { return static_cast<uint8_t>(std::clamp(SkillPosition(), 0, kListPositions)); }

void OpenSkills(tpTask*) {
    const uint8_t u = static_cast<uint8_t>(g_CampChara);
    g_SkillPage = 1;
    g_SkillRow = 1;
    Game().BuildLearnableSkills(u);
    DrawUnitParams(u);
    RenderSkillPage(1);
    RenderSkillLevels(u);
    RenderSkillText(1);
    Accept(kHelpSkillList);
}

void OpenPlacement(tpTask* task) {
    g_PlaceParty = 1;
    RenderPartyLimit();
    Enter(task, kStepPlacement, kHelpPartyChoice);
}

void OpenEquip(tpTask* task) {
    if (!OpenList(kItemsOwned)) return Refuse(kHelpNoItem);
    Enter(task, kStepEquip, kHelpItemList);
}

void OpenClassChange(tpTask* task) {
    if (!OpenList(kClassesOpen)) return Refuse(kHelpNoClass);
    Enter(task, kStepClassChange, kHelpClassList);
}

// Commands 1 to 4; the fourth is offered while the unit's class-change flag is set.
const Handler kCharaCommands[] = {OpenSkills, OpenPlacement, OpenEquip, OpenClassChange};
constexpr int kFixedCommands = 3;

int CommandCount() {
    const ServantRecord* unit = Unit(g_CampChara);
    return kFixedCommands + (unit && unit->classChangeFlag != 0 ? 1 : 0);
}

void CommandsCancel(tpTask* task) {
    Play(g_SeCancel);
    g_HelpMessage = kHelpBrowser;
    g_CharaCmd = 0;
    task->step = kStepBrowser; // the browser keeps its tab and position
}

void CommandUp(tpTask*) {
    if (g_CharaCmd <= 1) return;
    Play(g_SeCursor);
    --g_CharaCmd;
}

void CommandDown(tpTask*) {
    if (g_CharaCmd >= CommandCount()) return;
    Play(g_SeCursor);
    ++g_CharaCmd;
}

void CommandDecide(tpTask* task) {
    if (g_CharaCmd >= 1 && g_CharaCmd <= CommandCount()) kCharaCommands[g_CharaCmd - 1](task);
}

const KeyRule kCommandKeys[] = {
    {&g_KeyX, CommandsCancel, Wait::Menu},
    {&g_KeyUp, CommandUp, Wait::Menu},
    {&g_KeyDown, CommandDown, Wait::Menu},
    {&g_KeyZ, CommandDecide, Wait::Menu},
};

// The skill list: p = (page - 1) x 10 + row over the learnable-skill list of length L.
void SkillDown(tpTask*) {
    if (SkillPosition() >= LearnableLength() || g_SkillRow >= kSkillRows) return;
    Play(g_SeCursor);
    ++g_SkillRow;
    RenderSkillText(Position8());
}

void SkillUp(tpTask*) {
    if (g_SkillRow <= 1) return;
    Play(g_SeCursor);
    --g_SkillRow;
    RenderSkillText(Position8());
}

void SkillPageBack(tpTask*) {
    if (g_SkillPage > 1) {
        Play(g_SeCursor);
        --g_SkillPage;
        RenderSkillText(Position8());
    }
    RenderSkillPage(static_cast<uint8_t>(g_SkillPage));
}

void SkillPageNext(tpTask*) {
    const int length = LearnableLength();
    if (length > g_SkillPage * kSkillRows) {
        Play(g_SeCursor);
        ++g_SkillPage;
        if (SkillPosition() > length) g_SkillRow = length - (g_SkillPage - 1) * kSkillRows;
        RenderSkillText(Position8());
    }
    RenderSkillPage(static_cast<uint8_t>(g_SkillPage));
}

void SkillDecide(tpTask*) {
    Accept(kHelpSlotChoice);
    g_EquipRow = 1;
    DrawSkillInfo(g_CampChara, 1);
}

void SkillCancel(tpTask*) {
    Play(g_SeCancel);
    g_HelpMessage = kHelpBrowser;
    g_EquipRow = 0;
    g_SkillRow = 0;
    g_SkillPage = 0;
}

const KeyRule kSkillKeys[] = {
    {&g_KeyDown, SkillDown, Wait::Menu},     {&g_KeyUp, SkillUp, Wait::Menu},
    {&g_KeyLeft, SkillPageBack, Wait::Menu}, {&g_KeyRight, SkillPageNext, Wait::Menu},
    {&g_KeyZ, SkillDecide, Wait::Menu},      {&g_KeyX, SkillCancel, Wait::Menu},
};

// The slot choice: skill slots 1..6 in one column, nature slots 7..12 in the other; 0 = no move.
int SlotBelow(int slot) { return slot % kSkillSlots != 0 ? slot + 1 : 0; }
int SlotAbove(int slot) { return slot % kSkillSlots != 1 ? slot - 1 : 0; }
int SlotLeft(int slot) { return slot < kSkillSlots ? kSkillSlots + 1 : 0; }
int SlotRight(int slot) { return slot > kSkillSlots ? 1 : 0; }

template <int (*Target)(int)>
void SlotMove(tpTask*) {
    const int slot = Target(g_EquipRow);
    if (slot == 0) return;
    Play(g_SeCursor);
    g_EquipRow = slot;
    DrawSkillInfo(g_CampChara, slot);
}

void SlotDecide(tpTask*) {
    if (g_EquipRow > kSkillSlots) return;                          // nature slots are not chosen here
    if (!LearnableSkill(SkillPosition())) return Play(g_SeCancel); // no skill under the list's cursor
    const uint8_t u = static_cast<uint8_t>(g_CampChara);
    Play(g_SeDecide);
    Game().SetSkillSlot(u, static_cast<uint8_t>(g_EquipRow), SkillPosition());
    DrawUnitSkillNames(u);
    DrawUnitParams(u);
    DrawSkillInfo(u, g_EquipRow);
    g_HelpMessage = kHelpSkillList;
    g_EquipRow = 0;
}

void SlotCancel(tpTask*) {
    Play(g_SeCancel);
    RenderSkillText(Position8());
    g_HelpMessage = kHelpSkillList;
    g_EquipRow = 0;
}

const KeyRule kSlotKeys[] = {
    {&g_KeyDown, SlotMove<SlotBelow>, Wait::Menu},
    {&g_KeyUp, SlotMove<SlotAbove>, Wait::Menu},
    {&g_KeyLeft, SlotMove<SlotLeft>, Wait::Menu},
    {&g_KeyRight, SlotMove<SlotRight>, Wait::Menu},
    {&g_KeyZ, SlotDecide, Wait::Menu},
    {&g_KeyX, SlotCancel, Wait::Menu},
};

void CommandsStep(tpTask* task) {
    if (g_SkillPage == 0)
        HandleFirstKey(task, kCommandKeys);
    else if (g_EquipRow == 0)
        HandleFirstKey(task, kSkillKeys);
    else
        HandleFirstKey(task, kSlotKeys);
}

// ---- Step 4: dismissal -----------------------------------------------------------------------------------

void DismissBrowse(int step) {
    const int count = std::max(RosterCount(), 1);
    Play(g_SeCursor);
    g_CampChara = (g_CampChara - 1 + step + count) % count + 1;
    ShowUnit(g_CampChara);
}

void DismissLeft(tpTask*) { DismissBrowse(-1); }
void DismissRight(tpTask*) { DismissBrowse(1); }

void DismissDecide(tpTask*) {
    Play(g_SeDecide);
    g_SubState = 1;
    g_HelpMessage = kHelpDismissPrompt;
}

void DismissCancel(tpTask* task) {
    Play(g_SeCancel);
    g_CampChara = 0;
    task->step = kStepMenu;
}

const KeyRule kDismissKeys[] = {
    {&g_KeyLeft, DismissLeft, Wait::Menu},
    {&g_KeyRight, DismissRight, Wait::Menu},
    {&g_KeyZ, DismissDecide, Wait::Menu},
    {&g_KeyX, DismissCancel, Wait::Menu},
};

void DismissStep(tpTask* task) { HandleFirstKey(task, kDismissKeys); }

// The prompt's answer. A named unit is never removed, so it gets its own help for either answer.
void DismissAnswer(tpTask* task) {
    if (g_SubState != 2) return;
    const ServantRecord* unit = Unit(g_CampChara);
    const ClassRecord* cls = unit ? Game().FindClass(unit->classId) : nullptr;
    const bool named = cls && cls->namedRace > kOrdinaryClass;
    if (g_PromptYes) {
        Game().DismissUnit(static_cast<uint8_t>(g_CampChara), false);
        Play(g_SeDecide);
    } else {
        Play(g_SeCancel);
    }
    if (named) g_HelpMessage = kHelpNamedUnit;
    g_CampChara = 0;
    task->step = kStepMenu;
    g_SubState = 0;
}

// ---- Step 5: formation browser ---------------------------------------------------------------------------

bool OnRosterTab() { return g_FormParty == kRosterTab; }
int LastPosition() { return OnRosterTab() ? RosterCount() : kPartyCells; }
// The unit at a browser position: a roster index on the roster tab, a cell's unit on a party tab.
int UnitAtPosition(int position) {
    return OnRosterTab() ? HiredUnit(position) : UnitInCell(g_FormParty, position);
}

void SelectPosition(int position) {
    Play(g_SeCursor);
    g_FormPos = position;
    g_CampChara = UnitAtPosition(position);
    ShowUnit(g_CampChara);
}

void BrowserCancel(tpTask* task) {
    Play(g_SeCancel);
    g_CampChara = 0;
    g_FormPos = 0;
    g_FormParty = 0;
    task->step = kStepMenu;
}

void MemberUp(tpTask*) {
    if (g_FormPos > kBrowserColumns) return SelectPosition(g_FormPos - kBrowserColumns);
    Play(g_SeCursor);
    g_FormPos = 0; // up to the tab row
}

void MemberDown(tpTask*) {
    if (g_FormPos + kBrowserColumns <= LastPosition()) SelectPosition(g_FormPos + kBrowserColumns);
}

void MemberLeft(tpTask*) {
    if ((g_FormPos - 1) % kBrowserColumns != 0) SelectPosition(g_FormPos - 1);
}

void MemberRight(tpTask*) {
    if ((g_FormPos - 1) % kBrowserColumns != kBrowserColumns - 1 && g_FormPos + 1 <= LastPosition())
        SelectPosition(g_FormPos + 1);
}

void MemberDecide(tpTask* task) {
    const int u = UnitAtPosition(g_FormPos);
    if (u == 0) return Play(g_SeCancel); // an empty cell
    Play(g_SeDecide);
    g_CampChara = u;
    g_HelpMessage = kHelpCommands;
    g_PlaceParty = 0;
    g_CharaCmd = 1;
    g_SkillPage = 0;
    g_SkillRow = 0;
    g_EquipRow = 0;
    ShowUnit(u);
    task->step = kStepCommands;
}

void TabLeft(tpTask*) {
    const int tab = OnRosterTab() ? PartiesInUse() : g_FormParty - 1;
    if (tab < 1) return;
    Play(g_SeCursor);
    g_FormParty = tab;
}

void TabRight(tpTask*) {
    if (OnRosterTab()) return;
    Play(g_SeCursor);
    g_FormParty = g_FormParty < PartiesInUse() ? g_FormParty + 1 : kRosterTab;
}

void TabDown(tpTask*) {
    Play(g_SeCursor);
    g_FormPos = 1;
}

const KeyRule kBrowserCancelKey[] = {{&g_KeyX, BrowserCancel, Wait::Menu}};
const KeyRule kMemberKeys[] = {
    {&g_KeyUp, MemberUp, Wait::Menu},
    {&g_KeyDown, MemberDown, Wait::Menu},
    {&g_KeyLeft, MemberLeft, Wait::Menu},
    {&g_KeyRight, MemberRight, Wait::Menu},
};
const KeyRule kMemberDecideKey[] = {{&g_KeyZ, MemberDecide, Wait::Menu}};
const KeyRule kTabKeys[] = {
    {&g_KeyLeft, TabLeft, Wait::Menu},
    {&g_KeyRight, TabRight, Wait::Menu},
    {&g_KeyDown, TabDown, Wait::Menu},
};

void BrowserStep(tpTask* task) {
    if (HandleFirstKey(task, kBrowserCancelKey)) return;
    if (g_FormPos == 0) {
        HandleFirstKey(task, kTabKeys);
        return;
    }
    HandleFirstKey(task, kMemberKeys);
    if (g_FormPos != 0) HandleFirstKey(task, kMemberDecideKey); // tested in the same tick as the arrows
}

// ---- Step 6: shop ----------------------------------------------------------------------------------------

void BuyTopic(tpTask* task) {
    if (!Game().BuyInfo(g_ShopInfo)) return Refuse(kHelpPurchaseRefused);
    g_SubState = 0;
    g_CampInfoSel = g_ShopInfo;
    g_ShopMenu = 0;
    g_ShopInfo = 0;
    LeaveCamp(task, kToInfoEvent);
}

void CloseTopics(tpTask*) {
    Play(g_SeCancel);
    g_ShopInfo = 0;
}

void BuyShopItem(tpTask*) {
    if (Game().BuyItem(g_ShopItem)) {
        Play(g_SeDecide);
        g_ShopItem = 0;
        g_HelpMessage = kHelpItemBought;
    } else {
        Refuse(kHelpPurchaseRefused);
    }
    RenderCampHeader();
}

void CloseItems(tpTask*) {
    Play(g_SeCancel);
    g_HelpMessage = kHelpShop;
    g_ShopItem = 0;
}

void ShopDown(tpTask*) {
    if (g_ShopMenu != 1) return;
    Play(g_SeCursor);
    g_ShopMenu = 2;
}

void ShopUp(tpTask*) {
    if (g_ShopMenu != 2) return;
    Play(g_SeCursor);
    g_ShopMenu = 1;
}

void ShopDecide(tpTask*) {
    const IdList* list = g_ShopMenu == 1 ? &kItemsOnSale : g_ShopMenu == 2 ? &kTopicsOffered : nullptr;
    if (!list || !OpenList(*list)) return Refuse(kHelpNothingOffered);
    Play(g_SeDecide);
}

void ShopCancel(tpTask* task) {
    Play(g_SeCancel);
    g_HelpMessage = kShopEntry.help;
    g_ShopMenu = 0;
    task->step = kStepMenu;
}

const KeyRule kTopicKeys[] = {
    {&g_KeyDown, ListKey<kTopicsOffered, 1>, Wait::Menu},
    {&g_KeyUp, ListKey<kTopicsOffered, -1>, Wait::Menu},
    {&g_KeyZ, BuyTopic, Wait::Menu},
    {&g_KeyX, CloseTopics, Wait::Menu},
};
const KeyRule kShopItemKeys[] = {
    {&g_KeyDown, ListKey<kItemsOnSale, 1>, Wait::Menu},
    {&g_KeyUp, ListKey<kItemsOnSale, -1>, Wait::Menu},
    {&g_KeyZ, BuyShopItem, Wait::Menu},
    {&g_KeyX, CloseItems, Wait::Menu},
};
const KeyRule kShopMenuKeys[] = {
    {&g_KeyDown, ShopDown, Wait::Menu},
    {&g_KeyUp, ShopUp, Wait::Menu},
    {&g_KeyZ, ShopDecide, Wait::Menu},
    {&g_KeyX, ShopCancel, Wait::Menu},
};

void ShopStep(tpTask* task) {
    if (g_ShopInfo != 0)
        HandleFirstKey(task, kTopicKeys);
    else if (g_ShopItem != 0)
        HandleFirstKey(task, kShopItemKeys);
    else
        HandleFirstKey(task, kShopMenuKeys);
}

// ---- Step 7: equipping an owned item ---------------------------------------------------------------------

void EquipDecide(tpTask*) {
    Play(Game().EquipItem(g_ShopItem, g_CampChara) ? g_SeDecide : g_SeCancel);
    DrawUnitSkillNames(g_CampChara);
}

void EquipCancel(tpTask* task) {
    g_ShopItem = 0;
    BackToCommands(task, kHelpBrowser);
}

const KeyRule kEquipKeys[] = {
    {&g_KeyDown, ListKey<kItemsOwned, 1>, Wait::Menu},
    {&g_KeyUp, ListKey<kItemsOwned, -1>, Wait::Menu},
    {&g_KeyZ, EquipDecide, Wait::Menu},
    {&g_KeyX, EquipCancel, Wait::Menu},
};

void EquipStep(tpTask* task) { HandleFirstKey(task, kEquipKeys); }

// ---- Step 8: class change --------------------------------------------------------------------------------

void ClassDecide(tpTask* task) {
    const int32_t u = g_CampChara;
    Game().ChangeClass(static_cast<uint8_t>(u), static_cast<uint8_t>(g_ClassPick));
    tpTask* chara = LeaveCamp(task, kToClassChange);
    std::memcpy(chara->data + kClassChangeUnitOffset, &u, sizeof u);
}

void ClassCancel(tpTask* task) {
    Play(g_SeCancel);
    g_ClassPick = 0;
    task->step = kStepCommands; // the list's help stays
}

const KeyRule kClassKeys[] = {
    {&g_KeyZ, ClassDecide, Wait::Flat},
    {&g_KeyX, ClassCancel, Wait::Flat},
    {&g_KeyDown, ListKey<kClassesOpen, 1>, Wait::Flat},
    {&g_KeyUp, ListKey<kClassesOpen, -1>, Wait::Flat},
};

void ClassChangeStep(tpTask* task) { HandleFirstKey(task, kClassKeys); }

// ---- The steps -------------------------------------------------------------------------------------------

void SetUpCamp(tpTask* task) {
    tpCTaskManager& tasks = g_App->m_TaskManager;
    tasks.AddTask(4, CampModelTask);
    tasks.AddTask(4, CampDrawTask);
    g_CampMenu = 1;
    g_CampChara = 0;
    g_PlaceParty = 0;
    g_CharaCmd = 0;
    g_FormParty = 0;
    g_FormPos = 0;
    g_ClassPick = 0;
    g_HelpMessage = 0;
    PlayMp3Track(1);
    RenderCampHeader();
    task->step = kStepMenu;
}

struct CampStep {
    Handler keys;      // runs while the keys are unlocked
    Handler everyTick; // runs after the keys while the step lasts; null for none
    bool promptBlocks; // the keys also wait until no prompt is open
};

// Steps 1 to 8 at index step - 1.
const CampStep kSteps[] = {
    {MenuStep, MenuHelp, true},         {PlacementStep, nullptr, false},   {CommandsStep, nullptr, false},
    {DismissStep, DismissAnswer, true}, {BrowserStep, nullptr, false},     {ShopStep, nullptr, false},
    {EquipStep, nullptr, false},        {ClassChangeStep, nullptr, false},
};

} // namespace

void CampTask(tpTask* task) {
    if (task->step == kStepSetUp) SetUpCamp(task);
    const uint8_t number = task->step;
    if (number < 1 || number > std::size(kSteps)) return;
    const CampStep& step = kSteps[number - 1];
    if (g_KeyWait == 0 && (!step.promptBlocks || g_SubState == 0)) step.keys(task);
    if (step.everyTick && InCamp(task) && task->step == number) step.everyTick(task);
}
