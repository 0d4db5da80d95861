// The byte sort behind every order of the battle, and the walk through the turn order.
#include "game/model/battle_data.h"

#include <utility>

namespace {

void SwapEntries(uint8_t* keys, uint8_t* payload, int32_t a, int32_t b) {
    std::swap(keys[a], keys[b]);
    std::swap(payload[a], payload[b]);
}

// Whether the unit's condition lets its turn come; PALSY is spent and POIS takes its toll on the way.
bool ConditionAllowsTurn(BattleUnit& unit) {
    const bool special = unit.specialSlot != 0;
    switch (unit.condition) {
    case kCondAbsent:
    case kCondWait:
        return false;
    case kCondPalsy:
        unit.condition = kCondNormal;
        return false;
    case kCondSilence:
        return !special;
    case kCondStop:
        return special;
    case kCondPoison: {
        const int vit = unit.params[kVit] - unit.params[kVit] / 3;
        unit.params[kVit] = static_cast<uint8_t>(vit == 0 ? 1 : vit);
        return true;
    }
    default:
        return true;
    }
}

} // namespace

int32_t PartitionBytes(uint8_t* keys, uint8_t* payload, int32_t lo, int32_t hi) {
    const uint8_t pivot = keys[hi];
    int32_t i = lo - 1;
    int32_t j = hi;
    for (;;) {
        do
            ++i;
        while (keys[i] < pivot); // keys[hi] is the pivot: the scan stops there at the latest
        do
            --j;
        while (j > lo && keys[j] > pivot);
        if (j <= i) break;
        SwapEntries(keys, payload, i, j);
    }
    SwapEntries(keys, payload, i, hi);
    return i;
}

void QuickSortBytes(uint8_t* keys, uint8_t* payload, int32_t lo, int32_t hi) {
    while (hi - lo > 0) {
        const int32_t p = PartitionBytes(keys, payload, lo, hi);
        QuickSortBytes(keys, payload, lo, p - 1);
        lo = p + 1;
    }
}

bool CBattleData::TakesTurn(uint8_t position, BattleUnit& unit) {
    if (!ConditionAllowsTurn(unit)) return false;
    if (unit.specialSlot != 0) return true; // a special command is never retargeted
    // Without an attack, or out of range since the rows in front of the unit changed, the turn is lost.
    if (unit.attackSlot == 0 || !CanUseSkill(position, unit.attackSlot)) return false;
    const BattleUnit* aimed = UnitAt(unit.attackTarget);
    if (aimed && aimed->condition != kCondAbsent) return true;
    // The target fell: the first position the attack may reach. With none the unit still acts, and its
    // action finds the target absent.
    for (uint8_t t = 1; t <= kPositions; ++t) {
        if (CanTarget(position, unit.attackSlot, t, false)) {
            unit.attackTarget = t;
            break;
        }
    }
    return true;
}

uint8_t CBattleData::NextActor() {
    for (int step = 0; step < kTurnOrderSize; ++step) {
        if (m_TurnCursor < 0 || m_TurnCursor >= kTurnOrderSize) return kNoPosition;
        const uint8_t e = m_TurnOrder[kTurnOrderSize - 1 - m_TurnCursor];
        if (e == kNoPosition) return kNoPosition; // the cursor stays: every later call ends here too
        ++m_TurnCursor;
        BattleUnit* unit = UnitAt(e);
        if (unit && TakesTurn(e, *unit)) return e;
    }
    return 0;
}
