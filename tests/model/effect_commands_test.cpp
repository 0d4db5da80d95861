// The handlers of the effect commands, one case table each, run on the working copies of an action.
#include "tests/model/battle_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using test::BattleTest;
using test::Cmd;
using test::ScriptedRand;

// Entry 0 belongs to the actor's side, entry 8 to the other side.
constexpr int32_t kOwnEntry = 0;
constexpr int32_t kOtherEntry = 8;

// Calls the handlers one at a time on the actor's and the target's working copy, without running
// an action. What a handler reads besides its command (copies, amounts, result, new conditions and
// the side of a list entry) is set by ResetCopies, so a loop over cases calls it before changing
// single values.
class Handlers : public BattleTest {
protected:
    void SetUp() override {
        StartBattle();
        ResetCopies();
    }
    // Every parameter 50 and maxVit 100 in both copies; the amounts and codes of a fresh action.
    void ResetCopies() {
        // Both copies start as the unit just placed at position 1. The larger values are written
        // to the copies, so the unit on the field keeps its 10s.
        for (BattleUnit* copy : {&m_Game->m_ActorCopy, &m_Game->m_TargetCopy}) {
            *copy = Place(1);
            std::fill(std::begin(copy->params), std::end(copy->params), 50);
            copy->maxVit = 100;
        }
        // The amount starts at 5 and not at 0, so a command that leaves it alone can be told from
        // one that sets it to 0.
        m_Game->m_Amount = 5;
        m_Game->m_CounterAmount = 0;
        m_Game->m_Result = kResultNormal;
        m_Game->m_HitRate = m_Game->m_EvadeRate = 0;
        m_Game->m_NewCondActor = m_Game->m_NewCondTarget = kCondNormal;
        // The handlers are given an index into this list and look up the side there: 1 is the
        // actor's side and 0 the other.
        m_Game->m_ActionSide[kOwnEntry] = 1;
        m_Game->m_ActionSide[kOtherEntry] = 0;
    }
    BattleUnit& A() { return m_Game->m_ActorCopy; }
    BattleUnit& T() { return m_Game->m_TargetCopy; }
};

struct BaseCase {
    const char* name;
    EffectCommand command;
    uint8_t luck;
    // The script of the case, and also the exact number of draws expected: an empty list demands
    // that the command takes none.
    std::vector<int> draws;
    int32_t amount, counter;
    uint8_t result;
};

