// Enemy generation, the battle set-up, the end of a day and the uses of a roster unit's skills.
#include "tests/model/battle_fixture.h"

#include "platform/crt.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using test::BattleTest;
using test::ScriptedRand;

// Test data goes into m_Set through the helpers before Start, because the game works on its own
// copy of the missions and a later change to m_Set does not reach it. Enemies stand at positions
// 10 to 18, three rows of three cells from the front. In an enemy record, row 1 is the front, 2
// the middle and 0 the back.
class Enemies : public BattleTest {
protected:
    // An ordinary class (a copy of the data set's first) with the given cost; returns its id.
    int AddClass(uint8_t cost, uint8_t namedRace = 1) {
        ClassRecord cls = m_Set.classes[0];
        cls.cost = cost;
        cls.namedRace = namedRace;
        m_Set.classes.push_back(cls);
        // Ids are 1-based, so the size after the push is the id of the entry just added. The data
        // set starts with two classes, so the first added class gets id 3.
        return static_cast<int>(m_Set.classes.size());
    }
    int AddEnemy(int classId, uint8_t row, uint8_t levelOffset = 0) {
        EnemyRecord enemy = {};
        enemy.classId = static_cast<uint8_t>(classId);
        enemy.row = row;
        enemy.race = 1;
        enemy.levelOffset = levelOffset;
        // Every skill slot gets the end mark. A slot left at 0 would be a hole that is skipped,
        // not the end of the list.
        std::memset(enemy.skills, EnemyRecord::kSkillsEnd, sizeof enemy.skills);
        m_Set.enemies.push_back(enemy);
        return static_cast<int>(m_Set.enemies.size());
    }
    // The data set's only mission lists these enemies and stands in slot 1, the current slot.
    void SetMission(const std::vector<int>& enemies, uint8_t baseLevel = 1) {
        MissionRecord& mission = m_Set.missions[0];
        // The whole list is cleared first, so a shorter list leaves no enemy of an earlier call
        // behind it; 0 names no enemy.
        std::memset(mission.enemies, 0, sizeof mission.enemies);
        for (size_t i = 0; i < enemies.size(); ++i)
            mission.enemies[i] = static_cast<uint8_t>(enemies[i]);
        mission.baseLevel = baseLevel;
    }
    void Start(int costLimit = 100) {
        StartBattle();
        // Entry n - 1 belongs to slot n and holds a mission id, so this puts mission 1 into slot
        // 1.
        m_Game->m_ActiveMission[0] = 1;
        m_Game->m_CurrentSlot = 1;
        m_Game->m_CostLimit = costLimit;
    }
    std::vector<int> Classes() {
        std::vector<int> classes;
        // Entry i of the result is position 10 + i. An absent unit reads as 0 here, whatever class
        // id it may still hold.
        for (int p = 10; p <= kPositions; ++p)
            classes.push_back(Unit(p).condition == kCondAbsent ? 0 : Unit(p).classId);
        return classes;
    }
};

