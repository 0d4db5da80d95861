// The roster rules: hiring, the skill lists and slots, experience and level-ups, paid raises, natures and
// the class change.
#include "game/model/party_data.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint8_t kMaxLevel = 15;    // a unit at this level gains no more experience
constexpr int kMaxValue = UINT8_MAX; // parameters and category levels stop here; they never wrap
constexpr uint8_t kAptitudeClosed = 1;
constexpr uint8_t kAptitudeLearnable = 2;
constexpr uint8_t kLevelRequirement = 10; // a requirement code that tests the skill's category level

// The first skill of a class, when a unit is hired as it and when a unit changes into it.
struct FirstSkillRule {
    uint8_t classes[5]; // 0 pads the list
    int32_t hire;
    int32_t classChange;
};

const FirstSkillRule kFirstSkills[] = {
    {{4, 30}, 3, 3}, {{17, 45}, 3, 1},           {{31}, 148, 148}, {{2, 12, 13, 26, 27}, 2, 2},
    {{15}, 2, 1},    {{5, 9, 16, 32, 33}, 4, 4},
};
constexpr int32_t kDefaultFirstSkill = 1;

// Experience a unit of a level needs for the next level.
int32_t ExpToNext(int level) { return level * (2 * level + 3); }

// Stat points a level-up from a level gives.
int32_t LevelUpStatPoints(int level) { return 3 * level + 7; }

// Stat points of a newly hired unit: 10 and what each level-up up to its level would have given.
int32_t StartingStatPoints(int level) {
    int32_t points = 10;
    for (int i = 1; i < level; ++i)
        points += LevelUpStatPoints(i);
    return points;
}

uint8_t AddCapped(uint8_t value, int amount) {
    return static_cast<uint8_t>(std::min(value + amount, kMaxValue));
}

bool MeetsRequirements(const SkillRecord& skill, const ServantRecord& unit) {
    for (int i = 0; i < kRequirements; ++i) {
        const uint8_t code = skill.reqCodes[i];
        const uint8_t minimum = skill.reqMins[i];
        if (code == kLevelRequirement && unit.categoryLevels[skill.category - 1] < minimum) return false;
        if (code >= 1 && code <= kParamCount && unit.params[code - 1] < minimum) return false;
    }
    return true;
}

// Every parameter whose growth period divides the unit's level grows by its bonus; a period of 0 never grows.
void GrowAtLevel(ServantRecord& unit, const RaceRecord& race, const uint8_t (&bonus)[kParamCount]) {
    for (int k = 0; k < kParamCount; ++k) {
        const uint8_t period = race.growthPeriods[k];
        if (period != 0 && unit.level % period == 0) unit.params[k] = AddCapped(unit.params[k], bonus[k]);
    }
}

// Category levels of a unit new in its class: 0 where the class or the race closes the category, else 1.
void ResetCategoryLevels(ServantRecord& unit, const ClassRecord& cls, const RaceRecord& race) {
    for (int c = 0; c < kCategoryCount; ++c) {
        const bool closed = cls.aptitudes[c] == kAptitudeClosed || race.aptitudes[c] == kAptitudeClosed;
        unit.categoryLevels[c] = closed ? 0 : 1;
    }
}

void ClearSkillsAndNatures(ServantRecord& unit) {
    std::fill(std::begin(unit.natures), std::end(unit.natures), -1);
    std::fill(std::begin(unit.skills), std::end(unit.skills), -1);
}

// Removes slot i and moves the later slots one place forward.
void RemoveSkillAt(int32_t (&skills)[kUnitSkills], int i) {
    std::copy(skills + i + 1, skills + kUnitSkills, skills + i);
    skills[kUnitSkills - 1] = -1;
}

// Row 10 and up of the character screen: the (row - 9)-th category, in number order, whose level is not 0.
// The category's number (1..45), 0 when there is none.
int FindCategoryRow(const ServantRecord& unit, int32_t row) {
    int32_t left = row - CPartyData::kFirstCategoryRow;
    for (int c = 1; c <= kCategoryCount; ++c) {
        if (unit.categoryLevels[c - 1] == 0) continue;
        if (left-- == 0) return c;
    }
    return 0;
}

