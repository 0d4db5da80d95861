// Hiring, experience and level-ups, paid raises, skill lists and slots, natures and the class change.
#include "tests/model/model_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint8_t kFighter = 1; // the fixture's two classes
constexpr uint8_t kKnight = 2;

// Encodes the record into a buffer of kSize bytes, so that one string comparison covers everything
// Encode writes. The tests use it to show that a call left a unit alone or that a snapshot equals
// the unit.
std::string Bytes(const ServantRecord& unit) {
    std::string bytes(ServantRecord::kSize, '\0');
    Encode(unit, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

// The array reference fixes the length at kUnitSkills when compiling, so the helper fits both
// skills and natures, and gtest can compare and print the resulting vector as a whole.
std::vector<int32_t> Slots(const int32_t (&slots)[kUnitSkills]) { return {slots, slots + kUnitSkills}; }

// Six slots: the given ids, then -1.
std::vector<int32_t> Packed(std::vector<int32_t> ids) {
    // A shorter list is filled up behind its ids: {1, 3} becomes 1, 3, -1, -1, -1, -1. A list
    // longer than kUnitSkills would be cut.
    ids.resize(kUnitSkills, -1);
    return ids;
}

// A unit just hired or just changed into its class.
struct NewInClass {
    uint8_t classId, level;
    std::vector<uint8_t> params;
    int32_t statPoints, skillPoints;
    uint8_t cost;
    std::vector<int32_t> skills, natures;
    std::vector<int> closedCategories; // at level 0, every other at 1
};

// Besides the values of the case this checks what a hire and a class change have in common: race
// 1, experience back at 0 and a cleared class change flag.
void ExpectNewInClass(const ServantRecord& unit, const NewInClass& e) {
    EXPECT_EQ(unit.classId, e.classId);
    EXPECT_EQ(unit.race, 1);
    EXPECT_EQ(unit.level, e.level);
    EXPECT_EQ(std::vector<uint8_t>(unit.params, unit.params + kParamCount), e.params);
    EXPECT_EQ(unit.statPoints, e.statPoints);
    EXPECT_EQ(unit.skillPoints, e.skillPoints);
    EXPECT_EQ(unit.cost, e.cost);
    EXPECT_EQ(unit.exp, 0);
    EXPECT_EQ(unit.classChangeFlag, 0);
    EXPECT_EQ(Slots(unit.skills), Packed(e.skills));
    EXPECT_EQ(Slots(unit.natures), Packed(e.natures));
    // Category numbers count from 1 and categoryLevels from 0, hence c - 1; the number is printed
    // because a failure would not tell which category it was.
    for (int c = 1; c <= kCategoryCount; ++c) {
        const bool closed =
            std::find(e.closedCategories.begin(), e.closedCategories.end(), c) != e.closedCategories.end();
        EXPECT_EQ(unit.categoryLevels[c - 1], closed ? 0 : 1) << c;
    }
}

// Requirement codes number the parameters from 1, so code 2 with minimum 12 asks for STR 12. Code
// 10 asks for a category level: Skill(3, 10, 2) needs level 2 in category 3. With code and minimum
// 0 the skill has no requirement.
SkillRecord Skill(uint8_t category, uint8_t code = 0, uint8_t minimum = 0) {
    SkillRecord skill = {};
    skill.kind = kKindAction;
    skill.category = category;
    skill.reqCodes[0] = code;
    skill.reqMins[0] = minimum;
    return skill;
}

// A fighter who may change into a knight; a human race. Class natures 1 (level 1) and 2 (level 3), race
// natures 3 (level 1) and 2 (level 5). Skills: 1 category 1; 2 the sword's item skill; 3 needs STR 12;
// 4 needs level 2 in category 3; 5 no category; 6 a category the fighter closes; 7 an item skill no item
// grants.
class RosterTest : public test::ModelTest {
protected:
    // These edits reach the game when StartGame writes m_Set, so a test that needs other master
    // data must change m_Set before that call, or change the loaded m_Classes afterwards.
    RosterTest() {
        ClassRecord& fighter = m_Set.classes[0];
        fighter.natures[1] = 2;
        fighter.natureLevels[1] = 3;
        // Aptitude 1 closes a category: a unit new in the class gets level 0 there instead of 1.
        // The same value closes category 5 for the knight and category 6 for the human race below.
        fighter.aptitudes[4 - 1] = 1;
        fighter.aptitudes[kItemSkillCategory - 1] = 0;
        ClassRecord& knight = m_Set.classes[1];
        // The copy has to come after the fighter's edits and before the knight's own. The knight
        // thus inherits the fighter's values and then replaces those that differ, such as nature
        // 2, which is removed, and category 4, which is open again.
        knight = fighter;
        knight.requiredClass = kFighter;
        knight.wage = 30;
        knight.cost = 5;
        knight.baseParams[kVit] = 20;
        std::memset(knight.minParams, 12, sizeof knight.minParams);
        knight.natures[0] = 3;
        knight.natures[1] = kNoNature;
        knight.aptitudes[4 - 1] = 2;
        knight.aptitudes[5 - 1] = 1;

        RaceRecord& human = m_Set.races[0];
        human.natures[0] = 3;
        human.natureLevels[0] = 1;
        human.natures[2] = 2;
        human.natureLevels[2] = 5;
        human.aptitudes[6 - 1] = 1;

        // Gives the natures 1 to 3 named by the class and the race a record each; the added ones
        // are copies of the first.
        m_Set.natures.resize(3, m_Set.natures[0]);
        m_Set.skills = {Skill(1), Skill(kItemSkillCategory), Skill(2, 2, 12), Skill(3, 10, 2), Skill(0),
                        Skill(4), Skill(kItemSkillCategory)};
    }

    CGameData& G() { return *m_Game; }

    // Hires a unit with enough money and returns its roster number.
    uint8_t Hire(uint8_t classId = kFighter) {
        // Adds exactly the wage that HireUnit takes off again, so the funds are the same before
        // and after, and a test can hire repeatedly whatever money it has.
        G().m_Funds += G().m_Classes[classId - 1].wage;
        const uint8_t u = G().FindFreeRosterSlot();
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // the roster number, so a failed hire is reported here and the test goes on.
        EXPECT_TRUE(G().HireUnit(u, 1, classId));
        return u;
    }

    // Roster numbers count from 1. The 0 that FindFreeRosterSlot gives for a full roster must not
    // be passed, as it would index before the array.
    ServantRecord& Unit(uint8_t u) { return G().m_Roster[u - 1]; }

    // A unit of level 1 standing in cell 1 of party 1 and the enemies of the battle just fought.
    ServantRecord& FighterAfterBattle(const std::vector<uint8_t>& enemyLevels, bool victory) {
        ServantRecord& unit = AddUnit();
        unit.party = 1;
        // The cell names roster number 1 outright, so the roster must be empty when AddUnit runs;
        // that is why the loops over cases call ResetPartyData first.
        G().m_Parties[0].cells[0] = 1;
        for (size_t i = 0; i < enemyLevels.size(); ++i) {
            // The enemies stand behind the first kSideUnits entries of m_Units. Entries beyond the
            // given list keep what they held, so a test with several battles has to clear the
            // array between them.
            BattleUnit& enemy = G().m_Units[kSideUnits + i];
            enemy.classId = 1;
            enemy.level = enemyLevels[i];
            enemy.condition = kCondAbsent; // a fallen enemy counts as well
        }
        G().m_Victory = victory;
        return unit;
    }
};

// --- Experience and level-ups

struct ExpCase {
    const char* name;
    uint8_t level;
    int32_t exp;
    std::vector<uint8_t> enemies;
    bool victory;
    bool gained;
    uint8_t levelAfter;
    int32_t expAfter;
    int32_t statGain, skillGain;
};

// The rows fit one rule: level L rises once the experience reaches L x (2L + 3), and the same
// product for the new level is then taken off. From level 1 with 40: 40 reaches 5, 40 - 14 = 26
// reaches 14, 26 - 27 = -1 stops at level 3. Experience is therefore negative after a narrow
// level-up. Each level brings 3L + 7 stat points (10 + 13 = 23 here) and one skill point. A
// victory adds the enemies' levels, a defeat one per enemy.
const ExpCase kExpCases[] = {
    {"FiveAtLevelOne", 1, 0, {5}, true, true, 2, -9, 10, 1},
    {"FourAtLevelOne", 1, 0, {4}, true, false, 1, 4, 0, 0},
    {"DefeatCountsOnePerEnemy", 1, 0, {9, 9, 9, 9, 9}, false, true, 2, -9, 10, 1},
    {"TwentyTwoMoreAfterMinusNine", 2, -9, {22}, true, false, 2, 13, 0, 0},
    {"TwentyThreeMoreAfterMinusNine", 2, -9, {23}, true, true, 3, -13, 13, 1},
    {"TwoLevelsInOnePass", 1, 0, {40}, true, true, 3, -1, 23, 2},
    {"Level14With434", 14, 0, {255, 179}, true, true, 15, -61, 49, 1},
    {"Level15GainsNothing", 15, 0, {50}, true, false, 15, 0, 0, 0},
    {"Level16BeyondTheCapStillGains", 16, 0, {255, 255, 50}, true, true, 17, -69, 55, 1},
    {"NoEnemies", 1, 3, {}, true, false, 1, 3, 0, 0},
};

TEST_F(RosterTest, ExperienceAndLevelThresholds) {
    StartGame();
    for (const ExpCase& c : kExpCases) {
        SCOPED_TRACE(c.name);
        G().ResetPartyData();
        // Without this the five enemies of the defeat case would still be counted in the cases
        // after it.
        std::fill(std::begin(G().m_Units), std::end(G().m_Units), BattleUnit{});
        ServantRecord& unit = FighterAfterBattle(c.enemies, c.victory);
        unit.level = c.level;
        unit.exp = c.exp;
        // The result tells of a level-up, not of experience as such: four points at level 1 are
        // kept, yet the call returns false.
        EXPECT_EQ(G().GainExp(1, 1), c.gained);
        EXPECT_EQ(unit.level, c.levelAfter);
        EXPECT_EQ(unit.exp, c.expAfter);
        EXPECT_EQ(unit.statPoints, c.statGain);
        EXPECT_EQ(unit.skillPoints, c.skillGain);
        // After a level-up m_UnitAfter is a copy of the raised unit; LowerParam later uses that
        // copy as the floor for taking raises back.
        if (c.gained) {
            EXPECT_EQ(Bytes(G().m_UnitAfter), Bytes(unit));
        }
    }
}

TEST_F(RosterTest, GainExpOnAnEmptyOrUnknownCellIsFalse) {
    StartGame();
    // Fifty points would be enough for several levels, so the false results below come from the
    // cell or party number and not from too little experience.
    FighterAfterBattle({50}, true);
    EXPECT_FALSE(G().GainExp(1, 2));
    EXPECT_FALSE(G().GainExp(1, 10));
    EXPECT_FALSE(G().GainExp(4, 1));
    EXPECT_FALSE(G().GainExp(0, 1));
    EXPECT_EQ(G().m_Roster[0].exp, 0);
}

TEST_F(RosterTest, LevelUpsGrowByPeriodNeverWithPeriodZeroAndStopAt255) {
    // A parameter grows when the new level is a multiple of its period. Period 2 matches level 2
    // but not 3, period 3 the reverse, and period 0 has to be handled apart because a remainder by
    // zero is undefined.
    const uint8_t periods[kParamCount] = {2, 3, 0, 1, 1, 1, 1, 1, 1};
    std::memcpy(m_Set.races[0].growthPeriods, periods, sizeof periods);
    StartGame();
    // Forty points lift the unit through levels 2 and 3 in one call, so growth is seen at both. A
    // parameter with period 1 grows twice: 10 + 5 + 5 = 20 in the seventh place.
    ServantRecord& unit = FighterAfterBattle({40}, true);
    const uint8_t params[kParamCount] = {10, 10, 10, 254, 10, 10, 10, 10, 10};
    std::memcpy(unit.params, params, sizeof params);
    ASSERT_TRUE(G().GainExp(1, 1));
    ASSERT_EQ(unit.level, 3);
    // VIT grows at level 2, STR at 3, TGH never; the others at both levels; INT stops at 255.
    const uint8_t expected[kParamCount] = {16, 12, 10, 255, 14, 12, 20, 20, 12};
    EXPECT_EQ(std::vector<uint8_t>(unit.params, unit.params + kParamCount),
              std::vector<uint8_t>(expected, expected + kParamCount));
    EXPECT_EQ(Slots(unit.natures), Packed({1, 2, 3})); // the class's level-3 nature has come
}

TEST_F(RosterTest, OnePassNeverCarriesTheLevelPast255) {
    StartGame();
    ServantRecord& unit = FighterAfterBattle({}, true);
    unit.level = 14;
    // The climb from 14 to 255 uses up only about 11.2 million points, so it is the level limit
    // that ends the loop. One more step would wrap the uint8_t level to 0. The start at 14 also
    // shows that level 15 stops a pass that begins there, not one that passes through.
    unit.exp = 1000000000;
    EXPECT_TRUE(G().GainExp(1, 1));
    EXPECT_EQ(unit.level, 255);
    EXPECT_GE(unit.exp, 0);
}

// A save may bring counters at the top of their range: growth and refunds stop there instead of wrapping.
TEST_F(RosterTest, GrowthAndRefundsStopAtTheTopOfTheCounters) {
    StartGame();
    const struct {
        const char* name;
        uint8_t level;
        int32_t exp, statPoints, skillPoints;
        uint8_t levelAfter;
        int32_t expAfter, statAfter, skillAfter;
    } cases[] = {
        {"Experience", 254, INT32_MAX, 0, 0, 255, INT32_MAX - 255 * 513, 3 * 254 + 7, 1},
        {"Points", 1, 0, INT32_MAX - 5, INT32_MAX, 2, -9, INT32_MAX, INT32_MAX},
    };
    // In the first case the enemy's 5 points meet a full counter, which stays at INT32_MAX before
    // the price of level 255, 255 x 513, is taken off. In the second, 10 stat points are added
    // where only 5 fit. Signed overflow would be undefined here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        G().ResetPartyData();
        std::fill(std::begin(G().m_Units), std::end(G().m_Units), BattleUnit{});
        ServantRecord& unit = FighterAfterBattle({5}, true);
        unit.level = c.level;
        unit.exp = c.exp;
        unit.statPoints = c.statPoints;
        unit.skillPoints = c.skillPoints;
        EXPECT_TRUE(G().GainExp(1, 1));
        EXPECT_EQ(unit.level, c.levelAfter);
        EXPECT_EQ(unit.exp, c.expAfter);
        EXPECT_EQ(unit.statPoints, c.statAfter);
        EXPECT_EQ(unit.skillPoints, c.skillAfter);
    }

    // The hire sets the reference copy, and the raises must come before the counters are filled:
    // LowerParam takes back only what lies above that copy, and its refund is what has to stop at
    // the top.
    const uint8_t u = Hire();
    ASSERT_TRUE(G().RaiseParam(u, kStr + 1));
    ASSERT_TRUE(G().RaiseParam(u, CPartyData::kFirstCategoryRow));
    Unit(u).statPoints = Unit(u).skillPoints = INT32_MAX;
    EXPECT_TRUE(G().LowerParam(u, kStr + 1));
    EXPECT_TRUE(G().LowerParam(u, CPartyData::kFirstCategoryRow));
    EXPECT_EQ(Unit(u).statPoints, INT32_MAX);
    EXPECT_EQ(Unit(u).skillPoints, INT32_MAX);
}

// --- Hiring

TEST_F(RosterTest, HireUnitBuildsTheUnitFromItsClassAndRace) {
    StartGame();
    // The tests of hire levels and starting points below give the rules behind level 2, 20 stat
    // points and 3 skill points.
    G().m_Progress = 5; // level 2: every parameter's period 2 divides it
    G().m_Funds = 100;
    ASSERT_EQ(G().FindFreeRosterSlot(), 1);
    ASSERT_TRUE(G().HireUnit(1, 1, kFighter));
    const ServantRecord& unit = Unit(1);
    EXPECT_EQ(G().m_Funds, 90);
    EXPECT_EQ(G().m_RosterCount, 1);
    // Level 2 grows every parameter once; categories 4 and 6 are closed by the class and the race.
    ExpectNewInClass(unit,
                     {kFighter, 2, {16, 12, 12, 12, 12, 11, 15, 15, 11}, 20, 3, 2, {1}, {1, 3}, {4, 6}});
    EXPECT_EQ(Bytes(G().m_UnitAfter), Bytes(unit));
    EXPECT_EQ(G().FindFreeRosterSlot(), 2);
}

struct HireLevelCase {
    int32_t turn, progress;
    uint8_t baseLevel, level;
};

// Five points of progress add a level, so 4 add none and 10 add two. Turn 10 adds one level and
// turn 16 a second, while turn 15 still has one. Base 3 on turn 10 with progress 5 thus gives 3 +
// 1 + 1 = 5. The sum is held within 1 to 255 before it goes into the uint8_t level.
TEST_F(RosterTest, HireLevelsByTurnAndProgress) {
    StartGame();
    const HireLevelCase cases[] = {
        {9, 4, 3, 3},         {10, 5, 3, 5}, {16, 0, 3, 5},  {15, 0, 3, 4},
        {1, 10, 1, 3},        {1, 0, 0, 1},  {1, -50, 1, 1}, // the level never falls below 1
        {16, 5000, 250, 255},                                // nor wraps past 255
    };
    for (const HireLevelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn << " progress " << c.progress);
        G().ResetPartyData();
        G().m_Turn = c.turn;
        G().m_Progress = c.progress;
        G().m_Classes[0].baseLevel = c.baseLevel;
        EXPECT_EQ(Unit(Hire()).level, c.level);
    }
}

