// Formations under the cost limit and the row rule, dismissal, the shop, equipment and wages.
#include "tests/model/model_fixture.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using test::Utf8;

constexpr uint8_t kAnyRow = 1;    // the fixture's classes by row type: 6
constexpr uint8_t kFrontRow = 2;  // 1
constexpr uint8_t kNoRowType = 3; // 0, outside 1..6

const char8_t kLimitBox[] = u8"リミット・エラー：リミットを補正します！";

// Three classes by row type; three items granting item skills 2 and 3 (the third is banned for the
// front-row class).
class PartyTest : public test::ModelTest {
protected:
    // The edits go into m_Set before SetUp writes it and starts the game, so the game loads them
    // like any other data.
    PartyTest() {
        m_Set.classes.resize(3, m_Set.classes[0]);
        m_Set.classes[kFrontRow - 1].rowType = 1;
        m_Set.classes[kNoRowType - 1].rowType = 0;
        m_Set.classes[kFrontRow - 1].wage = 25;
        SkillRecord itemSkill = m_Set.skills[1];
        m_Set.skills.push_back(itemSkill);
        m_Set.items.resize(3, m_Set.items[0]);
        m_Set.items[1].grantedSkill = 3;
        // BuyItem charges ten times this number: the shop test expects 120 Gp for item 2.
        m_Set.items[1].price = 12;
        // Bans are indexed by class id - 1, and a 2 refuses the item: EquipItem(3, 2) fails for
        // the front-row unit while EquipItem(3, 1) succeeds for the other.
        m_Set.items[2].classBans[kFrontRow - 1] = 2;
    }

    void SetUp() override { StartGame(); }

    CGameData& G() { return *m_Game; }
    // u is a roster number from 1; 0 would index before the array. The reference names an entry,
    // not a person: after a dismissal the same number can hold the unit that followed.
    ServantRecord& Unit(uint8_t u) { return G().m_Roster[u - 1]; }

    ServantRecord& AddUnitOf(uint8_t classId, uint8_t cost) {
        ServantRecord& unit = AddUnit();
        unit.classId = classId;
        unit.cost = cost;
        return unit;
    }
};

// --- Placement

TEST_F(PartyTest, CanPlaceInRowByRowType) {
    const struct {
        uint8_t rowType;
        bool front, middle, back;
    } cases[] = {
        {1, true, false, false}, {2, true, true, false}, {3, false, true, false},  {4, false, true, true},
        {5, false, false, true}, {6, true, true, true},  {0, false, false, false}, {7, false, false, false},
    };
    for (const auto& c : cases) {
        G().m_Classes[0].rowType = c.rowType;
        for (uint8_t cell = 1; cell <= kPartyCells; ++cell) {
            // Cells 1 to 3 are the front row, 4 to 6 the middle and 7 to 9 the back: row type 4 is
            // refused in cell 3 and accepted in cell 4.
            const bool allowed = cell <= 3 ? c.front : cell <= 6 ? c.middle : c.back;
            EXPECT_EQ(G().CanPlaceInRow(1, cell), allowed) << int(c.rowType) << " cell " << int(cell);
        }
    }
    EXPECT_FALSE(G().CanPlaceInRow(4, 1)); // no such class
}

// All three numbers count from 1. The order is unit, party, cell, while SetPartyMember takes
// party, cell, unit.
struct Place {
    uint8_t unit, party, cell;
};

// Five units: 1 to 3 of any row, 4 of the front row, 5 of a row type outside 1..6. Every total starts as
// the sum of its members; a unit a placement does not list stands nowhere.
struct MemberCase {
    const char* name;
    std::vector<Place> before;
    Place call;
    bool placed;
    std::vector<Place> after;
    std::vector<uint8_t> costs = {}; // of units 1.., the rest cost 1
    int32_t limit = 10;
};