// A restored unit takes its earlier cell again when the cell is still free and the party's limit allows it;
// otherwise it stands nowhere.
void RejoinCell(CPartyData& game, uint8_t u, uint8_t cellNumber) {
    ServantRecord& unit = game.m_Roster[u - 1];
    const uint8_t party = unit.party;
    unit.party = 0;
    if (party < 1 || party > kPartyCount || cellNumber < 1 || cellNumber > kPartyCells) return;
    uint8_t& cell = game.m_Parties[party - 1].cells[cellNumber - 1];
    int32_t& total = game.m_CostTotal[party - 1];
    if (cell != 0 || total + unit.cost > game.m_CostLimit) return;
    cell = u;
    total += unit.cost;
    unit.party = party;
}

} // namespace

int32_t CPartyData::LowestExp(int level) { return level <= 1 ? 0 : ExpToNext(level - 1) - ExpToNext(level); }

int32_t CPartyData::RaisePrice(uint8_t raiseCost, int raises) {
    constexpr int kSurcharge = 10; // added to the price of a parameter raised ten times or more
    return raiseCost * (raises / 2 + 1) + (raises >= 10 ? kSurcharge : 0);
}

const ServantRecord* CPartyData::FindUnit(int u) const {
    if (u < 1 || u > kRosterSize) return nullptr;
    const ServantRecord& unit = m_Roster[u - 1];
    return FindClass(unit.classId) && FindRace(unit.race) ? &unit : nullptr;
}

ServantRecord* CPartyData::FindUnit(int u) {
    return const_cast<ServantRecord*>(std::as_const(*this).FindUnit(u));
}

void CPartyData::StripItemSkill(ServantRecord& unit) const {
    for (int i = 0; i < kUnitSkills; ++i) {
        const SkillRecord* skill = FindSkill(unit.skills[i]);
        if (skill && skill->category == kItemSkillCategory) {
            RemoveSkillAt(unit.skills, i);
            return;
        }
    }
}

bool CPartyData::MayLearn(const ServantRecord& unit, uint8_t category) const {
    return ClassOf(unit).aptitudes[category - 1] == kAptitudeLearnable &&
           RaceOf(unit).aptitudes[category - 1] == kAptitudeLearnable;
}

void CPartyData::AppendLearnable(int32_t skill) {
    // One listing holds at most one entry more than there are skills (an item skill listed twice).
    if (m_LearnableCount <= m_SkillData.m_SkillCount) m_Learnable[m_LearnableCount++] = skill;
}

void CPartyData::BuildLearnableSkills(uint8_t u) {
    m_LearnableCount = 0;
    const ServantRecord* unit = FindUnit(u);
    if (!unit || !m_Learnable) return;
    const ItemRecord* item = FindItem(unit->item);
    for (int32_t s = 1; s <= m_SkillData.m_SkillCount; ++s) {
        const SkillRecord& skill = m_SkillData.m_Skills[s - 1];
        if (skill.category == 0) continue;
        if (skill.category == kItemSkillCategory && item && item->grantedSkill == s) AppendLearnable(s);
        if (MayLearn(*unit, skill.category) && MeetsRequirements(skill, *unit)) AppendLearnable(s);
    }
}

void CPartyData::ListNewSkills(uint8_t u, bool useBefore) {
    m_LearnableCount = 0;
    const ServantRecord* unit = FindUnit(u);
    if (!unit || !m_Learnable) return;
    const ServantRecord& reference = useBefore ? m_UnitBefore : m_UnitAfter;
    for (int32_t s = 1; s <= m_SkillData.m_SkillCount; ++s) {
        const SkillRecord& skill = m_SkillData.m_Skills[s - 1];
        if (skill.category == 0 || skill.category == kItemSkillCategory || !MayLearn(*unit, skill.category))
            continue;
        if (MeetsRequirements(skill, *unit) && !MeetsRequirements(skill, reference)) AppendLearnable(s);
    }
}

void CPartyData::SetSkillSlot(uint8_t u, uint8_t slot, int32_t index) {
    ServantRecord* unit = FindUnit(u);
    if (!unit || !m_Learnable || index < 1 || index > m_LearnableCount) return;
    const int32_t skill = m_Learnable[index - 1];
    int32_t(&skills)[kUnitSkills] = unit->skills;
    const int held = static_cast<int>(std::find(skills, skills + kUnitSkills, skill) - skills);
    if (held < kUnitSkills) {
        if (held == slot - 1) RemoveSkillAt(skills, held);
        return;
    }
    for (int i = 0; i < kUnitSkills; ++i) {
        if (i == slot - 1 || skills[i] == -1) {
            skills[i] = skill;
            return;
        }
    }
}