// A hired unit starts with 10 stat points plus what the level-ups up to its level would have
// brought: for level 3 that is 10 + 10 + 13 = 33, for level 5 another 16 + 19, which makes 68.
// Skill points are the level plus one.
TEST_F(RosterTest, StartingStatPoints) {
    StartGame();
    G().m_Progress = 0;
    const struct {
        uint8_t level;
        int32_t statPoints;
    } cases[] = {{1, 10}, {2, 20}, {3, 33}, {5, 68}};
    for (const auto& c : cases) {
        G().ResetPartyData();
        G().m_Classes[0].baseLevel = c.level;
        const ServantRecord& unit = Unit(Hire());
        EXPECT_EQ(unit.statPoints, c.statPoints) << int(c.level);
        EXPECT_EQ(unit.skillPoints, c.level + 1);
    }
}

TEST_F(RosterTest, HireUnitRefusesWithoutChangingAnything) {
    m_Set.classes.push_back(m_Set.classes[0]);
    // namedRace holds the race number plus one, so 3 means race 2 and the value 2 in the next test
    // means race 1.
    m_Set.classes.back().namedRace = 3; // a named character of race 2, which does not exist
    StartGame();
    G().m_Funds = 9;
    EXPECT_FALSE(G().HireUnit(1, 1, kFighter)); // 9 Gp, the wage is 10
    // With enough money for the wage, the refusals that follow can only come from the roster
    // number, class or race, and the unchanged funds show that nothing was paid.
    G().m_Funds = 100;
    const uint8_t full = 0; // what FindFreeRosterSlot gives for a full roster
    EXPECT_FALSE(G().HireUnit(full, 1, kFighter));
    EXPECT_FALSE(G().HireUnit(kRosterSize + 1, 1, kFighter));
    EXPECT_FALSE(G().HireUnit(1, 1, 0));
    EXPECT_FALSE(G().HireUnit(1, 1, 4));
    EXPECT_FALSE(G().HireUnit(1, 2, kFighter));
    EXPECT_FALSE(G().HireUnit(1, 1, 3));
    EXPECT_EQ(G().m_Funds, 100);
    EXPECT_EQ(G().m_RosterCount, 0);
    EXPECT_EQ(Unit(1).classId, 0);

    ASSERT_TRUE(G().HireUnit(1, 1, kFighter));
    const std::string first = Bytes(Unit(1));
    // The funds would cover a second wage, so it is the occupied entry that refuses; overwriting
    // it would lose a unit.
    EXPECT_FALSE(G().HireUnit(1, 1, kFighter)); // the entry is taken
    EXPECT_EQ(Bytes(Unit(1)), first);
    EXPECT_EQ(G().m_RosterCount, 1);
    EXPECT_EQ(G().m_Funds, 90);
}

