// The camp: its menu with the refusals and hand-overs, dismissal, the formation browser, the character
// commands (skills, placement, equipment, class change), the shop, and the camp's renderers. Each test runs
// the real scheduler from a camp whose roster the game object's own rules built.
#include "engine/app/application.h"
#include "engine/sound/mp3_player.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"
#include "platform/host/headless/headless.h"
#include "tests/scenes/camp_support.h"
#include "tests/scenes/panel_support.h"
#include "tests/support/scene_harness.h"
#include "tools/sampledata/campaign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace sampledata;
using camp::Hire;
using camp::kCancel;
using camp::kCursor;
using camp::kDecide;
using camp::kSilent;

CGameData& G() { return g_GameData; }

// The camp task's step, -1 when the camp task is gone.
int CampStep() {
    // The record is looked up by the task's procedure on each call, so the step is the one left by
    // the last tick. A null record means that the camp has handed over to another scene.
    const tpTask* camp = scene::TaskRecord(CampTask);
    return camp ? camp->step : -1;
}

// Roster numbers follow the order of hiring: after HireMany(3) on an empty roster the units are 1,
// 2 and 3, which the cursor checks on g_CampChara rely on.
void HireMany(int count) {
    for (int i = 0; i < count; ++i)
        Hire();
}

// The alpha is the top byte of a texel, so a half transparent edge of a letter counts as drawn
// too. An empty vector gives false.
bool AnyOpaque(const std::vector<uint32_t>& texels) {
    return std::any_of(texels.begin(), texels.end(), [](uint32_t t) { return (t >> 24) != 0; });
}

class CampTest : public camp::CampFixture {
protected:
    void SetUp() override {
        CampFixture::SetUp();
        // The cursors that only the paths out of their levels reset.
        g_FormCell = g_ShopMenu = g_ShopItem = g_ShopInfo = g_SkillPage = g_SkillRow = g_EquipRow = 0;
    }

    // The state is set before the task is added, and the single tick runs the camp's set-up, after
    // which its step is 1. A test that needs a certain progress, funds or roster at set-up has to
    // arrange it before this call.
    void OpenCamp() {
        g_GameState = 1;
        AddTask(3, CampTask);
        Tick();
    }

    // Answers the open prompt as the event task does.
    void Answer(bool yes) {
        // State 1 means that a prompt is open and 2 that it has been answered. The answer is
        // stored before the state changes, and the tick then lets the camp act on it. A failed
        // assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(g_SubState, 1);
        g_PromptYes = yes ? 1 : 0;
        g_SubState = 2;
        Tick();
    }

    // From the main menu to the command list of the roster unit at browser position u.
    void OpenCommands(int u) {
        // From entry 1 two steps down reach the formation, and Z opens the browser on the roster
        // tab at position 1.
        Keys("Down Down Z");
        // The roster stands three to a row and Right does not pass the end of a row, so p = 3
        // needs the way back to column 1 and then down. For u = 5 the keys are Right, Right, Left
        // Left Down, Right. Going left first matters: Down from position 3 is refused when
        // position 6 has no unit.
        for (int p = 1; p < u; ++p)
            Keys((p - 1) % 3 == 2 ? "Left Left Down" : "Right");
        // Stops here if the walk ended elsewhere, since Z would then open the commands of a
        // different unit.
        ASSERT_EQ(g_FormPos, u);
        Keys("Z");
        ASSERT_EQ(CampStep(), 3);
    }
};

// ---- Set-up and the main menu ----------------------------------------------------------------------------

TEST_F(CampTest, SetUpAddsTheDrawingTasksResetsTheCursorsAndRendersTheHeader) {
    // Values that differ from the expected ones, so that a cursor the set-up does not touch shows
    // up below.
    g_CampMenu = 5;
    g_CampChara = 3;
    g_FormParty = 2;
    g_ClassPick = 4;
    g_HelpMessage = 40;
    OpenCamp();
    // The order within level 4 counts too: the model task stands before the drawing task.
    EXPECT_EQ(TasksAt(4), (std::vector<tpTaskProc>{CampModelTask, CampDrawTask}));
    EXPECT_EQ(CampStep(), 1);
    EXPECT_EQ(g_CampMenu, 1);
    EXPECT_EQ(g_CampChara, 0);
    EXPECT_EQ(g_FormParty, 0);
    EXPECT_EQ(g_ClassPick, 0);
    EXPECT_EQ(g_HelpMessage, 1); // the hire entry's help, shown from the first tick
    EXPECT_EQ(g_Mp3Track, 1);
    // Only the first 16 rows are read, and one drawn texel in them is enough; what the texts say
    // is not compared here.
    for (const tpCTexture* header :
         {&g_ResourceStore.g_TexMoney, &g_ResourceStore.g_TexIncome, &g_ResourceStore.g_TexTurn})
        EXPECT_TRUE(AnyOpaque(scene::Texels(*header, INT32_MAX, 16)));
}

struct MenuLengthCase {
    int32_t progress;
    std::vector<int32_t> helps; // of the entries from the top
};

TEST_F(CampTest, TheMenuHoldsTheShopFromProgressSevenAndNeverWraps) {
    // With progress 7 the shop's help 4 comes in as the fifth entry, and save (6) and load (57)
    // each move down by one.
    const MenuLengthCase cases[] = {{6, {1, 2, 3, 5, 6, 57}}, {7, {1, 2, 3, 5, 4, 6, 57}}};
    OpenCamp();
    // The camp stays open while the progress changes, so the length of the menu has to follow the
    // progress at once. Each round ends on entry 1, which is where the next one starts.
    for (const MenuLengthCase& c : cases) {
        SCOPED_TRACE(c.progress);
        G().m_Progress = c.progress;
        const int last = static_cast<int>(c.helps.size());
        // The entry is checked before the key is pressed. On the last one Down is silent, and the
        // check after the loop shows that the cursor has not jumped to the top.
        for (int entry = 1; entry <= last; ++entry) {
            EXPECT_EQ(g_CampMenu, entry);
            EXPECT_EQ(g_HelpMessage, c.helps[entry - 1]);
            EXPECT_EQ(KeySound("Down"), entry < last ? kCursor : kSilent);
        }
        EXPECT_EQ(g_CampMenu, last);
        for (int entry = last; entry >= 1; --entry)
            EXPECT_EQ(KeySound("Up"), entry > 1 ? kCursor : kSilent);
        EXPECT_EQ(g_CampMenu, 1);
        EXPECT_EQ(g_HelpMessage, 1);
    }
}

