// The effect-command language: the handlers of one action's passes and the own-VIT rules.
//
// The handlers work on the working copies m_ActorCopy (a) and m_TargetCopy (t), so that no parameter change
// outlives the action; only the own-VIT rules change a unit itself. Amounts are signed and every percentage
// multiplies first and then divides, truncating toward zero.
#include "game/model/battle_data.h"

#include "platform/crt.h"

#include <algorithm>

namespace {

constexpr int kNone = -1;
constexpr int kMaxParamNumber = 9;   // opcodes 3 and 4: 0 is the maximum VIT, 1..9 VIT to LUK
constexpr int kMaxTestedNumber = 12; // tests 33 and 34 also read 10 condition, 11 level, 12 race
constexpr int kMaxAmount = 255;      // opcode 5 raises the amount to at most this

// The base amounts: the sum of up to two of the actor's parameters less one of the target's.
struct BaseFormula {
    uint8_t opcode;
    int actorA, actorB, target;
};

const BaseFormula kBaseFormulas[] = {
    {kOpPhysical, kStr, kNone, kTgh},     {kOpMagic, kInt, kNone, kMnd},
    {kOpMixedPhysical, kInt, kStr, kTgh}, {kOpMixedMagic, kInt, kStr, kMnd},
    {kOpStrength, kStr, kNone, kNone},    {kOpMind, kMnd, kInt, kMnd},
    {kOpIntellect, kInt, kNone, kNone},   {kOpDrain, kInt, kNone, kMnd},
};

const BaseFormula* FindFormula(uint8_t opcode) {
    for (const BaseFormula& f : kBaseFormulas)
        if (f.opcode == opcode) return &f;
    return nullptr;
}

int Evaluate(const BaseFormula& f, const BattleUnit& a, const BattleUnit& t) {
    int amount = 0;
    if (f.actorA != kNone) amount += a.params[f.actorA];
    if (f.actorB != kNone) amount += a.params[f.actorB];
    if (f.target != kNone) amount -= t.params[f.target];
    return amount;
}

// The value mode of an amount: 21 a percentage of it, 22 the value itself, any other mode keeps it.
int32_t ValueMode(int32_t amount, uint8_t mode, uint8_t value) {
    if (mode == kModePercent) return amount * value / 100;
    if (mode == kModeAbsolute) return value;
    return amount;
}

// The field of parameter number n (0 the maximum VIT, 1..9 VIT to LUK), null for any other number.
uint8_t* ParamField(BattleUnit& unit, uint8_t n) {
    if (n == 0) return &unit.maxVit;
    return n <= kMaxParamNumber ? &unit.params[n - 1] : nullptr;
}

// Opcode 3 raises a parameter to at most 255; opcode 4 lowers it, and never below 1.
void ChangeParam(uint8_t& param, uint8_t opcode, uint8_t mode, uint8_t value) {
    int change;
    if (mode == kModeAbsolute)
        change = value;
    else if (mode == kModePercent)
        change = param * value / 100;
    else
        return;
    if (opcode == kOpRaiseParam) {
        param = static_cast<uint8_t>(std::min(param + change, 255));
    } else {
        const int lowered = std::max(param - change, 0);
        param = static_cast<uint8_t>(lowered == 0 ? 1 : lowered);
    }
}

// The value a parameter test reads, or kNone for a number that names nothing.
int TestedValue(const BattleUnit& unit, uint8_t n) {
    switch (n) {
    case 0:
        return unit.maxVit;
    case 10:
        return unit.condition;
    case 11:
        return unit.level;
    case 12:
        return unit.race;
    default:
        return n <= kMaxTestedNumber ? unit.params[n - 1] : kNone;
    }
}

// The connectives of the equality tests: v is x or y (31), x and y (32), or x (any other).
bool Matches(int v, uint8_t x, uint8_t connective, uint8_t y) {
    if (connective == kEitherOf) return v == x || v == y;
    if (connective == kBothOf) return v == x && v == y;
    return v == x;
}

// Whether a position lies in a grid row (0 front, 1 middle, 2 back) of either side; position 0 is in none.
bool InRow(uint8_t position, int row) { return IsPosition(position) && CellRow(CellOf(position)) == row; }

} // namespace