TEST_F(RosterTest, ANamedCharacterOfAnExistingRaceIsHired) {
    m_Set.classes[1].namedRace = 2; // race 1
    StartGame();
    EXPECT_EQ(Unit(Hire(kKnight)).classId, kKnight);
}

TEST_F(RosterTest, FindFreeRosterSlotIsZeroWhenTheRosterIsFull) {
    StartGame();
    for (int u = 0; u < kRosterSize; ++u)
        AddUnit();
    EXPECT_EQ(G().FindFreeRosterSlot(), 0);
    // A class id of 0 marks a free entry, and index 17 is roster number 18.
    G().m_Roster[17].classId = 0;
    EXPECT_EQ(G().FindFreeRosterSlot(), 18);
}

// The first skill of each class, hired and changed into, with as many classes and skills as the table names.
TEST_F(RosterTest, FirstSkillByClass) {
    // All ids in the table need a record, since a first skill beyond the skill table is not given,
    // as the next test shows. The added classes copy the fighter and so differ in their number
    // alone.
    m_Set.classes.resize(45, m_Set.classes[0]);
    m_Set.skills.resize(148, m_Set.skills[0]);
    StartGame();
    const struct {
        uint8_t classId;
        int32_t hire, classChange;
    } cases[] = {
        {4, 3, 3},  {30, 3, 3}, {17, 3, 1}, {45, 3, 1}, {31, 148, 148}, {2, 2, 2}, {12, 2, 2},
        {13, 2, 2}, {26, 2, 2}, {27, 2, 2}, {15, 2, 1}, {5, 4, 4},      {9, 4, 4}, {16, 4, 4},
        {32, 4, 4}, {33, 4, 4}, {1, 1, 1},  {3, 1, 1},  {44, 1, 1},
    };
    for (const auto& c : cases) {
        // The cast makes the trace show a number; a uint8_t would be printed as a character.
        SCOPED_TRACE(int(c.classId));
        G().ResetPartyData();
        EXPECT_EQ(Unit(Hire(c.classId)).skills[0], c.hire);
        const uint8_t u = Hire();
        // ChangeClass does not ask whether the change is allowed: most of these classes have no
        // way in from the fighter. Callers check with CanChangeClass or MayChangeClass. Classes
        // 17, 45 and 15 show that a change can give another first skill than a hire.
        G().ChangeClass(u, c.classId);
        EXPECT_EQ(Unit(u).skills[0], c.classChange);
    }
}