// One decision in the main menu. arrange runs before the camp opens, and keys lead from entry 1 to
// the decision. A refusal is a row with step 1, the cancel sound and a help number; a hand-over is
// a row with step -1 and the task that takes over.
struct MenuCase {
    const char* name;
    int32_t progress;
    void (*arrange)();
    const char* keys;
    int32_t state;     // g_GameState afterwards
    int step;          // the camp's step, -1 when it left
    int32_t help;      // -1: not checked (the next scene owns it)
    const char* sound; // the last key's
    tpTaskProc next;   // the task handed over to, null for none
    int level;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

void NoUnit() {}
void FullRoster() { HireMany(kRosterSize); }
// One free place is the boundary: hiring is still allowed here and refused with one unit more.
void AlmostFullRoster() { HireMany(kRosterSize - 1); }
void OneUnit() { Hire(); }
void OneUnitPlaced() { ASSERT_TRUE(G().SetPartyMember(1, 1, Hire())); }
// Party 1 full, party 2 in use and empty.
void SecondPartyEmpty() {
    for (uint8_t cell = 1; cell <= kPartyCells; ++cell)
        ASSERT_TRUE(G().SetPartyMember(1, cell, Hire()));
    G().m_PartyCount = 2;
}

// The same key path means different things on both sides of progress 7: four times Down and Z
// saves at progress 6 but opens the shop at progress 7, where saving takes one Down more.
const MenuCase kMenuCases[] = {
    {"HireRosterFull", 6, FullRoster, "Z", 1, 1, 35, kCancel, nullptr, 0},
    {"HireOneSlotFree", 6, AlmostFullRoster, "Z", 2, -1, -1, kDecide, CharaTask, 3},
    {"DismissRosterEmpty", 6, NoUnit, "Down Z", 1, 1, 36, kCancel, nullptr, 0},
    {"Dismiss", 6, OneUnit, "Down Z", 1, 4, 10, kDecide, nullptr, 0},
    {"FormationRosterEmpty", 6, NoUnit, "Down Down Z", 1, 1, 36, kCancel, nullptr, 0},
    {"Formation", 6, OneUnit, "Down Down Z", 1, 5, 21, kDecide, nullptr, 0},
    {"OrdersPartyEmpty", 6, OneUnit, "Down Down Down Z", 1, 1, 37, kCancel, nullptr, 0},
    {"OrdersSecondPartyEmpty", 6, SecondPartyEmpty, "Down Down Down Z", 1, 1, 37, kCancel, nullptr, 0},
    {"Orders", 6, OneUnitPlaced, "Down Down Down Z", 4, -1, -1, kDecide, OrdersTask, 3},
    {"SaveBeforeShop", 6, NoUnit, "Down Down Down Down Z", 11, -1, -1, kDecide, SaveMenuTask, 3},
    {"LoadBeforeShop", 6, NoUnit, "Down Down Down Down Down Z", 10, -1, -1, kDecide, LoadMenuTask, 3},
    {"Shop", 7, NoUnit, "Down Down Down Down Z", 1, 6, 30, kDecide, nullptr, 0},
    {"SaveWithShop", 7, NoUnit, "Down Down Down Down Down Z", 11, -1, -1, kDecide, SaveMenuTask, 3},
    {"LoadWithShop", 7, NoUnit, "Down Down Down Down Down Down Z", 10, -1, -1, kDecide, LoadMenuTask, 3},
};

class CampMenuTest : public CampTest, public testing::WithParamInterface<MenuCase> {};

TEST_P(CampMenuTest, EntryDecided) {
    const MenuCase& c = GetParam();
    // Progress and roster are in place before the camp opens, so its first tick already sees them.
    G().m_Progress = c.progress;
    c.arrange();
    OpenCamp();
    std::string keys = c.keys;
    // Splits off the last key, whose sound is the one checked. For "Down Z" it is "Z", with "Down
    // " left to press first. For "Z" alone rfind finds no space and returns npos, and npos + 1
    // wraps to 0, so the whole string is the last key and nothing precedes it.
    const std::string last = keys.substr(keys.rfind(' ') + 1);
    Keys(keys.substr(0, keys.size() - last.size()));
    EXPECT_EQ(KeySound(last), c.sound);
    EXPECT_EQ(g_GameState, c.state);
    EXPECT_EQ(CampStep(), c.step);
    if (c.help >= 0) {
        EXPECT_EQ(g_HelpMessage, c.help);
    }
    if (c.next) {
        EXPECT_EQ(TaskLevel(c.next), c.level);
    }
    // Only the refusals stay at the main menu, so the wait below is for them alone.
    if (c.step != 1) return;
    Tick(30); // a refusal's help stays until the next key
    EXPECT_EQ(g_HelpMessage, c.help);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Camp, CampMenuTest, testing::ValuesIn(kMenuCases),
                         [](const testing::TestParamInfo<MenuCase>& row) { return row.param.name; });

// ---- Dismissal -------------------------------------------------------------------------------------------

TEST_F(CampTest, DismissListWrapsAroundTheRoster) {
    HireMany(3);
    OpenCamp();
    Keys("Down Z");
    // The cursor starts on unit 1. Left wraps to 3, and Right from 3 wraps back to 1. No Z is
    // pressed, so the roster keeps its three units throughout.
    const struct {
        const char* key;
        int32_t unit;
    } steps[] = {{"Left", 3}, {"Right", 1}, {"Right", 2}, {"Right", 3}, {"Right", 1}};
    for (const auto& s : steps) {
        EXPECT_EQ(KeySound(s.key), kCursor);
        EXPECT_EQ(g_CampChara, s.unit) << s.key;
    }
    EXPECT_EQ(KeySound("X"), kCancel);
    EXPECT_EQ(g_CampChara, 0);
    EXPECT_EQ(CampStep(), 1);
}

// rosterAfter is 0 only for the unnamed unit with the answer yes. For the lieutenant help 17
// replaces the prompt's 11 whichever answer is given, and only the sound tells yes from no.
struct DismissCase {
    uint8_t classId, race;
    bool yes;
    int32_t rosterAfter;
    int32_t help; // the prompt's own text stays unless the unit is named
    const char* sound;
};

TEST_F(CampTest, DismissPromptRemovesOnlyUnnamedUnitsOnYes) {
    const DismissCase cases[] = {
        {kLightInfantry, kCivil, true, 0, 11, kDecide},
        {kLightInfantry, kCivil, false, 1, 11, kCancel},
        {kLieutenant, kDemon, true, 1, 17, kDecide},
        {kLieutenant, kDemon, false, 1, 17, kCancel},
    };
    OpenCamp();
    // Pressed once for all cases: each dismissal returns to the main menu with the cursor still on
    // this entry, so the next Z opens the list again.
    Keys("Down");
    for (const DismissCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.classId) << (c.yes ? " yes" : " no"));
        // Empties the roster so that the next hire is unit 1 again and the counts expected
        // afterwards start from one unit. The funds are set after the reset, before they are
        // needed for hiring.
        G().ResetPartyData();
        G().m_Funds = 1000;
        Hire(c.classId, c.race);
        EXPECT_EQ(KeySound("Z"), kDecide);
        EXPECT_EQ(CampStep(), 4);
        // The first Z opened the list, this one chooses unit 1 and opens the prompt.
        EXPECT_EQ(KeySound("Z"), kDecide);
        EXPECT_EQ(g_HelpMessage, 11);
        Tick(20); // keys wait while the prompt is open
        EXPECT_EQ(CampStep(), 4);
        // Drops the sounds of the keys so far, so that the last sound read below can only come
        // from the answer.
        ClearSounds();
        Answer(c.yes);
        ASSERT_FALSE(Sounds().empty());
        EXPECT_EQ(Sounds().back().segment, c.sound);
        EXPECT_EQ(G().m_RosterCount, c.rosterAfter);
        EXPECT_EQ(g_HelpMessage, c.help);
        EXPECT_EQ(g_CampChara, 0);
        EXPECT_EQ(g_SubState, 0);
        EXPECT_EQ(CampStep(), 1);
    }
}

// ---- Formation browser -----------------------------------------------------------------------------------

struct BrowserStepCase {
    const char* key;
    int32_t party, position, unit;
    const char* sound;
    int step;
};

