// Enemy generation from the current mission, the set-up of a whole battle, and the end of a day.
#include "game/model/game_data.h"

#include "engine/file/log.h"
#include "platform/crt.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kGrowthMark = 2; // an enemy raises the parameters marked so with its points
constexpr uint8_t kLearnable = 2;  // a class's aptitude for a category whose skills it may learn
constexpr int kMaxLevel = 255;
constexpr int kNameLength = 40;     // bytes of a name a battle unit keeps

// The pool (0 front, 1 middle, 2 back) of an enemy record's row.
int PoolOfRow(uint8_t row) { return row == 1 ? 0 : row == 2 ? 1 : 2; }

// The cell of the middle column of that row, where a unique enemy stands.
int UniqueCellOfRow(uint8_t row) { return 3 * PoolOfRow(row) + 2; }

// Every cell starts as a normal unit with nothing in its slots.
void StartCell(BattleUnit& unit) {
    unit.condition = kCondNormal;
    unit.supportOn = -1;
    std::fill(std::begin(unit.natures), std::end(unit.natures), -1);
    std::fill(std::begin(unit.skills), std::end(unit.skills), -1);
}

// 10 stat points, plus 3i + 7 for every i from 1 to level - 1.
int StatPoints(int level) {
    int points = 10;
    for (int i = 1; i < level; ++i)
        points += 3 * i + 7;
    return points;
}

// The price of a parameter's next raise, as the 8-bit value an enemy's stat buying compares.
uint8_t RaisePrice(uint8_t raiseCost, int raises) {
    return static_cast<uint8_t>(CPartyData::RaisePrice(raiseCost, raises));
}

// Spends the points on the cheapest marked parameter, one raise at a time, while they reach its price.
void BuyStats(BattleUnit& unit, const ClassRecord& cls, const EnemyRecord& enemy, const uint8_t* bonus,
              int points) {
    int raises[kParamCount];
    std::fill(std::begin(raises), std::end(raises), 1);
    for (;;) {
        uint8_t prices[kParamCount], order[kParamCount];
        for (int k = 0; k < kParamCount; ++k) {
            prices[k] = RaisePrice(cls.raiseCosts[k], raises[k]);
            order[k] = static_cast<uint8_t>(k);
        }
        QuickSortBytes(prices, order, 0, kParamCount - 1);
        int i = 0;
        while (i < kParamCount && enemy.growth[order[i]] != kGrowthMark)
            ++i;
        if (i == kParamCount || points < prices[i]) return;
        const int k = order[i];
        unit.params[k] = static_cast<uint8_t>(std::min(unit.params[k] + bonus[k], 255));
        ++raises[k];
        points -= prices[i];
    }
}

// Requirement codes 1..9 need that parameter to reach the minimum; 0 and 10 make no demand of an enemy.
bool MeetsRequirements(const SkillRecord& skill, const BattleUnit& unit) {
    for (int r = 0; r < kRequirements; ++r) {
        const uint8_t code = skill.reqCodes[r];
        if (code >= 1 && code <= kParamCount && unit.params[code - 1] < skill.reqMins[r]) return false;
    }
    return true;
}

// Appends the natures granted up to the unit's level; returns the next free nature slot.
int AppendNatures(const CGameData& game, BattleUnit& unit, int next, const uint8_t* natures,
                  const uint8_t* levels) {
    for (int i = 0; i < 3 && next < kUnitNatures; ++i)
        if (game.FindNature(natures[i]) && levels[i] <= unit.level) unit.natures[next++] = natures[i];
    return next;
}

} // namespace

const EnemyRecord* CGameData::FindEnemy(int id) const {
    if (!m_Enemies || id < 1 || id > m_EnemyCount) return nullptr;
    const EnemyRecord* enemy = &m_Enemies[id - 1];
    return FindClass(enemy->classId) ? enemy : nullptr; // a record of no class is skipped like id 0
}

bool CGameData::IsUniqueEnemy(const EnemyRecord& enemy) const {
    return FindClass(enemy.classId)->namedRace != kOrdinaryClass;
}

void CGameData::RebuildRowPools(const MissionRecord& mission) {
    std::fill(std::begin(m_RowPoolLength), std::end(m_RowPoolLength), 0);
    for (uint8_t id : mission.enemies) {
        const EnemyRecord* enemy = FindEnemy(id);
        if (!enemy || IsUniqueEnemy(*enemy)) continue;
        const int pool = PoolOfRow(enemy->row);
        m_RowPool[pool][m_RowPoolLength[pool]++] = id; // ten ids at most: a pool holds them all
    }
}

void CGameData::FillEnemy(BattleUnit& unit, const EnemyRecord& enemy, const MissionRecord& mission) {
    const ClassRecord& cls = *FindClass(enemy.classId);
    std::copy(std::begin(cls.baseParams), std::end(cls.baseParams), unit.params);
    const int level = mission.baseLevel + enemy.levelOffset + m_RunCount[m_CurrentSlot - 1] - 1;
    unit.level = static_cast<uint8_t>(std::clamp(level, 0, kMaxLevel));
    BuyStats(unit, cls, enemy, m_GrowthBonus, StatPoints(unit.level));

    int next = 0;
    for (uint8_t id : enemy.skills) {
        if (id == EnemyRecord::kSkillsEnd) break;
        const SkillRecord* skill = FindSkill(id);
        if (!skill) continue; // 0, or an id that names no skill
        if (skill->category != kItemSkillCategory) {
            const uint8_t category = skill->category;
            if (category == 0 || category > kCategoryCount || cls.aptitudes[category - 1] != kLearnable)
                continue;
            if (!MeetsRequirements(*skill, unit)) continue;
        }
        unit.skills[next] = id;
        unit.uses[next] = unit.usesAtStart[next] = skill->uses;
        ++next;
    }
    unit.maxVit = unit.params[kVit];

    next = AppendNatures(*this, unit, 0, cls.natures, cls.natureLevels);
    if (const RaceRecord* race = FindRace(unit.race))
        AppendNatures(*this, unit, next, race->natures, race->natureLevels);
}