// The limit applies to the party as it would stand after the move. With costs 6, 2 and 3, unit 3
// in an empty cell makes 11 and is refused, but in unit 2's cell it makes 6 + 2 - 2 + 3 = 9 and is
// placed. A displaced unit takes the mover's old place if there is one and its row and that
// party's limit admit the unit; otherwise it stands nowhere, and the move still succeeds.
const MemberCase kMemberCases[] = {
    {"SwapInsideAtTheLimit", {{1, 1, 1}, {2, 1, 2}}, {2, 1, 1}, true, {{1, 1, 2}, {2, 1, 1}}, {4, 6}},
    {"SwapInsideOverTheLimit", {{1, 1, 1}, {2, 1, 2}}, {1, 1, 2}, false, {{1, 1, 1}, {2, 1, 2}}, {4, 6}, 5},
    {"EmptyCellOverTheLimit", {{1, 1, 1}, {2, 1, 2}}, {3, 1, 3}, false, {{1, 1, 1}, {2, 1, 2}}, {6, 2, 3}},
    {"DisplaceFromOutside", {{1, 1, 1}, {2, 1, 2}}, {3, 1, 2}, true, {{1, 1, 1}, {3, 1, 2}}, {6, 2, 3}},
    {"DisplaceOverTheLimit", {{1, 1, 1}, {2, 1, 2}}, {3, 1, 2}, false, {{1, 1, 1}, {2, 1, 2}}, {6, 2, 5}},
    {"MoveInside", {{1, 1, 1}}, {1, 1, 5}, true, {{1, 1, 5}}, {4}, 4},
    {"OwnCellTakesItOut", {{1, 1, 1}}, {1, 1, 1}, true, {}, {4}},
    {"OtherPartyToEmptyCell", {{1, 2, 1}}, {1, 1, 4}, true, {{1, 1, 4}}, {4}},
    {"OtherPartyOverTheLimit", {{1, 2, 1}, {2, 1, 1}}, {1, 1, 2}, false, {{1, 2, 1}, {2, 1, 1}}, {5, 6}},
    {"OccupantTakesOldPlace", {{1, 2, 7}, {2, 1, 1}}, {1, 1, 1}, true, {{1, 1, 1}, {2, 2, 7}}, {3, 4}},
    {"FrontOccupantNotToBack", {{1, 2, 7}, {4, 1, 1}}, {1, 1, 1}, true, {{1, 1, 1}}},
    {"FrontOccupantToFront", {{1, 2, 2}, {4, 1, 1}}, {1, 1, 1}, true, {{1, 1, 1}, {4, 2, 2}}},
    // Party 2 would hold 8 + 5 - 2 = 11: unit 2 leaves the formations.
    {"OldPartysLimit", {{1, 2, 7}, {3, 2, 8}, {2, 1, 1}}, {1, 1, 1}, true, {{1, 1, 1}, {3, 2, 8}}, {2, 5, 6}},
    {"SwapInsideRowRefused", {{1, 1, 7}, {4, 1, 1}}, {1, 1, 1}, true, {{1, 1, 1}}},
    {"RowTypeZeroNeverRefused", {{1, 2, 7}, {5, 1, 1}}, {1, 1, 1}, true, {{1, 1, 1}, {5, 2, 7}}},
};