TEST_F(RosterTest, AFirstSkillTheTableLacksIsNotGiven) {
    m_Set.classes.resize(31, m_Set.classes[0]);
    StartGame(); // 7 skills: class 31's skill 148 does not exist
    EXPECT_EQ(Slots(Unit(Hire(31)).skills), Packed({}));
}

// --- Natures

TEST_F(RosterTest, NaturesOfTheClassThenOfTheRaceByLevel) {
    StartGame();
    const struct {
        uint8_t level;
        std::vector<int32_t> natures;
    } cases[] = {{1, {1, 3}}, {3, {1, 2, 3}}, {5, {1, 2, 3, 2}}};
    ServantRecord& unit = AddUnit();
    for (const auto& c : cases) {
        unit.level = c.level;
        G().UpdateNatures(1);
        EXPECT_EQ(Slots(unit.natures), Packed(c.natures)) << int(c.level);
    }
}

// --- Paid raises

struct PriceCase {
    uint8_t raises;
    int32_t price;
};

// Raise cost 5: the 11th raise (10 before it) costs 6 x 5 + 10.
const PriceCase kPriceCases[] = {{0, 5},  {1, 5},   {2, 10},  {3, 10}, {4, 15},
                                 {9, 25}, {10, 40}, {11, 40}, {12, 45}};