// A critical needs the draw modulo 100 to be below LUK: with LUK 20, 19 and 119 pass while 20
// fails, and LUK 0 fails even for a draw of 0. The plain physical amount is 50 - 20 = 30, and a
// critical adds another 50, giving 80. Value mode 21 then takes a percentage, 50 of 80 being 40,
// and mode 22 replaces the amount by its operand.
TEST_F(Handlers, BaseAmounts) {
    // a: STR 50, INT 40, MND 30; t: TGH 20, MND 10, maxVit 100. The amount is 5 before each command.
    const BaseCase cases[] = {
        {"physical", Cmd(kOpPhysical), 20, {20}, 30, 0, kResultNormal},
        {"physical critical below LUK", Cmd(kOpPhysical), 20, {19}, 80, 0, kResultCritical},
        {"critical halved by value mode 21", Cmd(kOpPhysical, 21, 50), 20, {119}, 40, 0, kResultCritical},
        {"physical, value mode 22", Cmd(kOpPhysical, 22, 7), 20, {99}, 7, 0, kResultNormal},
        {"LUK 0 is never critical", Cmd(kOpPhysical), 0, {0}, 30, 0, kResultNormal},
        {"LUK 100 is always critical", Cmd(kOpPhysical), 100, {99}, 80, 0, kResultCritical},
        {"magic", Cmd(kOpMagic), 0, {}, 30, 0, kResultNormal},
        {"mixed physical", Cmd(kOpMixedPhysical), 0, {}, 70, 0, kResultNormal},
        {"mixed magic", Cmd(kOpMixedMagic), 0, {}, 80, 0, kResultNormal},
        {"strength", Cmd(kOpStrength), 0, {}, 50, 0, kResultNormal},
        {"mind", Cmd(kOpMind), 0, {}, 60, 0, kResultNormal},
        {"intellect, value mode 21", Cmd(kOpIntellect, 21, 25), 0, {}, 10, 0, kResultNormal},
        {"drain, value mode 21", Cmd(kOpDrain, 21, 50), 0, {}, 15, -15, kResultDrained},
        {"drain, value mode 22", Cmd(kOpDrain, 22, 9), 0, {}, 9, -9, kResultDrained},
        {"drain, other value mode", Cmd(kOpDrain, 0, 9), 0, {}, 30, -30, kResultDrained},
        {"heal, percent of the target's maxVit", Cmd(kOpHeal, 21, 30), 0, {}, -30, 0, kResultHealed},
        {"heal, absolute", Cmd(kOpHeal, 22, 12), 0, {}, -12, 0, kResultHealed},
        {"heal, other value mode keeps the amount", Cmd(kOpHeal, 0, 12), 0, {}, 5, 0, kResultHealed},
        {"not a base opcode", Cmd(kOpRaiseParam, 22, 9), 0, {}, 5, 0, kResultNormal},
    };
    for (const BaseCase& c : cases) {
        ResetCopies();
        // These values have to follow the reset, which sets every parameter to 50. With different
        // values for STR, INT and MND, a handler that reads the wrong one gives another amount.
        A().params[kStr] = 50;
        A().params[kInt] = 40;
        A().params[kMnd] = 30;
        A().params[kLuk] = c.luck;
        T().params[kTgh] = 20;
        T().params[kMnd] = 10;
        ScriptedRand rand(c.draws);
        m_Game->ComputeBaseAmount(&c.command);
        // Only the physical command draws, and it does so even when mode 22 makes the amount
        // absolute. A draw more or less would shift the later random values of a battle.
        EXPECT_EQ(rand.Draws(), static_cast<int>(c.draws.size())) << c.name;
        EXPECT_EQ(m_Game->m_Amount, c.amount) << c.name;
        // A drain gives the actor the negated amount, 15 taken from the target and -15 as the
        // counter, in line with heals, whose amounts are negative too.
        EXPECT_EQ(m_Game->m_CounterAmount, c.counter) << c.name;
        EXPECT_EQ(m_Game->m_Result, c.result) << c.name;
    }
}

TEST_F(Handlers, ACriticalResultSurvivesALaterBaseCommand) {
    A().params[kLuk] = 100;
    ScriptedRand rand({0});
    // The first command is a critical, as LUK is 100. The second replaces the amount by its
    // absolute 3 but writes no result, so the critical stays; a handler that set the result to
    // normal first would lose it.
    const EffectCommand commands[] = {Cmd(kOpPhysical), Cmd(kOpStrength, 22, 3)};
    for (const EffectCommand& c : commands)
        m_Game->ComputeBaseAmount(&c);
    EXPECT_EQ(m_Game->m_Amount, 3);
    EXPECT_EQ(m_Game->m_Result, kResultCritical);
}

// The roles are turned round: the target's attack value is set against the actor's defence, 60 -
// 20 = 40, and mode 21 with 50 halves that to 20. The magic counter of 30 - 35 stays at -5, as
// nothing lifts it to 0.
TEST_F(Handlers, CounterAmounts) {
    const struct {
        const char* name;
        EffectCommand command;
        int32_t counter;
        uint8_t result;
    } cases[] = {
        {"physical counter: STR(t) - TGH(a)", Cmd(kOpCounterPhysical), 40, kResultCountered},
        {"physical counter, value mode 21", Cmd(kOpCounterPhysical, 21, 50), 20, kResultCountered},
        {"magic counter: INT(t) - MND(a)", Cmd(kOpCounterMagic), -5, kResultCountered},
        {"magic counter, value mode 22", Cmd(kOpCounterMagic, 22, 4), 4, kResultCountered},
        {"not a counter opcode", Cmd(kOpPhysical), 0, kResultNormal},
    };
    for (const auto& c : cases) {
        ResetCopies();
        T().params[kStr] = 60;
        A().params[kTgh] = 20;
        T().params[kInt] = 30;
        A().params[kMnd] = 35;
        m_Game->ComputeCounterAmount(&c.command);
        EXPECT_EQ(m_Game->m_CounterAmount, c.counter) << c.name;
        EXPECT_EQ(m_Game->m_Result, c.result) << c.name;
        // A counter has its own amount, so the 5 of the main one must come through unchanged.
        EXPECT_EQ(m_Game->m_Amount, 5) << c.name;
    }
}