TEST_F(PartyTest, SetPartyMemberScenarios) {
    const uint8_t classes[] = {kAnyRow, kAnyRow, kAnyRow, kFrontRow, kNoRowType};
    for (const MemberCase& c : kMemberCases) {
        SCOPED_TRACE(c.name);
        // Empties the roster, so the five units of this case get the numbers 1 to 5 that the table
        // uses.
        G().ResetPartyData();
        G().m_PartyCount = kPartyCount;
        for (size_t i = 0; i < std::size(classes); ++i)
            AddUnitOf(classes[i], i < c.costs.size() ? c.costs[i] : 1);
        // Cell, party number and total must agree before the call: SetPartyMember corrects a wrong
        // total and shows a box, which the check after the loop would report.
        for (const Place& p : c.before) {
            G().m_Parties[p.party - 1].cells[p.cell - 1] = p.unit;
            Unit(p.unit).party = p.party;
            G().m_CostTotal[p.party - 1] += Unit(p.unit).cost;
        }
        G().m_CostLimit = c.limit;

        EXPECT_EQ(G().SetPartyMember(c.call.party, c.call.cell, c.call.unit), c.placed);

        Party parties[kPartyCount] = {{{}, 1}, {{}, 1}, {{}, 1}};
        int32_t totals[kPartyCount] = {};
        uint8_t partyOf[6] = {};
        for (const Place& p : c.after) {
            parties[p.party - 1].cells[p.cell - 1] = p.unit;
            totals[p.party - 1] += Unit(p.unit).cost;
            partyOf[p.unit] = p.party;
        }
        for (int q = 0; q < kPartyCount; ++q) {
            EXPECT_EQ(std::vector<uint8_t>(G().m_Parties[q].cells, G().m_Parties[q].cells + kPartyCells),
                      std::vector<uint8_t>(parties[q].cells, parties[q].cells + kPartyCells))
                << "party " << q + 1;
            EXPECT_EQ(G().m_CostTotal[q], totals[q]) << "party " << q + 1;
        }
        for (uint8_t u = 1; u <= 5; ++u)
            EXPECT_EQ(Unit(u).party, partyOf[u]) << "unit " << int(u);
    }
    EXPECT_TRUE(BoxTexts().empty());
}

// Placing a unit in party 1 also checks the other party in use: party 2 holds nobody, so its 7
// becomes 0 and one box appears, while party 3 keeps its 99.
TEST_F(PartyTest, AWrongTotalOfAPartyInUseIsCorrectedWithABox) {
    AddUnitOf(kAnyRow, 3);
    G().m_CostLimit = 50;
    G().m_PartyCount = 2;
    G().m_CostTotal[1] = 7;  // party 2 holds nobody
    G().m_CostTotal[2] = 99; // party 3 is not in use: not checked
    ASSERT_TRUE(G().SetPartyMember(1, 1, 1));
    EXPECT_EQ(G().m_CostTotal[0], 3);
    EXPECT_EQ(G().m_CostTotal[1], 0);
    EXPECT_EQ(G().m_CostTotal[2], 99);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Utf8(kLimitBox)});
}

TEST_F(PartyTest, SetPartyMemberRefusesUnknownUnitsPartiesAndCells) {
    AddUnitOf(kAnyRow, 1);
    G().m_CostLimit = 50;
    EXPECT_FALSE(G().SetPartyMember(1, 1, 2));
    EXPECT_FALSE(G().SetPartyMember(1, 1, 0));
    EXPECT_FALSE(G().SetPartyMember(0, 1, 1));
    EXPECT_FALSE(G().SetPartyMember(4, 1, 1));
    EXPECT_FALSE(G().SetPartyMember(1, 0, 1));
    EXPECT_FALSE(G().SetPartyMember(1, 10, 1));
    EXPECT_EQ(G().FindPartySlot(1, 1), 0);
    ASSERT_TRUE(G().SetPartyMember(1, 9, 1));
    // FindPartySlot takes the party and then the unit and gives the cell from 1 to 9; 0 stands for
    // not found, and also for a party that does not exist.
    EXPECT_EQ(G().FindPartySlot(1, 1), 9);
    EXPECT_EQ(G().FindPartySlot(2, 1), 0);
    EXPECT_EQ(G().FindPartySlot(4, 1), 0);
}

// --- Dismissal

