// The round start (enemy choices, supports, natures), the initiative and turn order, and a whole battle.
#include "tests/model/battle_fixture.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using test::BattleTest;
using test::Cmd;
using test::Kind;
using test::ScriptedRand;

class RoundStart : public BattleTest {
protected:
    // Every present unit attacks with the data set's skill 1: the players aim at 10 or its first present
    // enemy, the enemies choose for themselves.
    std::vector<int> PlayRound() {
        for (int p = 1; p <= kSideUnits; ++p)
            if (Unit(p).condition != kCondAbsent) m_Game->SetAttackCommand(p, 1, FirstEnemy());
        m_Game->StartActiveStep();
        std::vector<int> actors;
        for (uint8_t a; (a = m_Game->NextActor()) != kNoPosition;)
            actors.push_back(a);
        return actors;
    }
    uint8_t FirstEnemy() {
        for (uint8_t p = 10; p <= kPositions; ++p)
            if (Unit(p).condition != kCondAbsent) return p;
        return 10;
    }
    BattleUnit& Speed(int position, uint8_t spd) {
        BattleUnit& unit = Place(position, 1);
        unit.params[kSpd] = spd;
        return unit;
    }
    int StartLines() {
        const std::vector<std::string> log = LogLines();
        return static_cast<int>(std::count(log.begin(), log.end(), "■ StartActiveStep"));
    }
};

TEST_F(RoundStart, EighteenUnitsOfEqualInitiativeActInTheDocumentedOrder) {
    StartBattle();
    for (int p = 1; p <= kPositions; ++p)
        Place(p, 1);
    EXPECT_EQ(PlayRound(), (std::vector<int>{7, 8, 6, 9, 10, 2, 3, 5, 4, 1, 16, 17, 15, 18, 11, 12, 14, 13}));
    EXPECT_EQ(m_Game->m_TurnOrder[0], kNoPosition);
}

TEST_F(RoundStart, TheHighestInitiativeActsFirstAndEqualOnesInTheSortsOrder) {
    StartBattle();
    for (int p : {1, 2, 3, 10, 11})
        Speed(p, 10);
    EXPECT_EQ(PlayRound(), (std::vector<int>{10, 3, 11, 1, 2}));

    ClearField();
    Speed(1, 12);
    Speed(10, 12);
    Speed(2, 10);
    Speed(11, 10);
    Speed(12, 15);
    EXPECT_EQ(PlayRound(), (std::vector<int>{12, 10, 1, 2, 11}));

    ClearField();
    Speed(5, 9);
    Speed(14, 200);
    EXPECT_EQ(PlayRound(), (std::vector<int>{14, 5}));
}

TEST_F(RoundStart, APresentUnitWithInitiative0SortsAmongTheEndEntriesAndNeverActs) {
    StartBattle();
    Speed(1, 0);
    Speed(10, 10);
    EXPECT_EQ(PlayRound(), std::vector<int>{10});
    EXPECT_NE(std::find(std::begin(m_Game->m_TurnOrder), std::end(m_Game->m_TurnOrder), 1),
              std::end(m_Game->m_TurnOrder));
}

