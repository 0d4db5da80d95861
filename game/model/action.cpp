// One action: the action list of every skill and nature that takes part, its resolution against one target,
// and the spending of a skill use.
#include "game/model/battle_data.h"

#include "platform/crt.h"

#include <algorithm>

namespace {

constexpr int kAbsorbedVitCap = 250; // an absorbed hit may lift VIT above the maximum, up to this

// Skill and nature ids are both plain numbers from 1, so only the entry's place tells which table
// to search: entry 8 gives false, entry 10 true.
bool IsNatureEntry(int32_t entry) {
    return (entry >= kEntryActorNatures && entry < kEntryTargetAttack) ||
           (entry >= kEntryTargetNatures && entry < kEntryWideSupports) || entry >= kEntryBarriers;
}

// The unit loses amount VIT (amount > 0); true when it fell.
bool LoseVit(BattleUnit& unit, int32_t amount) {
    // The test comes before the cast because VIT is a byte: 5 - 8 stored directly would become
    // 253. A loss that leaves exactly 0 is a fall.
    if (unit.params[kVit] - amount > 0) {
        unit.params[kVit] = static_cast<uint8_t>(unit.params[kVit] - amount);
        return false;
    }
    unit.params[kVit] = 0;
    return true;
}

// The unit gains -amount VIT (amount <= 0), up to cap.
void GainVit(BattleUnit& unit, int32_t amount, int cap) {
    // Subtracting a negative amount adds: VIT 30, amount -12 and cap 40 give 42, stored as 40.
    // Taking the minimum before the cast also keeps the sum from wrapping the byte.
    unit.params[kVit] = static_cast<uint8_t>(std::min(unit.params[kVit] - amount, cap));
}

} // namespace

EffectList CBattleData::EntryCommands(int32_t entry) const {
    const int32_t id = m_ActionList[entry];
    return IsNatureEntry(entry) ? NatureCommands(id) : SkillCommands(id);
}

void CBattleData::RunPass(void (CBattleData::*handler)(const EffectCommand*, int32_t)) {
    for (int32_t e = 0; e < kActionListSize && m_ActionList[e] != 0; ++e) {
        if (m_ActionList[e] == -1) continue;
        const EffectList list = EntryCommands(e);
        for (int i = 0; i < list.count; ++i)
            (this->*handler)(&list.first[i], e);
    }
}

// Only the first command of a list decides. A failed entry becomes -1, not 0, because a 0 would
// cut off every entry after it. This must run before the other passes, which skip what it struck.
void CBattleData::StrikeFailedEntries() {
    for (int32_t e = 0; e < kActionListSize && m_ActionList[e] != 0; ++e) {
        if (m_ActionList[e] == -1) continue;
        const EffectList list = EntryCommands(e);
        if (list.count == 0) continue;
        const uint8_t opcode = list.first[0].opcode;
        if ((opcode == kOpIfPasses || opcode == kOpIfFails) && !TestEffectCondition(list.first, e))
            m_ActionList[e] = -1;
    }
}

void CBattleData::StoreWideSupports(uint8_t actor, uint8_t target) {
    int32_t next = kEntryWideSupports;
    // Entries 16 to 31 offer 16 places. With a separate target 16 other units remain, but with
    // target 0 or the actor as its own target there are 17, and the bound keeps the last one out
    // of the barrier entries.
    for (int p = 1; p <= kPositions && next < kEntryBarriers; ++p) {
        if (p == actor || p == target) continue; // their supports have entries of their own
        const int32_t id = m_Units[p - 1].supportOn;
        const SkillRecord* support = FindSkill(id);
        if (!support || support->kind != kKindWideSupport) continue;
        m_ActionList[next] = id;
        m_ActionSide[next++] = SameSide(p, actor);
    }
}

void CBattleData::AppendBarrierNatures(uint8_t actor, uint8_t target) {
    int32_t next = kEntryBarriers;
    // The paired order decides whose barriers get in when the 60 places from entry 32 to 91 run
    // out.
    for (int k = 0; k < kPositions; ++k) {
        const int p = PairedPosition(k);
        const BattleUnit& unit = m_Units[p - 1];
        if (p == actor || p == target || unit.condition == kCondAbsent) continue;
        for (int32_t id : unit.natures) {
            const SkillRecord* nature = FindNature(id);
            if (!nature || nature->kind != kKindBarrier) continue;
            if (next == kActionListSize) return; // the list is full: later barriers take no part
            m_ActionList[next] = id;
            m_ActionSide[next++] = SameSide(p, actor);
        }
    }
}

void CBattleData::PrepareAction(uint8_t actor, uint8_t slot, uint8_t target) {
    const BattleUnit* a = UnitAt(actor);
    const BattleUnit* t = UnitAt(target);
    if (!a || (target != 0 && !t)) return;
    // The zeros matter behind the last barrier, where they end every pass. They also leave side 0
    // for the target's entries, which are not written again below.
    std::fill(std::begin(m_ActionList), std::end(m_ActionList), 0);
    std::fill(std::begin(m_ActionSide), std::end(m_ActionSide), 0);
    // An id that names no record is stored struck (-1), never as the 0 that ends the list.
    auto skill = [this](int32_t id) { return FindSkill(id) ? id : -1; };
    auto nature = [this](int32_t id) { return FindNature(id) ? id : -1; };

    m_UsedSkill = SlotSkill(*a, slot) ? a->skills[slot - 1] : -1;
    m_ActionList[kEntryUsedSkill] = m_UsedSkill;
    m_ActionList[kEntryActorSupport] = skill(a->supportOn);
    for (int i = 0; i < kUnitNatures; ++i)
        m_ActionList[kEntryActorNatures + i] = nature(a->natures[i]);
    std::fill(m_ActionSide, m_ActionSide + kEntryTargetAttack, 1);

    m_ActionList[kEntryTargetAttack] = t && SlotSkill(*t, t->attackSlot) ? t->skills[t->attackSlot - 1] : -1;
    m_ActionList[kEntryTargetSupport] = t ? skill(t->supportOn) : -1;
    for (int i = 0; i < kUnitNatures; ++i)
        m_ActionList[kEntryTargetNatures + i] = t ? nature(t->natures[i]) : -1;

    // Unused wide-support places must be -1: a 0 among them would end every pass before the
    // barriers at entry 32.
    std::fill(m_ActionList + kEntryWideSupports, m_ActionList + kEntryBarriers, -1);
    StoreWideSupports(actor, target);
    AppendBarrierNatures(actor, target);
}