struct StatCase {
    const char* name;
    EffectCommand command;
    int32_t entry;
    char copy; // 'a' the actor copy, 't' the target copy, '-' neither
    // The numbering is the commands' own: number n above 0 is params[n - 1], so 6 is kSpd's
    // neighbour in the list counted from 1, not an index into params.
    int param; // 0 maxVit, 1..9 VIT to LUK
    int value; // the changed parameter afterwards
    uint8_t hit, evade;
};

// The operands shift with b1. When b1 is 1, the number, value mode and value are b2, b3 and b4,
// and the entry's side picks the copy; with 11, 12, 15 and 16 they are b3, b4 and b5. Raising 50
// by 50 percent gives 75, and by 250 gives 300, cut to 255. Lowering it by 200 percent gives -50,
// lifted to 1, so a parameter is not lowered to 0.
TEST_F(Handlers, ParameterCommandsAndChances) {
    // Every parameter is 50 and maxVit 100 before each command.
    const StatCase cases[] = {
        {"short form, own entry: the actor", Cmd(kOpRaiseParam, 1, 6, 22, 10), kOwnEntry, 'a', 6, 60, 0, 0},
        {"short form, other entry: the target", Cmd(kOpRaiseParam, 1, 6, 22, 10), kOtherEntry, 't', 6, 60, 0,
         0},
        {"actor, percent", Cmd(kOpRaiseParam, 11, 0, 6, 21, 50), kOtherEntry, 'a', 6, 75, 0, 0},
        {"target", Cmd(kOpLowerParam, 12, 0, 2, 22, 20), kOwnEntry, 't', 2, 30, 0, 0},
        {"entry's side, own entry", Cmd(kOpLowerParam, 15, 0, 3, 22, 20), kOwnEntry, 'a', 3, 30, 0, 0},
        {"entry's side, other entry", Cmd(kOpLowerParam, 15, 0, 3, 22, 20), kOtherEntry, 't', 3, 30, 0, 0},
        {"other side, own entry", Cmd(kOpRaiseParam, 16, 0, 4, 22, 1), kOwnEntry, 't', 4, 51, 0, 0},
        {"other side, other entry", Cmd(kOpRaiseParam, 16, 0, 4, 22, 1), kOtherEntry, 'a', 4, 51, 0, 0},
        {"raised to at most 255", Cmd(kOpRaiseParam, 11, 0, 2, 22, 250), kOwnEntry, 'a', 2, 255, 0, 0},
        {"lowered to 0 gives 1", Cmd(kOpLowerParam, 11, 0, 6, 22, 50), kOwnEntry, 'a', 6, 1, 0, 0},
        {"lowered below 0 gives 1", Cmd(kOpLowerParam, 11, 0, 6, 21, 200), kOwnEntry, 'a', 6, 1, 0, 0},
        {"number 0 is maxVit", Cmd(kOpRaiseParam, 11, 0, 0, 22, 10), kOwnEntry, 'a', 0, 110, 0, 0},
        {"number 10 names nothing", Cmd(kOpRaiseParam, 11, 0, 10, 22, 10), kOwnEntry, '-', 0, 0, 0, 0},
        {"short form number 200", Cmd(kOpLowerParam, 1, 200, 22, 10), kOwnEntry, '-', 0, 0, 0, 0},
        {"other value mode", Cmd(kOpRaiseParam, 11, 0, 2, 23, 10), kOwnEntry, '-', 0, 0, 0, 0},
        {"b1 naming no copy", Cmd(kOpRaiseParam, 13, 2, 2, 22, 10), kOwnEntry, '-', 0, 0, 0, 0},
        {"hit rate on the actor's side", Cmd(kOpHitRate, 0, 30), kOwnEntry, '-', 0, 0, 30, 0},
        {"hit rate on the other side", Cmd(kOpHitRate, 0, 30), kOtherEntry, '-', 0, 0, 0, 0},
        {"evade rate on the other side", Cmd(kOpEvadeRate, 0, 40), kOtherEntry, '-', 0, 0, 0, 40},
        {"evade rate on the actor's side", Cmd(kOpEvadeRate, 0, 40), kOwnEntry, '-', 0, 0, 0, 0},
        {"an entry outside the list", Cmd(kOpHitRate, 0, 30), kActionListSize, '-', 0, 0, 0, 0},
    };
    for (const StatCase& c : cases) {
        ResetCopies();
        m_Game->ApplyStatCommand(&c.command, c.entry);
        // All ten values of both copies are compared, not just the one named by the case, so a
        // write to the wrong copy or to a neighbouring parameter is found as well.
        for (char which : {'a', 't'}) {
            const BattleUnit& copy = which == 'a' ? A() : T();
            for (int n = 0; n <= kParamCount; ++n) {
                const int value = n == 0 ? copy.maxVit : copy.params[n - 1];
                // The case's value is expected at one place only: its copy and its number.
                // Elsewhere the reset values hold, 100 for maxVit and 50 for the rest. The copy
                // '-' matches neither letter, so such a case demands that nothing changed.
                const int expected = which == c.copy && n == c.param ? c.value : n == 0 ? 100 : 50;
                EXPECT_EQ(value, expected) << c.name << ": copy " << which << " parameter " << n;
            }
        }
        // A hit rate counts for an entry of the actor's side and an evade rate for one of the
        // other side; on the opposite side both stay 0.
        EXPECT_EQ(m_Game->m_HitRate, c.hit) << c.name;
        EXPECT_EQ(m_Game->m_EvadeRate, c.evade) << c.name;
    }
}

