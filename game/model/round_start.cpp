// The round start: the enemies choose, supports are laid, natures act on their owners' VIT, and the turn
// order is built from each unit's initiative.
#include "game/model/battle_data.h"

#include "engine/file/log.h"

void CBattleData::LaySupport(uint8_t position, BattleUnit& unit) {
    if (unit.supportSlot == 0) return;
    if (SlotSkill(unit, unit.supportSlot)) {
        // Laid whatever its target holds; it stays until the next round reset.
        if (BattleUnit* target = UnitAt(unit.supportTarget))
            target->supportOn = unit.skills[unit.supportSlot - 1];
        ApplySkillUse(position, unit.supportSlot);
    }
    unit.supportSlot = 0;
}

void CBattleData::StartActiveStep() {
    for (int p = kSideUnits + 1; p <= kPositions; ++p)
        if (m_Units[p - 1].condition != kCondAbsent) ChooseEnemyAction(p - 1 - kSideUnits);

    for (int k = 0; k < kPositions; ++k) {
        const uint8_t p = static_cast<uint8_t>(PairedPosition(k));
        BattleUnit& unit = m_Units[p - 1];
        if (unit.condition == kCondAbsent) continue;
        LaySupport(p, unit);
        // The condition commands of a nature are not tested here: its own-VIT commands act every round.
        for (int32_t id : unit.natures) {
            const EffectList list = NatureCommands(id);
            for (int i = 0; i < list.count; ++i)
                ApplyOwnVit(unit, list.first[i], OwnVitUse::RoundStart);
        }
    }

    m_TurnCursor = 0;
    MakeTurnOrder();
    tpCLog::Write("■ StartActiveStep\n");
}

void CBattleData::MakeTurnOrder() {
    // Entry p - 1 holds position p, keyed by its initiative; absent units and the end sentinel have key 0.
    uint8_t keys[kTurnOrderSize];
    for (int k = 0; k < kPositions; ++k) {
        const uint8_t p = static_cast<uint8_t>(PairedPosition(k));
        const BattleUnit& unit = m_Units[p - 1];
        if (unit.condition == kCondAbsent) {
            keys[p - 1] = 0;
            m_TurnOrder[p - 1] = kNoPosition;
            continue;
        }
        SetUpActor(p, unit.specialSlot != 0 ? unit.specialSlot : unit.attackSlot);
        keys[p - 1] = m_ActorCopy.params[kSpd];
        m_TurnOrder[p - 1] = p;
    }
    keys[kTurnOrderSize - 1] = 0;
    m_TurnOrder[kTurnOrderSize - 1] = kNoPosition;
    QuickSortBytes(keys, m_TurnOrder, 0, kTurnOrderSize - 1);
}

void CBattleData::SetUpActor(uint8_t position, uint8_t slot) {
    const BattleUnit* unit = UnitAt(position);
    if (!unit) return;
    m_ActorCopy = *unit;
    m_TargetCopy = m_Units[0]; // whatever position 1 holds: tests on the target read it
    m_ActorPos = position;
    m_TargetPos = 0; // in no row
    PrepareAction(position, slot, 0);
    StrikeFailedEntries();
    RunPass(&CBattleData::ApplyActorStatCommand);
}