TEST_F(PartyTest, DismissalRenumbersCellsAndHolders) {
    // Costs and levels both equal the roster number, so the totals and the levels show after the
    // renumbering which unit went where.
    for (uint8_t u = 1; u <= 5; ++u)
        AddUnitOf(kAnyRow, u).level = u; // the level marks the unit
    G().m_PartyCount = 2;
    G().m_CostLimit = 50;
    for (const Place& p : {Place{1, 1, 1}, Place{2, 1, 2}, Place{3, 1, 3}, Place{5, 2, 9}})
        ASSERT_TRUE(G().SetPartyMember(p.party, p.cell, p.unit));
    std::fill(std::begin(G().m_ItemState), std::begin(G().m_ItemState) + 3, 2);
    ASSERT_TRUE(G().EquipItem(1, 2));
    ASSERT_TRUE(G().EquipItem(2, 4));
    ASSERT_TRUE(G().EquipItem(3, 5));
    G().m_Funds = 40;

    // Units 3 to 5 move up to 2 to 4. Party 1 loses the leaver's cost, 1 + 2 + 3 - 2 = 4, and
    // keeps its gap in cell 2; the holders 2, 4, 5 become 0, 3, 4; without a refund the funds stay
    // at 40.
    G().DismissUnit(2, false);
    EXPECT_EQ(G().m_RosterCount, 4);
    for (uint8_t u = 1; u <= 4; ++u)
        EXPECT_EQ(Unit(u).level, u < 2 ? u : u + 1);
    EXPECT_EQ(Unit(5).classId, 0);
    const uint8_t party1[kPartyCells] = {1, 0, 2};
    const uint8_t party2[kPartyCells] = {0, 0, 0, 0, 0, 0, 0, 0, 4};
    EXPECT_EQ(0, std::memcmp(G().m_Parties[0].cells, party1, kPartyCells));
    EXPECT_EQ(0, std::memcmp(G().m_Parties[1].cells, party2, kPartyCells));
    EXPECT_EQ(G().m_CostTotal[0], 1 + 3);
    EXPECT_EQ(G().m_CostTotal[1], 5);
    const uint8_t holders[3] = {0, 3, 4};
    EXPECT_EQ(0, std::memcmp(G().m_ItemHolder, holders, 3));
    EXPECT_EQ(G().m_Funds, 40);
}

TEST_F(PartyTest, DismissalSubtractsTheUnitsOwnCost) {
    AddUnitOf(kAnyRow, 7); // its class costs 2
    G().m_CostLimit = 50;
    ASSERT_TRUE(G().SetPartyMember(1, 1, 1));
    G().DismissUnit(1, false);
    EXPECT_EQ(G().m_CostTotal[0], 0);
    EXPECT_EQ(G().m_RosterCount, 0);
}

TEST_F(PartyTest, ANamedCharacterIsDismissedOnlyWithItsRefund) {
    // A namedRace other than 0 makes this class a named character. Without a refund the call does
    // nothing; with one it pays back the class's wage, 5 + 25 = 30.
    G().m_Classes[kFrontRow - 1].namedRace = 2;
    AddUnitOf(kFrontRow, 1);
    G().m_Funds = 5;
    G().DismissUnit(1, false);
    EXPECT_EQ(G().m_RosterCount, 1);
    EXPECT_EQ(Unit(1).classId, kFrontRow);
    G().DismissUnit(1, true);
    EXPECT_EQ(G().m_RosterCount, 0);
    EXPECT_EQ(G().m_Funds, 30);
    G().DismissUnit(1, true); // nobody left
    EXPECT_EQ(G().m_Funds, 30);
}

// The full refund would pass INT32_MAX by 15, so the funds stop there; the unit leaves all the
// same.
TEST_F(PartyTest, ARefundStopsAtTheLargestFunds) {
    AddUnitOf(kFrontRow, 1); // wage 25
    G().m_Funds = INT32_MAX - 10;
    G().DismissUnit(1, true);
    EXPECT_EQ(G().m_RosterCount, 0);
    EXPECT_EQ(G().m_Funds, INT32_MAX);
}

TEST_F(PartyTest, ClearEventFlagClosesTheOffer) {
    G().m_ClassOffered[4] = 1;
    G().m_ClassOffered[99] = 1;
    G().ClearEventFlag(5);
    G().ClearEventFlag(100);
    G().ClearEventFlag(0);
    G().ClearEventFlag(101);
    EXPECT_EQ(G().m_ClassOffered[4], 0);
    EXPECT_EQ(G().m_ClassOffered[99], 0);
}

// --- Shop