bool CPartyData::GainExp(uint8_t party, uint8_t cell) {
    if (party < 1 || party > kPartyCount || cell < 1 || cell > kPartyCells) return false;
    const uint8_t u = m_Parties[party - 1].cells[cell - 1];
    ServantRecord* unit = FindUnit(u);
    if (!unit || unit->level == kMaxLevel) return false;
    // Every enemy present at the start counts, fallen or not: its level after a victory, else 1.
    for (int p = kSideUnits; p < kPositions; ++p)
        if (m_Units[p].classId != 0) unit->exp = AddClamped(unit->exp, m_Victory ? m_Units[p].level : 1);
    if (unit->exp < ExpToNext(unit->level)) return false;

    // The cap is tested only on entry: one pass may carry the unit beyond it (never beyond the field).
    while (unit->level < UINT8_MAX && unit->exp >= ExpToNext(unit->level)) {
        unit->statPoints = AddClamped(unit->statPoints, LevelUpStatPoints(unit->level));
        unit->skillPoints = AddClamped(unit->skillPoints, 1);
        unit->level += 1;
        unit->exp -= ExpToNext(unit->level);
        GrowAtLevel(*unit, RaceOf(*unit), m_GrowthBonus);
    }
    UpdateNatures(u);
    m_UnitAfter = *unit;
    return true;
}

bool CPartyData::RaiseParam(uint8_t u, int32_t row) {
    ServantRecord* unit = FindUnit(u);
    if (!unit || row < 1) return false;
    if (row <= kParamCount) {
        const int k = row - 1;
        const int32_t price = RaisePrice(ClassOf(*unit).raiseCosts[k], unit->raises[k]);
        if (unit->statPoints < price || unit->params[k] + m_GrowthBonus[k] > kMaxValue) return false;
        unit->params[k] += m_GrowthBonus[k];
        unit->raises[k] += 1;
        unit->statPoints -= price;
        return true;
    }
    const int category = FindCategoryRow(*unit, row);
    if (category == 0 || IsRacialCategory(category)) return false;
    uint8_t& level = unit->categoryLevels[category - 1];
    const int32_t price = CategoryRaisePrice(level);
    if (unit->skillPoints < price || level == kMaxValue) return false;
    level += 1;
    unit->skillPoints -= price;
    return true;
}

bool CPartyData::LowerParam(uint8_t u, int32_t row) {
    ServantRecord* unit = FindUnit(u);
    if (!unit || row < 1) return false;
    if (row <= kParamCount) {
        const int k = row - 1;
        const uint8_t floor = m_UnitAfter.params[k];
        const int raises = unit->raises[k];
        if (unit->params[k] <= floor || raises == 0) return false;
        // What the last raise cost.
        unit->statPoints = AddClamped(unit->statPoints, RaisePrice(ClassOf(*unit).raiseCosts[k], raises - 1));
        unit->params[k] = static_cast<uint8_t>(std::max<int>(unit->params[k] - m_GrowthBonus[k], floor));
        unit->raises[k] -= 1;
        return true;
    }
    const int category = FindCategoryRow(*unit, row);
    if (category == 0) return false;
    uint8_t& level = unit->categoryLevels[category - 1];
    if (level <= m_UnitAfter.categoryLevels[category - 1]) return false;
    unit->skillPoints = AddClamped(unit->skillPoints, level);
    level -= 1;
    return true;
}

void CPartyData::UpdateNatures(uint8_t u) {
    ServantRecord* unit = FindUnit(u);
    if (!unit) return;
    std::fill(std::begin(unit->natures), std::end(unit->natures), -1);
    int filled = 0;
    auto grant = [&](const uint8_t(&natures)[3], const uint8_t(&levels)[3]) {
        for (int i = 0; i < 3; ++i)
            if (natures[i] != kNoNature && levels[i] <= unit->level) unit->natures[filled++] = natures[i];
    };
    grant(ClassOf(*unit).natures, ClassOf(*unit).natureLevels);
    grant(RaceOf(*unit).natures, RaceOf(*unit).natureLevels);
}

uint8_t CPartyData::FindFreeRosterSlot() const {
    for (int u = 1; u <= kRosterSize; ++u)
        if (m_Roster[u - 1].classId == 0) return static_cast<uint8_t>(u);
    return 0;
}

