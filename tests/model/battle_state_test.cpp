// The battle state: round reset, end of battle, commands, the reach rules, the byte sort, the walk through
// the turn order and the enemy's choice.
#include "tests/model/battle_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using test::BattleTest;
using test::ScriptedRand;

// Widens the bytes to int, so they compare with the int lists of the tests and a failure prints
// numbers instead of characters.
std::vector<int> Payload(const uint8_t* bytes, int n) { return std::vector<int>(bytes, bytes + n); }

// The sort is not stable, and the order it gives equal keys decides who acts first among units of
// equal speed keys. The exact permutation is therefore part of the behaviour: another correct sort
// would fail here and change the course of battles.
TEST(ByteSort, EighteenEqualKeysAndTheEndEntryLeaveTheDocumentedOrder) {
    uint8_t keys[kTurnOrderSize], order[kTurnOrderSize];
    for (int i = 0; i < kPositions; ++i) {
        keys[i] = 10;
        order[i] = static_cast<uint8_t>(i + 1);
    }
    // The end entry's key 0 is below the units' 10, so the ascending sort moves it from index 18
    // to index 0, the leading 255 below. The walk through the turn order starts at the other end
    // and so meets it after the 18 units.
    keys[18] = 0;
    order[18] = kNoPosition;
    QuickSortBytes(keys, order, 0, kTurnOrderSize - 1);
    EXPECT_EQ(Payload(order, kTurnOrderSize),
              (std::vector<int>{255, 13, 14, 12, 11, 18, 15, 17, 16, 1, 4, 5, 3, 2, 10, 9, 6, 8, 7}));
}