// The result is kept within 0 to 255 even when nothing is added: 300 plus 0 becomes 255, and -10
// less 5 becomes 0. Percentages are cut to whole numbers, so half of 21 is 10 and 11 remains. An
// unknown value mode leaves the amount alone.
TEST_F(Handlers, AmountCommands) {
    const struct {
        EffectCommand command;
        int32_t before, after;
    } cases[] = {
        {Cmd(kOpAmountUp, 21, 50), 200, 255}, {Cmd(kOpAmountUp, 21, 50), 20, 30},
        {Cmd(kOpAmountUp, 22, 30), 20, 50},   {Cmd(kOpAmountUp, 22, 0), 300, 255},
        {Cmd(kOpAmountDown, 22, 30), 20, 0},  {Cmd(kOpAmountDown, 21, 50), 21, 11},
        {Cmd(kOpAmountDown, 22, 5), -10, 0},  {Cmd(kOpAmountUp, 0, 50), 20, 20},
        {Cmd(kOpAmountDown, 23, 50), 20, 20}, {Cmd(kOpNullify), 20, 20},
    };
    for (const auto& c : cases) {
        m_Game->m_Amount = c.before;
        m_Game->ModifyAmount(&c.command, kOwnEntry);
        EXPECT_EQ(m_Game->m_Amount, c.after) << int(c.command.opcode) << " on " << c.before;
    }
}

// In these commands b1 picks the side, b2 the kind of threshold and b3 its value. With b1 at 12
// the entry must be on the other side, with the other values tested it must be on the actor's.
// Both thresholds include their limit: 20 is nullified by at most 20 and by at least 20.
TEST_F(Handlers, GuardsActOnAQualifyingEntryWhenTheThresholdHolds) {
    const struct {
        const char* name;
        EffectCommand command;
        int32_t entry, before, after;
        uint8_t result;
    } cases[] = {
        {"at most 20 nullifies 20", Cmd(kOpNullify, 0, 36, 20), kOwnEntry, 20, 0, kResultNullified},
        {"at most 20 lets 21 through", Cmd(kOpNullify, 0, 36, 20), kOwnEntry, 21, 21, kResultNormal},
        {"at least 20 lets 19 through", Cmd(kOpNullify, 0, 35, 20), kOwnEntry, 19, 19, kResultNormal},
        {"at least 20 nullifies 20", Cmd(kOpNullify, 0, 35, 20), kOwnEntry, 20, 0, kResultNullified},
        {"any other threshold kind always holds", Cmd(kOpNullify, 0, 0, 0), kOwnEntry, 99, 0,
         kResultNullified},
        {"the amount is signed", Cmd(kOpNullify, 0, 36, 0), kOwnEntry, -5, 0, kResultNullified},
        {"b1 12 qualifies the other side", Cmd(kOpNullify, 12, 0, 0), kOtherEntry, 9, 0, kResultNullified},
        {"b1 12 on the actor's side", Cmd(kOpNullify, 12, 0, 0), kOwnEntry, 9, 9, kResultNormal},
        {"other b1 on the other side", Cmd(kOpNullify, 11, 0, 0), kOtherEntry, 9, 9, kResultNormal},
        {"absorb", Cmd(kOpAbsorb, 12, 35, 40), kOtherEntry, 40, -40, kResultAbsorbed},
        {"absorb below its threshold", Cmd(kOpAbsorb, 12, 35, 40), kOtherEntry, 39, 39, kResultNormal},
        {"not a guard opcode", Cmd(kOpAmountUp, 22, 5), kOwnEntry, 9, 9, kResultNormal},
    };
    for (const auto& c : cases) {
        ResetCopies();
        // Set after the reset, which would put the amount back to 5. The case with -5 needs the
        // sign kept: read as an unsigned byte it would be 251, and at most 0 would not hold.
        m_Game->m_Amount = c.before;
        m_Game->ApplyGuardCommand(&c.command, c.entry);
        EXPECT_EQ(m_Game->m_Amount, c.after) << c.name;
        EXPECT_EQ(m_Game->m_Result, c.result) << c.name;
    }
}