int32_t CBattleData::ResolveAction(uint8_t actor, uint8_t slot, uint8_t target) {
    BattleUnit* t = UnitAt(target);
    if (!t || t->condition == kCondAbsent) {
        m_Amount = 0;
        m_Result = kResultAbsent;
        return 0;
    }
    BattleUnit* a = UnitAt(actor);
    if (!a) return 0;
    PrepareAction(actor, slot, target);
    // A used skill that names no side resolves nothing and leaves the last action's values in place.
    const SkillRecord* used = FindSkill(m_ActionList[kEntryUsedSkill]);
    if (!used || !(used->targetFlags & (kTargetOwnSide | kTargetOtherSide))) return 0;

    m_ActorCopy = *a;
    m_TargetCopy = *t;
    m_Amount = m_CounterAmount = 0;
    m_ActorPos = actor;
    m_TargetPos = target;
    m_HitRate = m_EvadeRate = 0;
    m_Result = kResultNormal;
    m_NewCondActor = m_NewCondTarget = kCondNormal;

    StrikeFailedEntries();
    // The roll below reads m_HitRate, m_EvadeRate and the copies' CON and AGI, so the parameter
    // commands must have run by then.
    RunPass(&CBattleData::ApplyStatCommand);

    const int r = crt::rand() % 100;
    // A set hit rate wins over a set evade rate. Hit rate 80 hits for r 0 to 80, evade rate 30
    // hits for r 30 to 99, and otherwise CON 90 against AGI 20 hits for r 0 to 69; with AGI at or
    // above CON the action misses.
    const bool hit = m_HitRate != 0     ? r <= m_HitRate
                     : m_EvadeRate != 0 ? r >= m_EvadeRate
                                        : r < m_ActorCopy.params[kCon] - m_TargetCopy.params[kAgi];
    if (!hit) {
        m_Amount = 0;
        m_Result = kResultMissed;
        return 0;
    }

    // The entry is read again because StrikeFailedEntries may have struck it; the amount then
    // starts at 0 while supports and natures still take part.
    if (m_ActionList[kEntryUsedSkill] != -1) {
        const EffectList list = SkillCommands(m_ActionList[kEntryUsedSkill]);
        for (int i = 0; i < list.count; ++i)
            ComputeBaseAmount(&list.first[i]);
    }
    // A heal keeps its base amount: it draws no counter, and no modifier or guard pass runs on it.
    if (m_Result != kResultHealed) {
        if (m_ActionList[kEntryTargetAttack] != -1) {
            const EffectList list = SkillCommands(m_ActionList[kEntryTargetAttack]);
            for (int i = 0; i < list.count; ++i)
                ComputeCounterAmount(&list.first[i]);
        }
        RunPass(&CBattleData::ModifyAmount);
        RunPass(&CBattleData::ApplyGuardCommand);
    }

    // Positive amounts are taken by the first branch, so GainVit gets 0 or less, as it requires. A
    // fall is only noted in m_NewCondTarget, since the unit's condition is written after the
    // condition pass.
    if (m_Amount > 0) {
        if (LoseVit(*t, m_Amount)) m_NewCondTarget = kCondAbsent;
    } else if (m_Result == kResultHealed) {
        GainVit(*t, m_Amount, t->maxVit);
    } else if (m_Result == kResultAbsorbed) {
        GainVit(*t, m_Amount, kAbsorbedVitCap);
    }
    if (m_CounterAmount > 0) {
        if (LoseVit(*a, m_CounterAmount)) m_NewCondActor = kCondAbsent;
    } else if (m_Result == kResultDrained) {
        GainVit(*a, m_CounterAmount, a->maxVit);
    }

    RunPass(&CBattleData::ApplyConditionCommand);
    // For an action on the actor itself the target's value is written last.
    if (m_NewCondActor != kCondNormal) a->condition = m_NewCondActor;
    if (m_NewCondTarget != kCondNormal) t->condition = m_NewCondTarget;
    a->specialSlot = 0;
    if (m_Amount > 0 && m_Result != kResultNullified) {
        t->specialSlot = 0; // a hit unit loses the special command it has not carried out yet
        return m_Amount;
    }
    return 0;
}

void CBattleData::ApplySkillUse(uint8_t position, uint8_t slot) {
    BattleUnit* unit = UnitAt(position);
    if (!unit) return;
    const SkillRecord* skill = SlotSkill(*unit, slot);
    if (!skill) return;
    // The test of the uses left keeps the byte from wrapping from 0 to 255. A record with uses 0
    // is not counted down.
    if (skill->uses != 0 && unit->uses[slot - 1] > 0) --unit->uses[slot - 1];
    const EffectList list = SkillCommands(unit->skills[slot - 1]);
    for (int i = 0; i < list.count; ++i)
        ApplyOwnVit(*unit, list.first[i], OwnVitUse::SkillUse);
}