bool CBattleData::TestEffectCondition(const EffectCommand* command, int32_t entry) {
    if (!command || entry < 0 || entry >= kActionListSize) return false;
    const EffectCommand& c = *command;
    const bool ownSide = m_ActionSide[entry] == 1;
    // Both parts are evaluated, so the draw of the chance test happens whatever the side part gave.
    const bool sidePassed = !(c.b1 == kWhoActor && !ownSide) && !(c.b1 == kWhoTarget && ownSide);
    const SkillRecord* used = FindSkill(m_UsedSkill);
    bool testPassed = true;
    switch (c.b2) {
    case kTestAttackType:
        testPassed = used && Matches(used->attackType, c.b3, c.b4, c.b6);
        break;
    case kTestElement:
        testPassed = used && Matches(used->element, c.b3, c.b4, c.b6);
        break;
    case kTestCategory:
        testPassed = used && Matches(used->category, c.b3, c.b4, c.b6);
        break;
    case kTestRace:
        if (c.b4 == kWhoActor || c.b4 == kWhoTarget) {
            const BattleUnit& copy = c.b4 == kWhoActor ? m_ActorCopy : m_TargetCopy;
            testPassed = Matches(copy.race, c.b3, c.b5, c.b7);
        }
        break;
    case kTestFrontRow:
    case kTestMiddleRow:
    case kTestBackRow:
        testPassed = InRow(c.b3 == kWhoActor ? m_ActorPos : m_TargetPos, c.b2 - kTestFrontRow);
        break;
    case kTestAtLeast:
    case kTestAtMost: {
        const bool actorCopy = c.b4 == kWhoActor || (c.b4 == kWhoEntryTest && ownSide);
        const int v = TestedValue(actorCopy ? m_ActorCopy : m_TargetCopy, c.b3);
        if (v != kNone) testPassed = c.b2 == kTestAtLeast ? v >= c.b6 : v <= c.b6;
        break;
    }
    case kTestChance:
        testPassed = crt::rand() % 100 <= c.b3;
        break;
    default:
        break;
    }
    const bool passed = sidePassed && testPassed;
    return c.opcode == kOpIfFails ? !passed : passed;
}

void CBattleData::ComputeBaseAmount(const EffectCommand* command) {
    if (!command) return;
    const EffectCommand& c = *command;
    if (c.opcode == kOpHeal) {
        if (c.b1 == kModePercent)
            m_Amount = -(m_TargetCopy.maxVit * c.b2 / 100);
        else if (c.b1 == kModeAbsolute)
            m_Amount = -c.b2;
        m_Result = kResultHealed;
        return;
    }
    const BaseFormula* formula = FindFormula(c.opcode);
    if (!formula) return;
    int32_t amount = Evaluate(*formula, m_ActorCopy, m_TargetCopy);
    if (c.opcode == kOpPhysical && crt::rand() % 100 < m_ActorCopy.params[kLuk]) {
        amount += m_ActorCopy.params[kStr]; // a critical hit counts STR twice
        m_Result = kResultCritical;
    }
    m_Amount = ValueMode(amount, c.b1, c.b2);
    if (c.opcode == kOpDrain) {
        m_CounterAmount = -m_Amount;
        m_Result = kResultDrained;
    }
}

void CBattleData::ComputeCounterAmount(const EffectCommand* command) {
    if (!command) return;
    const EffectCommand& c = *command;
    if (c.opcode == kOpCounterPhysical)
        m_CounterAmount = m_TargetCopy.params[kStr] - m_ActorCopy.params[kTgh];
    else if (c.opcode == kOpCounterMagic)
        m_CounterAmount = m_TargetCopy.params[kInt] - m_ActorCopy.params[kMnd];
    else
        return;
    m_Result = kResultCountered;
    m_CounterAmount = ValueMode(m_CounterAmount, c.b1, c.b2);
}

bool CBattleData::IsActorCopyChanged(const EffectCommand& c, int32_t entry) {
    const bool ownSide = m_ActionSide[entry] == 1;
    switch (c.b1) {
    case kWhoEntryCopy:
    case kWhoEntrySide:
        return ownSide;
    case kWhoOtherSide:
        return !ownSide;
    default:
        return c.b1 == kWhoActor;
    }
}

namespace {

// Where a parameter command's parameter, value mode and value lie: b2 to b4 in the short form (b1 = 1), b3 to
// b5 otherwise. Not valid when b1 names no copy.
struct ParamCommand {
    bool valid;
    uint8_t param, mode, value;
};

ParamCommand ParamOperands(const EffectCommand& c) {
    switch (c.b1) {
    case kWhoEntryCopy:
        return {true, c.b2, c.b3, c.b4};
    case kWhoActor:
    case kWhoTarget:
    case kWhoEntrySide:
    case kWhoOtherSide:
        return {true, c.b3, c.b4, c.b5};
    default:
        return {false, 0, 0, 0};
    }
}

} // namespace