// The handler does not touch the condition in the copies but the pending one in m_NewCondActor or
// m_NewCondTarget, where 1 means no change and 0 a fallen unit. Storing 1 therefore drops a PALSY
// set earlier in the action. The chance passes when the draw modulo 100 is below b5: 129 gives 29
// and passes against 30, while 30 fails.
TEST_F(Handlers, ConditionCommands) {
    const int named = 2; // a class of the data set made a named character below
    // A nonzero namedRace marks the class as a named character, which KILL must spare. Ids count
    // from 1, hence the index less one.
    m_Game->m_Classes[named - 1].namedRace = 2;
    const struct {
        const char* name;
        EffectCommand command;
        int targetClass;
        uint8_t actorBefore, targetBefore;
        std::vector<int> draws;
        uint8_t actorAfter, targetAfter, result;
    } cases[] = {
        {"b1 12 on the target", Cmd(kOpCondition, 12, 0, kCondPalsy), 1, 1, 1, {}, 1, kCondPalsy, 0},
        {"b1 11 on the actor", Cmd(kOpCondition, 11, 0, kCondSilence), 1, 1, 1, {}, kCondSilence, 1, 0},
        {"any other b1 on the actor", Cmd(kOpCondition, 0, 0, kCondStop), 1, 1, 1, {}, kCondStop, 1, 0},
        {"chance below b5", Cmd(kOpCondition, 12, 0, kCondPoison, 21, 30), 1, 1, 1, {129}, 1, kCondPoison, 0},
        {"chance at b5 fails", Cmd(kOpCondition, 12, 0, kCondPoison, 21, 30), 1, 1, 1, {30}, 1, 1, 0},
        {"KILL fells an ordinary class", Cmd(kOpCondition, 12, 0, kCondKill), 1, 1, 1, {}, 1, 0, kResultFell},
        {"KILL spares a named class", Cmd(kOpCondition, 12, 0, kCondKill), named, 1, 1, {}, 1, 1, 0},
        {"a unit that fell in this action",
         Cmd(kOpCondition, 12, 0, kCondPalsy, 21, 99),
         1,
         1,
         0,
         {},
         1,
         0,
         0},
        {"condition 1 means unchanged", Cmd(kOpCondition, 12, 0, 1), 1, 1, kCondPalsy, {}, 1, 1, 0},
        {"condition 8 names none", Cmd(kOpCondition, 12, 0, 8, 21, 99), 1, 1, 1, {}, 1, 1, 0},
        {"not a condition opcode", Cmd(kOpNullify, 12, 0, kCondPalsy), 1, 1, 1, {}, 1, 1, 0},
    };
    for (const auto& c : cases) {
        ResetCopies();
        // The reset places a unit of class 1, so the class of the case is set afterwards.
        T().classId = static_cast<uint8_t>(c.targetClass);
        m_Game->m_NewCondActor = c.actorBefore;
        m_Game->m_NewCondTarget = c.targetBefore;
        ScriptedRand rand(c.draws);
        m_Game->ApplyConditionCommand(&c.command, kOwnEntry);
        // A target that already fell and a condition number that names none take no draw, although
        // both commands carry a chance of 99.
        EXPECT_EQ(rand.Draws(), static_cast<int>(c.draws.size())) << c.name;
        EXPECT_EQ(m_Game->m_NewCondActor, c.actorAfter) << c.name;
        EXPECT_EQ(m_Game->m_NewCondTarget, c.targetAfter) << c.name;
        EXPECT_EQ(m_Game->m_Result, c.result) << c.name;
    }
}

