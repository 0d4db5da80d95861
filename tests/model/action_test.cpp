// The action list and the resolution of one action against one target.
#include "tests/model/battle_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using test::BattleTest;
using test::Cmd;
using test::Kind;
using test::ScriptedRand;

// Copies the entries from "from" up to but not including "to", so whole stretches can be compared
// at once.
std::vector<int> Entries(const CGameData& game, int from, int to) {
    return std::vector<int>(game.m_ActionList + from, game.m_ActionList + to);
}

// m_ActionSide runs parallel to m_ActionList: the same index gives the side of the entry there.
std::vector<int> Sides(const CGameData& game, int from, int to) {
    return std::vector<int>(game.m_ActionSide + from, game.m_ActionSide + to);
}

// --- The action list ---

TEST_F(BattleTest, PrepareActionLaysOutTheActorTheTargetAndTheOthers) {
    const int wide = AddSkill(Kind(kKindWideSupport));
    const int narrow = AddSkill(Kind(kKindSupport));
    const int barrier = AddNature(Kind(kKindBarrier));
    const int plain = AddNature(Kind(kKindNature));
    StartBattle();
    BattleUnit& actor = Place(2, 1);
    actor.supportOn = narrow;
    actor.natures[0] = plain;
    actor.natures[1] = barrier; // the actor's own natures, barrier or not, take entries 2 to 7
    BattleUnit& target = Place(11, 2);
    target.attackSlot = 1;
    target.supportOn = wide;
    target.natures[5] = plain;
    Place(1).supportOn = wide; // other units: a kind-5 support is stored, a kind-3 support is not
    Place(3).supportOn = narrow;
    Unit(17).supportOn = wide; // absent, still laid
    Place(10).natures[2] = barrier;
    Place(4).natures[0] = barrier;
    Place(5).natures[3] = plain;
    Unit(6).natures[0] = barrier; // absent: its barrier takes no part

    m_Game->PrepareAction(2, 1, 11);
    // Entry 0 is the used skill, entry 1 the support, and entries 2 to 7 are the six natures in
    // their own order, with -1 for an empty place.
    EXPECT_EQ(Entries(*m_Game, 0, 8), (std::vector<int>{1, narrow, plain, barrier, -1, -1, -1, -1}));
    // The target's block has the same shape, but its entry 8 comes from attackSlot. Nature 5 lands
    // at 10 + 5 = 15.
    EXPECT_EQ(Entries(*m_Game, 8, 16), (std::vector<int>{2, wide, -1, -1, -1, -1, -1, plain}));
    // These are the supports of units 1 and 17. Unit 3's narrow support leaves no gap, because the
    // entries are packed.
    EXPECT_EQ(Entries(*m_Game, 16, 20), (std::vector<int>{wide, wide, -1, -1}));
    // Entry 31 is the last support place and is struck with -1, while the barrier part from 32 on
    // ends in 0. A check for unused entries has to know both values.
    EXPECT_EQ(Entries(*m_Game, 31, 36), (std::vector<int>{-1, barrier, barrier, 0, 0}));
    EXPECT_EQ(Sides(*m_Game, 0, 18),
              (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(Sides(*m_Game, 32, 34), (std::vector<int>{0, 1})); // unit 10, then unit 4
    EXPECT_EQ(m_Game->m_UsedSkill, 1);

    // Without a target the target's entries are struck; a slot of 0 strikes the used skill.
    m_Game->PrepareAction(2, 0, 0);
    EXPECT_EQ(Entries(*m_Game, 0, 1), std::vector<int>{-1});
    EXPECT_EQ(Entries(*m_Game, 8, 16), std::vector<int>(8, -1));
    // Unit 11 is no longer the target, so it now counts among the others and its wide support
    // joins the list.
    EXPECT_EQ(Entries(*m_Game, 16, 20), (std::vector<int>{wide, wide, wide, -1})); // 1, 11 and 17
    EXPECT_EQ(Entries(*m_Game, 32, 36), (std::vector<int>{barrier, barrier, 0, 0}));
    EXPECT_EQ(m_Game->m_UsedSkill, -1);
}

TEST_F(BattleTest, PrepareActionStrikesIdsThatNameNothingAndRefusesBadPositions) {
    StartBattle();
    BattleUnit& actor = Place(1, 99);
    // Neither 0 nor an id beyond the table names a skill or nature; all of them end as -1, just
    // like an empty place.
    actor.supportOn = 0;
    actor.natures[0] = 7;
    Place(10).natures[0] = 0;
    m_Game->PrepareAction(1, 1, 10);
    EXPECT_EQ(Entries(*m_Game, 0, 3), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(m_Game->m_ActionList[10], -1);

    // A marker that the valid call above would have overwritten; it survives only if a refused
    // call returns before writing. A target of 0 is allowed and means none, but an actor of 0 is
    // refused, and so is 19 for either.
    m_Game->m_ActionList[0] = 5;
    for (auto [a, t] : {std::pair{0, 10}, {19, 10}, {1, 19}}) {
        m_Game->PrepareAction(static_cast<uint8_t>(a), 1, static_cast<uint8_t>(t));
        EXPECT_EQ(m_Game->m_ActionList[0], 5);
    }
}

TEST_F(BattleTest, TheListHoldsSixteenOtherSupportsAndBarriersUpToItsLastPlace) {
    const int wide = AddSkill(Kind(kKindWideSupport));
    const int barrier = AddNature(Kind(kKindBarrier));
    StartBattle();
    for (int p = 1; p <= kPositions; ++p) {
        BattleUnit& unit = Place(p, 1);
        unit.supportOn = wide;
        std::fill(std::begin(unit.natures), std::end(unit.natures), barrier);
    }
    m_Game->PrepareAction(1, 1, 0); // seventeen other units with a kind-5 support and six barriers each
    // Seventeen supports compete for sixteen places. They are laid by position, units 2 to 17, so
    // the one of unit 18 is left out.
    EXPECT_EQ(Entries(*m_Game, 16, 32), std::vector<int>(16, wide));
    EXPECT_EQ(Sides(*m_Game, 16, 32), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The others offer 17 x 6 = 102 barriers, enough to fill the list to its last place.
    EXPECT_EQ(Entries(*m_Game, 32, kActionListSize), std::vector<int>(kActionListSize - 32, barrier));

    // A resolution walks the full list and stops at its end.
    Unit(10).params[kAgi] = 0;
    Unit(1).params[kCon] = 100;
    ScriptedRand rand({0, 99}); // the hit, and the critical test of the physical command
    m_Game->ResolveAction(1, 1, 10);
    EXPECT_EQ(rand.Draws(), 2);
    EXPECT_EQ(Unit(10).params[kVit], 0);
}

// --- Resolution ---

class Resolve : public BattleTest {
protected:
    // An attack on the enemy side whose commands are given.
    int AddAttack(const std::vector<EffectCommand>& commands) { return AddSkill(Attack(), commands); }
    // The actor at 1 using slot 1 against the target at 10, both with every parameter 50 and VIT 100 of 100;
    // the actor's CON 150 makes every draw below 100 hit.
    void Stage(int skill) {
        StartBattle();
        BattleUnit& actor = Place(1, skill);
        BattleUnit& target = Place(10);
        for (BattleUnit* unit : {&actor, &target}) {
            // The fill covers VIT too, so VIT has to be set after it.
            std::fill(std::begin(unit->params), std::end(unit->params), 50);
            unit->params[kVit] = unit->maxVit = 100;
        }
        actor.params[kCon] = 150;
    }
    BattleUnit& Actor() { return Unit(1); }
    BattleUnit& Target() { return Unit(10); }
};

TEST_F(Resolve, HitTestBoundaries) {
    // A hit rate hits up to and including its number, an evade rate misses below its number, and
    // without either the draw must be below CON - AGI. The draw counts modulo 100, so 131 is 31.
    // In the rate cases CON and AGI are set to give the opposite outcome, which shows that a rate
    // replaces them. In the last case the evade rate 90 alone would turn a draw of 30 into a miss.
    const struct {
        const char* name;
        uint8_t hitRate, evadeRate, con, agi;
        int draw;
        bool hit;
    } cases[] = {
        {"hit rate 30: 30 hits", 30, 0, 0, 50, 30, true},
        {"hit rate 30: 31 misses", 30, 0, 0, 50, 131, false},
        {"evade rate 30: 29 misses", 0, 30, 150, 0, 29, false},
        {"evade rate 30: 30 hits", 0, 30, 0, 50, 30, true},
        {"CON 60 against AGI 30: 29 hits", 0, 0, 60, 30, 29, true},
        {"CON 60 against AGI 30: 30 misses", 0, 0, 60, 30, 30, false},
        {"CON not above AGI: 0 misses", 0, 0, 30, 30, 0, false},
        {"a difference of 100: 99 hits", 0, 0, 130, 30, 99, true},
        {"a hit rate counts before an evade rate", 30, 90, 0, 50, 30, true},
    };
    std::vector<int> skills;
    for (const auto& c : cases) {
        // The fixed strength of 7 makes a hit cost exactly 7 VIT, 100 to 93, whatever the
        // parameters are.
        std::vector<EffectCommand> commands = {Cmd(kOpHitRate, 0, c.hitRate), Cmd(kOpStrength, 22, 7)};
        skills.push_back(AddAttack(commands));
    }
    const int evade = AddNature(Kind(kKindNature), {Cmd(kOpEvadeRate, 0, 0)});
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        Stage(skills[i]);
        Actor().params[kCon] = c.con;
        Target().params[kAgi] = c.agi;
        Target().natures[0] = evade;
        // All cases share one nature, so its rate is rewritten in the command table for each.
        // Nature ids count from 1 and the table from 0, hence evade - 1.
        m_Game->m_SkillData.m_NatureCommands[m_Game->m_SkillData.m_Natures[evade - 1].firstCommand].b2 =
            c.evadeRate;
        Actor().specialSlot = 2;
        Target().specialSlot = 3;
        ScriptedRand rand({c.draw});
        const int32_t lost = m_Game->ResolveAction(1, 1, 10);
        // A single draw means that only the hit test was made; the critical test comes with the
        // physical command.
        EXPECT_EQ(rand.Draws(), 1) << c.name;
        EXPECT_EQ(m_Game->m_Result, c.hit ? kResultNormal : kResultMissed) << c.name;
        EXPECT_EQ(lost, c.hit ? 7 : 0) << c.name;
        EXPECT_EQ(Target().params[kVit], c.hit ? 93 : 100) << c.name;
        // A miss leaves both units their commands; a hit clears the actor's and the damaged target's special.
        EXPECT_EQ(Actor().specialSlot, c.hit ? 0 : 2) << c.name;
        EXPECT_EQ(Target().specialSlot, c.hit ? 0 : 3) << c.name;
    }
}

TEST_F(Resolve, AnAbsentTargetGivesResult10AndASkillNamingNoSideResolvesNothing) {
    SkillRecord sideless = Attack();
    // No side flag is set here, in contrast to kTargetOwnSide | 7 in the test of the conditions.
    sideless.targetFlags = 7;
    const int none = AddSkill(sideless, {Cmd(kOpStrength, 22, 7)});
    Stage(1);
    Unit(12).condition = kCondAbsent;
    for (uint8_t target : {0, 12, 19, 255}) {
        // Result and amount are preset to other values, so the call has to write both itself. The
        // empty script shows that no draw is made.
        m_Game->m_Result = kResultNormal;
        m_Game->m_Amount = 9;
        ScriptedRand rand({});
        EXPECT_EQ(m_Game->ResolveAction(1, 1, target), 0);
        EXPECT_EQ(m_Game->m_Result, kResultAbsent) << int(target);
        EXPECT_EQ(m_Game->m_Amount, 0);
    }
    Actor().skills[1] = none;
    for (uint8_t slot : {2, 3, 0}) { // sideless, empty, none
        // Here the preset values must survive: with no skill to resolve, the call returns 0 before
        // it touches result, amount or target.
        m_Game->m_Result = kResultCritical;
        m_Game->m_Amount = 9;
        ScriptedRand rand({});
        EXPECT_EQ(m_Game->ResolveAction(1, slot, 10), 0);
        EXPECT_EQ(m_Game->m_Result, kResultCritical);
        EXPECT_EQ(m_Game->m_Amount, 9);
        EXPECT_EQ(Target().params[kVit], 100);
    }
    EXPECT_EQ(m_Game->ResolveAction(0, 1, 10), 0);
}

// The VIT of the actor and the target, and the target's maxVit; the outcome of the action.
struct Vits {
    int actor, target, targetMax;
};
struct Outcome {
    int32_t returned;
    uint8_t result;
    int actorVit, targetVit;
    uint8_t targetCondition;
};

struct AmountCase {
    const char* name;
    std::vector<EffectCommand> used;    // the actor's skill
    std::vector<EffectCommand> counter; // the target's attack skill, none when empty
    std::vector<EffectCommand> guard;   // a nature of the target
    Vits before;
    std::vector<int> draws;
    Outcome after;
};

TEST_F(Resolve, AmountsReachTheUnits) {
    // Both units have every parameter 50 (the target's MND 20) and maxVit 100 unless the case sets them.
    using List = std::vector<EffectCommand>;
    // Mode 22 takes the number as it stands, mode 21 as a percentage.
    const List none, physical = {Cmd(kOpPhysical)};
    // 30 off STR 50 leaves 20, and 20 - 50 = -30 counts as 0, so the target is not healed by it.
    const List weaker = {Cmd(kOpLowerParam, 11, 0, 2, 22, 30), Cmd(kOpPhysical)}; // STR 20 against TGH 50
    // Drain takes 50 percent of INT 50 - MND 20, which is 15.
    const List heal = {Cmd(kOpHeal, 21, 30), Cmd(kOpAmountUp, 22, 50)}, drain = {Cmd(kOpDrain, 21, 50)};
    const List zero = {Cmd(kOpStrength, 22, 0)}, ten = {Cmd(kOpStrength, 22, 10)};
    const List forty = {Cmd(kOpStrength, 22, 40)}, hundred = {Cmd(kOpStrength, 22, 100)};
    const List counter = {Cmd(kOpCounterPhysical, 22, 30)}, counter9 = {Cmd(kOpCounterPhysical, 22, 9)};
    const List nullify = {Cmd(kOpNullify, 12)}, absorb = {Cmd(kOpAbsorb, 12)};
    // The physical cases need a second draw for the critical test: 99 leaves 50 - 50 = 0, and 0
    // gives 50. The heal stops at maxVit 100, and neither counter nor guard answers it. An
    // absorbed 40 would bring 230 to 270 but stops at 250, above maxVit 240; the next case shows
    // that 250 also pulls a higher VIT down. In the counter cases the target's loss of 10 stands,
    // even when the counter's 30 fells the actor.
    const AmountCase cases[] = {
        {"physical hit", physical, none, none, {100, 100, 100}, {0, 99}, {0, 0, 100, 100, 1}},
        {"critical", physical, none, none, {100, 100, 100}, {0, 0}, {50, 9, 100, 50, 1}},
        {"a negative amount", weaker, none, none, {100, 100, 100}, {0, 99}, {0, 0, 100, 100, 1}},
        {"the target falls", hundred, none, none, {100, 100, 100}, {0}, {100, 0, 100, 0, 0}},
        {"drain", drain, none, none, {80, 100, 100}, {0}, {15, 4, 95, 85, 1}},
        {"heal: no counter, guard", heal, counter9, nullify, {100, 90, 100}, {0}, {0, 3, 100, 100, 1}},
        {"absorbed up to 250 over maxVit", forty, none, absorb, {100, 230, 240}, {0}, {0, 8, 100, 250, 1}},
        {"absorb brings 255 down to 250", zero, none, absorb, {100, 255, 255}, {0}, {0, 8, 100, 250, 1}},
        {"countered", ten, counter, none, {100, 100, 100}, {0}, {10, 5, 70, 90, 1}},
        {"the counter fells the actor", ten, counter, none, {30, 100, 100}, {0}, {10, 5, 0, 90, 1}},
        {"nullified", ten, none, nullify, {100, 100, 100}, {0}, {0, 1, 100, 100, 1}},
    };
    std::vector<int> used, counters, guards;
    for (const AmountCase& c : cases) {
        used.push_back(AddAttack(c.used));
        // -1 marks a case without a counter or guard. As an id it names nothing, so the guard can
        // be stored in the nature place as it is.
        counters.push_back(c.counter.empty() ? -1 : AddAttack(c.counter));
        guards.push_back(c.guard.empty() ? -1 : AddNature(Kind(kKindNature), c.guard));
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const AmountCase& c = cases[i];
        Stage(used[i]);
        Actor().params[kVit] = static_cast<uint8_t>(c.before.actor);
        Target().params[kVit] = static_cast<uint8_t>(c.before.target);
        Target().maxVit = static_cast<uint8_t>(c.before.targetMax);
        Target().params[kMnd] = 20;
        if (counters[i] != -1) {
            // Slots count from 1, so skills[1] is slot 2, which attackSlot then names as the skill
            // to counter with.
            Target().skills[1] = counters[i];
            Target().attackSlot = 2;
        }
        Target().natures[0] = guards[i];
        ScriptedRand rand(c.draws);
        EXPECT_EQ(m_Game->ResolveAction(1, 1, 10), c.after.returned) << c.name;
        // The draws must be used up exactly, so a test skipped or added in the resolution shows
        // even where the outcome is the same.
        EXPECT_EQ(rand.Draws(), static_cast<int>(c.draws.size())) << c.name;
        EXPECT_EQ(m_Game->m_Result, c.after.result) << c.name;
        EXPECT_EQ(Actor().params[kVit], c.after.actorVit) << c.name;
        EXPECT_EQ(Target().params[kVit], c.after.targetVit) << c.name;
        EXPECT_EQ(Target().condition, c.after.targetCondition) << c.name;
        // VIT 0 must always go with the absent condition, for an actor felled by a counter as
        // well.
        EXPECT_EQ(Actor().condition, c.after.actorVit == 0 ? kCondAbsent : kCondNormal) << c.name;
    }
}

TEST_F(Resolve, DrainGivesTheActorWhatTheTargetLosesUpToItsMaxVit) {
    const int drain = AddAttack({Cmd(kOpDrain, 21, 50)});
    for (int actorVit : {80, 95}) {
        Stage(drain);
        Actor().params[kInt] = 50;
        Target().params[kMnd] = 20;
        Actor().params[kVit] = static_cast<uint8_t>(actorVit);
        ScriptedRand rand({0});
        EXPECT_EQ(m_Game->ResolveAction(1, 1, 10), 15);
        EXPECT_EQ(Target().params[kVit], 85);
        // 80 becomes 95, while 95 + 15 = 110 is cut to 100.
        EXPECT_EQ(Actor().params[kVit], std::min(actorVit + 15, 100));
        // The counter amount is negative for a gain and keeps the full 15, even when the actor's
        // maxVit cuts what it receives.
        EXPECT_EQ(m_Game->m_CounterAmount, -15);
    }
}

TEST_F(Resolve, ConditionsAreWrittenAtTheEndTheTargetsLast) {
    // The strength of 0 takes no VIT, so only the condition can remove the target.
    const int kill = AddAttack({Cmd(kOpStrength, 22, 0), Cmd(kOpCondition, 12, 0, kCondKill)});
    const int fell = AddAttack({Cmd(kOpStrength, 22, 200), Cmd(kOpCondition, 12, 0, kCondPalsy)});
    SkillRecord self = Attack();
    self.targetFlags = kTargetOwnSide | 7;
    const int both =
        AddSkill(self, {Cmd(kOpCondition, 11, 0, kCondStop), Cmd(kOpCondition, 12, 0, kCondPoison)});
    Stage(kill);
    // One script serves all four resolutions below, and each uses one draw.
    ScriptedRand rand({0, 0, 0, 0});
    m_Game->ResolveAction(1, 1, 10);
    EXPECT_EQ(m_Game->m_Result, kResultFell);
    EXPECT_EQ(Target().condition, kCondAbsent);
    // VIT stays at 100: a killed unit is absent without having lost its VIT, so VIT above 0 does
    // not prove that a unit is present.
    EXPECT_EQ(Target().params[kVit], 100);

    Stage(kill);
    // Class ids count from 1, so class 2 is m_Classes[1]. The same kill now leaves the target in
    // place, with a normal result.
    m_Game->m_Classes[1].namedRace = 2; // class 2 becomes a named character
    Target().classId = 2;
    m_Game->ResolveAction(1, 1, 10);
    EXPECT_EQ(m_Game->m_Result, kResultNormal);
    EXPECT_EQ(Target().condition, kCondNormal);

    // The damage of 200 exceeds VIT 100. Writing the PALSY afterwards would replace the absent
    // condition and bring the fallen unit back.
    Stage(fell);
    m_Game->ResolveAction(1, 1, 10);
    EXPECT_EQ(Target().condition, kCondAbsent); // fell in this action: the PALSY is not inflicted

    Stage(both);
    // Actor and target are the same unit, so STOP is written first and POISON over it.
    m_Game->ResolveAction(1, 1, 1); // on itself: the target's value is written last
    EXPECT_EQ(Actor().condition, kCondPoison);
    EXPECT_EQ(rand.Draws(), 4);
}

TEST_F(Resolve, TheConditionPassStrikesListsAndTheTestsStillReadTheUsedSkill) {
    // The used skill takes part only away from the front row; the actor's nature only with a used skill of
    // category 1, which it then strengthens.
    const int skill = AddAttack({Cmd(kOpIfFails, 0, kTestFrontRow, 11), Cmd(kOpStrength, 22, 9)});
    const int nature =
        AddNature(Kind(kKindNature), {Cmd(kOpIfPasses, 0, kTestCategory, 1), Cmd(kOpAmountUp, 22, 1)});
    Stage(skill);
    Actor().natures[0] = nature;
    ScriptedRand rand({0, 0});
    m_Game->ResolveAction(1, 1, 10);
    // The skill is struck from the list because the actor stands in the front row, yet its
    // category can still be tested. The amount is therefore 0 from the skill plus 1 from the
    // nature.
    EXPECT_EQ(m_Game->m_ActionList[0], -1);
    EXPECT_EQ(m_Game->m_Amount, 1);
    EXPECT_EQ(Target().params[kVit], 99);

    // Units are stored from index 0, so m_Units[3] is position 4. There the skill takes part
    // again: 9 + 1 = 10.
    m_Game->m_Units[3] = Actor(); // the same actor in the middle row
    m_Game->ResolveAction(4, 1, 10);
    EXPECT_EQ(m_Game->m_Amount, 10);
}

TEST_F(Resolve, ParameterCommandsChangeOnlyTheCopies) {
    const int skill = AddAttack(
        {Cmd(kOpRaiseParam, 11, 0, 2, 22, 20), Cmd(kOpLowerParam, 12, 0, 3, 21, 50), Cmd(kOpPhysical, 0, 0)});
    Stage(skill);
    // With LUK 0 even a draw of 0 is no critical hit, so the amount stays the plain difference.
    Actor().params[kLuk] = 0;
    ScriptedRand rand({0, 0});
    m_Game->ResolveAction(1, 1, 10);
    EXPECT_EQ(m_Game->m_ActorCopy.params[kStr], 70);
    EXPECT_EQ(m_Game->m_TargetCopy.params[kTgh], 25);
    // STR 50 + 20 = 70 against TGH 50 less 50 percent = 25 gives 45. The units themselves must
    // keep 50, or the change would carry over into later actions.
    EXPECT_EQ(m_Game->m_Amount, 45);
    EXPECT_EQ(Actor().params[kStr], 50);
    EXPECT_EQ(Target().params[kTgh], 50);
}

TEST_F(BattleTest, ApplySkillUseSpendsAUseAndAppliesTheOwnVitCommands) {
    SkillRecord limited = Attack();
    limited.uses = 2;
    const int id =
        AddSkill(limited, {Cmd(kOpLoseVit, 22, 4), Cmd(kOpGainVit, 23, 50), Cmd(kOpGainVit, 21, 10)});
    StartBattle();
    BattleUnit& unit = Place(3, id);
    unit.params[kVit] = 50;
    unit.maxVit = 60;
    // One use is left of the two the skill allows, so the first call brings the count to 0.
    unit.uses[0] = 1;
    m_Game->ApplySkillUse(3, 1);
    EXPECT_EQ(unit.uses[0], 0);
    // The gain is 10 percent of maxVit 60, not of the current VIT: 50 - 4 + 6 = 52.
    EXPECT_EQ(unit.params[kVit], 52); // -4, the other mode changes nothing, +6
    // With no use left the VIT commands are still applied, 52 - 4 + 6 = 54, so the caller has to
    // check the uses first.
    m_Game->ApplySkillUse(3, 1);
    EXPECT_EQ(unit.uses[0], 0); // never below 0
    unit.skills[1] = 1;         // unlimited
    unit.uses[1] = 0;
    m_Game->ApplySkillUse(3, 2);
    EXPECT_EQ(unit.uses[1], 0);
    // Slot 0 and position 0 name nothing and leave the unit as it is.
    m_Game->ApplySkillUse(3, 0);
    m_Game->ApplySkillUse(0, 1);
    EXPECT_EQ(unit.params[kVit], 54);
}

} // namespace