TEST_F(RoundStart, InitiativeFollowsTheActorsOwnParameterCommands) {
    // A nature raising its owner's SPD by half; an enemy's barrier raising SPD in the short form; a special
    // skill whose list raises SPD by 10.
    const int quick = AddNature(Kind(kKindNature), {Cmd(kOpRaiseParam, 11, 0, 6, 21, 50)});
    const int barrier = AddNature(Kind(kKindBarrier), {Cmd(kOpRaiseParam, 1, 6, 22, 5)});
    SkillRecord chant = Attack();
    chant.kind = kKindChant;
    const int special = AddSkill(chant, {Cmd(kOpRaiseParam, 11, 0, 6, 22, 10)});
    // Lists that reach the actor copy only from the other side, and target tests that read position 1.
    const int otherSide = AddNature(Kind(kKindBarrier), {Cmd(kOpRaiseParam, 16, 0, 6, 22, 1)});
    const int targetRow = AddNature(
        Kind(kKindNature), {Cmd(kOpIfPasses, 0, kTestFrontRow, 12), Cmd(kOpRaiseParam, 11, 0, 6, 22, 100)});
    const int targetSpd = AddNature(Kind(kKindNature), {Cmd(kOpIfPasses, 0, kTestAtLeast, 6, 12, 0, 77),
                                                        Cmd(kOpRaiseParam, 11, 0, 6, 22, 3)});
    StartBattle();
    Speed(1, 77);
    Speed(2, 10).natures[0] = quick;
    Speed(3, 10).skills[1] = special;
    Speed(4, 10).natures[0] = targetRow;
    Speed(5, 10).natures[0] = targetSpd;
    Speed(10, 10).natures[0] = barrier;
    Speed(11, 10);
    Speed(16, 10).natures[0] = otherSide;

    const struct {
        uint8_t position, slot;
        int spd;
    } cases[] = {
        // Unit 10's short-form barrier raises the actors of its own side; unit 16's barrier (b1 16) raises
        // the actors of the other side.
        {2, 1, 16},              // its nature: 10 + 50 %, and unit 16's barrier
        {10, 1, 15},             // its own barrier, an entry of the actor's side
        {11, 1, 15},             // unit 10's barrier
        {1, 1, 78},              // unit 16's barrier only
        {3, 2, 21},              // the special's list
        {3, 1, 11},  {4, 1, 11}, // no target: the row test on it fails
        {5, 1, 14},              // the test on the target reads position 1 (SPD 77)
    };
    for (const auto& c : cases) {
        m_Game->SetUpActor(c.position, c.slot);
        EXPECT_EQ(m_Game->m_ActorCopy.params[kSpd], c.spd) << int(c.position) << " slot " << int(c.slot);
        EXPECT_EQ(Unit(c.position).params[kSpd], c.position == 1 ? 77 : 10); // the unit itself is untouched
        EXPECT_EQ(m_Game->m_TargetPos, 0);
    }
    m_Game->SetUpActor(0, 1); // refused
    EXPECT_EQ(m_Game->m_ActorPos, 5);
}

TEST_F(RoundStart, ASpecialCommandGivesTheInitiativeOfTheSpecialSkill) {
    SkillRecord chant = Attack();
    chant.kind = kKindChant;
    const int special = AddSkill(chant, {Cmd(kOpRaiseParam, 11, 0, 6, 22, 10)});
    StartBattle();
    BattleUnit& caster = Speed(1, 10);
    caster.skills[1] = special;
    Speed(2, 15);
    Speed(10, 5);
    EXPECT_EQ(PlayRound(), (std::vector<int>{2, 1, 10}));
    m_Game->ResetRound();
    m_Game->SetSpecialCommand(1, 2, 10);
    EXPECT_EQ(PlayRound(), (std::vector<int>{1, 2, 10}));
}

TEST_F(RoundStart, SupportsAreLaidAtTheRoundStartAndSpendTheirUse) {
    SkillRecord aid = Kind(kKindSupport);
    aid.uses = 2;
    aid.targetFlags = kTargetOwnSide | 7;
    const int support = AddSkill(aid, {Cmd(kOpGainVit, 22, 5)});
    StartBattle();
    BattleUnit& supporter = Place(1, 1);
    supporter.skills[1] = support;
    supporter.uses[1] = supporter.usesAtStart[1] = 2;
    supporter.params[kVit] = 3;
    Place(4);
    m_Game->SetSupportCommand(1, 2, 4);
    BattleUnit& second = Place(2, support);
    second.uses[0] = 2;
    m_Game->SetSupportCommand(2, 1, 7); // an absent cell: laid all the same
    BattleUnit& fallen = Place(3, support);
    m_Game->SetSupportCommand(3, 1, 5);
    fallen.condition = kCondAbsent;
    BattleUnit& enemy = Place(12, 1);

    m_Game->StartActiveStep();
    EXPECT_EQ(Unit(4).supportOn, support);
    EXPECT_EQ(supporter.supportSlot, 0);
    EXPECT_EQ(supporter.supportTarget, 4);
    EXPECT_EQ(supporter.uses[1], 1);
    EXPECT_EQ(supporter.params[kVit], 8);
    EXPECT_EQ(Unit(7).supportOn, support);
    EXPECT_EQ(Unit(5).supportOn, -1); // a fallen unit lays nothing
    EXPECT_EQ(fallen.supportSlot, 1);
    EXPECT_EQ(enemy.attackSlot, 1); // the enemies chose first
    EXPECT_EQ(enemy.attackTarget, 1);
    EXPECT_EQ(m_Game->m_TurnCursor, 0);
    EXPECT_EQ(StartLines(), 1);

    // The support takes part in actions against the unit it was laid on.
    m_Game->PrepareAction(12, 1, 4);
    EXPECT_EQ(m_Game->m_ActionList[kEntryTargetSupport], support);
    m_Game->StartActiveStep();
    EXPECT_EQ(StartLines(), 2);
}

