// The battle state: the round reset, the end of a battle, the command slots, and the look-ups every rule
// uses.
#include "game/model/battle_data.h"

#include "platform/crt.h"

#include <ctime>

namespace {

void ClearCommandFields(BattleUnit& unit) {
    unit.attackSlot = unit.attackTarget = 0;
    unit.supportSlot = unit.supportTarget = 0;
    unit.specialSlot = unit.specialTarget = 0;
}

void ResetUnitRound(BattleUnit& unit) {
    unit.supportOn = -1;
    ClearCommandFields(unit);
    if (unit.condition == kCondWait) unit.condition = kCondNormal;
    // The condition is tested first, so only a silenced or stopped unit uses up a random number; a
    // remainder of 0 to 4 ends the condition.
    if ((unit.condition == kCondSilence || unit.condition == kCondStop) && crt::rand() % 10 < 5)
        unit.condition = kCondNormal;
}

bool SideDown(const BattleUnit* side) {
    for (int i = 0; i < kSideUnits; ++i)
        if (side[i].condition != kCondAbsent) return false;
    return true;
}

// A command names a slot 1..6 and a target position 1..18.
void StoreCommand(BattleUnit* unit, uint8_t slot, uint8_t target, uint8_t BattleUnit::*slotField,
                  uint8_t BattleUnit::*targetField) {
    // A refused command leaves the earlier one in place, and slot and target are always stored as
    // a pair.
    if (!unit || slot < 1 || slot > kUnitSlots || !IsPosition(target)) return;
    unit->*slotField = slot;
    unit->*targetField = target;
}

// The list of a record in its command table (count commands and the closing end command). The walk stops at
// the end command and never leaves the table.
EffectList ListOf(const SkillRecord* record, const EffectCommand* table, int32_t count) {
    EffectList list;
    // firstCommand may equal count, the place of the closing end command. With count 10 and
    // firstCommand 8 the walk may look at 3 commands, 8 to 10. A refused record gives a null list
    // of length 0, over which the callers' loops do nothing.
    if (!record || !table || record->firstCommand < 0 || record->firstCommand > count) return list;
    list.first = table + record->firstCommand;
    const int available = count + 1 - record->firstCommand;
    while (list.count < available && list.first[list.count].opcode != EffectCommand::kEnd)
        ++list.count;
    return list;
}

} // namespace

CBattleData::CBattleData() { crt::srand(static_cast<unsigned>(std::time(nullptr))); }

void CBattleData::ResetRound() {
    for (int k = 0; k < kPositions; ++k)
        ResetUnitRound(m_Units[PairedPosition(k) - 1]);
}

bool CBattleData::IsBattleOver() {
    // The order of the tests settles ties: an escape counts as a defeat even when every enemy is
    // down.
    if (m_Escape) {
        m_Victory = 0;
    } else if (SideDown(&m_Units[kSideUnits])) {
        m_Victory = 1;
    } else if (SideDown(&m_Units[0])) {
        m_Victory = 0;
    } else {
        // m_Victory keeps its earlier value while the battle goes on.
        return false;
    }
    m_BattleOver = 1;
    return true;
}

// Only sets the flag; the next IsBattleOver call turns it into a defeat.
void CBattleData::RequestEscape() { m_Escape = 1; }

void CBattleData::SetAttackCommand(uint8_t position, uint8_t slot, uint8_t target) {
    StoreCommand(UnitAt(position), slot, target, &BattleUnit::attackSlot, &BattleUnit::attackTarget);
}

void CBattleData::SetSupportCommand(uint8_t position, uint8_t slot, uint8_t target) {
    StoreCommand(UnitAt(position), slot, target, &BattleUnit::supportSlot, &BattleUnit::supportTarget);
}

void CBattleData::SetSpecialCommand(uint8_t position, uint8_t slot, uint8_t target) {
    StoreCommand(UnitAt(position), slot, target, &BattleUnit::specialSlot, &BattleUnit::specialTarget);
}

void CBattleData::ClearCommands(uint8_t position) {
    if (BattleUnit* unit = UnitAt(position)) ClearCommandFields(*unit);
}

BattleUnit* CBattleData::UnitAt(int position) {
    return IsPosition(position) ? &m_Units[position - 1] : nullptr;
}

const SkillRecord* CBattleData::FindSkill(int32_t id) const {
    const CSkillData& d = m_SkillData;
    // Ids count from 1, so id 1 is record 0. Empty slots and struck entries (-1) and a table that
    // is not loaded all give null, which lets callers pass ids unchecked.
    return d.m_Skills && id >= 1 && id <= d.m_SkillCount ? &d.m_Skills[id - 1] : nullptr;
}

const SkillRecord* CBattleData::FindNature(int32_t id) const {
    const CSkillData& d = m_SkillData;
    return d.m_Natures && id >= 1 && id <= d.m_NatureCount ? &d.m_Natures[id - 1] : nullptr;
}

const SkillRecord* CBattleData::SlotSkill(const BattleUnit& unit, uint8_t slot) const {
    // The slot range is checked before the index: slot 0, meaning no command, would otherwise read
    // skills[-1].
    return slot >= 1 && slot <= kUnitSlots ? FindSkill(unit.skills[slot - 1]) : nullptr;
}

EffectList CBattleData::SkillCommands(int32_t skillId) const {
    // An unknown id passes a null record to ListOf and yields an empty list.
    return ListOf(FindSkill(skillId), m_SkillData.m_SkillCommands.get(), m_SkillData.m_SkillCommandCount);
}

EffectList CBattleData::NatureCommands(int32_t natureId) const {
    return ListOf(FindNature(natureId), m_SkillData.m_NatureCommands.get(), m_SkillData.m_NatureCommandCount);
}