TEST_F(CampTest, BrowserWalksTheRosterTheTabsAndThePartyCells) {
    HireMany(5);
    G().m_PartyCount = 2;
    // Unit 2 stands in the middle of party 1 and unit 4 in the first cell of party 2; the other
    // cells stay empty, so the walk meets both a held and an empty cell.
    ASSERT_TRUE(G().SetPartyMember(1, 5, 2));
    ASSERT_TRUE(G().SetPartyMember(2, 1, 4));
    OpenCamp();
    Keys("Down Down");
    // Party 4 is the roster tab and position 0 the row of tabs. Party 3 is not in use, so Left
    // goes from 4 straight to 2 and Right from 2 to 4. With five units Down from position 3 is
    // silent, as there is no unit 6, while Down from 2 reaches 5. The tab row keeps unit 2
    // selected. An empty cell selects 0, and Z there is refused. X from the command list returns
    // to the same cell, and X from the browser clears all three cursors.
    const BrowserStepCase steps[] = {
        {"Z", 4, 1, 1, kDecide, 5},     {"Right", 4, 2, 2, kCursor, 5}, {"Right", 4, 3, 3, kCursor, 5},
        {"Right", 4, 3, 3, kSilent, 5}, {"Down", 4, 3, 3, kSilent, 5},  {"Left", 4, 2, 2, kCursor, 5},
        {"Down", 4, 5, 5, kCursor, 5},  {"Right", 4, 5, 5, kSilent, 5}, {"Up", 4, 2, 2, kCursor, 5},
        {"Up", 4, 0, 2, kCursor, 5},    {"Up", 4, 0, 2, kSilent, 5},    {"Right", 4, 0, 2, kSilent, 5},
        {"Left", 2, 0, 2, kCursor, 5},  {"Left", 1, 0, 2, kCursor, 5},  {"Left", 1, 0, 2, kSilent, 5},
        {"Right", 2, 0, 2, kCursor, 5}, {"Right", 4, 0, 2, kCursor, 5}, {"Left", 2, 0, 2, kCursor, 5},
        {"Down", 2, 1, 2, kCursor, 5},  {"Right", 2, 2, 0, kCursor, 5}, {"Z", 2, 2, 0, kCancel, 5},
        {"Left", 2, 1, 4, kCursor, 5},  {"Z", 2, 1, 4, kDecide, 3},     {"X", 2, 1, 4, kCancel, 5},
        {"Down", 2, 4, 0, kCursor, 5},  {"Right", 2, 5, 0, kCursor, 5}, {"X", 0, 0, 0, kCancel, 1},
    };
    for (const BrowserStepCase& s : steps) {
        SCOPED_TRACE(testing::Message() << s.key << " to " << s.party << "/" << s.position);
        EXPECT_EQ(KeySound(s.key), s.sound);
        EXPECT_EQ(g_FormParty, s.party);
        EXPECT_EQ(g_FormPos, s.position);
        EXPECT_EQ(g_CampChara, s.unit);
        EXPECT_EQ(CampStep(), s.step);
    }
}

TEST_F(CampTest, BrowserOpensTheCommandListWithItsHelp) {
    HireMany(2);
    OpenCamp();
    // Walks one step right to unit 2 and opens its commands, so the position checked after the
    // cancel differs from the browser's starting position.
    OpenCommands(2);
    EXPECT_EQ(g_CampChara, 2);
    EXPECT_EQ(g_CharaCmd, 1);
    EXPECT_EQ(g_HelpMessage, 27);
    EXPECT_EQ(KeySound("X"), kCancel);
    EXPECT_EQ(g_HelpMessage, 21);
    EXPECT_EQ(CampStep(), 5);
    EXPECT_EQ(g_FormPos, 2); // the browser keeps its position
}

// ---- Placement -------------------------------------------------------------------------------------------

TEST_F(CampTest, PlacementWithOnePartyOpensTheGridAtTheClassesStartCell) {
    // The start cell is the first cell of the class's own row: 1 in the front row, 4 in the
    // middle, 7 in the back. The gunner's unknown row type ends up in the back row like the
    // mage's.
    const struct {
        uint8_t classId;
        int32_t startCell;
    } classes[] = {{kHeavyInfantry, 1}, {kLightInfantry, 1}, {kShadowSoldier, 1},
                   {kArcher, 4},        {kMage, 7},          {kGunner, 7}};
    ChangeClassRecord(kGunner).rowType = 9; // a row type the table does not know
    for (const auto& c : classes)
        Hire(c.classId);
    OpenCamp();
    Keys("Down Down Z");
    // The units were hired in the order of the table, so unit u has the class in classes[u - 1].
    for (int u = 1; u <= static_cast<int>(std::size(classes)); ++u) {
        SCOPED_TRACE(u);
        // Z opens the commands of the unit under the cursor, and Down moves to the second command,
        // the placement.
        Keys("Z Down");
        EXPECT_EQ(KeySound("Z"), kDecide);
        EXPECT_EQ(CampStep(), 2);
        EXPECT_EQ(g_HelpMessage, 24);
        // With a single party in use no party has to be chosen, so the grid opens without a key,
        // though not in the tick of the decision. The wait gives it at most 20 ticks.
        ASSERT_TRUE(WaitUntil([] { return g_FormCell != 0; }, "the grid opens", 20));
        EXPECT_EQ(g_PlaceParty, 1);
        EXPECT_EQ(g_FormCell, classes[u - 1].startCell);
        // The first X leaves the placement for the command list, the second the command list for
        // the browser.
        Keys("X X");
        EXPECT_EQ(CampStep(), 5);
        // The same walk as in OpenCommands: from the end of a row back to its first column and
        // down, so unit 3 is followed by unit 4.
        Keys(u % 3 == 0 ? "Left Left Down" : "Right");
    }
}

struct CellStepCase {
    const char* key;
    int32_t cell;
    const char* sound;
};

TEST_F(CampTest, PlacementGridMovesOnlyIntoCellsTheClassMayStandIn) {
    const uint8_t u = Hire(kHeavyInfantry); // front row only
    OpenCamp();
    OpenCommands(u);
    Keys("Down Z");
    ASSERT_TRUE(WaitUntil([] { return g_FormCell != 0; }, "the grid opens", 20));
    // Up adds 1 to the cell and Down takes 1 off; Left adds 3, which is the row behind, and Right
    // goes a row forward. A target within the grid is heard even when the class may not stand
    // there, as from 2 to 5 or from 3 to 4. A target off the grid, such as Right from 2 or Down
    // from 1, is silent.
    const CellStepCase steps[] = {
        {"Up", 2, kCursor},    {"Left", 2, kCursor}, // cell 5 is in the middle row: refused, heard
        {"Right", 2, kSilent}, {"Up", 3, kCursor},   {"Up", 3, kCursor}, // cell 4: middle row
        {"Down", 2, kCursor},  {"Down", 1, kCursor}, {"Down", 1, kSilent},
    };
    for (const CellStepCase& s : steps) {
        SCOPED_TRACE(testing::Message() << s.key << " to " << s.cell);
        EXPECT_EQ(KeySound(s.key), s.sound);
        EXPECT_EQ(g_FormCell, s.cell);
    }
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(G().m_Parties[0].cells[0], u);
    EXPECT_EQ(g_FormCell, 1); // the grid stays for another placement
    EXPECT_EQ(CampStep(), 2);
    EXPECT_EQ(KeySound("Up"), kCursor);
    G().m_CostLimit = 0;
    EXPECT_EQ(KeySound("Z"), kCancel); // a move keeps the party's total, which is above the limit now
    EXPECT_EQ(g_HelpMessage, 26);
    // The refused move leaves the unit in its old cell 1, although the cursor stood on cell 2.
    EXPECT_EQ(G().m_Parties[0].cells[0], u);
    EXPECT_EQ(KeySound("X"), kCancel);
    EXPECT_EQ(g_HelpMessage, 21);
    EXPECT_EQ(g_PlaceParty, 0);
    EXPECT_EQ(g_FormCell, 0);
    EXPECT_EQ(CampStep(), 3);
}