int32_t CPartyData::FirstSkill(uint8_t classId, bool classChange) const {
    int32_t skill = kDefaultFirstSkill;
    for (const FirstSkillRule& rule : kFirstSkills)
        if (std::find(std::begin(rule.classes), std::end(rule.classes), classId) != std::end(rule.classes))
            skill = classChange ? rule.classChange : rule.hire;
    return FindSkill(skill) ? skill : -1; // a skill the table does not hold is not given
}

uint8_t CPartyData::HireLevel(uint8_t baseLevel) const {
    int level = baseLevel + m_Progress / 5;
    if (m_Turn >= 16)
        level += 2;
    else if (m_Turn >= 10)
        level += 1;
    return static_cast<uint8_t>(std::clamp(level, 1, kMaxValue));
}

bool CPartyData::HireUnit(uint8_t u, uint8_t race, uint8_t classId) {
    const ClassRecord* cls = FindClass(classId);
    const RaceRecord* raceRecord = FindRace(race);
    if (u < 1 || u > kRosterSize || m_Roster[u - 1].classId != 0 || !cls || !raceRecord) return false;
    if (cls->namedRace > 1 && !FindRace(cls->namedRace - 1)) return false;
    if (m_Funds < cls->wage) return false;
    m_Funds -= cls->wage;

    ServantRecord& unit = m_Roster[u - 1];
    unit = ServantRecord{};
    ClearSkillsAndNatures(unit);
    unit.classId = classId;
    unit.race = race;
    unit.skills[0] = FirstSkill(classId, false);
    std::copy(std::begin(cls->baseParams), std::end(cls->baseParams), unit.params);
    ResetCategoryLevels(unit, *cls, *raceRecord);
    unit.level = HireLevel(cls->baseLevel);
    unit.cost = cls->cost;
    unit.statPoints = StartingStatPoints(unit.level);
    unit.skillPoints = unit.level + 1;
    GrowAtLevel(unit, *raceRecord, m_GrowthBonus);
    UpdateNatures(u);
    ++m_RosterCount;
    m_UnitAfter = unit;
    return true;
}

bool CPartyData::MayChangeClass(uint8_t u, uint8_t classId) const {
    const ServantRecord* unit = FindUnit(u);
    const ClassRecord* cls = FindClass(classId);
    if (!unit || !cls || cls->requiredClass != unit->classId) return false;
    for (int k = 0; k < kParamCount; ++k)
        if (unit->params[k] < cls->minParams[k]) return false;
    return true;
}

bool CPartyData::CanChangeClass(uint8_t u, uint8_t classId) {
    if (!MayChangeClass(u, classId)) return false;
    m_Roster[u - 1].classChangeFlag = 1;
    return true;
}

void CPartyData::UpdateClassChangeFlag(uint8_t u) {
    for (int c = 1; c <= m_ClassCount; ++c)
        CanChangeClass(u, static_cast<uint8_t>(c));
}

void CPartyData::ChangeClass(uint8_t u, uint8_t classId) {
    ServantRecord* unit = FindUnit(u);
    const ClassRecord* cls = FindClass(classId);
    if (!unit || !cls) return;
    m_UnitBefore = *unit;
    m_UnitBeforeCell = FindPartySlot(unit->party, u);

    ClearSkillsAndNatures(*unit);
    unit->skills[0] = FirstSkill(classId, true);
    unit->classId = classId;
    // Growth from level-ups is not carried over; paid raises are.
    for (int k = 0; k < kParamCount; ++k)
        unit->params[k] = AddCapped(cls->baseParams[k], unit->raises[k] * m_GrowthBonus[k]);
    unit->classChangeFlag = 0;
    unit->exp = 0;
    unit->skillPoints = unit->level + 1;
    ResetCategoryLevels(*unit, *cls, RaceOf(*unit));
    UpdateNatures(u);
    m_UnitAfter = *unit;
    ReleaseItem(u);
    LeaveParty(u); // with the old cost
    unit->cost = cls->cost;
}

void CPartyData::RestoreUnit(uint8_t u) {
    ServantRecord* unit = FindUnit(u);
    if (!unit || m_UnitBefore.classId == 0) return;
    LeaveParty(u);
    ReleaseItem(u);
    *unit = m_UnitBefore;
    RejoinCell(*this, u, m_UnitBeforeCell);
    if (unit->item == 0) return;
    if (FindItem(unit->item) && m_ItemHolder[unit->item - 1] == 0) {
        m_ItemHolder[unit->item - 1] = u;
        return;
    }
    unit->item = 0; // the item went to another unit: its skill goes with it
    StripItemSkill(*unit);
}