// The price is the raise cost times (raises / 2 + 1), rounded down, plus 10 from the 11th raise
// on. Nine raises give 5 x 5 = 25, ten give 6 x 5 + 10 = 40.
TEST_F(RosterTest, RaisePricesAndRefunds) {
    StartGame();
    ServantRecord& unit = AddUnit();
    for (const PriceCase& c : kPriceCases) {
        SCOPED_TRACE(int(c.raises));
        unit.raises[kStr] = c.raises;
        unit.params[kStr] = static_cast<uint8_t>(10 + 2 * c.raises);
        unit.statPoints = 100;
        // The reference copy is taken before the raise; a copy taken after it would equal the
        // unit, and LowerParam would refuse.
        G().m_UnitAfter = unit;
        ASSERT_TRUE(G().RaiseParam(1, kStr + 1));
        EXPECT_EQ(unit.statPoints, 100 - c.price);
        EXPECT_EQ(unit.params[kStr], 12 + 2 * c.raises);
        EXPECT_EQ(unit.raises[kStr], c.raises + 1);
        ASSERT_TRUE(G().LowerParam(1, kStr + 1));
        // The refund is the price of the raise taken back, reckoned from the count before that
        // raise, so raising and lowering leaves no gain or loss even where the price steps up.
        EXPECT_EQ(unit.statPoints, 100);
        EXPECT_EQ(unit.params[kStr], 10 + 2 * c.raises);
        EXPECT_EQ(unit.raises[kStr], c.raises);
    }
}

// The prices and the racial categories that the character screen shows are the ones the raises apply.
TEST(RaiseRules, PricesAndRacialCategoriesAreThoseOfTheRaises) {
    for (const PriceCase& c : kPriceCases)
        EXPECT_EQ(CPartyData::RaisePrice(5, c.raises), c.price) << int(c.raises);
    // The argument is the present level and the price is the level that is reached.
    EXPECT_EQ(CPartyData::CategoryRaisePrice(1), 2); // level 1 to 2 and 2 to 3, as the category raises pay
    EXPECT_EQ(CPartyData::CategoryRaisePrice(2), 3);
    // Racial categories run from 25 to 32; both ends are tested with their neighbours.
    for (const auto& [category, racial] : {std::pair{24, false}, {25, true}, {32, true}, {33, false}})
        EXPECT_EQ(CPartyData::IsRacialCategory(category), racial) << category;
}

TEST_F(RosterTest, EachParameterRowRaisesByItsGrowthBonus) {
    StartGame();
    ServantRecord& unit = AddUnit();
    unit.statPoints = 1000;
    // The same bonuses are used for growth by level, so 10 becomes 16 for VIT in both cases.
    const uint8_t bonus[kParamCount] = {6, 2, 2, 2, 2, 1, 5, 5, 1};
    for (int row = 1; row <= kParamCount; ++row) {
        const uint8_t before = unit.params[row - 1];
        ASSERT_TRUE(G().RaiseParam(1, row));
        EXPECT_EQ(unit.params[row - 1], before + bonus[row - 1]) << row;
    }
}