TEST_F(CampTest, PlacementWithTwoPartiesChoosesThePartyFirst) {
    const uint8_t u = Hire(kLightInfantry);
    G().m_PartyCount = 2;
    OpenCamp();
    OpenCommands(u);
    Keys("Down Z");
    // As long as the wait that is enough for the grid to open with one party, so a grid that opens
    // by itself here would be noticed.
    Tick(20);
    EXPECT_EQ(g_FormCell, 0); // no grid without a key
    EXPECT_EQ(g_PlaceParty, 1);
    // Here the grid is a level below the choice of the party. The first Z opens it on cell 1 with
    // help 25; the second places the unit and, unlike with a single party, closes the grid again.
    // The third Z reopens it without placing, so one X returns to the choice of the party and a
    // second one to the command list.
    const struct {
        const char* key;
        int32_t party, cell, help;
        const char* sound;
        int step;
    } steps[] = {
        {"Left", 1, 0, 24, kSilent, 2}, {"Right", 2, 0, 24, kCursor, 2}, {"Right", 2, 0, 24, kSilent, 2},
        {"Z", 2, 1, 25, kDecide, 2},    {"Z", 2, 0, 24, kDecide, 2},     {"Z", 2, 1, 25, kDecide, 2},
        {"X", 2, 0, 24, kCancel, 2},    {"X", 0, 0, 21, kCancel, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.key << " to " << s.party << "/" << s.cell);
        EXPECT_EQ(KeySound(s.key), s.sound);
        EXPECT_EQ(g_PlaceParty, s.party);
        EXPECT_EQ(g_FormCell, s.cell);
        EXPECT_EQ(g_HelpMessage, s.help);
        EXPECT_EQ(CampStep(), s.step);
    }
    EXPECT_EQ(G().m_Parties[1].cells[0], u);
    // The total of party 2 holds the unit's cost once: reopening the grid and cancelling added
    // nothing.
    EXPECT_EQ(G().m_CostTotal[1], G().m_Roster[u - 1].cost);
}

TEST_F(CampTest, PlacementCorrectsAWrongCostTotalWithItsBox) {
    const uint8_t u = Hire(kLightInfantry);
    // The stored total disagrees with the empty party. Placing the unit has to end with the unit's
    // cost alone, not with the cost plus 1, and to report the correction in one box.
    G().m_CostTotal[0] = 1; // no unit stands in party 1
    OpenCamp();
    OpenCommands(u);
    Keys("Down Z");
    ASSERT_TRUE(WaitUntil([] { return g_FormCell != 0; }, "the grid opens", 20));
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"リミット・エラー：リミットを補正します！"});
    EXPECT_EQ(G().m_CostTotal[0], G().m_Roster[u - 1].cost);
}

// ---- Skills ----------------------------------------------------------------------------------------------

struct SkillStepCase {
    const char* key;
    int32_t page, row;
    const char* sound;
};

TEST_F(CampTest, SkillPagesTurnAndClampTheRowOnAShorterPage) {
    const uint8_t u = Hire();
    OpenCamp();
    OpenCommands(u);
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(g_SkillPage, 1);
    EXPECT_EQ(g_SkillRow, 1);
    EXPECT_EQ(g_HelpMessage, 22);
    // Fifteen entries: a full first page and five on the second.
    ASSERT_GE(G().m_SkillData.m_SkillCount, 15);
    // Written after the list was opened, because opening it fills the learnable skills from the
    // unit and would replace these entries.
    for (int i = 0; i < 15; ++i)
        G().m_Learnable[i] = i + 1;
    G().m_LearnableCount = 15;
    Keys("Down Down Down Down Down Down Down");
    // Seven steps down from row 1 lead to row 8. Page 2 has 15 - 10 = 5 rows, so Right moves the
    // cursor up to row 5. Turning back does not restore row 8: the row that was current on page 2,
    // 4 after one Up, is kept.
    const SkillStepCase steps[] = {
        {"Right", 2, 5, kCursor}, {"Right", 2, 5, kSilent}, {"Down", 2, 5, kSilent}, {"Up", 2, 4, kCursor},
        {"Left", 1, 4, kCursor},  {"Left", 1, 4, kSilent},  {"Down", 1, 5, kCursor},
    };
    EXPECT_EQ(g_SkillRow, 8);
    for (const SkillStepCase& s : steps) {
        SCOPED_TRACE(testing::Message() << s.key << " to " << s.page << "/" << s.row);
        EXPECT_EQ(KeySound(s.key), s.sound);
        EXPECT_EQ(g_SkillPage, s.page);
        EXPECT_EQ(g_SkillRow, s.row);
    }
    // The steps above end on row 5, and five more reach row 10.
    Keys("Down Down Down Down Down");
    EXPECT_EQ(KeySound("Down"), kSilent); // row 10 is the page's last
    EXPECT_EQ(g_SkillRow, 10);
    EXPECT_EQ(KeySound("X"), kCancel);
    EXPECT_EQ(g_SkillPage, 0);
    EXPECT_EQ(g_SkillRow, 0);
    EXPECT_EQ(g_HelpMessage, 21);
    EXPECT_EQ(CampStep(), 3);
}

// The camp uses 255 positions of a longer list: the last page ends at its fifth row, and the rows after it
// show no name, although the page before left names in their textures.
TEST_F(CampTest, ASkillListLongerThanItsPositionsEndsAtTheLastPosition) {
    const uint8_t u = Hire();
    OpenCamp();
    OpenCommands(u);
    Keys("Z");
    constexpr int kLength = 300;
    // The longer array takes the place of the game's own for this test, and the swap leaves the
    // game's array in this pointer until it is swapped back. The names come from skill 1 in each
    // entry.
    std::unique_ptr<int32_t[]> longer = std::make_unique<int32_t[]>(kLength + 1);
    std::fill(longer.get(), longer.get() + kLength, 1);
    std::swap(longer, G().m_Learnable);
    G().m_LearnableCount = kLength;
    // 25 turns lead from page 1 to page 26. The 25 pages before it hold 250 positions, so 5 of the
    // 255 remain for the last one.
    for (int page = 1; page < 26; ++page)
        Keys("Right");
    Keys("Down Down Down Down");
    EXPECT_EQ(g_SkillPage, 26);
    EXPECT_EQ(g_SkillRow, 5);
    EXPECT_EQ(KeySound("Down"), kSilent);
    EXPECT_EQ(KeySound("Right"), kSilent);
    // The sprites are those of the last tick. Five names drawn mean that rows 6 to 10 were left
    // out and not merely overwritten with blanks.
    std::vector<std::string> names;
    for (const scene::SpriteDraw& sprite : Sprites())
        if (sprite.texture.rfind("g_TexSkillPage[", 0) == 0) names.push_back(sprite.texture);
    EXPECT_EQ(names, (std::vector<std::string>{"g_TexSkillPage[0]", "g_TexSkillPage[1]", "g_TexSkillPage[2]",
                                               "g_TexSkillPage[3]", "g_TexSkillPage[4]"}));
    // Puts the game's own array back before the fixture is taken down. The count follows, since
    // 300 belongs to the longer array alone.
    std::swap(longer, G().m_Learnable);
    G().m_LearnableCount = 0;
}