struct NatureCase {
    const char* name;
    EffectCommand command;
    uint8_t vit, maxVit;
    uint8_t vitAfter, conditionAfter;
};

TEST_F(RoundStart, NaturesChangeTheirOwnersVitEveryRound) {
    const NatureCase cases[] = {
        {"loses 5", Cmd(kOpLoseVit, 22, 5), 20, 80, 15, kCondNormal},
        {"falls at 0", Cmd(kOpLoseVit, 22, 30), 20, 80, 0, kCondAbsent},
        {"gains 10 % of maxVit", Cmd(kOpGainVit, 21, 10), 50, 80, 58, kCondNormal},
        {"never above maxVit", Cmd(kOpGainVit, 21, 10), 75, 80, 80, kCondNormal},
        {"gain, other value mode: down to maxVit", Cmd(kOpGainVit, 0, 10), 90, 80, 80, kCondNormal},
        {"gain, other value mode below maxVit", Cmd(kOpGainVit, 0, 10), 50, 80, 50, kCondNormal},
        {"loss, other value mode", Cmd(kOpLoseVit, 0, 10), 50, 80, 50, kCondNormal},
        {"a condition test is not consulted", Cmd(kOpIfPasses, 0, kTestChance, 0), 50, 80, 50, kCondNormal},
    };
    std::vector<int> natures;
    for (const NatureCase& c : cases)
        natures.push_back(AddNature(Kind(kKindNature), {Cmd(kOpIfPasses, 12), c.command}));
    StartBattle();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const NatureCase& c = cases[i];
        ClearField();
        BattleUnit& unit = Place(1);
        unit.natures[0] = natures[i];
        unit.params[kVit] = c.vit;
        unit.maxVit = c.maxVit;
        ScriptedRand rand({});
        m_Game->StartActiveStep();
        EXPECT_EQ(unit.params[kVit], c.vitAfter) << c.name;
        EXPECT_EQ(unit.condition, c.conditionAfter) << c.name;
    }
}

TEST_F(RoundStart, AUnitFallingToItsNatureStillMeetsItsOtherNaturesButNoneLater) {
    const int poison = AddNature(Kind(kKindNature), {Cmd(kOpLoseVit, 22, 5)});
    const int regrowth = AddNature(Kind(kKindNature), {Cmd(kOpGainVit, 22, 2)});
    StartBattle();
    BattleUnit& unit = Place(1, 1);
    unit.natures[0] = poison;
    unit.natures[1] = regrowth;
    unit.params[kVit] = 5;
    Place(10);
    m_Game->StartActiveStep();
    EXPECT_EQ(unit.params[kVit], 2);
    EXPECT_EQ(unit.condition, kCondAbsent);
    EXPECT_EQ(m_Game->NextActor(), kNoPosition); // condition 0: no turn
    m_Game->StartActiveStep();
    EXPECT_EQ(unit.params[kVit], 2);
}

// --- A whole battle ---

