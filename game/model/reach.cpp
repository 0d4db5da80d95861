// The range rule (from which cell a unit may use an attack skill) and the target rule (which positions an
// actor may aim a skill at). Both read a reach coded in the bits 1, 2 and 4 against the rows of one side.
#include "game/model/battle_data.h"

namespace {

// The rows of one side that hold a unit with a condition other than 0.
struct SideRows {
    bool front, middle;
};

// Whether a reach lets a unit in a row (0 front, 1 middle, 2 back) act (the range rule, with the rows of its
// own side) or be aimed at (the target rule, with the rows of the target's side). The two rules differ for
// the reaches 1 | 4 and 4 alone.
bool Reaches(uint8_t bits, int row, SideRows rows, bool targetRule) {
    switch (bits & kReachBits) {
    case 7:
        return true;
    case 5:
        return row <= 1 || (targetRule && !rows.front);
    case 6:
        return row >= 1;
    case 1:
    case 3: // the front row, and each row behind it while the rows before it are empty
        return row == 0 || (row == 1 && !rows.front) || (row == 2 && !rows.front && !rows.middle);
    case 4:
        if (row == 1) return rows.front;
        return row == 2 && (targetRule ? rows.front != rows.middle : !rows.front);
    case 2:
        return row == 2;
    default:
        return false;
    }
}

SideRows RowsOfSide(CBattleData& battle, int position) {
    const uint8_t front = IsEnemyPosition(position) ? 4 : 1;
    return {battle.IsRowOccupied(front), battle.IsRowOccupied(front + 1)};
}

} // namespace

bool CBattleData::IsRowOccupied(uint8_t row) {
    if (row < 1 || row > 6) return false;
    for (int p = 3 * row - 2; p <= 3 * row; ++p)
        if (m_Units[p - 1].condition != kCondAbsent) return true;
    return false;
}

bool CBattleData::CanUseSkill(uint8_t position, uint8_t slot) {
    const BattleUnit* unit = UnitAt(position);
    if (!unit) return false;
    const SkillRecord* skill = SlotSkill(*unit, slot);
    if (!skill || skill->kind != kKindAction) return false;
    return Reaches(skill->range, CellRow(CellOf(position)), RowsOfSide(*this, position), false);
}

bool CBattleData::CanTarget(uint8_t actor, uint8_t slot, uint8_t target, bool skipActorChecks) {
    const BattleUnit* unit = UnitAt(actor);
    const BattleUnit* aimed = UnitAt(target);
    if (!unit || !aimed) return false;
    const SkillRecord* skill = SlotSkill(*unit, slot);
    if (!skill) return false;
    if (!skipActorChecks) {
        if (skill->uses != 0 && unit->uses[slot - 1] == 0) return false;
        if (unit->condition == kCondAbsent) return false;
    }
    const uint8_t flags = skill->targetFlags;
    const uint8_t sides = flags & (kTargetOwnSide | kTargetOtherSide);
    if ((flags & kTargetSelfOrAll) || sides == 0 || sides == (kTargetOwnSide | kTargetOtherSide))
        return target == actor;
    if ((sides == kTargetOwnSide) != SameSide(actor, target)) return false;
    if (aimed->condition == kCondAbsent) return false;
    return Reaches(flags, CellRow(CellOf(target)), RowsOfSide(*this, target), true);
}