TEST_F(RosterTest, RaisesAndLowersThatCannotActChangeNothing) {
    StartGame();
    ServantRecord& unit = AddUnit();
    unit.params[kStr] = 10;
    // The copy holds STR 10, so lowering is refused until the paid raise has brought it to 12.
    G().m_UnitAfter = unit;
    unit.statPoints = 4; // the price is 5
    EXPECT_FALSE(G().RaiseParam(1, kStr + 1));
    EXPECT_FALSE(G().LowerParam(1, kStr + 1)); // at the reference copy
    unit.statPoints = 5;
    EXPECT_TRUE(G().RaiseParam(1, kStr + 1));
    EXPECT_EQ(unit.statPoints, 0);

    // 254 + 2 does not fit. A paid raise is refused whole rather than cut to 255 as growth is,
    // since the unit would pay the full price for half the bonus.
    unit.params[kStr] = 254; // a raise would pass 255
    unit.statPoints = 100;
    EXPECT_FALSE(G().RaiseParam(1, kStr + 1));
    EXPECT_EQ(unit.params[kStr], 254);
    EXPECT_EQ(unit.statPoints, 100);

    // LowerParam needs both a value above the copy and a counted raise; 254 is far above 10, but a
    // count of 0 must not be taken below zero.
    unit.raises[kStr] = 0; // above the copy without a raise to take back
    EXPECT_FALSE(G().LowerParam(1, kStr + 1));
    EXPECT_EQ(unit.statPoints, 100);
    EXPECT_FALSE(G().RaiseParam(1, 0));
    EXPECT_FALSE(G().RaiseParam(2, 1)); // no unit
}

TEST_F(RosterTest, CategoryRowsCountOnlyCategoriesWithALevel) {
    StartGame();
    ServantRecord& unit = AddUnit();
    std::memset(unit.categoryLevels, 1, sizeof unit.categoryLevels);
    // Rows from 10 on number the open categories without gaps, so the row of a category depends on
    // how many before it have level 0.
    unit.categoryLevels[0] = unit.categoryLevels[1] = 0; // row 10 is category 3
    unit.skillPoints = 5;
    G().m_UnitAfter = unit;
    ASSERT_TRUE(G().RaiseParam(1, 10));
    EXPECT_EQ(unit.categoryLevels[2], 2);
    EXPECT_EQ(unit.skillPoints, 3);
    ASSERT_TRUE(G().RaiseParam(1, 10)); // level 2 to 3 costs 3
    EXPECT_EQ(unit.categoryLevels[2], 3);
    EXPECT_EQ(unit.skillPoints, 0);
    // Row 11 is category 4 at level 1, whose price of 2 cannot be paid with no points left.
    EXPECT_FALSE(G().RaiseParam(1, 11));

    ASSERT_TRUE(G().LowerParam(1, 10));
    EXPECT_EQ(unit.skillPoints, 3);
    ASSERT_TRUE(G().LowerParam(1, 10));
    EXPECT_EQ(unit.skillPoints, 5);
    EXPECT_EQ(unit.categoryLevels[2], 1);
    EXPECT_FALSE(G().LowerParam(1, 10)); // at the reference copy

    // The rows 10 to 52 stand for categories 3 to 45, so row 53 has nothing behind it.
    EXPECT_FALSE(G().RaiseParam(1, 10 + 43)); // 43 categories have a level: no 44th
    EXPECT_FALSE(G().LowerParam(1, 10 + 43));
    unit.categoryLevels[44] = 255;
    // 1000 points cover the price, which leaves the limit of the uint8_t level as the reason for
    // the refusal.
    unit.skillPoints = 1000;
    EXPECT_FALSE(G().RaiseParam(1, 10 + 42)); // category 45 stops at 255
}

TEST_F(RosterTest, RacialCategoriesCannotBeRaised) {
    StartGame();
    ServantRecord& unit = AddUnit();
    std::memset(unit.categoryLevels, 1, sizeof unit.categoryLevels);
    // Racial categories still take up rows although they cannot be raised: rows 10 to 17 are
    // categories 25 to 32, and category 33 comes at row 18, not 10.
    std::memset(unit.categoryLevels, 0, 24); // row 10 is category 25
    unit.skillPoints = 10;
    for (int row = 10; row < 18; ++row)
        EXPECT_FALSE(G().RaiseParam(1, row)) << row;
    EXPECT_TRUE(G().RaiseParam(1, 18)); // category 33
    EXPECT_EQ(unit.categoryLevels[32], 2);
}

// --- Skill lists and slots

struct ListCase {
    const char* name;
    uint8_t str, category3Level, item, itemAptitude;
    std::vector<int32_t> listed;
};

const ListCase kListCases[] = {
    {"Plain", 10, 1, 0, 0, {1}},
    {"StrengthRequirement", 12, 1, 0, 0, {1, 3}},
    {"CategoryLevelRequirement", 10, 2, 0, 0, {1, 4}},
    {"ItemSkillWithoutTheAptitude", 10, 1, 1, 0, {1, 2}},
    // With the aptitude the item skill comes twice, and the other item skill once.
    {"ItemSkillWithTheAptitude", 10, 1, 1, 2, {1, 2, 2, 7}},
};

TEST_F(RosterTest, BuildLearnableSkills) {
    StartGame();
    ServantRecord& unit = AddUnit();
    // Category 4 gets level 1 here too, although the fighter closes it. Skill 6 is still missing
    // from the lists, so a level alone does not make a skill learnable: the class's aptitude
    // counts as well.
    std::memset(unit.categoryLevels, 1, sizeof unit.categoryLevels);
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(c.name);
        unit.params[kStr] = c.str;
        unit.categoryLevels[2] = c.category3Level;
        unit.item = c.item;
        G().m_Classes[0].aptitudes[kItemSkillCategory - 1] = c.itemAptitude;
        G().BuildLearnableSkills(1);
        // Just the first m_LearnableCount entries belong to the list; what lies behind them is not
        // part of the result.
        EXPECT_EQ(std::vector<int32_t>(&G().m_Learnable[0], &G().m_Learnable[0] + G().m_LearnableCount),
                  c.listed);
    }
}