// One player unit at position 2 with a nature that raises its SPD by 20 with chance 50 in 100, against one
// enemy drawn from a front pool of two, on a scripted generator.
class WholeBattle : public BattleTest {
protected:
    void SetUp() override {
        const int blow = AddSkill(Attack(), {Cmd(kOpPhysical)}); // STR(a) - TGH(t), critical below LUK
        m_Nature = AddNature(Kind(kKindNature),
                             {Cmd(kOpIfPasses, 0, kTestChance, 49), Cmd(kOpRaiseParam, 11, 0, 6, 22, 20)});
        const uint8_t strong[kParamCount] = {99, 99, 99, 0, 0, 99, 99, 99, 99};
        const uint8_t enemy[kParamCount] = {40, 15, 10, 0, 0, 15, 50, 0, 0};
        for (const uint8_t* params : {strong, enemy}) {
            ClassRecord cls = m_Set.classes[0];
            std::memcpy(cls.baseParams, params, kParamCount);
            std::memset(cls.natures, kNoNature, sizeof cls.natures);
            m_Set.classes.push_back(cls);
            EnemyRecord record = {};
            record.classId = static_cast<uint8_t>(m_Set.classes.size());
            record.row = 1;
            record.race = 1;
            std::memset(record.skills, EnemyRecord::kSkillsEnd, sizeof record.skills);
            record.skills[0] = static_cast<uint8_t>(blow);
            m_Set.enemies.push_back(record);
        }
        m_EnemyClass = static_cast<int>(m_Set.classes.size());
        m_Set.missions[0].enemies[0] = 2;
        m_Set.missions[0].enemies[1] = 3;
        StartGame();
        m_Game->m_ActiveMission[0] = 1;
        m_Game->m_CostLimit = 2; // one enemy of cost 2
        ServantRecord& unit = AddUnit();
        const uint8_t params[kParamCount] = {50, 20, 10, 0, 0, 10, 100, 0, 50};
        std::memcpy(unit.params, params, kParamCount);
        unit.skills[0] = blow;
        unit.natures[0] = m_Nature;
        m_Game->m_Parties[0].cells[1] = 1;
    }
    // The player attacks the enemy; the round starts.
    void StartRound() {
        m_Game->ResetRound();
        m_Game->SetAttackCommand(2, 1, 10);
        m_Game->StartActiveStep();
    }
    // The next actor carries out its command against its target, as the battle scene does.
    int Act() {
        const uint8_t actor = m_Game->NextActor();
        if (actor == kNoPosition) return actor;
        const BattleUnit& unit = Unit(actor);
        m_Game->ApplySkillUse(actor, unit.attackSlot);
        m_Game->ResolveAction(actor, unit.attackSlot, unit.attackTarget);
        return actor;
    }
    int m_Nature = 0;
    int m_EnemyClass = 0;
};

TEST_F(WholeBattle, FromSetUpThroughTwoRoundsToVictory) {
    ScriptedRand rand({1, 0, 0}); // the three front cells: the second of the pool, then two turned away
    m_Game->SetUpBattle(1);
    EXPECT_EQ(rand.Draws(), 3);
    EXPECT_EQ(Unit(10).classId, m_EnemyClass);
    EXPECT_EQ(Unit(10).params[kVit], 40);
    EXPECT_EQ(Unit(11).condition + Unit(12).condition + Unit(13).condition, 0);
    EXPECT_EQ(Unit(2).natures[0], m_Nature);

    // Round 1: the nature's chance passes in the initiative (SPD 30 against 15): the player acts first.
    rand.Add({10});
    StartRound();
    EXPECT_EQ(rand.Draws(), 4);
    EXPECT_EQ(Unit(10).attackTarget, 2);
    rand.Add({99, 3, 50}); // the nature's test (fails), the hit, no critical: 20 - 10
    EXPECT_EQ(Act(), 2);
    EXPECT_EQ(rand.Draws(), 7);
    EXPECT_EQ(Unit(10).params[kVit], 30);
    EXPECT_FALSE(m_Game->IsBattleOver());
    rand.Add({0, 70}); // the nature on the target's side, then a miss (CON 50 against AGI 0)
    EXPECT_EQ(Act(), 10);
    EXPECT_EQ(rand.Draws(), 9);
    EXPECT_EQ(m_Game->m_Result, kResultMissed);
    EXPECT_EQ(Unit(2).params[kVit], 50);
    EXPECT_EQ(Act(), kNoPosition);

    // Round 2: the chance fails (SPD 10 against 15): the enemy acts first.
    rand.Add({99});
    StartRound();
    EXPECT_EQ(rand.Draws(), 10);
    rand.Add({0, 10, 5}); // the nature, a hit, no critical (LUK 0): 15 - 10
    EXPECT_EQ(Act(), 10);
    EXPECT_EQ(rand.Draws(), 13);
    EXPECT_EQ(Unit(2).params[kVit], 45);
    EXPECT_FALSE(m_Game->IsBattleOver());
    rand.Add({0, 0, 0}); // the nature, a hit, a critical: 2 x 20 - 10
    EXPECT_EQ(Act(), 2);
    EXPECT_EQ(rand.Draws(), 16);
    EXPECT_EQ(m_Game->m_Result, kResultCritical);
    EXPECT_EQ(Unit(10).params[kVit], 0);
    EXPECT_EQ(Unit(10).condition, kCondAbsent);
    EXPECT_TRUE(m_Game->IsBattleOver());
    EXPECT_EQ(m_Game->m_Victory, 1);
    EXPECT_EQ(m_Game->m_BattleOver, 1);
}

} // namespace