TEST_F(CampTest, SlotChoiceMovesBetweenTheColumnsAndFillsASkillSlot) {
    const uint8_t u = Hire();
    OpenCamp();
    OpenCommands(u);
    Keys("Z");
    ASSERT_GE(G().m_LearnableCount, 1);
    // Read after the list was opened, which is what fills it; the unit's class and levels decide
    // what stands first.
    const int32_t listed = G().m_Learnable[0];
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(g_EquipRow, 1);
    EXPECT_EQ(g_HelpMessage, 23);
    // Slots 1 to 6 are the skill column and 7 to 12 the nature column on its left. Changing the
    // column goes to its top, whatever the row: Left from 5 gives 7 and Right from 12 gives 1.
    // Left from slot 6 is silent. Z on a nature slot does nothing, as natures are not chosen here.
    const struct {
        const char* key;
        int32_t slot;
        const char* sound;
    } steps[] = {
        {"Left", 7, kCursor},  {"Up", 7, kSilent},    {"Down", 8, kCursor},  {"Left", 8, kSilent},
        {"Right", 1, kCursor}, {"Up", 1, kSilent},    {"Down", 2, kCursor},  {"Down", 3, kCursor},
        {"Down", 4, kCursor},  {"Down", 5, kCursor},  {"Down", 6, kCursor},  {"Down", 6, kSilent},
        {"Left", 6, kSilent},  {"Right", 6, kSilent}, {"Up", 5, kCursor},    {"Left", 7, kCursor},
        {"Down", 8, kCursor},  {"Down", 9, kCursor},  {"Down", 10, kCursor}, {"Down", 11, kCursor},
        {"Down", 12, kCursor}, {"Down", 12, kSilent}, {"Z", 12, kSilent},    {"Right", 1, kCursor},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.key << " to " << s.slot);
        EXPECT_EQ(KeySound(s.key), s.sound);
        EXPECT_EQ(g_EquipRow, s.slot);
    }
    // The unit holds the listed skill in slot 1 already: choosing slot 1 takes it out, choosing it again puts
    // it back.
    int32_t* skills = G().m_Roster[u - 1].skills;
    ASSERT_EQ(skills[0], listed);
    EXPECT_EQ(KeySound("Z"), kDecide);
    // -1 marks an empty slot.
    EXPECT_EQ(skills[0], -1);
    EXPECT_EQ(g_EquipRow, 0);
    EXPECT_EQ(g_HelpMessage, 22);
    // Choosing a slot closed the slot choice, so the first Z opens it again on slot 1 and the
    // second fills that slot.
    Keys("Z Z");
    EXPECT_EQ(skills[0], listed);
    Keys("Z");
    EXPECT_EQ(KeySound("X"), kCancel);
    EXPECT_EQ(g_EquipRow, 0);
    EXPECT_EQ(g_SkillPage, 1);
    EXPECT_EQ(g_HelpMessage, 22);
}

TEST_F(CampTest, AUnitWithNoLearnableSkillGetsAnEmptyListAndCannotFillASlot) {
    const uint8_t u = Hire(kGunner);
    ClassRecord& gunner = ChangeClassRecord(kGunner);
    std::fill(std::begin(gunner.aptitudes), std::end(gunner.aptitudes), 1); // every category closed
    // A copy of the slots as they were hired, to show at the end that the refused choice has
    // changed none of them.
    const std::vector<int32_t> before(G().m_Roster[u - 1].skills, G().m_Roster[u - 1].skills + kUnitSkills);
    OpenCamp();
    OpenCommands(u);
    RenderItemText(1); // the info text shows something before the list opens
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(G().m_LearnableCount, 0);
    EXPECT_EQ(g_SkillPage, 1);
    EXPECT_EQ(g_SkillRow, 1);
    // An empty list has no skill to describe, so opening it has to wipe the item text rendered
    // above.
    EXPECT_FALSE(AnyOpaque(scene::Texels(g_ResourceStore.g_TexInfoText, INT32_MAX, 64)));
    EXPECT_EQ(KeySound("Down"), kSilent);
    EXPECT_EQ(KeySound("Right"), kSilent);
    // The slot choice opens even with an empty list; the refusal comes only when a slot is chosen,
    // and the cursor then stays on that slot.
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(g_EquipRow, 1);
    EXPECT_EQ(KeySound("Z"), kCancel);
    EXPECT_EQ(g_EquipRow, 1);
    EXPECT_EQ(std::vector<int32_t>(G().m_Roster[u - 1].skills, G().m_Roster[u - 1].skills + kUnitSkills),
              before);
}

// ---- Equipment -------------------------------------------------------------------------------------------

TEST_F(CampTest, EquipListWalksTheOwnedItems) {
    const uint8_t u = Hire(kHeavyInfantry);
    OpenCamp();
    OpenCommands(u);
    Keys("Down Down");
    EXPECT_EQ(KeySound("Z"), kCancel); // nothing owned
    EXPECT_EQ(g_HelpMessage, 29);
    EXPECT_EQ(CampStep(), 3);

    // Item numbers start at 1 and the states at index 0, so index kItemCount below belongs to the
    // number just after the last loaded item. State 2 is owned and 1 on sale.
    G().m_ItemState[kAccelerator - 1] = 2;
    G().m_ItemState[kVoidRing - 1] = 1; // on sale, not owned
    G().m_ItemState[kPlatedArmour - 1] = 2;
    G().m_ItemState[kItemCount] = 2; // an id past the loaded items
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(CampStep(), 7);
    EXPECT_EQ(g_ShopItem, kAccelerator);
    EXPECT_EQ(g_HelpMessage, 28);
    // Down passes over the ring, which is only on sale, and stops at the armour instead of going
    // on to the number past the loaded items.
    const struct {
        const char* key;
        int32_t item;
        const char* sound;
    } steps[] = {{"Down", kPlatedArmour, kCursor},
                 {"Down", kPlatedArmour, kSilent},
                 {"Up", kAccelerator, kCursor},
                 {"Up", kAccelerator, kSilent}};
    for (const auto& s : steps) {
        EXPECT_EQ(KeySound(s.key), s.sound) << s.key;
        EXPECT_EQ(g_ShopItem, s.item) << s.key;
    }
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(G().m_Roster[u - 1].item, kAccelerator);
    EXPECT_EQ(CampStep(), 7); // the list stays open

    // The list is still open, so the cursor has to look at the states with every key: the next
    // Down stops at the ring that it passed over before.
    G().m_ItemState[kVoidRing - 1] = 2; // a ring a heavy infantryman may not hold
    Keys("Down");
    EXPECT_EQ(g_ShopItem, kVoidRing);
    EXPECT_EQ(KeySound("Z"), kCancel);
    // The refused ring does not push out the item the unit already holds.
    EXPECT_EQ(G().m_Roster[u - 1].item, kAccelerator);

    EXPECT_EQ(KeySound("X"), kCancel);
    EXPECT_EQ(g_ShopItem, 0);
    EXPECT_EQ(g_HelpMessage, 21);
    EXPECT_EQ(CampStep(), 3);
}