void CBattleData::ApplyStatCommand(const EffectCommand* command, int32_t entry) {
    if (!command || entry < 0 || entry >= kActionListSize) return;
    const EffectCommand& c = *command;
    const bool ownSide = m_ActionSide[entry] == 1;
    if (c.opcode == kOpHitRate) {
        if (ownSide) m_HitRate = c.b2;
        return;
    }
    if (c.opcode == kOpEvadeRate) {
        if (!ownSide) m_EvadeRate = c.b2;
        return;
    }
    if (c.opcode != kOpRaiseParam && c.opcode != kOpLowerParam) return;
    const ParamCommand operands = ParamOperands(c);
    if (!operands.valid) return;
    BattleUnit& copy = IsActorCopyChanged(c, entry) ? m_ActorCopy : m_TargetCopy;
    if (uint8_t* param = ParamField(copy, operands.param))
        ChangeParam(*param, c.opcode, operands.mode, operands.value);
}

void CBattleData::ApplyActorStatCommand(const EffectCommand* command, int32_t entry) {
    if (command->opcode != kOpRaiseParam && command->opcode != kOpLowerParam) return;
    if (IsActorCopyChanged(*command, entry)) ApplyStatCommand(command, entry);
}

void CBattleData::ModifyAmount(const EffectCommand* command, int32_t entry) {
    if (!command) return;
    const EffectCommand& c = *command;
    if (c.opcode != kOpAmountUp && c.opcode != kOpAmountDown) return;
    if (c.b1 != kModePercent && c.b1 != kModeAbsolute) return;
    const int32_t change = c.b1 == kModePercent ? m_Amount * c.b2 / 100 : c.b2;
    if (c.opcode == kOpAmountUp)
        m_Amount = std::min(m_Amount + change, kMaxAmount);
    else
        m_Amount = std::max(m_Amount - change, 0);
}

void CBattleData::ApplyGuardCommand(const EffectCommand* command, int32_t entry) {
    if (!command || entry < 0 || entry >= kActionListSize) return;
    const EffectCommand& c = *command;
    if (c.opcode != kOpNullify && c.opcode != kOpAbsorb) return;
    const bool ownSide = m_ActionSide[entry] == 1;
    const bool qualifies = c.b1 == kWhoTarget ? !ownSide : ownSide;
    const bool threshold = c.b2 == kAmountAtMost    ? m_Amount <= c.b3
                           : c.b2 == kAmountAtLeast ? m_Amount >= c.b3
                                                    : true;
    if (!qualifies || !threshold) return;
    if (c.opcode == kOpNullify) {
        m_Amount = 0;
        m_Result = kResultNullified;
    } else {
        m_Amount = -m_Amount;
        m_Result = kResultAbsorbed;
    }
}

void CBattleData::ApplyConditionCommand(const EffectCommand* command, int32_t entry) {
    if (!command || command->opcode != kOpCondition) return;
    const EffectCommand& c = *command;
    if (c.b3 > kCondStop) return; // names no condition
    const bool onTarget = c.b1 == kWhoTarget;
    uint8_t& newCondition = onTarget ? m_NewCondTarget : m_NewCondActor;
    if (newCondition == kCondAbsent) return; // the unit fell in this action
    if (c.b4 == kModePercent && crt::rand() % 100 >= c.b5) return;
    if (c.b3 != kCondKill) {
        newCondition = c.b3;
        return;
    }
    // KILL fells only a unit of an ordinary class; named characters are immune.
    const ClassRecord* cls = FindClass((onTarget ? m_TargetCopy : m_ActorCopy).classId);
    if (cls && cls->namedRace == kOrdinaryClass) {
        newCondition = kCondAbsent;
        m_Result = kResultFell;
    }
}

void CBattleData::ApplyOwnVit(BattleUnit& unit, const EffectCommand& c, OwnVitUse use) {
    if (c.opcode != kOpLoseVit && c.opcode != kOpGainVit) return;
    int change = 0;
    if (c.b1 == kModePercent)
        change = unit.maxVit * c.b2 / 100;
    else if (c.b1 == kModeAbsolute)
        change = c.b2;
    else if (use == OwnVitUse::SkillUse || c.opcode == kOpLoseVit)
        return;
    int vit = unit.params[kVit];
    if (c.opcode == kOpGainVit)
        vit = std::min({vit + change, 255, static_cast<int>(unit.maxVit)});
    else
        vit = std::max(vit - change, 0);
    unit.params[kVit] = static_cast<uint8_t>(vit);
    if (vit == 0) unit.condition = kCondAbsent;
}