TEST_F(RosterTest, ListNewSkillsAgainstTheReferenceCopy) {
    StartGame();
    ServantRecord& unit = AddUnit();
    std::memset(unit.categoryLevels, 1, sizeof unit.categoryLevels);
    unit.item = 1;
    // Two older states are set up. m_UnitAfter lacks both the strength and the category level,
    // while m_UnitBefore already has STR 12 and lacks only level 2 in category 3.
    G().m_UnitAfter = unit;
    unit.params[kStr] = 12;
    unit.categoryLevels[2] = 2;
    G().m_UnitBefore = unit;
    G().m_UnitBefore.categoryLevels[2] = 1;
    auto listed = [&] {
        return std::vector<int32_t>(&G().m_Learnable[0], &G().m_Learnable[0] + G().m_LearnableCount);
    };
    // The flag picks the state to compare with: false takes m_UnitAfter, so skills 3 and 4 are
    // new; true takes m_UnitBefore, which could learn skill 3 already, so 4 alone remains.
    G().ListNewSkills(1, false);
    EXPECT_EQ(listed(), (std::vector<int32_t>{3, 4})); // never the item skill
    G().ListNewSkills(1, true);
    EXPECT_EQ(listed(), (std::vector<int32_t>{4}));
}

struct SlotCase {
    const char* name;
    std::vector<int32_t> before;
    uint8_t slot;
    int32_t index; // into the list {1, 2, 3, 4}
    std::vector<int32_t> after;
};

// Slot and index both count from 1. Choosing a skill in the slot that holds it removes it and
// moves the later ones up: {1, 2, 3} with slot 2 and index 2 becomes {1, 3}. Held in another slot
// it is left alone, so no skill stands twice.
const SlotCase kSlotCases[] = {
    {"BehindTheFirstEmptyFillsIt", {1, 2}, 5, 3, {1, 2, 3}},
    {"TheSlotHoldingItEmpties", {1, 2, 3}, 2, 2, {1, 3}},
    {"HeldInAnotherSlotChangesNothing", {1, 2, 3}, 1, 2, {1, 2, 3}},
    {"ReplacesTheChosenSlot", {1, 2, 3}, 2, 4, {1, 4, 3}},
    {"EmptySlotsFillFromTheFirst", {}, 6, 4, {4}},
    {"TheLastSlot", {1, 2, 3, 5, 6, 7}, 6, 4, {1, 2, 3, 5, 6, 4}},
    {"IndexZeroDoesNothing", {1}, 2, 0, {1}},
    {"IndexBehindTheListDoesNothing", {1}, 2, 5, {1}},
};

TEST_F(RosterTest, SetSkillSlotKeepsTheSlotsPacked) {
    StartGame();
    ServantRecord& unit = AddUnit();
    // The list is written directly instead of being built from the unit, which keeps the ids
    // independent of class and item; the count then makes index 5 invalid.
    for (int i = 0; i < 4; ++i)
        G().m_Learnable[i] = i + 1;
    G().m_LearnableCount = 4;
    for (const SlotCase& c : kSlotCases) {
        SCOPED_TRACE(c.name);
        const std::vector<int32_t> before = Packed(c.before);
        std::copy(before.begin(), before.end(), unit.skills);
        G().SetSkillSlot(1, c.slot, c.index);
        EXPECT_EQ(Slots(unit.skills), Packed(c.after));
    }
}

// --- Class change

TEST_F(RosterTest, CanChangeClassSetsTheFlagAndNeverClearsIt) {
    StartGame();
    ServantRecord& unit = AddUnit();
    // Each parameter equals the knight's minimum of 12, which is enough; one point less in STR
    // refuses the change.
    std::memset(unit.params, 12, sizeof unit.params);
    unit.params[kStr] = 11;
    EXPECT_FALSE(G().CanChangeClass(1, kKnight)); // STR below the minimum
    G().UpdateClassChangeFlag(1);
    EXPECT_EQ(unit.classChangeFlag, 0);
    unit.params[kStr] = 12;
    EXPECT_FALSE(G().CanChangeClass(1, kFighter)); // no class leads to the fighter
    EXPECT_FALSE(G().CanChangeClass(1, 3));
    EXPECT_EQ(unit.classChangeFlag, 0);
    G().UpdateClassChangeFlag(1);
    EXPECT_EQ(unit.classChangeFlag, 1);
    // The requirements are no longer met, but the flag stays: it records that a change was
    // possible once.
    unit.params[kStr] = 1;
    G().UpdateClassChangeFlag(1);
    EXPECT_EQ(unit.classChangeFlag, 1);

    unit.classId = kKnight; // a knight needs a fighter
    unit.classChangeFlag = 0;
    EXPECT_FALSE(G().CanChangeClass(1, kKnight));
    EXPECT_FALSE(G().CanChangeClass(2, kKnight)); // a free entry
}

TEST_F(RosterTest, MayChangeClassAnswersAsCanChangeClassAndChangesNothing) {
    StartGame();
    ServantRecord& unit = AddUnit();
    std::memset(unit.params, 12, sizeof unit.params);
    const std::string before = Bytes(unit);
    EXPECT_TRUE(G().MayChangeClass(1, kKnight));
    EXPECT_FALSE(G().MayChangeClass(1, kFighter));
    EXPECT_FALSE(G().MayChangeClass(2, kKnight));
    unit.params[kStr] = 11;
    EXPECT_FALSE(G().MayChangeClass(1, kKnight));
    // The test itself changed STR, so it is put back before the bytes are compared; what could
    // still differ is something MayChangeClass wrote.
    unit.params[kStr] = 12;
    EXPECT_EQ(Bytes(unit), before); // the flag stays 0
    EXPECT_TRUE(G().CanChangeClass(1, kKnight));
    EXPECT_EQ(unit.classChangeFlag, 1);
}