// ---- Shop ------------------------------------------------------------------------------------------------

TEST_F(CampTest, ShopSellsItemsOnSaleWithinTheLoadedItems) {
    G().m_Progress = kShopOpen;
    G().m_ItemState[kAccelerator - 1] = 1;
    G().m_ItemState[kPlatedArmour - 1] = 1;
    G().m_ItemState[kItemCount] = 1; // an id past the loaded items
    OpenCamp();
    // The shop is the fifth entry at this progress, four steps below the first.
    Keys("Down Down Down Down Z");
    EXPECT_EQ(CampStep(), 6);
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(g_ShopItem, kAccelerator);
    EXPECT_EQ(KeySound("Down"), kCursor);
    EXPECT_EQ(g_ShopItem, kPlatedArmour);
    EXPECT_EQ(KeySound("Down"), kSilent);
    EXPECT_EQ(g_ShopItem, kPlatedArmour);

    G().m_Funds = 0;
    EXPECT_EQ(KeySound("Z"), kCancel);
    EXPECT_EQ(g_HelpMessage, 33);
    EXPECT_EQ(g_ShopItem, kPlatedArmour);

    // The shop asks ten times the price in the item table. The funds are exactly that sum, which
    // has to be enough and leaves 0.
    const int32_t price = 10 * G().m_Items[kPlatedArmour - 1].price;
    G().m_Funds = price;
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(g_HelpMessage, 34);
    // A purchase closes the list, while a refused one above kept the cursor on the item.
    EXPECT_EQ(g_ShopItem, 0);
    EXPECT_EQ(G().m_ItemState[kPlatedArmour - 1], 2);
    EXPECT_EQ(G().m_Funds, 0);

    Keys("Z Z"); // the accelerator costs more than the funds
    EXPECT_EQ(g_HelpMessage, 33);
    EXPECT_EQ(KeySound("X"), kCancel);
    EXPECT_EQ(g_HelpMessage, 30);
    // Marks the last item on sale as bought, so the list has nothing to open with and is refused
    // with help 32.
    G().m_ItemState[kAccelerator - 1] = 2;
    EXPECT_EQ(KeySound("Z"), kCancel); // nothing left on sale
    EXPECT_EQ(g_HelpMessage, 32);
    EXPECT_EQ(KeySound("X"), kCancel);
    EXPECT_EQ(g_HelpMessage, 4);
    EXPECT_EQ(g_ShopMenu, 0);
    EXPECT_EQ(CampStep(), 1);
}

TEST_F(CampTest, ShopTopicListSkipsBoughtTopicsAndTopicsBeyondTen) {
    G().m_Progress = kShopOpen;
    // State 2 is a bought topic and 1 one on offer. Only the alchemist and topic 5 can be reached:
    // 12 is on offer but lies beyond the ten topics of the list.
    const struct {
        int topic;
        uint8_t state;
    } topics[] = {{kMayorsRequest, 2}, {kAlchemist, 1}, {kMagician, 2}, {5, 1}, {12, 1}};
    for (const auto& t : topics)
        G().m_TopicState[t.topic - 1] = t.state;
    OpenCamp();
    Keys("Down Down Down Down Z Down");
    EXPECT_EQ(g_ShopMenu, 2);
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(g_ShopInfo, kAlchemist);
    const struct {
        const char* key;
        int32_t topic;
        const char* sound;
    } steps[] = {
        {"Up", kAlchemist, kSilent}, {"Down", 5, kCursor}, {"Down", 5, kSilent}, {"Up", kAlchemist, kCursor}};
    for (const auto& s : steps) {
        EXPECT_EQ(KeySound(s.key), s.sound) << s.key;
        EXPECT_EQ(g_ShopInfo, s.topic) << s.key;
    }
    // Leaving the topic list does not set a help of its own, so the number is read before X and
    // compared after it.
    const int32_t help = g_HelpMessage;
    EXPECT_EQ(KeySound("X"), kCancel);
    EXPECT_EQ(g_ShopInfo, 0);
    EXPECT_EQ(g_HelpMessage, help);

    Keys("Z");
    // Deciding on a topic pays for it, marks it as bought and leaves the camp for state 8, with
    // the topic's number in g_CampInfoSel. The shop's cursors are cleared on the way out.
    const int32_t funds = G().m_Funds;
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(g_GameState, 8);
    EXPECT_EQ(g_CampInfoSel, kAlchemist);
    EXPECT_EQ(g_SubState, 0);
    EXPECT_EQ(g_ShopMenu, 0);
    EXPECT_EQ(g_ShopInfo, 0);
    EXPECT_EQ(G().m_TopicState[kAlchemist - 1], 2);
    EXPECT_LT(G().m_Funds, funds);
    EXPECT_EQ(CampStep(), -1);
}

// The lists of the shop and the equip list over tables longer than their names (items 26 to 30, topics 11
// to 30): each shows exactly the entries its cursor can choose.
struct NamedListCase {
    const char* list;
    // A pointer to the member array, so that one test can fill either table. It works for both
    // because the item and the topic states have the same array type.
    decltype(CPartyData::m_ItemState) CPartyData::*states; // the item or the topic states
    uint8_t state;                                         // the state the list offers
    std::vector<int> ids;
    const char* keys; // from the main menu to the list, then down to its last entry
    // The address of the cursor's global, so the test reads its value after the keys and not the
    // one at start-up.
    int32_t* cursor;
    int32_t last;
    float x, y, step; // the places of the list's entries
    std::vector<std::string> drawn;
};

void PrintTo(const NamedListCase& c, std::ostream* os) { *os << c.list; }

// Each list mixes numbers that have a name with numbers that do not. For the shop's items 24 and
// 25 are shown and 26 and 30 are not, so the cursor ends on 25 and the second box is the blue one.
const NamedListCase kNamedListCases[] = {
    {"ShopItems",
     &CPartyData::m_ItemState,
     1,
     {24, 25, 26, 30},
     "Down Down Down Down Z Z Down",
     &g_ShopItem,
     25,
     120,
     10,
     30,
     {"g_TexBox", "g_NameTexItem[23]", "g_TexBoxB", "g_NameTexItem[24]"}},
    {"EquipList",
     &CPartyData::m_ItemState,
     2,
     {25, 26, 30},
     "Down Down Z Z Down Down Z",
     &g_ShopItem,
     25,
     10,
     190,
     22,
     {"g_TexBoxB", "g_NameTexItem[24]"}},
    {"ShopTopics",
     &CPartyData::m_TopicState,
     1,
     {10, 11, 30},
     "Down Down Down Down Z Down Z",
     &g_ShopInfo,
     10,
     120,
     10,
     30,
     {"g_TexBoxB", "g_NameTexTopic[9]"}},
};

// The textures drawn in the last tick at the places of a list's first eight entries, in drawing order.
std::vector<std::string> DrawnAtEntries(const std::vector<scene::SpriteDraw>& sprites, float x, float y,
                                        float step) {
    std::vector<std::string> drawn;
    // A box and its label share one place, so an entry gives two names, the box first. The
    // positions are whole numbers, which a float holds exactly, so comparing them with == is
    // sound. Anything drawn elsewhere, such as the info window, is passed over.
    for (const scene::SpriteDraw& sprite : sprites)
        for (int n = 0; n < 8; ++n)
            if (sprite.x == x && sprite.y == y + step * n) drawn.push_back(sprite.texture);
    return drawn;
}

