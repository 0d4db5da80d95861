// The enemy's choice of command: its skills from the last slot to the first, each aimed at the weakest unit
// it can reach, the player's units tried before the enemy's own.
#include "game/model/battle_data.h"

namespace {

// The nine positions of a side from first on, ordered by current VIT ascending. Fallen units stay in the
// list; the target rule refuses them.
void SortByVit(const BattleUnit* units, uint8_t first, uint8_t* positions) {
    uint8_t keys[kSideUnits];
    for (int i = 0; i < kSideUnits; ++i) {
        positions[i] = static_cast<uint8_t>(first + i);
        keys[i] = units[first - 1 + i].params[kVit];
    }
    QuickSortBytes(keys, positions, 0, kSideUnits - 1);
}

// The first candidate that the target rule accepts for the actor's slot, 0 when none is.
uint8_t FirstAccepted(CBattleData& battle, uint8_t actor, uint8_t slot, const uint8_t* players,
                      const uint8_t* enemies) {
    for (const uint8_t* list : {players, enemies})
        for (int i = 0; i < kSideUnits; ++i)
            if (battle.CanTarget(actor, slot, list[i], false)) return list[i];
    return 0;
}

} // namespace

bool CBattleData::ChooseEnemyAction(int32_t enemyIndex) {
    if (enemyIndex < 0 || enemyIndex >= kSideUnits) return false;
    const uint8_t actor = static_cast<uint8_t>(enemyIndex + 1 + kSideUnits);
    BattleUnit& unit = m_Units[actor - 1];
    uint8_t players[kSideUnits], enemies[kSideUnits];
    SortByVit(m_Units, 1, players);
    SortByVit(m_Units, kSideUnits + 1, enemies);

    for (uint8_t s = kUnitSlots; s >= 1; --s) {
        const SkillRecord* skill = SlotSkill(unit, s);
        if (!skill) continue;
        const bool spent = unit.usesAtStart[s - 1] != 0 && unit.uses[s - 1] == 0;
        if (skill->kind == kKindChant && !spent) {
            if (uint8_t t = FirstAccepted(*this, actor, s, players, enemies)) {
                unit.specialSlot = s;
                unit.specialTarget = t;
                return true;
            }
        }
        // A special skill without a target falls through here, where the range rule refuses it.
        if (!CanUseSkill(actor, s) || spent) continue;
        if (uint8_t t = FirstAccepted(*this, actor, s, players, enemies)) {
            unit.attackSlot = s;
            unit.attackTarget = t;
            return true;
        }
    }
    return false;
}