TEST_F(PartyTest, BuyItem) {
    // State 0 is not offered, 1 on sale and 2 owned, and only 1 can be bought. Funds equal to the
    // price suffice, 50 for item 1, and 49 do not.
    const struct {
        int32_t item;
        uint8_t state;
        int32_t funds;
        bool bought;
    } cases[] = {
        {1, 1, 50, true},   {1, 1, 49, false},  {2, 1, 500, true},   {1, 0, 500, false},  {1, 2, 500, false},
        {0, 1, 500, false}, {4, 1, 500, false}, {31, 1, 500, false}, {-1, 1, 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const int price = c.item == 2 ? 120 : 50;
        // Every entry gets the state, so item 4 is on sale by its state and is refused because the
        // table has three items.
        std::fill(std::begin(G().m_ItemState), std::end(G().m_ItemState), c.state);
        G().m_Funds = c.funds;
        EXPECT_EQ(G().BuyItem(c.item), c.bought);
        EXPECT_EQ(G().m_Funds, c.bought ? c.funds - price : c.funds);
        if (c.item >= 1 && c.item <= kMaxItems) {
            EXPECT_EQ(G().m_ItemState[c.item - 1], c.bought ? 2 : c.state);
        }
    }
}

TEST_F(PartyTest, BuyInfoPricesAndStates) {
    const int32_t prices[kTopicCount] = {100, 0, 100, 100, 50, 100, 100, 50, 200, 200}; // the rest free
    for (int32_t t = 1; t <= kTopicCount; ++t) {
        G().m_TopicState[t - 1] = 1;
        G().m_Funds = 1000;
        EXPECT_TRUE(G().BuyInfo(t)) << t;
        EXPECT_EQ(G().m_Funds, 1000 - prices[t - 1]) << t;
        EXPECT_EQ(G().m_TopicState[t - 1], 2);
        EXPECT_FALSE(G().BuyInfo(t)) << t; // bought already
    }
    G().m_TopicState[1] = 0;
    EXPECT_FALSE(G().BuyInfo(2)); // free, but not offered
    // The loop left topic 9 bought; putting it back on sale makes the missing 1 Gp of its price of
    // 200 the reason to refuse.
    G().m_TopicState[8] = 1;
    G().m_Funds = 199;
    EXPECT_FALSE(G().BuyInfo(9));
    EXPECT_EQ(G().m_Funds, 199);
    EXPECT_FALSE(G().BuyInfo(0));
    EXPECT_FALSE(G().BuyInfo(31));
}

// --- Equipment

// Unit 1 of any row holds item 1 and its skill 2; unit 2 of the front row holds item 2 and its skill 3.
class EquipTest : public PartyTest {
protected:
    // PartyTest::SetUp comes first because it creates the game that G() uses. The skills are
    // written by hand, as EquipItem takes an old item's skill away but does not enter a new one.
    void SetUp() override {
        PartyTest::SetUp();
        std::fill(std::begin(G().m_ItemState), std::end(G().m_ItemState), 2);
        AddUnitOf(kAnyRow, 1);
        AddUnitOf(kFrontRow, 1);
        ASSERT_TRUE(G().EquipItem(1, 1));
        ASSERT_TRUE(G().EquipItem(2, 2));
        Unit(1).skills[0] = 1;
        Unit(1).skills[1] = 2;
        Unit(1).skills[2] = 1;
        Unit(2).skills[0] = 3;
    }

    std::vector<int32_t> Skills(uint8_t u) { return {Unit(u).skills, Unit(u).skills + kUnitSkills}; }
};

// Both units lose the skill of the item they gave up: unit 1's 1, 2, 1 closes up to 1, 1, and unit
// 2's only skill 3 goes. The new holder does not get skill 3 by itself.
TEST_F(EquipTest, AnItemTakenFromItsHolderTakesItsSkill) {
    ASSERT_TRUE(G().EquipItem(2, 1));
    EXPECT_EQ(Unit(1).item, 2);
    EXPECT_EQ(Unit(2).item, 0);
    EXPECT_EQ(G().m_ItemHolder[0], 0); // unit 1's earlier item is free
    EXPECT_EQ(G().m_ItemHolder[1], 1);
    EXPECT_EQ(Skills(1), (std::vector<int32_t>{1, 1, -1, -1, -1, -1}));
    EXPECT_EQ(Skills(2), (std::vector<int32_t>{-1, -1, -1, -1, -1, -1}));
}

// Even the same item counts as an exchange: skill 2 goes and the slot behind it moves up, while
// item and holder end as they were.
TEST_F(EquipTest, GivingAUnitItsOwnItemStripsItsSkillAndKeepsTheItem) {
    ASSERT_TRUE(G().EquipItem(1, 1));
    EXPECT_EQ(Unit(1).item, 1);
    EXPECT_EQ(G().m_ItemHolder[0], 1);
    EXPECT_EQ(Skills(1), (std::vector<int32_t>{1, 1, -1, -1, -1, -1}));
}

TEST_F(EquipTest, RefusalsChangeNothing) {
    G().m_ItemState[2] = 1;
    EXPECT_FALSE(G().EquipItem(3, 1)); // on sale, not owned
    G().m_ItemState[2] = 2;
    EXPECT_FALSE(G().EquipItem(3, 2)); // banned for the front-row class
    EXPECT_FALSE(G().EquipItem(0, 1));
    EXPECT_FALSE(G().EquipItem(4, 1)); // beyond the item table
    EXPECT_FALSE(G().EquipItem(31, 1));
    EXPECT_FALSE(G().EquipItem(1, 3)); // no such unit
    EXPECT_FALSE(G().EquipItem(1, 0));
    EXPECT_EQ(Unit(1).item, 1);
    EXPECT_EQ(Unit(2).item, 2);
    EXPECT_EQ(G().m_ItemHolder[2], 0);
    EXPECT_EQ(Skills(1), (std::vector<int32_t>{1, 2, 1, -1, -1, -1}));
    EXPECT_TRUE(G().EquipItem(3, 1));
}

// --- Wages

TEST_F(PartyTest, PayWages) {
    // The new funds are funds + income - wages, held between 0 and INT32_MAX: 100 + 30 - 2 x 25 =
    // 80, but 50 + 30 - 125 gives 0. The message names the full wages even when the money did not
    // cover them.
    const struct {
        int units; // of the front-row class, wage 25
        int32_t funds, income, fundsAfter;
        const char* message;
    } cases[] = {
        {0, 100, 30, 130, "　賃金を0Gp支払いました。現在の資金は130Gpです。"},
        {2, 100, 30, 80, "　賃金を50Gp支払いました。現在の資金は80Gpです。"},
        {5, 50, 30, 0, "　賃金を125Gp支払いました。現在の資金は0Gpです。"}, // not owed later
        {0, -20, 0, 0, "　賃金を0Gp支払いました。現在の資金は0Gpです。"},
        // Funds and income beyond the 32-bit range stop at its ends.
        {0, INT32_MAX - 10, 30, INT32_MAX, "　賃金を0Gp支払いました。現在の資金は2147483647Gpです。"},
        {1, INT32_MAX, INT32_MAX, INT32_MAX, "　賃金を25Gp支払いました。現在の資金は2147483647Gpです。"},
        {1, INT32_MIN, -100, 0, "　賃金を25Gp支払いました。現在の資金は0Gpです。"},
    };
    for (const auto& c : cases) {
        G().ResetPartyData();
        for (int i = 0; i < c.units; ++i)
            AddUnitOf(kFrontRow, 1);
        G().m_Funds = c.funds;
        G().m_Income = c.income;
        EXPECT_STREQ(G().PayWages(), c.message);
        EXPECT_EQ(G().m_Funds, c.fundsAfter);
    }
}

TEST_F(PartyTest, WagesOf120WithFunds50AndIncome30) {
    // PayWages reads the wage from the loaded class when it pays: 50 + 30 - 120 is below 0, so
    // nothing is left.
    G().m_Classes[0].wage = 120;
    AddUnitOf(kAnyRow, 1);
    G().m_Funds = 50;
    G().m_Income = 30;
    EXPECT_STREQ(G().PayWages(), "　賃金を120Gp支払いました。現在の資金は0Gpです。");
    EXPECT_EQ(G().m_Funds, 0);
}

} // namespace