class NamedListTest : public CampTest, public testing::WithParamInterface<NamedListCase> {};

TEST_P(NamedListTest, ShowsWhatTheCursorReaches) {
    const NamedListCase& c = GetParam();
    GrowRaceAndItemTables();
    // The equip list is reached through a unit's commands, and the formation refuses an empty
    // roster.
    Hire();
    G().m_Progress = kShopOpen;
    // Clears what a new game offers, so that the lists hold the case's numbers and nothing else.
    std::fill(std::begin(G().m_ItemState), std::end(G().m_ItemState), 0);
    std::fill(std::begin(G().m_TopicState), std::end(G().m_TopicState), 0);
    for (int id : c.ids)
        (G().*c.states)[id - 1] = c.state;
    OpenCamp();
    Keys(c.keys);
    EXPECT_EQ(*c.cursor, c.last);
    // The silent key shows that the entry is the last one the cursor can reach, although states
    // are set for numbers after it.
    EXPECT_EQ(KeySound("Down"), kSilent);
    EXPECT_EQ(*c.cursor, c.last);
    EXPECT_EQ(DrawnAtEntries(Sprites(), c.x, c.y, c.step), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Camp, NamedListTest, testing::ValuesIn(kNamedListCases),
                         [](const testing::TestParamInfo<NamedListCase>& row) { return row.param.list; });

TEST_F(CampTest, ShopOffersNoTopicWhenOnlyTopicsBeyondTenAreOffered) {
    G().m_Progress = kShopOpen;
    G().m_TopicState[11 - 1] = 1;
    G().m_TopicState[30 - 1] = 1;
    OpenCamp();
    Keys("Down Down Down Down Z Down");
    EXPECT_EQ(KeySound("Z"), kCancel);
    EXPECT_EQ(g_HelpMessage, 32);
    EXPECT_EQ(g_ShopInfo, 0);
    // The refusal must not count as a purchase: the topic is still on offer.
    EXPECT_EQ(G().m_TopicState[11 - 1], 1);
}

// ---- Class change ----------------------------------------------------------------------------------------

class ClassChangeTest : public CampTest {
protected:
    // A light infantryman strong enough to become a shadow soldier.
    void SetUp() override {
        CampTest::SetUp();
        m_U = Hire(kLightInfantry);
        // Set after hiring, because hiring fills in the parameters. The class change flag is not
        // updated here, so each test decides when the command appears.
        std::fill(std::begin(Unit().params), std::end(Unit().params), 200);
    }
    // m_U counts from 1, so this may be called only after the hire in SetUp; before it the index
    // would be -1.
    ServantRecord& Unit() { return G().m_Roster[m_U - 1]; }
    uint8_t m_U = 0;
};

TEST_F(ClassChangeTest, TheCommandIsOfferedOnlyWhileTheFlagIsSet) {
    OpenCamp();
    OpenCommands(m_U);
    // Three steps down end on command 3, not 4, because the flag is still clear.
    Keys("Down Down Down");
    EXPECT_EQ(g_CharaCmd, 3);
    // Set while the command list is open: the next Down already reaches the fourth command.
    G().UpdateClassChangeFlag(m_U);
    ASSERT_EQ(Unit().classChangeFlag, 1);
    EXPECT_EQ(KeySound("Down"), kCursor);
    EXPECT_EQ(g_CharaCmd, 4);
    EXPECT_EQ(KeySound("Down"), kSilent);
    std::fill(std::begin(Unit().params), std::end(Unit().params), 1); // the flag stays, no class qualifies
    EXPECT_EQ(KeySound("Z"), kCancel);
    EXPECT_EQ(g_HelpMessage, 43);
    EXPECT_EQ(CampStep(), 3);
}

TEST_F(ClassChangeTest, TheListHandsTheUnitToTheCharacterScreen) {
    G().UpdateClassChangeFlag(m_U);
    OpenCamp();
    OpenCommands(m_U);
    Keys("Down Down Down");
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(CampStep(), 8);
    EXPECT_EQ(g_ClassPick, kShadowSoldier);
    EXPECT_EQ(g_HelpMessage, 42);
    EXPECT_EQ(KeySound("Down"), kSilent); // the only class a light infantryman may change into
    EXPECT_EQ(KeySound("Up"), kSilent);
    EXPECT_EQ(KeySound("X"), kCancel);
    EXPECT_EQ(CampStep(), 3);
    EXPECT_EQ(g_ClassPick, 0);
    EXPECT_EQ(g_HelpMessage, 42); // the list's help stays

    // Opens the list again after the cancel, with the cursor on the same class, and the next Z
    // decides.
    Keys("Z");
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(g_GameState, 20);
    EXPECT_EQ(CampStep(), -1);
    // The class has changed already when the character screen takes over, not at its end.
    EXPECT_EQ(Unit().classId, kShadowSoldier);
    // A fatal check, because the record of this task is read below and would be null without it.
    // The screen runs on level 2 here, while the main menu's hire entry adds the same task on
    // level 3.
    ASSERT_EQ(TaskLevel(CharaTask), 2);
    int32_t unit = 0;
    // The unit's number is the fifth 32-bit value of the task's data, at bytes 16 to 19. It is
    // copied out, so neither the alignment nor the type of the data matters.
    std::memcpy(&unit, scene::TaskRecord(CharaTask)->data + 4 * sizeof(int32_t), sizeof unit);
    EXPECT_EQ(unit, m_U);
}

// ---- Renderers -------------------------------------------------------------------------------------------

// A text field filled to its last byte with no terminator must not take in the field after it: the picture of
// its line is the same whatever follows it.
TEST_F(CampTest, RenderersReadTextFieldsToTheirSizeAtMost) {
    ASSERT_GE(G().m_ItemCount, 1);
    InfoText<3>& info = G().m_ItemInfo[0];
    const InfoText<3> savedInfo = info;
    std::memset(info.line[0], 'A', kInfoLineSize);
    std::vector<std::vector<uint32_t>> itemLines;
    // A short and a wide text in the following field: if any of it were taken in, the two pictures
    // would differ.
    for (const char* next : {"B", "WWWWWW"}) {
        std::strcpy(info.line[1], next);
        ASSERT_TRUE(RenderItemText(1));
        itemLines.push_back(
            scene::Texels(g_ResourceStore.g_TexInfoText, INT32_MAX, 24)); // the first line's rows
    }
    info = savedInfo;
    // Two blank pictures would be equal as well, so the line has to show something.
    EXPECT_TRUE(AnyOpaque(itemLines[0]));
    EXPECT_EQ(itemLines[0], itemLines[1]);

    SkillRecord& skill = G().m_SkillData.m_Skills[0];
    const SkillRecord savedSkill = skill;
    std::memset(skill.name, 'A', sizeof skill.name);
    // The skill renderer takes a position in the learnable list and not a skill number, so
    // position 1 has to lead to the first skill.
    G().m_Learnable[0] = 1;
    G().m_LearnableCount = 1;
    std::vector<std::vector<uint32_t>> skillLines;
    for (const char* next : {"B", "WWWWWW"}) {
        std::strcpy(skill.text1, next);
        ASSERT_TRUE(RenderSkillText(1));
        // Only 16 rows here, as the skill text's second line begins at 18.
        skillLines.push_back(scene::Texels(g_ResourceStore.g_TexInfoText, INT32_MAX, 16));
    }
    skill = savedSkill;
    EXPECT_TRUE(AnyOpaque(skillLines[0]));
    EXPECT_EQ(skillLines[0], skillLines[1]);
}

TEST_F(CampTest, SkillPageStopsAtATextureItCannotMakeWithItsBox) {
    ASSERT_GE(G().m_SkillData.m_SkillCount, 3);
    for (int i = 0; i < 3; ++i)
        G().m_Learnable[i] = i + 1;
    G().m_LearnableCount = 3;
    RenderSkillPage(1);
    const std::vector<uint32_t> second = scene::Texels(g_ResourceStore.g_TexSkillPage[1], INT32_MAX, 16);
    EXPECT_TRUE(AnyOpaque(second));

    // Position 2 now names another skill. Without this change a redrawn texture would look like
    // the old one and the last check would prove nothing.
    G().m_Learnable[1] = 3;
    headless::FailNext("LockRect", 1);
    RenderSkillPage(1);
    // Exactly one box: the failure is reported once and not for each row of the page.
    ASSERT_EQ(headless::Boxes().size(), 1u);
    EXPECT_EQ(headless::Boxes()[0].caption, "Vantor");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"テクスチャの作成に失敗しました！"});
    EXPECT_EQ(scene::Texels(g_ResourceStore.g_TexSkillPage[1], INT32_MAX, 16),
              second); // skipped: the old name stays
}