struct TestCase {
    const char* name;
    EffectCommand command;
    int32_t entry;
    std::vector<int> draws;
    bool passes;
};

class ConditionTests : public Handlers {
protected:
    void SetUp() override {
        // The skill is added before the base SetUp, since that starts the battle and records have
        // to be in the data set by then. The three values differ, so a test that reads the wrong
        // field of the record fails.
        SkillRecord used = Attack();
        used.attackType = 2;
        used.element = 4;
        used.category = 7;
        m_Used = AddSkill(used);
        Handlers::SetUp();
        m_Game->m_UsedSkill = m_Used;
        m_Game->m_ActorPos = 4;
        m_Game->m_TargetPos = 16;
        A().race = 3;
        T().race = 5;
        A().params[kSpd] = 40;
        T().params[kSpd] = 60;
        A().condition = kCondPoison;
        A().level = 7;
    }
    void Expect(const TestCase& c) {
        // The script lives for one case, so draws left over from one case cannot reach the next.
        ScriptedRand rand(c.draws);
        EXPECT_EQ(m_Game->TestEffectCondition(&c.command, c.entry), c.passes) << c.name;
        EXPECT_EQ(rand.Draws(), static_cast<int>(c.draws.size())) << c.name;
    }
    int m_Used = 0;
};