TEST(ByteSort, NineEqualKeysAndDistinctKeys) {
    struct Case {
        std::vector<int> keys, sorted;
    };
    // The second list holds the original indexes in sorted order. The keys 200, 0, 255, 1 become
    // 0, 1, 200, 255, which stood at 1, 3, 0, 2; a signed comparison would put 200 and 255 in
    // front of 0.
    const Case cases[] = {
        // The enemy's candidates of equal VIT, and the parameters of equal price in the stat buying.
        {{7, 7, 7, 7, 7, 7, 7, 7, 7}, {5, 4, 6, 7, 8, 0, 3, 1, 2}},
        {{5, 4, 3, 2, 1, 9, 8, 7, 6}, {4, 3, 2, 1, 0, 8, 7, 6, 5}},
        {{200, 0, 255, 1}, {1, 3, 0, 2}},
        {{3}, {0}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> keys(c.keys.begin(), c.keys.end()), payload(c.keys.size());
        for (size_t i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<uint8_t>(i);
        // The last bound is inclusive, hence the size less one; the single key is sorted with the
        // bounds 0 and 0.
        QuickSortBytes(keys.data(), payload.data(), 0, static_cast<int32_t>(keys.size()) - 1);
        EXPECT_EQ(Payload(payload.data(), static_cast<int>(payload.size())), c.sorted);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    }
}

TEST_F(BattleTest, ResetRoundClearsCommandsAndDrawsForSilenceAndStopInPairedOrder) {
    StartBattle();
    Place(1).condition = kCondSilence;
    Place(10).condition = kCondStop;
    Place(2).condition = kCondStop;
    Place(11).condition = kCondWait;
    Place(3).condition = kCondPoison;
    BattleUnit& commanded = Place(12);
    commanded.supportOn = 1;
    commanded.attackSlot = commanded.attackTarget = commanded.supportSlot = 1;
    commanded.supportTarget = commanded.specialSlot = commanded.specialTarget = 1;

    // Unit 1 has to draw first, since 5 is the one value here that keeps a condition. The 14
    // counts as 4, so the draw is reduced before it is compared. WAIT and POIS take no value,
    // which leaves the count at three.
    ScriptedRand rand({5, 14, 0}); // units 1, 10, 2: stays (5), recovers (4), recovers (0)
    m_Game->ResetRound();
    EXPECT_EQ(rand.Draws(), 3);
    EXPECT_EQ(Unit(1).condition, kCondSilence);
    EXPECT_EQ(Unit(10).condition, kCondNormal);
    EXPECT_EQ(Unit(2).condition, kCondNormal);
    EXPECT_EQ(Unit(11).condition, kCondNormal); // WAIT ends without a draw
    EXPECT_EQ(Unit(3).condition, kCondPoison);  // POIS is not ended by the reset
    EXPECT_EQ(commanded.supportOn, -1);
    // The variable refers to the unit in the game, so this list reads the fields as the reset left
    // them. An empty slot or target is 0 here, while an unset supportOn is -1.
    for (uint8_t field : {commanded.attackSlot, commanded.attackTarget, commanded.supportSlot,
                          commanded.supportTarget, commanded.specialSlot, commanded.specialTarget})
        EXPECT_EQ(field, 0);
}

TEST_F(BattleTest, IsBattleOverTestsEscapeThenEnemiesThenPlayers) {
    struct Case {
        const char* name;
        bool escape, playerUp, enemyUp;
        bool over;
        uint8_t victory;
    };
    // The order of the checks shows in the last two cases. When both sides have fallen, the
    // enemies are looked at first and the battle is won; when an escape was requested, it ends the
    // battle with victory 0 although no enemy stands.
    const Case cases[] = {
        {"both sides up", false, true, true, false, 7},
        {"enemies down", false, true, false, true, 1},
        {"players down", false, false, true, true, 0},
        {"both fell in one action", false, false, false, true, 1},
        {"escape with every enemy down", true, true, false, true, 0},
    };
    StartBattle();
    for (const Case& c : cases) {
        // The bool becomes the condition itself: false gives 0, a fallen unit, and true gives 1, a
        // normal one. Positions 5 and 18 are the only ones filled, one on each side.
        Unit(5).condition = c.playerUp;
        Unit(18).condition = c.enemyUp;
        m_Game->m_Escape = c.escape;
        // 7 is a value the function does not write, so finding it again proves that both fields
        // are left untouched while the battle goes on.
        m_Game->m_BattleOver = 7;
        m_Game->m_Victory = 7;
        EXPECT_EQ(m_Game->IsBattleOver(), c.over) << c.name;
        EXPECT_EQ(m_Game->m_BattleOver, c.over ? 1 : 7) << c.name;
        EXPECT_EQ(m_Game->m_Victory, c.victory) << c.name;
    }
    m_Game->m_Escape = 0;
    m_Game->RequestEscape();
    EXPECT_EQ(m_Game->m_Escape, 1);
}

TEST_F(BattleTest, CommandSettersRefuseInvalidPositionsSlotsAndTargets) {
    StartBattle();
    BattleUnit& unit = Place(4);
    m_Game->SetAttackCommand(4, 2, 11);
    m_Game->SetSupportCommand(4, 3, 5);
    m_Game->SetSpecialCommand(4, 6, 18);
    EXPECT_EQ(unit.attackSlot, 2);
    EXPECT_EQ(unit.attackTarget, 11);
    EXPECT_EQ(unit.supportSlot, 3);
    EXPECT_EQ(unit.supportTarget, 5);
    EXPECT_EQ(unit.specialSlot, 6);
    EXPECT_EQ(unit.specialTarget, 18);

    // Slots run from 1 to 6 and targets from 1 to 18. A refused call must leave the earlier
    // command whole: slot 7 with the valid target 11 changes neither the slot nor the target.
    m_Game->SetAttackCommand(4, 7, 11);
    m_Game->SetAttackCommand(4, 0, 11);
    m_Game->SetSupportCommand(4, 1, 0);
    m_Game->SetSpecialCommand(4, 1, 19);
    // Positions outside 1 to 18 must be ignored by the setter and by the clearing, as they would
    // index outside the array of units.
    for (uint8_t position : {0, 19, 255}) {
        m_Game->SetAttackCommand(position, 1, 1);
        m_Game->ClearCommands(position);
    }
    EXPECT_EQ(unit.attackSlot, 2);
    EXPECT_EQ(unit.attackTarget, 11);
    EXPECT_EQ(unit.supportTarget, 5);
    EXPECT_EQ(unit.specialTarget, 18);
    EXPECT_EQ(m_Game->UnitAt(0), nullptr);
    EXPECT_EQ(m_Game->UnitAt(19), nullptr);

    m_Game->ClearCommands(4);
    EXPECT_EQ(unit.attackSlot + unit.attackTarget + unit.supportSlot + unit.supportTarget + unit.specialSlot +
                  unit.specialTarget,
              0);
}

// A row is three positions in sequence, counted through both sides: position 6 gives (6 - 1) / 3 +
// 1 = row 2, and position 16 gives 15 / 3 + 1 = row 6.
TEST_F(BattleTest, IsRowOccupiedLooksAtThreePositionsOfARow) {
    StartBattle();
    Place(6);
    Place(16);
    const bool expected[] = {false, false, true, false, false, false, true};
    // Rows 0 and 7 lie outside the field and count as empty. The test for row <= 6 comes first in
    // the expectation, so the seven-entry array is not read at index 7.
    for (uint8_t row = 0; row <= 7; ++row)
        EXPECT_EQ(m_Game->IsRowOccupied(row), row <= 6 && expected[row]) << int(row);
}

// The reach table: for a reach code and the rows occupied on the side it reads, the rows (F front, M middle,
// B back) the range rule lets a unit act from and the rows the target rule lets it aim at.
struct ReachCase {
    uint8_t reach;
    bool front, middle;
    const char* range;
    const char* target;
};

// The two rules part in four entries. With the front row empty, code 5 still lets a unit act from
// F and M but aim at all three rows. Code 4 widens its targets to M and B when the middle row
// alone is empty, and with both rows empty it acts from B but reaches no target. A change to one
// rule must not be copied blindly to the other.
const ReachCase kReachCases[] = {
    {7, true, true, "FMB", "FMB"},   {7, false, false, "FMB", "FMB"}, {0, true, true, "...", "..."},
    {2, true, true, "..B", "..B"},   {2, false, false, "..B", "..B"}, {6, true, true, ".MB", ".MB"},
    {6, false, false, ".MB", ".MB"}, {5, true, true, "FM.", "FM."},   {5, true, false, "FM.", "FM."},
    {5, false, true, "FM.", "FMB"},  {5, false, false, "FM.", "FMB"}, {1, true, true, "F..", "F.."},
    {1, true, false, "F..", "F.."},  {1, false, true, "FM.", "FM."},  {1, false, false, "FMB", "FMB"},
    {3, true, false, "F..", "F.."},  {3, false, true, "FM.", "FM."},  {3, false, false, "FMB", "FMB"},
    {4, true, true, ".M.", ".M."},   {4, true, false, ".M.", ".MB"},  {4, false, true, "..B", "..B"},
    {4, false, false, "..B", "..."},
};

class Reach : public BattleTest, public ::testing::WithParamInterface<ReachCase> {
protected:
    // For both sides and each row in which a unit may stand under the case's occupancy (a unit occupies
    // its own row): a field holding only the units in column 3 of that side's occupied front and middle rows.
    template <class Check>
    void ForEachCell(Check check) {
        const ReachCase& c = GetParam();
        StartBattle();
        // 1 and 10 are the first positions of the two sides, so side + 3 * row is the first column
        // of a row: 1, 4, 7 and 10, 13, 16.
        for (int side : {1, 10}) {
            for (int row = 0; row < 3; ++row) {
                // A unit standing in a row makes it occupied, so a front cell cannot be tested in
                // a case that calls for an empty front row. The back row has no such flag and is
                // tested in each case.
                if ((row == 0 && !c.front) || (row == 1 && !c.middle)) continue;
                ClearField();
                // The occupying units stand in column 3, at 3 and 6 or at 12 and 15. The checks
                // place their own unit in column 1, so the two do not overwrite each other.
                if (c.front) Place(side + 2);
                if (c.middle) Place(side + 5);
                check(side, row);
            }
        }
    }
};

TEST_P(Reach, RangeRuleFollowsTheTable) {
    const ReachCase& c = GetParam();
    SkillRecord skill = Attack();
    skill.range = c.reach;
    // The skill has to be in the data set before ForEachCell runs, because that starts the game.
    const int id = AddSkill(skill);
    ForEachCell([&](int side, int row) {
        const int actor = side + 3 * row;
        Place(actor, id);
        EXPECT_EQ(m_Game->CanUseSkill(actor, 1), c.range[row] != '.') << "actor " << actor;
    });
}

TEST_P(Reach, TargetRuleFollowsTheTable) {
    const ReachCase& c = GetParam();
    SkillRecord skill = Attack();
    // The range stays 7 from Attack, so the actor's own row cannot decide the result; the reach
    // code is put into the target flags alone and is read against the rows of the target's side.
    skill.targetFlags = kTargetOtherSide | c.reach;
    const int id = AddSkill(skill);
    ForEachCell([&](int side, int row) {
        const int actor = side == 1 ? 18 : 9; // the back corner of the other side
        Place(actor, id);
        const int target = side + 3 * row;
        // The target is placed last, in a row the case already counts as occupied or in the back
        // row, so it does not alter the occupancy under test.
        Place(target);
        EXPECT_EQ(m_Game->CanTarget(actor, 1, target, false), c.target[row] != '.') << "target " << target;
    });
}

INSTANTIATE_TEST_SUITE_P(Table, Reach, ::testing::ValuesIn(kReachCases));

TEST_F(BattleTest, RangeRuleGovernsAttackSkillsOnly) {
    // This skill keeps range 7, which lets an attack act from each row, so the refusal for unit 1
    // comes from its kind. Unit 2 holds an attack skill and passes from the same front row.
    SkillRecord support = Attack();
    support.kind = kKindSupport;
    const int id = AddSkill(support);
    StartBattle();
    Place(1, id);
    Place(2, 1);
    EXPECT_FALSE(m_Game->CanUseSkill(1, 1));
    EXPECT_TRUE(m_Game->CanUseSkill(2, 1));
    EXPECT_FALSE(m_Game->CanUseSkill(2, 2)); // an empty slot
    EXPECT_FALSE(m_Game->CanUseSkill(2, 0));
    EXPECT_FALSE(m_Game->CanUseSkill(2, 7));
    EXPECT_FALSE(m_Game->CanUseSkill(0, 1));
    EXPECT_FALSE(m_Game->CanUseSkill(19, 1));
}

TEST_F(BattleTest, TargetRuleSidesAndActorChecks) {
    struct Case {
        const char* name;
        uint8_t flags;
        int target;
        bool accepted;
    };
    // The low bits are 7 throughout, so a refusal does not come from the rows but from the side
    // flags or from a target that is fallen or out of range. Setting both side flags does not open
    // both sides: it narrows the choice to the actor, just as setting neither does.
    const Case cases[] = {
        {"opposing side: an enemy", kTargetOtherSide | 7, 12, true},
        {"opposing side: an ally", kTargetOtherSide | 7, 2, false},
        {"own side: an ally", kTargetOwnSide | 7, 2, true},
        {"own side: itself", kTargetOwnSide | 7, 1, true},
        {"own side: an enemy", kTargetOwnSide | 7, 12, false},
        {"both sides: only itself", kTargetOwnSide | kTargetOtherSide | 7, 1, true},
        {"both sides: an enemy", kTargetOwnSide | kTargetOtherSide | 7, 12, false},
        {"no side: only itself", 7, 1, true},
        {"no side: an ally", 7, 2, false},
        {"self or all: itself", kTargetSelfOrAll | kTargetOtherSide | 7, 1, true},
        {"self or all: an enemy", kTargetSelfOrAll | kTargetOtherSide | 7, 12, false},
        {"a fallen target", kTargetOtherSide | 7, 13, false},
        {"target 0", kTargetOtherSide | 7, 0, false},
        {"target 19", kTargetOtherSide | 7, 19, false},
    };
    // The skills are added in the order of the cases and before the battle starts, so the index of
    // a case gives its id: the first has 3, the fourteenth 16.
    for (const Case& c : cases) {
        SkillRecord skill = Attack();
        skill.targetFlags = c.flags;
        AddSkill(skill);
    }
    StartBattle();
    Place(2);
    Place(12);
    Place(13).condition = kCondAbsent;
    // Placing unit 1 again only swaps the skill in its slot 1; the units at 2, 12 and 13 stay as
    // they are for the whole loop.
    for (size_t i = 0; i < std::size(cases); ++i) {
        Place(1, static_cast<int>(i) + 3); // after the two skills of the data set
        EXPECT_EQ(m_Game->CanTarget(1, 1, cases[i].target, false), cases[i].accepted) << cases[i].name;
    }
}

TEST_F(BattleTest, TargetRuleRefusesASpentOrFallenActorUnlessItsChecksAreSkipped) {
    // The limit checked here is the one in the skill record, as no usesAtStart is set on the unit.
    // Its uses[0] is what is left: 1 passes and 0 refuses. The last argument of CanTarget skips
    // this check and the one for a fallen actor.
    SkillRecord limited = Attack();
    limited.uses = 2;
    const int id = AddSkill(limited);
    StartBattle();
    BattleUnit& actor = Place(1, id);
    Place(10);
    actor.uses[0] = 1;
    EXPECT_TRUE(m_Game->CanTarget(1, 1, 10, false));
    actor.uses[0] = 0;
    EXPECT_FALSE(m_Game->CanTarget(1, 1, 10, false));
    EXPECT_TRUE(m_Game->CanTarget(1, 1, 10, true));
    actor.uses[0] = 1;
    actor.condition = kCondAbsent;
    EXPECT_FALSE(m_Game->CanTarget(1, 1, 10, false));
    EXPECT_TRUE(m_Game->CanTarget(1, 1, 10, true));
    // An unlimited skill is never spent.
    Place(2, 1).uses[0] = 0;
    EXPECT_TRUE(m_Game->CanTarget(2, 1, 10, false));
    EXPECT_FALSE(m_Game->CanTarget(0, 1, 10, false));
    EXPECT_FALSE(m_Game->CanTarget(2, 2, 10, false)); // an empty slot
}

// --- The walk through the turn order ---

class NextActorTest : public BattleTest {
protected:
    // Only the given positions in the turn order, the first listed acting first.
    void SetTurnOrder(const std::vector<int>& positions) {
        // The order is read from its last index down, so the first actor goes to index 18 and the
        // next to 17. The remaining entries keep 255, which ends the round right after the listed
        // units.
        std::fill(std::begin(m_Game->m_TurnOrder), std::end(m_Game->m_TurnOrder), kNoPosition);
        for (size_t i = 0; i < positions.size(); ++i)
            m_Game->m_TurnOrder[kTurnOrderSize - 1 - i] = static_cast<uint8_t>(positions[i]);
        m_Game->m_TurnCursor = 0;
    }
    std::vector<int> WalkRound() {
        std::vector<int> actors;
        // Only NextActor runs here and no action is carried out, so a unit changes during the walk
        // only by what NextActor does to it. The 255 that ends the round is not added to the list.
        for (uint8_t a; (a = m_Game->NextActor()) != kNoPosition;)
            actors.push_back(a);
        return actors;
    }
    // A unit attacking with the data set's skill 1 (range 7, any enemy).
    BattleUnit& Attacker(int position, int target) {
        BattleUnit& unit = Place(position, 1);
        unit.attackSlot = 1;
        unit.attackTarget = static_cast<uint8_t>(target);
        return unit;
    }
};

TEST_F(NextActorTest, WalksEighteenEqualUnitsFromTheEndOfTheSortedOrder) {
    StartBattle();
    // Zeroed keys give the end entry at index 18 the key 0 without a further line, so it sorts
    // below the units' 10.
    uint8_t keys[kTurnOrderSize] = {};
    for (int p = 1; p <= kPositions; ++p) {
        Attacker(p, p <= kSideUnits ? 10 : 1);
        keys[p - 1] = 10;
        m_Game->m_TurnOrder[p - 1] = static_cast<uint8_t>(p);
    }
    m_Game->m_TurnOrder[18] = kNoPosition;
    QuickSortBytes(keys, m_Game->m_TurnOrder, 0, kTurnOrderSize - 1);
    m_Game->m_TurnCursor = 0;
    // This is the permutation of the eighteen-key sort test read backwards, from 7 down to 13,
    // without the 255.
    EXPECT_EQ(WalkRound(), (std::vector<int>{7, 8, 6, 9, 10, 2, 3, 5, 4, 1, 16, 17, 15, 18, 11, 12, 14, 13}));
    // Over: 255 again and again, the cursor standing at the end entry.
    EXPECT_EQ(m_Game->m_TurnCursor, 18);
    EXPECT_EQ(m_Game->NextActor(), kNoPosition);
    EXPECT_EQ(m_Game->m_TurnCursor, 18);
}

struct TurnCase {
    const char* name;
    uint8_t condition;
    bool special, attack;
    bool acts;
    uint8_t conditionAfter;
};

TEST_F(NextActorTest, TheConditionDecidesWhetherTheTurnComes) {
    // SILENCE blocks a special but not an attack, and STOP does the reverse; neither changes.
    // PALSY blocks the turn and is cured by it, so the unit can act in the next round.
    const TurnCase cases[] = {
        {"normal, attack", kCondNormal, false, true, true, kCondNormal},
        {"normal, no command", kCondNormal, false, false, false, kCondNormal},
        {"normal, special", kCondNormal, true, false, true, kCondNormal},
        {"absent", kCondAbsent, false, true, false, kCondAbsent},
        {"wait", kCondWait, false, true, false, kCondWait},
        {"palsy loses the turn and recovers", kCondPalsy, false, true, false, kCondNormal},
        {"silence, attack", kCondSilence, false, true, true, kCondSilence},
        {"silence, special", kCondSilence, true, false, false, kCondSilence},
        {"stop, attack", kCondStop, false, true, false, kCondStop},
        {"stop, special", kCondStop, true, false, true, kCondStop},
        {"poison", kCondPoison, false, true, true, kCondPoison},
    };
    StartBattle();
    for (const TurnCase& c : cases) {
        ClearField();
        Place(10);
        BattleUnit& unit = Attacker(1, 10);
        unit.condition = c.condition;
        unit.attackSlot = c.attack ? 1 : 0;
        unit.specialSlot = c.special ? 1 : 0;
        unit.specialTarget = 10;
        SetTurnOrder({1});
        EXPECT_EQ(WalkRound(), c.acts ? std::vector<int>{1} : std::vector<int>{}) << c.name;
        EXPECT_EQ(unit.condition, c.conditionAfter) << c.name;
    }
}

TEST_F(NextActorTest, PoisonTakesAThirdOfVitButNeverTheLastPoint) {
    // The loss is VIT / 3 rounded down, and the result is at least 1. 200 loses 66 and keeps 134,
    // 3 loses 1, and 2 loses nothing because 2 / 3 is 0. A VIT of 0 is lifted to 1.
    const int cases[][2] = {{1, 1}, {2, 2}, {3, 2}, {200, 134}, {0, 1}};
    StartBattle();
    for (const auto& c : cases) {
        ClearField();
        Place(10);
        BattleUnit& unit = Attacker(1, 10);
        unit.condition = kCondPoison;
        unit.params[kVit] = static_cast<uint8_t>(c[0]);
        SetTurnOrder({1});
        EXPECT_EQ(m_Game->NextActor(), 1);
        EXPECT_EQ(unit.params[kVit], c[1]) << "VIT " << c[0];
    }
}

TEST_F(NextActorTest, AUnitOutOfRangeSinceItsFrontRowFellLosesItsTurn) {
    SkillRecord skill = Attack();
    skill.range = 4; // middle row while the own front row stands
    const int id = AddSkill(skill);
    StartBattle();
    Place(10);
    Place(2);
    BattleUnit& unit = Attacker(5, 10);
    unit.skills[0] = id;
    SetTurnOrder({5});
    EXPECT_EQ(WalkRound(), std::vector<int>{5});
    // With 2 fallen, the front row is empty and code 4 now allows the back row alone. Unit 5
    // stands in the middle, so its turn is passed over even though its target 10 still stands.
    Unit(2).condition = kCondAbsent;
    // The first walk left the cursor at the end entry, so without a new order the result would be
    // empty for the wrong reason.
    SetTurnOrder({5});
    EXPECT_EQ(WalkRound(), std::vector<int>{});
}

TEST_F(NextActorTest, AnAttackerWhoseTargetFellIsRetargetedToTheLowestReachablePosition) {
    StartBattle();
    BattleUnit& unit = Attacker(1, 10);
    Place(10).condition = kCondAbsent;
    Place(12);
    Place(14);
    SetTurnOrder({1});
    EXPECT_EQ(m_Game->NextActor(), 1);
    // The new target is written into the unit's command. Position decides here, 12 before 14,
    // unlike the enemy's choice, which goes by VIT.
    EXPECT_EQ(unit.attackTarget, 12);

    // With nobody left to reach it still acts, aiming at its fallen target.
    Unit(12).condition = Unit(14).condition = kCondAbsent;
    unit.attackTarget = 10;
    SetTurnOrder({1});
    EXPECT_EQ(m_Game->NextActor(), 1);
    EXPECT_EQ(unit.attackTarget, 10);
}

TEST_F(NextActorTest, ASpecialCommandIsNeverRetargeted) {
    StartBattle();
    // Place gives the unit a skill but no attack command, so the special is its only one. Position
    // 12 is a reachable enemy that an attack would have switched to.
    BattleUnit& unit = Place(1, 1);
    unit.specialSlot = 1;
    unit.specialTarget = 10; // absent
    Place(12);
    SetTurnOrder({1});
    EXPECT_EQ(m_Game->NextActor(), 1);
    EXPECT_EQ(unit.specialTarget, 10);
}

TEST_F(NextActorTest, PassesOverUnitsWithoutATurnAndStopsAtTheFirstEndEntry) {
    StartBattle();
    Attacker(3, 10);
    Place(4); // no command
    Attacker(11, 3);
    Place(10);
    // The units land at the indexes 18, 17 and 16, so index 15 is the first end entry and index 14
    // lies behind it.
    SetTurnOrder({4, 3, 11});
    m_Game->m_TurnOrder[kTurnOrderSize - 4] = kNoPosition;
    m_Game->m_TurnOrder[kTurnOrderSize - 5] = 10; // behind the end: never walked
    EXPECT_EQ(WalkRound(), (std::vector<int>{3, 11}));
    // The cursor counts from the end of the order, so 40 would mean index 18 - 40 = -22. It has to
    // be caught before the array is read.
    m_Game->m_TurnCursor = 40; // a cursor outside the order ends the round
    EXPECT_EQ(m_Game->NextActor(), kNoPosition);
}

// --- The enemy's choice ---

class EnemyChoice : public BattleTest {
protected:
    // The targets the enemy at 10 chooses in turn with the data set's skill 1, each chosen unit then
    // falling (its VIT, and so the candidate order, stays).
    std::vector<int> TargetsInTurn() {
        std::vector<int> targets;
        // The argument 0 is the enemy at position 10. The loop ends because each chosen unit
        // falls, which leaves one target fewer until the choice fails.
        while (m_Game->ChooseEnemyAction(0)) {
            targets.push_back(Unit(10).attackTarget);
            Unit(Unit(10).attackTarget).condition = kCondAbsent;
        }
        return targets;
    }
};

TEST_F(EnemyChoice, PlayerUnitsAreTriedWeakestFirstInTheSortsOrder) {
    const std::vector<int> vits[] = {{7, 7, 7, 7, 7, 7, 7, 7, 7}, {5, 4, 3, 2, 1, 9, 8, 7, 6}};
    // These are the payloads of the nine-key sort test plus 1, as index 0 is position 1: 5, 4, 6
    // becomes 6, 5, 7. Fallen units must stay in the sort and be passed over afterwards, since
    // leaving them out could reorder units of equal VIT.
    const std::vector<int> orders[] = {{6, 5, 7, 8, 9, 1, 4, 2, 3}, {5, 4, 3, 2, 1, 9, 8, 7, 6}};
    StartBattle();
    for (int i = 0; i < 2; ++i) {
        ClearField();
        Place(10, 1);
        for (int p = 1; p <= kSideUnits; ++p)
            Place(p).params[kVit] = static_cast<uint8_t>(vits[i][p - 1]);
        EXPECT_EQ(TargetsInTurn(), orders[i]);
        EXPECT_EQ(Unit(10).attackSlot, 1);
    }
}

TEST_F(EnemyChoice, SlotsAreTriedFromTheLastAndASpecialWinsWhereItStands) {
    SkillRecord special = Attack();
    special.kind = kKindChant;
    special.uses = 1;
    const int specialId = AddSkill(special);
    SkillRecord ownSide = Attack();
    ownSide.targetFlags = kTargetOwnSide | 7;
    const int healId = AddSkill(ownSide);
    SkillRecord support = Attack();
    support.kind = kKindSupport;
    const int supportId = AddSkill(support);
    StartBattle();
    Place(3);
    Place(14).params[kVit] = 3;
    // The choice goes from slot 6 down: 6 is empty, 5 holds a support skill, 4 and 3 are empty,
    // and 2 holds the special, which wins before the attack in slot 1 is looked at.
    BattleUnit& enemy = Place(10, 1);
    enemy.skills[1] = specialId;
    enemy.usesAtStart[1] = enemy.uses[1] = 1;
    enemy.skills[4] = supportId; // never chosen
    enemy.skills[5] = -1;

    ASSERT_TRUE(m_Game->ChooseEnemyAction(0));
    EXPECT_EQ(enemy.specialSlot, 2);
    EXPECT_EQ(enemy.specialTarget, 3);
    EXPECT_EQ(enemy.attackSlot, 0);

    // A spent special is passed over: the attack in slot 1.
    m_Game->ClearCommands(10);
    // The choice is repeated on the same unit, so its commands are cleared first; otherwise the
    // old special slot 2 would still be there when 0 is expected.
    enemy.uses[1] = 0;
    ASSERT_TRUE(m_Game->ChooseEnemyAction(0));
    EXPECT_EQ(enemy.specialSlot, 0);
    EXPECT_EQ(enemy.attackSlot, 1);
    EXPECT_EQ(enemy.attackTarget, 3);

    // A skill for the own side aims at the weakest reachable ally: enemy 14 before the actor itself.
    m_Game->ClearCommands(10);
    enemy.skills[3] = healId;
    ASSERT_TRUE(m_Game->ChooseEnemyAction(0));
    EXPECT_EQ(enemy.attackSlot, 4);
    // 14 has VIT 3 against the actor's 10. Slot 4 comes before the slots 2 and 1, so this skill is
    // chosen although an enemy attack was possible.
    EXPECT_EQ(enemy.attackTarget, 14);
}

TEST_F(EnemyChoice, NoReachableTargetOrNoSkillGivesNoCommand) {
    SkillRecord special = Attack();
    special.kind = kKindChant;
    const int specialId = AddSkill(special);
    StartBattle();
    BattleUnit& enemy = Place(10, specialId);
    EXPECT_FALSE(m_Game->ChooseEnemyAction(0)); // a special without a target falls through and fails
    EXPECT_EQ(enemy.specialSlot + enemy.attackSlot, 0);
    enemy.skills[0] = -1;
    // Now a target stands but the slots are empty, the reverse of the first check.
    Place(1);
    EXPECT_FALSE(m_Game->ChooseEnemyAction(0));
    // The argument counts enemies from 0 to 8, so -1 and 9 are refused.
    EXPECT_FALSE(m_Game->ChooseEnemyAction(-1));
    EXPECT_FALSE(m_Game->ChooseEnemyAction(9));
}

TEST_F(EnemyChoice, ASpentLimitedAttackIsPassedOver) {
    StartBattle();
    Place(1);
    BattleUnit& enemy = Place(10, 1);
    // The limit is set on the unit here, although its skill 1 has none of its own:
    // ChooseEnemyAction goes by usesAtStart and uses, so a test of a limited skill must set both.
    enemy.usesAtStart[0] = 2;
    enemy.uses[0] = 0;
    EXPECT_FALSE(m_Game->ChooseEnemyAction(0));
    enemy.uses[0] = 1;
    EXPECT_TRUE(m_Game->ChooseEnemyAction(0));
}

} // namespace