// A level-2 fighter with 3 raises of STR in cell 5 of party 1, holding the sword and its skill.
class ClassChangeTest : public RosterTest {
protected:
    // StartGame runs here, so a test of this class changes the game's own tables, not m_Set. The
    // raises are entered by hand with their effect, 3 x 2 = 6 points of STR, because ChangeClass
    // works from the count.
    void SetUp() override {
        StartGame();
        G().m_Progress = 5;
        m_U = Hire();
        ServantRecord& unit = Unit(m_U);
        unit.raises[kStr] = 3;
        unit.params[kStr] += 6;
        unit.statPoints = 7;
        unit.exp = 9;
        unit.classChangeFlag = 1;
        unit.skills[1] = 2;
        G().m_CostLimit = 10;
        G().m_ItemState[0] = 2;
        ASSERT_TRUE(G().EquipItem(1, m_U));
        ASSERT_TRUE(G().SetPartyMember(1, 5, m_U));
        // Taken last, so that the saved bytes include the item and the party, which RestoreUnit
        // has to bring back.
        m_Before = Bytes(unit);
    }

    uint8_t m_U = 0;
    std::string m_Before;
};

TEST_F(ClassChangeTest, ChangeClassArithmetic) {
    // The new parameters are the knight's base values plus the raises; growth from levels is lost,
    // so TGH falls from 12 to 10. Level and stat points stay, skill points start again at level +
    // 1 = 3. Skill 2 is the knight's first skill, not the sword's left over, and the two natures 3
    // come from class and race.
    G().ChangeClass(m_U, kKnight);
    const ServantRecord& unit = Unit(m_U);
    EXPECT_EQ(Bytes(G().m_UnitBefore), m_Before);
    // Base parameters and the raises: 3 of STR with bonus 2 make 16.
    const std::vector<uint8_t> params = {20, 16, 10, 10, 10, 10, 10, 10, 10};
    ExpectNewInClass(unit, {kKnight, 2, params, 7, 3, 5, {2}, {3, 3}, {5, 6}});
    // It has left its party and its item.
    EXPECT_EQ(unit.party, 0);
    EXPECT_EQ(unit.item, 0);
    EXPECT_EQ(G().m_Parties[0].cells[4], 0);
    EXPECT_EQ(G().m_CostTotal[0], 0);
    EXPECT_EQ(G().m_ItemHolder[0], 0);
    // The cell is kept beside the saved record, since the party's cell is already empty and
    // RestoreUnit needs to know where the unit stood.
    EXPECT_EQ(G().m_UnitBeforeCell, 5);
    EXPECT_EQ(std::vector<uint8_t>(G().m_UnitAfter.params, G().m_UnitAfter.params + kParamCount), params);
}

TEST_F(ClassChangeTest, ParametersOfAClassChangeStopAt255) {
    // 20 + 50 x 6 = 320, which would wrap to 64 in a uint8_t.
    Unit(m_U).raises[kVit] = 50;
    G().ChangeClass(m_U, kKnight);
    EXPECT_EQ(Unit(m_U).params[kVit], 255);
}

TEST_F(ClassChangeTest, RestoreUnitPutsRecordCellTotalAndHolderBack) {
    G().ChangeClass(m_U, kKnight);
    G().RestoreUnit(m_U);
    EXPECT_EQ(Bytes(Unit(m_U)), m_Before);
    EXPECT_EQ(G().m_Parties[0].cells[4], m_U);
    EXPECT_EQ(G().m_CostTotal[0], 2);
    EXPECT_EQ(G().m_ItemHolder[0], m_U);
    EXPECT_TRUE(BoxTexts().empty());
    // A repeated call must not add the unit's cost to the party's total again, which would make it
    // 4.
    G().RestoreUnit(m_U); // a second time changes nothing
    EXPECT_EQ(Bytes(Unit(m_U)), m_Before);
    EXPECT_EQ(G().m_CostTotal[0], 2);
}

TEST_F(ClassChangeTest, RestoreUnitWhoseCellAndItemWereTakenStandsNowhereWithoutTheItem) {
    G().ChangeClass(m_U, kKnight);
    // Another hire comes between change and restore; the saved record of the first unit survives
    // it.
    const uint8_t other = Hire();
    ASSERT_TRUE(G().SetPartyMember(1, 5, other));
    ASSERT_TRUE(G().EquipItem(1, other));
    G().RestoreUnit(m_U);
    const ServantRecord& unit = Unit(m_U);
    EXPECT_EQ(unit.party, 0);
    EXPECT_EQ(unit.item, 0);
    EXPECT_EQ(Slots(unit.skills), Packed({1})); // the item skill went with the item
    EXPECT_EQ(G().m_Parties[0].cells[4], other);
    // The 2 is the cost of the other unit alone; the restored one must not be added while it
    // stands nowhere.
    EXPECT_EQ(G().m_CostTotal[0], 2);
    EXPECT_EQ(G().m_ItemHolder[0], other);
}

TEST_F(ClassChangeTest, RestoreUnitBeyondTheCostLimitStandsNowhere) {
    G().ChangeClass(m_U, kKnight);
    // The change emptied the party, so the fighter's cost of 2 alone passes the limit of 1. The
    // record still returns, without its place.
    G().m_CostLimit = 1;
    G().RestoreUnit(m_U);
    EXPECT_EQ(Unit(m_U).party, 0);
    EXPECT_EQ(G().m_Parties[0].cells[4], 0);
    EXPECT_EQ(G().m_CostTotal[0], 0);
}

// A hire fills m_UnitAfter but leaves nothing to restore, so the call must not put an unrelated
// record over the unit.
TEST_F(RosterTest, RestoreUnitWithoutAClassChangeDoesNothing) {
    StartGame();
    const std::string unit = Bytes(Unit(Hire()));
    G().RestoreUnit(1);
    EXPECT_EQ(Bytes(Unit(1)), unit);
}

} // namespace