// b1 demands a side, b2 names the test and b3 is its value. Skill tests have the connective in b4
// and the second value in b6; the race test needs b4 for the copy, so they move to b5 and b7. With
// 31 one match is enough: type 2 fails against 1 but passes against the second value 2. With 32
// both must match.
TEST_F(ConditionTests, SidesTestsConnectivesAndInversion) {
    // The used skill: attack type 2, element 4, category 7. Actor at 4 (middle row), race 3, SPD 40, POIS,
    // level 7; target at 16 (back row), race 5, SPD 60.
    const TestCase cases[] = {
        {"no side demand, no test", Cmd(kOpIfPasses), kOwnEntry, {}, true},
        {"b1 11 on the other side", Cmd(kOpIfPasses, 11), kOtherEntry, {}, false},
        {"b1 11 on the actor's side", Cmd(kOpIfPasses, 11), kOwnEntry, {}, true},
        {"b1 12 on the actor's side", Cmd(kOpIfPasses, 12), kOwnEntry, {}, false},
        {"b1 12 on the other side", Cmd(kOpIfPasses, 12), kOtherEntry, {}, true},
        {"inverted side failure", Cmd(kOpIfFails, 12), kOwnEntry, {}, true},
        {"attack type", Cmd(kOpIfPasses, 0, 2, 2), kOwnEntry, {}, true},
        {"attack type differs", Cmd(kOpIfPasses, 0, 2, 3), kOwnEntry, {}, false},
        {"attack type or", Cmd(kOpIfPasses, 0, 2, 1, 31, 0, 2), kOwnEntry, {}, true},
        {"attack type and", Cmd(kOpIfPasses, 0, 2, 2, 32, 0, 3), kOwnEntry, {}, false},
        {"element", Cmd(kOpIfPasses, 0, 3, 4), kOwnEntry, {}, true},
        {"category", Cmd(kOpIfPasses, 0, 7, 7), kOwnEntry, {}, true},
        {"category and, both equal", Cmd(kOpIfPasses, 0, 7, 7, 32, 0, 7), kOwnEntry, {}, true},
        {"race of the actor", Cmd(kOpIfPasses, 0, 4, 3, 11), kOwnEntry, {}, true},
        {"race of the target", Cmd(kOpIfPasses, 0, 4, 3, 12), kOwnEntry, {}, false},
        {"race of the target or", Cmd(kOpIfPasses, 0, 4, 3, 12, 31, 0, 5), kOwnEntry, {}, true},
        {"race of neither copy passes", Cmd(kOpIfPasses, 0, 4, 3, 13), kOwnEntry, {}, true},
        {"actor in the front row", Cmd(kOpIfPasses, 0, 18, 11), kOwnEntry, {}, false},
        {"actor in the middle row", Cmd(kOpIfPasses, 0, 19, 11), kOwnEntry, {}, true},
        {"not in the front row", Cmd(kOpIfFails, 0, 18, 11), kOwnEntry, {}, true},
        {"target in the back row", Cmd(kOpIfPasses, 0, 20, 12), kOwnEntry, {}, true},
        {"actor SPD at least 40", Cmd(kOpIfPasses, 0, 33, 6, 11, 0, 40), kOwnEntry, {}, true},
        {"actor SPD at least 41", Cmd(kOpIfPasses, 0, 33, 6, 11, 0, 41), kOwnEntry, {}, false},
        {"target SPD at most 59", Cmd(kOpIfPasses, 0, 34, 6, 12, 0, 59), kOwnEntry, {}, false},
        {"own side's copy, actor's entry", Cmd(kOpIfPasses, 0, 33, 6, 17, 0, 50), kOwnEntry, {}, false},
        {"own side's copy, other entry", Cmd(kOpIfPasses, 0, 33, 6, 17, 0, 50), kOtherEntry, {}, true},
        {"maxVit", Cmd(kOpIfPasses, 0, 34, 0, 11, 0, 100), kOwnEntry, {}, true},
        {"condition", Cmd(kOpIfPasses, 0, 33, 10, 11, 0, 6), kOwnEntry, {}, true},
        {"level", Cmd(kOpIfPasses, 0, 34, 11, 11, 0, 6), kOwnEntry, {}, false},
        {"race", Cmd(kOpIfPasses, 0, 33, 12, 12, 0, 5), kOwnEntry, {}, true},
        {"parameter 13 names nothing: passes", Cmd(kOpIfPasses, 0, 34, 13, 11, 0, 0), kOwnEntry, {}, true},
        {"parameter 13, inverted", Cmd(kOpIfFails, 0, 33, 13, 11, 0, 255), kOwnEntry, {}, false},
        {"chance at b3", Cmd(kOpIfPasses, 0, 37, 30), kOwnEntry, {130}, true},
        {"chance above b3", Cmd(kOpIfPasses, 0, 37, 30), kOwnEntry, {31}, false},
        {"chance drawn after a failed side", Cmd(kOpIfPasses, 11, 37, 30), kOtherEntry, {0}, false},
        {"inverted chance", Cmd(kOpIfFails, 0, 37, 30), kOwnEntry, {99}, true},
        {"unknown test", Cmd(kOpIfPasses, 0, 99, 1), kOwnEntry, {}, true},
        {"an entry outside the list", Cmd(kOpIfPasses), -1, {}, false},
    };
    // Two rules show best in the last cases. The inverted opcode turns the whole verdict round, a
    // failed side included. The chance is drawn even when the side has already failed, so leaving
    // early would shift later draws. It passes when the draw is at most b3: 130 gives 30 and
    // passes, unlike the condition command, where the draw must be below its limit.
    for (const TestCase& c : cases)
        Expect(c);
}

// The commands compare with 0, so the tests must fail because there is no skill, and not because
// some value differs. Reading a record of zeros in its place would let them pass.
TEST_F(ConditionTests, WithoutAUsedSkillTheSkillTestsFail) {
    m_Game->m_UsedSkill = -1;
    for (uint8_t test : {kTestAttackType, kTestElement, kTestCategory})
        Expect({"no used skill", Cmd(kOpIfPasses, 0, test, 0), kOwnEntry, {}, false});
}

TEST_F(ConditionTests, RowTestsOnTheTargetPassOnlyInTheirRows) {
    for (int p = 0; p <= kPositions; ++p) {
        m_Game->m_TargetPos = static_cast<uint8_t>(p);
        // Counted from 0 within a side, the back row is 6 to 8, which gives the positions 7 to 9
        // and 16 to 18. Position 0 belongs to no row. The field holds only the unit at position 1,
        // so the test goes by m_TargetPos and not by who stands there.
        const bool back = p != 0 && (p - 1) % 9 >= 6;
        Expect({"back row", Cmd(kOpIfPasses, 0, kTestBackRow, 12), kOwnEntry, {}, back});
    }
}

} // namespace