void CGameData::GenerateEnemies() {
    BattleUnit* cells = &m_Units[kSideUnits]; // cell c at c - 1
    for (int c = 0; c < kSideUnits; ++c) {
        cells[c].classId = 0;
        std::memset(cells[c].name, 0, sizeof cells[c].name);
    }
    const bool slotValid = m_CurrentSlot >= 1 && m_CurrentSlot <= kMissionSlots;
    const int missionId = slotValid ? m_ActiveMission[m_CurrentSlot - 1] : 0;
    if (missionId < 1 || missionId > m_MissionCount) {
        for (int c = 0; c < kSideUnits; ++c) {
            StartCell(cells[c]);
            cells[c].condition = kCondAbsent;
        }
        tpCLog::WriteFormat(">>ERROR!! -GenerateEnemies! slot %d holds no mission", m_CurrentSlot);
        return;
    }
    const MissionRecord& mission = m_Missions[missionId - 1];

    // Unique enemies stand in the middle column of their row, a later one replacing an earlier one.
    uint8_t uniqueIn[kSideUnits] = {};
    for (uint8_t id : mission.enemies) {
        const EnemyRecord* enemy = FindEnemy(id);
        if (!enemy || !IsUniqueEnemy(*enemy)) continue;
        const int cell = UniqueCellOfRow(enemy->row);
        cells[cell - 1].classId = enemy->classId;
        cells[cell - 1].race = static_cast<uint8_t>(FindClass(enemy->classId)->namedRace - 1);
        uniqueIn[cell - 1] = id;
    }

    int cost = 0;
    for (int cell = 1; cell <= kSideUnits; ++cell) {
        BattleUnit& unit = cells[cell - 1];
        StartCell(unit);
        RebuildRowPools(mission);
        const int pool = CellRow(cell);
        uint8_t pick = 0; // drawn also where a unique enemy stands
        if (m_RowPoolLength[pool] > 0) pick = m_RowPool[pool][crt::rand() % m_RowPoolLength[pool]];

        const EnemyRecord* enemy = FindEnemy(uniqueIn[cell - 1]);
        if (!enemy) {
            enemy = FindEnemy(pick);
            if (!enemy) {
                unit.condition = kCondAbsent;
                continue;
            }
            unit.classId = enemy->classId;
            unit.race = enemy->race;
            // Over the limit the cell stays empty, and its cost stays counted: every later ordinary enemy
            // is turned away as well.
            cost += FindClass(enemy->classId)->cost;
            if (cost > m_CostLimit) {
                unit.classId = 0;
                unit.condition = kCondAbsent;
                continue;
            }
        }
        FillEnemy(unit, *enemy, mission);
    }
}

void CGameData::SetUpBattle(int32_t party) {
    if (party < 1 || party > kPartyCount) return;
    const Party& formation = m_Parties[party - 1];
    m_Escape = 0;
    // The slot of the party's area; a party in no area (0), or an area naming no slot, counts as slot 1, as
    // the event scripts do.
    const uint8_t slot =
        formation.area >= 1 && formation.area <= kAreaCount ? m_AreaSlot[formation.area - 1] : 0;
    m_CurrentSlot = slot >= 1 && slot <= kMissionSlots ? slot : 1;
    GenerateEnemies();

    for (int c = 1; c <= kPartyCells; ++c) {
        BattleUnit& unit = m_Units[c - 1];
        unit.condition = kCondNormal;
        unit.supportOn = -1;
        const uint8_t u = formation.cells[c - 1];
        if (u < 1 || u > kRosterSize) {
            unit.condition = kCondAbsent;
            continue;
        }
        const ServantRecord& servant = m_Roster[u - 1];
        std::copy(std::begin(servant.natures), std::end(servant.natures), unit.natures);
        std::copy(std::begin(servant.skills), std::end(servant.skills), unit.skills);
        unit.classId = servant.classId;
        unit.level = servant.level;
        unit.race = servant.race;
        const size_t length = strnlen(servant.name, kNameLength);
        std::memcpy(unit.name, servant.name, length);
        unit.name[length] = '\0';
        std::copy(std::begin(servant.params), std::end(servant.params), unit.params);
        for (uint8_t s = 1; s <= kUnitSlots; ++s) {
            unit.uses[s - 1] = servant.skills[s - 1] != -1 ? GetSkillUses(u, s) : 0;
            unit.usesAtStart[s - 1] = unit.uses[s - 1];
        }
        unit.maxVit = unit.params[kVit];
    }
}

void CGameData::AdvanceTurn() {
    m_Turn = AddClamped(m_Turn, 1);
    if (m_Counter != -1) m_Counter = AddClamped(m_Counter, 1);
}