TEST_F(Enemies, OverTheCostLimitACellStaysEmptyAndTheCostStaysCounted) {
    // With a limit of 10 the first enemy fits at 6. The second would make 12 and is left out, but
    // its cost stays in the total, so the third is measured at 12 + 3 = 15. If the refused cost
    // were dropped, the third would come to 6 + 3 = 9 and fit.
    const int e1 = AddEnemy(AddClass(6), 1), e2 = AddEnemy(AddClass(6), 1), e3 = AddEnemy(AddClass(3), 1);
    SetMission({e1, e2, e3});
    Start(10);
    ScriptedRand rand({0, 1, 2}); // the front cells draw e1, e2 (total 12) and e3 (total 15)
    m_Game->GenerateEnemies();
    EXPECT_EQ(rand.Draws(), 3); // the middle and back pools are empty: no draw there
    EXPECT_EQ(Classes(), (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Unit(11).classId, 0);
    EXPECT_EQ(Unit(12).condition, kCondAbsent);
}

TEST_F(Enemies, AUniqueEnemyStandsInTheMiddleColumnAndCostsNothing) {
    // namedRace holds the race plus one, so 3 stands for race 2, while 1 marks an ordinary class.
    const int cls = AddClass(50, 3); // a named character of race 2
    m_Set.races.push_back(m_Set.races[0]);
    const int unique = AddEnemy(cls, 2), ordinary = AddEnemy(AddClass(3), 2);
    SetMission({unique, ordinary});
    // A limit of 6 is exactly two ordinary enemies at 3 each, so a total equal to the limit is
    // allowed. If the unique enemy's 50 or the unused pick of cell 5 were counted, cell 6 would go
    // over the limit and stay empty.
    Start(6);
    ScriptedRand rand({0, 0, 0}); // cells 4, 5 and 6 draw; cell 5's pick is not used
    m_Game->GenerateEnemies();
    EXPECT_EQ(rand.Draws(), 3);
    EXPECT_EQ(Classes(), (std::vector<int>{0, 0, 0, 4, cls, 4, 0, 0, 0}));
    EXPECT_EQ(Unit(14).race, 2);
    EXPECT_EQ(Unit(13).race, 1);
}

TEST_F(Enemies, UniqueEnemiesByRowAndALaterOneReplacesAnEarlier) {
    const int named = AddClass(1, 2);
    const int front = AddEnemy(named, 1), back = AddEnemy(named, 0), first = AddEnemy(named, 2);
    const int later = AddEnemy(AddClass(1, 4), 2);
    SetMission({front, back, first, later});
    // The limit of 0 would keep out even a cost of 1 if unique enemies were counted.
    Start(0);
    m_Game->GenerateEnemies(); // no ordinary enemy: no draw
    // A unique enemy takes the second cell of its row: position 11, 14 or 17. Two of them want
    // position 14, and the one listed later in the mission wins: class named + 1, of race 4 - 1 =
    // 3.
    EXPECT_EQ(Classes(), (std::vector<int>{0, named, 0, 0, named + 1, 0, 0, named, 0}));
    EXPECT_EQ(Unit(14).race, 3);
}

TEST_F(Enemies, PoolsHoldEachListedOrdinaryEnemyAndAreEmptiedBeforeEveryRebuild) {
    const int a = AddEnemy(1, 1), b = AddEnemy(2, 1);
    // An enemy listed twice enters the pool twice and so is twice as likely to be drawn. 0 and 200
    // name no enemy and are left out.
    SetMission({a, a, b, 0, 200});
    Start();
    // The draw is taken modulo the pool length of 3: 1 gives the second a, 2 gives b, and 5 % 3 =
    // 2 gives b again.
    ScriptedRand rand({1, 2, 5});
    m_Game->GenerateEnemies();
    EXPECT_EQ(m_Game->m_RowPoolLength[0], 3);
    EXPECT_EQ(std::vector<int>(m_Game->m_RowPool[0], m_Game->m_RowPool[0] + 3), (std::vector<int>{a, a, b}));
    EXPECT_EQ(Classes(), (std::vector<int>{1, 2, 2, 0, 0, 0, 0, 0, 0}));

    // Ten ordinary enemies of one row, rebuilt for each of the nine cells.
    SetMission(std::vector<int>(kMissionEnemies, a));
    // The game already holds its copy of the missions, so the changed record has to be carried
    // over by hand.
    m_Game->m_Missions[0] = m_Set.missions[0];
    // A draw of 9 picks the last of ten pool entries. The added values continue the same script,
    // so the draw count goes on from 3 to 6.
    rand.Add({9, 9, 9});
    m_Game->GenerateEnemies();
    // The pool is built again for each cell; without emptying it first, the length would grow by
    // ten every time.
    EXPECT_EQ(m_Game->m_RowPoolLength[0], kMissionEnemies);
    EXPECT_EQ(m_Game->m_RowPoolLength[1], 0);
    EXPECT_EQ(rand.Draws(), 6);
}

TEST_F(Enemies, AnEnemyOfNoClassIsSkippedLikeId0) {
    const int bad = AddEnemy(99, 1), good = AddEnemy(1, 1);
    SetMission({bad, good});
    Start();
    ASSERT_EQ(m_Game->m_Enemies[bad - 1].classId, 0); // the loader made the unknown class none
    // With a single entry left in the pool, the value drawn makes no difference to the result.
    crt::srand(1);
    m_Game->GenerateEnemies();
    EXPECT_EQ(m_Game->m_RowPoolLength[0], 1);
    EXPECT_EQ(m_Game->m_RowPool[0][0], good);
    EXPECT_EQ(m_Game->FindEnemy(bad), nullptr);
    EXPECT_EQ(m_Game->FindEnemy(0), nullptr);
    // good is the last id of the table, so good + 1 is the first one behind it.
    EXPECT_EQ(m_Game->FindEnemy(good + 1), nullptr);
}

TEST_F(Enemies, ASlotWithoutAMissionGeneratesNoEnemiesAndLogsIt) {
    AddEnemy(1, 1);
    SetMission({1});
    Start();
    // The first two cases give slot 1 no mission and then an id beyond the data set's single
    // mission. In the last two, slot 1 does hold mission 1, but the current slot is 0 or 11,
    // outside the slot range.
    const struct { uint8_t slot, mission; } cases[] = {{1, 0}, {1, 5}, {0, 1}, {11, 1}};
    for (const auto& c : cases) {
        std::remove("log.txt");
        // The nine enemy cells are filled as if left from an earlier battle, because a call that
        // finds no mission must still clear condition, class and name.
        for (int p = 10; p <= kPositions; ++p) {
            Place(p);
            std::strcpy(Unit(p).name, "old");
        }
        m_Game->m_CurrentSlot = c.slot;
        m_Game->m_ActiveMission[0] = c.mission;
        ScriptedRand rand({});
        m_Game->GenerateEnemies();
        EXPECT_EQ(rand.Draws(), 0);
        EXPECT_EQ(Classes(), std::vector<int>(kSideUnits, 0));
        for (int p = 10; p <= kPositions; ++p) {
            EXPECT_EQ(Unit(p).classId, 0);
            EXPECT_STREQ(Unit(p).name, "");
        }
        const std::vector<std::string> log = LogLines();
        EXPECT_EQ(log.back(),
                  ">>ERROR!! -GenerateEnemies! slot " + std::to_string(c.slot) + " holds no mission");
    }
}

TEST_F(Enemies, LevelIsBasePlusOffsetPlusRunsLessOneClampedTo0To255) {
    // Worked through: 3 + 1 + 0 - 1 = 3; 0 + 0 + 0 - 1 = -1 is raised to 0; 250 + 10 + 0 - 1 = 259
    // stops at 255, where a byte would have wrapped to 3.
    const struct {
        uint8_t base, offset, runs;
        int level;
    } cases[] = {{3, 1, 0, 3}, {3, 1, 2, 5},      {1, 0, 1, 1},
                 {0, 0, 0, 0}, {250, 10, 0, 255}, {255, 255, 255, 255}};
    for (const auto& c : cases) {
        // AddEnemy appends, so without this the mission's enemy 1 would remain the record of the
        // first case.
        m_Set.enemies.clear();
        AddEnemy(1, 1, c.offset);
        SetMission({1}, c.base);
        m_Game = std::make_unique<CGameData>();
        Start();
        // Run counts go by slot like m_ActiveMission, so entry 0 belongs to the current slot 1.
        m_Game->m_RunCount[0] = c.runs;
        crt::srand(1);
        m_Game->GenerateEnemies();
        EXPECT_EQ(Unit(10).level, c.level) << int(c.base) << " " << int(c.offset) << " " << int(c.runs);
    }
}

// Stat buying with every parameter marked and a raise cost of 5: the parameters bought, in order, are SPD,
// CON, MND, INT, TGH and AGI, each for 5 points while the points last.
TEST_F(Enemies, StatBuyingSpendsThePointsOfTheLevelOnTheCheapestMarkedParameter) {
    const struct {
        uint8_t level;
        std::vector<int> raised; // parameters bought
    } cases[] = {
        {0, {kSpd, kCon}},                         // 10 points
        {1, {kSpd, kCon}},                         // 10 points
        {2, {kSpd, kCon, kMnd, kInt}},             // 20 points
        {3, {kSpd, kCon, kMnd, kInt, kTgh, kAgi}}, // 33 points, 3 kept
    };
    // What one raise adds, by parameter index. An entry is used just when its parameter is in the
    // case's list; all other parameters must stay at the base value of 10.
    const uint8_t bonus[kParamCount] = {6, 2, 2, 2, 2, 1, 5, 5, 1};
    for (const auto& c : cases) {
        m_Set.enemies.clear();
        AddEnemy(1, 1);
        // A growth value of 2 marks a parameter for buying.
        std::memset(m_Set.enemies[0].growth, 2, kParamCount);
        // With no offset and no runs the level is the base level less one, hence the + 1 here.
        SetMission({1}, static_cast<uint8_t>(c.level + 1));
        m_Game = std::make_unique<CGameData>();
        Start();
        crt::srand(1);
        m_Game->GenerateEnemies();
        for (int k = 0; k < kParamCount; ++k) {
            const bool raised = std::count(c.raised.begin(), c.raised.end(), k) == 1;
            EXPECT_EQ(Unit(10).params[k], 10 + (raised ? bonus[k] : 0))
                << "level " << int(c.level) << " " << k;
        }
        EXPECT_EQ(Unit(10).maxVit, Unit(10).params[kVit]);
    }
}

TEST_F(Enemies, StatBuyingTakesTheFirstMarkedParameterInTheSortedOrderAndStopsAt255) {
    const int cls = AddClass(1);
    m_Set.classes[cls - 1].baseParams[kVit] = 253;
    // Equal costs leave the choice to the sorted order alone.
    std::memset(m_Set.classes[cls - 1].raiseCosts, 10, kParamCount);
    const int marked = AddEnemy(cls, 1);
    for (int k : {kVit, kStr, kTgh})
        m_Set.enemies[marked - 1].growth[k] = 2;
    // The zeroed growth values mark nothing. Row 2 places this enemy in the middle row, whose
    // first cell is position 13.
    const int unmarked = AddEnemy(cls, 2);
    SetMission({marked, unmarked});
    Start();
    crt::srand(1);
    m_Game->GenerateEnemies();
    // 10 points buy one raise at 10: VIT, which sorts before INT, STR and TGH; 253 + 6 stops at 255.
    EXPECT_EQ(Unit(10).params[kVit], 255);
    EXPECT_EQ(Unit(10).params[kStr], 10);
    EXPECT_EQ(Unit(10).params[kTgh], 10);
    EXPECT_EQ(Unit(13).params[kVit], 253); // nothing marked: the class's base parameters
    EXPECT_EQ(Unit(13).params[kSpd], 10);
}

TEST_F(Enemies, SkillsNeedAptitudeAndRequirementsExceptItemSkillsAndStopAtTheEndMark) {
    // One local record is changed step by step and added after each change, so a later skill
    // inherits what is not overwritten: the item skill still carries both requirement codes of the
    // skill before it.
    SkillRecord skill = Attack();
    skill.uses = 3;
    skill.category = 3;
    const int closed = AddSkill(skill);
    skill.category = 4;
    // A requirement code is the parameter index plus one. STR stays at its base of 10 because
    // nothing is marked for buying, so a minimum of 11 fails and 10 is just met.
    skill.reqCodes[0] = kStr + 1;
    skill.reqMins[0] = 11;
    const int tooWeak = AddSkill(skill);
    skill.reqMins[0] = 10;
    skill.reqCodes[1] = 10; // the category level: no demand of an enemy
    skill.reqMins[1] = 99;
    const int met = AddSkill(skill);
    skill.category = kItemSkillCategory;
    skill.reqMins[0] = 200;
    const int item = AddSkill(skill);
    const int cls = AddClass(1);
    m_Set.classes[cls - 1].aptitudes[2] = 1; // category 3 closed
    const int enemy = AddEnemy(cls, 1);
    // 0 and 99 name no skill, and the next two fail on aptitude and on STR. The item skill is
    // taken despite its minimum of 200. The accepted skills keep their order and close up without
    // gaps.
    const uint8_t skills[kEnemySkills] = {0,
                                          99,
                                          static_cast<uint8_t>(closed),
                                          static_cast<uint8_t>(tooWeak),
                                          static_cast<uint8_t>(item),
                                          static_cast<uint8_t>(met)};
    std::memcpy(m_Set.enemies[enemy - 1].skills, skills, sizeof skills);
    const int ended = AddEnemy(cls, 2);
    // The unit could learn the skill in the third slot, as the other enemy of this class does, so
    // its absence is due to the end mark before it.
    m_Set.enemies[ended - 1].skills[0] = 1;
    m_Set.enemies[ended - 1].skills[1] = EnemyRecord::kSkillsEnd;
    m_Set.enemies[ended - 1].skills[2] = static_cast<uint8_t>(met);
    SetMission({enemy, ended});
    Start();
    crt::srand(1);
    m_Game->GenerateEnemies();
    const BattleUnit& unit = Unit(10);
    EXPECT_EQ(std::vector<int>(unit.skills, unit.skills + kUnitSlots),
              (std::vector<int>{item, met, -1, -1, -1, -1}));
    EXPECT_EQ(unit.uses[0], 3);
    EXPECT_EQ(unit.usesAtStart[1], 3);
    EXPECT_EQ(std::vector<int>(Unit(13).skills, Unit(13).skills + 2), (std::vector<int>{1, -1}));
}

TEST_F(Enemies, NaturesOfClassThenRaceUpToTheLevel) {
    for (int i = 0; i < 3; ++i)
        AddNature(SkillRecord{});
    ClassRecord& cls = m_Set.classes[0];
    // At level 3 the natures from levels 1 and 3 are in and the one from level 4 is out. The
    // race's nature 4, from level 0, follows those of the class.
    const uint8_t natures[3] = {1, 2, 3}, levels[3] = {1, 4, 3};
    std::memcpy(cls.natures, natures, 3);
    std::memcpy(cls.natureLevels, levels, 3);
    m_Set.races[0].natures[1] = 4;
    m_Set.races[0].natureLevels[1] = 0;
    AddEnemy(1, 1);
    SetMission({1}, 4); // level 3
    Start();
    crt::srand(1);
    m_Game->GenerateEnemies();
    EXPECT_EQ(std::vector<int>(Unit(10).natures, Unit(10).natures + kUnitNatures),
              (std::vector<int>{1, 3, 4, -1, -1, -1}));
    EXPECT_EQ(Unit(10).supportOn, -1);
    EXPECT_EQ(Unit(10).condition, kCondNormal);
}

// --- Battle set-up ---

TEST_F(Enemies, SetUpBattleBuildsThePlayersGridFromTheFormation) {
    SkillRecord skill = Attack();
    // The unit's category level of 2 reaches oneMoreUseLevel, so the battle unit gets 3 + 1 = 4
    // uses. Skill 1 has 0 uses, which means unlimited, and stays at 0.
    skill.uses = 3;
    skill.oneMoreUseLevel = 2;
    const int limited = AddSkill(skill);
    AddEnemy(1, 1);
    SetMission({1});
    Start();
    ServantRecord& first = AddUnit();
    first.params[kVit] = 40;
    first.params[kSpd] = 7;
    first.level = 4;
    first.skills[0] = 1;
    first.skills[1] = limited;
    first.natures[0] = 1;
    first.categoryLevels[0] = 2;
    std::memset(first.name, 'n', sizeof first.name); // 43 bytes, no terminator
    ServantRecord& second = AddUnit();
    std::strcpy(second.name, "Second");
    // This is party 2, standing in area 3 with roster unit 1 in cell 1 and unit 2 in cell 5. The
    // next line gives area 3 its slot, at entry 2.
    m_Game->m_Parties[1] = Party{{1, 0, 0, 0, 2, 0, 0, 0, 0}, 3};
    m_Game->m_AreaSlot[2] = 1;
    m_Game->m_Escape = 1;
    Place(2); // a stale unit in an empty cell

    crt::srand(1);
    m_Game->SetUpBattle(2);
    EXPECT_EQ(m_Game->m_Escape, 0);
    EXPECT_EQ(m_Game->m_CurrentSlot, 1);
    EXPECT_EQ(Unit(10).classId, 1); // the enemies were generated
    const BattleUnit& unit = Unit(1);
    EXPECT_EQ(unit.condition, kCondNormal);
    EXPECT_EQ(unit.classId, 1);
    EXPECT_EQ(unit.level, 4);
    EXPECT_EQ(unit.race, 1);
    EXPECT_EQ(unit.maxVit, 40);
    EXPECT_EQ(unit.params[kSpd], 7);
    EXPECT_EQ(unit.supportOn, -1);
    EXPECT_EQ(std::string(unit.name), std::string(40, 'n'));
    EXPECT_EQ(std::vector<int>(unit.skills, unit.skills + 3), (std::vector<int>{1, limited, -1}));
    EXPECT_EQ(std::vector<int>(unit.uses, unit.uses + 3), (std::vector<int>{0, 4, 0}));
    EXPECT_EQ(std::vector<int>(unit.usesAtStart, unit.usesAtStart + 3), (std::vector<int>{0, 4, 0}));
    EXPECT_EQ(unit.natures[0], 1);
    EXPECT_STREQ(Unit(5).name, "Second");
    EXPECT_EQ(Unit(2).condition, kCondAbsent);
    EXPECT_EQ(Unit(9).condition, kCondAbsent);
}

TEST_F(Enemies, SetUpBattleTakesTheSlotOfThePartysAreaAndRefusesAnInvalidParty) {
    AddEnemy(1, 1);
    SetMission({1});
    Start();
    m_Game->m_AreaSlot[4] = 7;
    // Area 5 has slot 7. Areas 0 and 21, on either side of the twenty areas, fall back to slot 1.
    const struct { uint8_t area, slot; } cases[] = {{5, 7}, {0, 1}, {21, 1}};
    for (const auto& c : cases) {
        m_Game->m_Parties[0].area = c.area;
        m_Game->m_CurrentSlot = 9;
        m_Game->SetUpBattle(1);
        EXPECT_EQ(m_Game->m_CurrentSlot, c.slot) << int(c.area);
    }
    // An invalid party number must be refused before anything is reset, so both the slot and the
    // escape flag keep their old values.
    for (int32_t party : {0, 4, -1}) {
        m_Game->m_CurrentSlot = 9;
        m_Game->m_Escape = 1;
        m_Game->SetUpBattle(party);
        EXPECT_EQ(m_Game->m_CurrentSlot, 9);
        EXPECT_EQ(m_Game->m_Escape, 1);
    }
}

TEST_F(Enemies, AdvanceTurnCountsTheDayAndARunningCounter) {
    Start();
    m_Game->AdvanceTurn();
    EXPECT_EQ(m_Game->m_Turn, 2);
    // A counter of -1 is switched off, so the end of a day leaves it alone.
    EXPECT_EQ(m_Game->m_Counter, -1);
    m_Game->m_Counter = 3;
    m_Game->AdvanceTurn();
    EXPECT_EQ(m_Game->m_Turn, 3);
    EXPECT_EQ(m_Game->m_Counter, 4);

    m_Game->m_Turn = m_Game->m_Counter = INT32_MAX; // as a save may bring them: they stop there
    m_Game->AdvanceTurn();
    EXPECT_EQ(m_Game->m_Turn, INT32_MAX);
    EXPECT_EQ(m_Game->m_Counter, INT32_MAX);
}

TEST_F(Enemies, SkillUsesGrowWithTheCategoryLevel) {
    SkillRecord skill = Attack();
    skill.category = 5;
    skill.uses = 3;
    skill.oneMoreUseLevel = 2;
    skill.twoMoreUsesLevel = 4;
    const int id = AddSkill(skill);
    skill.uses = 255;
    const int many = AddSkill(skill);
    Start();
    ServantRecord& unit = AddUnit();
    unit.skills[0] = id;
    unit.skills[1] = 1; // unlimited
    unit.skills[2] = many;
    unit.skills[3] = 500; // names no skill
    // Level 4 gives two more uses in all, not two on top of the earlier one: 3 + 2 = 5. The last
    // case leaves the level at 9, so the skill with 255 uses would reach 257 below and is held at
    // 255.
    const struct { uint8_t level, uses; } cases[] = {{0, 3}, {1, 3}, {2, 4}, {3, 4}, {4, 5}, {9, 5}};
    for (const auto& c : cases) {
        unit.categoryLevels[4] = c.level;
        EXPECT_EQ(m_Game->GetSkillUses(1, 1), c.uses) << int(c.level);
    }
    EXPECT_EQ(m_Game->GetSkillUses(1, 2), 0);
    EXPECT_EQ(m_Game->GetSkillUses(1, 3), 255); // never wraps to unlimited
    EXPECT_EQ(m_Game->GetSkillUses(1, 4), 0);
    EXPECT_EQ(m_Game->GetSkillUses(1, 5), 0); // an empty slot
    // Units and slots are both numbered from 1, and a unit has six slots, so slots 0 and 7 lie
    // just outside.
    EXPECT_EQ(m_Game->GetSkillUses(1, 0), 0);
    EXPECT_EQ(m_Game->GetSkillUses(1, 7), 0);
    EXPECT_EQ(m_Game->GetSkillUses(0, 1), 0);
    EXPECT_EQ(m_Game->GetSkillUses(31, 1), 0);
}

} // namespace
