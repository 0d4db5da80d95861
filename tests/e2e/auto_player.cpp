#include "tests/e2e/auto_player.h"

#include "engine/app/frame_tasks.h"
#include "game/app/game_app.h"
#include "game/model/game_data.h"
#include "game/scenes/scenes.h"
#include "tests/support/scene_harness.h"
#include "tools/sampledata/campaign.h"

#include <algorithm>
#include <array>
#include <queue>

// Cursors of the orders screen.
extern int32_t g_OrderParty;
extern int32_t g_OrderArea;

namespace play {

namespace {

using namespace sampledata;

// The classes hired, most wanted first; a class the band lacks goes before a second unit of one it holds.
constexpr uint8_t kWanted[] = {kHeavyInfantry, kPriestWarrior, kLightInfantry, kArcher, kSpearman, kMage};
// The rows of the character screen the stat points go to: STR, VIT, CON.
constexpr int32_t kRaisedRows[] = {kStr + 1, kVit + 1, kCon + 1};

// Camp menu entries, and the progress from which the menu holds the shop.
constexpr int32_t kHireEntry = 1, kFormationEntry = 3, kOrdersEntry = 4, kShopEntry = 5;
constexpr int32_t kShopProgress = 7;
// Camp steps (the step byte of its task record).
enum CampStep : uint8_t {
    kCampMenu = 1,
    kCampPlacement = 2,
    kCampCommands = 3,
    kCampBrowser = 5,
    kCampShop = 6
};
constexpr int32_t kPlaceCommand = 2; // "部隊配置" in the character commands
constexpr int32_t kRosterTab = 4;    // the formation browser's tab of the whole roster
constexpr int32_t kItemList = 1, kTopicList = 2;
constexpr int kOfferedTopics = 10; // only topics 1..10 may be offered
constexpr uint8_t kOnSale = 1;     // item and topic state: offered

// The file menus: entry n's box stands at y = 10 + 35 (n - 1), the chosen one drawn with g_TexMenuBoxR.
constexpr int32_t kNewGameEntry = 9;
constexpr float kFirstEntryY = 10, kEntryStep = 35;
constexpr int32_t kConfirmOrders = 4; // the party cursor on "指示完了"

// Help numbers the player reads: the questions it answers YES (every other one NO), the refused purchase.
constexpr int32_t kYesQuestions[] = {9, 14, 20}; // the hire, the load, the growth
constexpr int32_t kHelpPurchaseRefused = 33;

// Battle: the command task's steps and the command slots.
enum BattleStep : uint8_t { kTopMenu = 0, kCommandInput = 1, kActions = 3 };
constexpr int32_t kWaitSlot = 13;
constexpr int32_t kFirstNatureSlot = 7;
constexpr uint8_t kOpposingSide = 0x80;

CGameData& Game() { return g_GameData; }

// The key that moves a cursor toward a target: less below it, more above it, at on it.
const char* Toward(int32_t cursor, int32_t target, const char* less, const char* more, const char* at) {
    return cursor < target ? less : cursor > target ? more : at;
}

int StepOf(tpTaskProc callback) {
    const tpTask* task = scene::TaskRecord(callback);
    return task ? task->step : -1;
}

// A title menu waits for its Z: the latest one added after a return to the title is in step 0.
bool TitleShown() {
    const tpCTaskManager& tasks = g_GameApp.m_TaskManager;
    for (int i = 0; i < tpCTaskManager::kPoolSize; ++i)
        if (tasks.m_Pool[i].callback == TitleMenuTask && tasks.m_Pool[i].step == 0) return true;
    return false;
}

const ServantRecord* Unit(int u) {
    return u >= 1 && u <= Game().m_RosterCount ? &Game().m_Roster[u - 1] : nullptr;
}

// An empty cell of party 1 that a unit of the class may stand in, the first in cell order; 0 none.
uint8_t FreeCell(uint8_t classId) {
    const Party& party = Game().m_Parties[0];
    for (uint8_t cell = 1; cell <= kPartyCells; ++cell)
        if (party.cells[cell - 1] == 0 && Game().CanPlaceInRow(classId, cell)) return cell;
    return 0;
}

bool Fits(int32_t cost) { return Game().m_CostTotal[0] + cost <= Game().m_CostLimit; }

// The first hired unit that stands in no party; 0 none.
int UnplacedUnit() {
    for (int u = 1; u <= Game().m_RosterCount; ++u)
        if (Unit(u)->party == 0) return u;
    return 0;
}

// The unplaced unit when party 1 has room for it, else 0.
int UnitToPlace() {
    const int u = UnplacedUnit();
    return u && Fits(Unit(u)->cost) && FreeCell(Unit(u)->classId) ? u : 0;
}

bool Holds(uint8_t classId) {
    for (int u = 1; u <= Game().m_RosterCount; ++u)
        if (Unit(u)->classId == classId) return true;
    return false;
}

// The class to hire now, 0 none: only while every unit stands in the party, the roster has room and the
// civilians are offered; of the offered classes the first wanted one that the limit and the funds allow.
uint8_t ClassToHire() {
    const CGameData& g = Game();
    if (g.m_RosterCount >= kRosterSize || UnplacedUnit() != 0 || !g.m_RaceOffered[kCivil - 1]) return 0;
    for (bool secondUnit : {false, true})
        for (uint8_t c : kWanted) {
            const ClassRecord* cls = g.FindClass(c);
            if (cls && g.m_ClassOffered[c - 1] && g.m_Races[kCivil - 1].classRules[c - 1] == 2 &&
                Fits(cls->cost) && g.m_Funds >= cls->wage && Holds(c) == secondUnit)
                return c;
        }
    return 0;
}

// The row the next stat point goes to, 0 when none can be paid: of STR, VIT and CON the one raised least.
int32_t RowToRaise(const ServantRecord& unit) {
    const ClassRecord* cls = Game().FindClass(unit.classId);
    if (!cls) return 0;
    int32_t chosen = 0;
    for (int32_t row : kRaisedRows) {
        const int k = row - 1;
        const bool payable = unit.statPoints >= CPartyData::RaisePrice(cls->raiseCosts[k], unit.raises[k]) &&
                             unit.params[k] + Game().m_GrowthBonus[k] <= UINT8_MAX;
        if (payable && (chosen == 0 || unit.raises[k] < unit.raises[chosen - 1])) chosen = row;
    }
    return chosen;
}

// The area of the first mission after slot 1 that party 1 may take, else the home city.
uint8_t AreaToSend() {
    const CGameData& g = Game();
    for (int slot = 2; slot <= kMissionSlots; ++slot) {
        const MissionRecord* mission = g.GetMission(g.m_ActiveMission[slot - 1]);
        if (mission && mission->area <= kMapAreas && g.m_AreaKnown[mission->area - 1] &&
            (mission->requiredClass == 0 || g.PartyHoldsClass(1, mission->requiredClass)))
            return mission->area;
    }
    return kAlmadel;
}

// The first of a unit's skill slots that holds an attack on the enemy it may use now; the wait entry when
// none has.
int32_t SlotToUse(uint8_t actor) {
    CGameData& g = Game();
    const BattleUnit* unit = g.UnitAt(actor);
    if (!unit) return kWaitSlot;
    for (uint8_t slot = 1; slot <= kUnitSlots; ++slot) {
        const SkillRecord* skill = g.SlotSkill(*unit, slot);
        if (!skill || skill->kind != kKindAction || !(skill->targetFlags & kOpposingSide) ||
            !g.CanUseSkill(actor, slot))
            continue;
        for (uint8_t p = 1; p <= kPositions; ++p)
            if (g.CanTarget(actor, slot, p, false)) return slot;
    }
    return kWaitSlot;
}

// The first move of the shortest walk of the cell cursor from one cell to another through cells the class
// may stand in: Up + 1, Down - 1, Left + 3, Right - 3.
const char* CellWalk(uint8_t classId, int from, int to) {
    struct Move {
        const char* key;
        int step;
        bool (*allowed)(int cell);
    };
    static constexpr Move kMoves[] = {
        {"Up", 1, [](int c) { return c < 9; }},
        {"Down", -1, [](int c) { return c > 1; }},
        {"Left", 3, [](int c) { return c + 3 <= 9; }},
        {"Right", -3, [](int c) { return c - 3 >= 1; }},
    };
    std::array<const char*, kPartyCells + 1> first{};
    std::queue<int> open;
    open.push(from);
    while (!open.empty()) {
        const int cell = open.front();
        open.pop();
        if (cell == to) return first[cell];
        for (const Move& m : kMoves) {
            const int next = cell + m.step;
            if (!m.allowed(cell) || next == from || first[next] ||
                !Game().CanPlaceInRow(classId, static_cast<uint8_t>(next)))
                continue;
            first[next] = cell == from ? m.key : first[cell];
            open.push(next);
        }
    }
    return "X"; // no way there: give the placement up
}

} // namespace

int32_t ChosenFileEntry(const std::vector<scene::SpriteDraw>& drawn) {
    for (const scene::SpriteDraw& d : drawn)
        if (d.texture == "g_TexMenuBoxR") return static_cast<int32_t>((d.y - kFirstEntryY) / kEntryStep) + 1;
    return 0;
}

const char* AutoPlayer::NextKey(const std::vector<scene::SpriteDraw>& drawn) {
    if (g_KeyWait != 0 || scene::TaskRecord(CreditsTask)) return nullptr;
    if (scene::TaskRecord(OpeningTask) || TitleShown() || g_IncomeMessageOn) return "Z";
    if (g_SubState == 1) {
        const bool yes = std::find(std::begin(kYesQuestions), std::end(kYesQuestions), g_HelpMessage) !=
                         std::end(kYesQuestions);
        return Toward(g_PromptChoice, yes ? 1 : 2, "Down", "Up", "Z");
    }
    if (g_SubState == 4) return "Z"; // the next record of the script
    switch (g_GameState) {
    case 1:
        return Camp();
    case 2:
    case 3:
        return StepOf(CharaTask) == 2 ? HireLists() : StepOf(CharaTask) == 1 ? Editor() : nullptr;
    case 4:
        return StepOf(OrdersTask) == 1 ? Orders() : nullptr;
    case 12:
        return g_SubState == 0 && ChosenFileEntry(drawn) != 0
                   ? Toward(ChosenFileEntry(drawn), kNewGameEntry, "Down", "Up", "Z")
                   : nullptr;
    case 13:
    case 14:
    case 15:
    case 16:
        return Battle();
    default:
        return nullptr;
    }
}

const char* AutoPlayer::Camp() {
    if (Game().m_Turn != m_RefusedTurn) {
        m_Refused.clear();
        m_RefusedTurn = Game().m_Turn;
    }
    switch (StepOf(CampTask)) {
    case kCampMenu: {
        if (g_SubState != 0) return nullptr;
        const bool shopOpen = Game().m_Progress >= kShopProgress;
        const Purchase next = NextPurchase();
        const int32_t entry = ClassToHire()                           ? kHireEntry
                              : UnitToPlace()                         ? kFormationEntry
                              : shopOpen && (next.topic || next.item) ? kShopEntry
                                                                      : kOrdersEntry;
        return Toward(g_CampMenu, entry, "Down", "Up", "Z");
    }
    case kCampBrowser: {
        const int u = UnitToPlace();
        if (u == 0) return "X";
        if (g_FormParty != kRosterTab) return g_FormPos != 0 ? "Up" : "Right";
        if (g_FormPos == 0) return "Down";
        const int row = (g_FormPos - 1) / 3, column = (g_FormPos - 1) % 3;
        const int wantedRow = (u - 1) / 3, wantedColumn = (u - 1) % 3;
        if (row != wantedRow) return Toward(row, wantedRow, "Down", "Up", "Z");
        return Toward(column, wantedColumn, "Right", "Left", "Z");
    }
    case kCampCommands:
        return g_CampChara == UnitToPlace() && g_CampChara != 0
                   ? Toward(g_CharaCmd, kPlaceCommand, "Down", "Up", "Z")
                   : "X";
    case kCampPlacement:
        return Placement();
    case kCampShop:
        return Shop();
    case -1:
        return nullptr;
    default:
        return "X"; // back from the camp's other steps, which the player does not use
    }
}

// The lowest offered topic and the lowest item on sale that the shop has not refused today; 0 none.
AutoPlayer::Purchase AutoPlayer::NextPurchase() const {
    const CGameData& g = Game();
    Purchase next;
    for (int32_t t = kOfferedTopics; t >= 1; --t)
        if (g.m_TopicState[t - 1] == kOnSale && !m_Refused.count({kTopicList, t})) next.topic = t;
    for (int32_t i = g.m_ItemCount; i >= 1; --i)
        if (g.m_ItemState[i - 1] == kOnSale && !m_Refused.count({kItemList, i})) next.item = i;
    return next;
}

// In the shop: the topics first, then the items; X when nothing is left to buy. A refused purchase shows
// its help number until the next key.
const char* AutoPlayer::Shop() {
    if (g_HelpMessage == kHelpPurchaseRefused) {
        if (g_ShopInfo) m_Refused.insert({kTopicList, g_ShopInfo});
        if (g_ShopItem) m_Refused.insert({kItemList, g_ShopItem});
    }
    const Purchase next = NextPurchase();
    if (g_ShopInfo) return next.topic ? Toward(g_ShopInfo, next.topic, "Down", "Up", "Z") : "X";
    if (g_ShopItem) return next.item && !next.topic ? Toward(g_ShopItem, next.item, "Down", "Up", "Z") : "X";
    if (next.topic) return Toward(g_ShopMenu, kTopicList, "Down", "Up", "Z");
    if (next.item) return Toward(g_ShopMenu, kItemList, "Down", "Up", "Z");
    return "X";
}

// The cell cursor of a placement into party 1 (with one party in use it opens by itself): to the unit's
// free cell and Z; "X" once the unit stands in the party.
const char* AutoPlayer::Placement() const {
    const ServantRecord* unit = Unit(g_CampChara);
    if (!unit || unit->party != 0) return "X";
    if (g_FormCell == 0) return nullptr;
    const uint8_t cell = FreeCell(unit->classId);
    if (cell == 0) return "X";
    return cell == g_FormCell ? "Z" : CellWalk(unit->classId, g_FormCell, cell);
}

// The hire lists: the civilians, then the class to hire.
const char* AutoPlayer::HireLists() const {
    const uint8_t c = ClassToHire();
    if (c == 0) return "X";
    if (g_HireClass == 0) return Toward(g_HireRace, kCivil, "Down", "Up", "Z");
    return Toward(g_HireClass, c, "Down", "Up", "Z");
}

// The parameter editor of a hire or a growth: every point spent, then Z.
const char* AutoPlayer::Editor() const {
    const ServantRecord* unit = Unit(g_CharaShown);
    if (!unit || g_SubState != 0) return nullptr;
    const int32_t row = RowToRaise(*unit);
    return row ? Toward(g_CharaRow, row, "Down", "Up", "Right") : "Z";
}

// The orders: party 1 to its area (the area cursor walks the map from top to bottom), then the confirm.
const char* AutoPlayer::Orders() const {
    const uint8_t area = AreaToSend();
    if (g_OrderArea == 0)
        return Toward(g_OrderParty, Game().m_Parties[0].area == area ? kConfirmOrders : 1, "Down", "Up", "Z");
    if (g_OrderArea == area) return "Z";
    return Toward(static_cast<int32_t>(g_AreaY[g_OrderArea - 1]), static_cast<int32_t>(g_AreaY[area - 1]),
                  "Down", "Up", "Z");
}

const char* AutoPlayer::Battle() const {
    switch (StepOf(BattleCommandTask)) {
    case kTopMenu: // fight; once the battle is over Z ends it
        return g_SubState == 0 ? Toward(g_BattleMenuCursor, 1, "Down", "Up", "Z") : nullptr;
    case kCommandInput:
        return CommandInput();
    case kActions: // each action waits for Z
        return g_BattleSkill == 0 && g_BattleTarget != 0 ? "Z" : nullptr;
    default:
        return nullptr;
    }
}

// The command of the unit under the cursor: the slot cursor to its slot, Z, and Z on the first target.
const char* AutoPlayer::CommandInput() const {
    if (g_BattleTarget != 0) return "Z";
    const int32_t slot = SlotToUse(static_cast<uint8_t>(g_BattleActor));
    const int32_t cursor = g_BattleSlot;
    if (cursor == slot) return "Z";
    if (cursor >= kFirstNatureSlot && cursor < kWaitSlot) return "Right";
    if (slot == kWaitSlot) return cursor == 1 ? "Up" : "Down";
    if (cursor == kWaitSlot) return "Down";
    return Toward(cursor, slot, "Down", "Up", "Z");
}

} // namespace play