// ---- What the renderers write, and where -----------------------------------------------------------------

using panels::ReferenceText;
using panels::TextLine;

CResourceStore& Store() { return g_ResourceStore; }

TEST_F(CampTest, PartyLimitShowsTheCostTotalOfThePartyBeingPlacedIntoOverTheLimit) {
    G().m_CostLimit = 120;
    // Different totals for each party, with 0 for the last, so that a text taken from the wrong
    // party is noticed. For party 2 the text is "37/120".
    const int32_t totals[kPartyCount] = {12, 37, 0};
    std::copy(std::begin(totals), std::end(totals), G().m_CostTotal);
    const char* const texts[kPartyCount] = {"12/120", "37/120", "0/120"};
    for (int32_t party = 1; party <= kPartyCount; ++party) {
        SCOPED_TRACE(party);
        g_PlaceParty = party;
        ASSERT_TRUE(RenderPartyLimit());
        EXPECT_EQ(scene::Texels(Store().g_TexPartyLimit),
                  scene::Texels(*ReferenceText(Store().g_TextLayer, {{texts[party - 1], 2, 2}})));
    }
    // Back to no placement, since this cursor is a global that outlives the test.
    g_PlaceParty = 0;
}

TEST_F(CampTest, SkillLevelsShowEachCategorysLevelAndDashesWhereTheUnitHasNone) {
    const uint8_t u = Hire();
    uint8_t* levels = G().m_Roster[u - 1].categoryLevels;
    std::fill(levels, levels + kCategoryCount, 0);
    // The first category, one with two digits, and the largest value a level's byte can hold.
    // Categories count from 1, so category 12 is stored at index 11.
    const struct {
        int category;
        uint8_t level;
        const char* text;
    } held[] = {{1, 3, "3"}, {12, 10, "10"}, {45, 255, "255"}};
    for (const auto& h : held)
        levels[h.category - 1] = h.level;
    ASSERT_TRUE(RenderSkillLevels(u));
    for (int c = 1; c <= kCategoryCount; ++c) {
        SCOPED_TRACE(c);
        // A level of 0 is shown as two dashes and not as the digit 0.
        std::string text = "--";
        for (const auto& h : held)
            if (h.category == c) text = h.text;
        EXPECT_EQ(scene::Texels(Store().g_TexSkillLevel[c - 1]),
                  scene::Texels(*ReferenceText(Store().g_TextLayerSmall, {{text, 2, 2}})));
    }
}

// The info texts of the skill list, the item lists and the topic list, each line at its place.
class CampInfoTexts : public CampTest {
protected:
    static constexpr int kTopic = 3;

    void SetUp() override {
        CampTest::SetUp();
        ASSERT_TRUE(G().m_ItemInfo && G().m_ShopInfo && G().m_Learnable);
        // Copies of the three records that the test overwrites; TearDown puts them back into the
        // game's tables.
        m_Item = G().m_ItemInfo[0];
        m_Topic = G().m_ShopInfo[kTopic - 1];
        m_Skill = G().m_SkillData.m_Skills[0];
        for (int i = 0; i < 3; ++i) {
            std::strcpy(G().m_ItemInfo[0].line[i], kItemLines[i]);
            std::strcpy(G().m_ShopInfo[kTopic - 1].line[i], kTopicLines[i]);
        }
        SkillRecord& skill = G().m_SkillData.m_Skills[0];
        std::strcpy(skill.name, "炎の槍");
        std::strcpy(skill.text1, "敵一体を焼く");
        std::strcpy(skill.text2, "二行目");
        // These two values give the words after the label in the skill text's second line, 魔術 for
        // the attack type and 火 for the element.
        skill.attackType = 2;
        skill.element = 4;
        // Makes position 1 of the list lead to the skill filled in above.
        G().m_Learnable[0] = 1;
        G().m_LearnableCount = 1;
    }

    void TearDown() override {
        G().m_ItemInfo[0] = m_Item;
        G().m_ShopInfo[kTopic - 1] = m_Topic;
        G().m_SkillData.m_Skills[0] = m_Skill;
        G().m_LearnableCount = 0;
        CampTest::TearDown();
    }

    static constexpr const char* kItemLines[3] = {"加速装置", "素早さが上がる", "三行目"};
    static constexpr const char* kTopicLines[3] = {"宝石使いの噂", "東の砦に", "現れるという"};

private:
    InfoText<3> m_Item{};
    InfoText<3> m_Topic{};
    SkillRecord m_Skill{};
};

struct InfoTextCase {
    const char* renderer;
    // A plain function pointer, which the lambdas of the table convert to because they capture
    // nothing; kTopic can be used in them since it is a static constant.
    bool (*render)();
    std::vector<TextLine> lines;
};

TEST_F(CampInfoTexts, EachLineStandsAtItsPlace) {
    // The skill text has four lines, at 4, 18, 34 and 48; items and topics share one layout of
    // three lines at 6, 26 and 42.
    const InfoTextCase cases[] = {
        {"RenderSkillText",
         [] { return RenderSkillText(1); },
         {{"炎の槍", 8, 4}, {": 属性 魔術 / 火", 8, 18}, {"敵一体を焼く", 8, 34}, {"二行目", 8, 48}}},
        {"RenderItemText",
         [] { return RenderItemText(1); },
         {{kItemLines[0], 8, 6}, {kItemLines[1], 8, 26}, {kItemLines[2], 8, 42}}},
        {"RenderTopicText",
         [] { return RenderTopicText(kTopic); },
         {{kTopicLines[0], 8, 6}, {kTopicLines[1], 8, 26}, {kTopicLines[2], 8, 42}}},
    };
    for (const InfoTextCase& c : cases) {
        SCOPED_TRACE(c.renderer);
        ASSERT_TRUE(c.render());
        // The three renderers write into the same texture one after the other. As the whole
        // texture is compared, a rest of the previous case's text would make the next case fail.
        EXPECT_EQ(scene::Texels(Store().g_TexInfoText),
                  scene::Texels(*ReferenceText(Store().g_TextLayerWide, c.lines)));
    }
}

} // namespace
