/*
 * Sets the party layer to its starting values, makes room for the learnable-skill list and works
 * out how often a unit may use a skill in a battle. The list is sized from the skill count at the
 * time of the call, so the skill table has to be loaded before it.
 */
#include "game/model/party_data.h"

#include "game/model/data_file.h"

#include <algorithm>

void CPartyData::ResetPartyData() {
    std::fill(std::begin(m_Roster), std::end(m_Roster), ServantRecord{});
    for (Party& party : m_Parties)
        party = Party{{}, 1};
    std::fill(std::begin(m_ClassOffered), std::end(m_ClassOffered), 0);
    std::fill(std::begin(m_RaceOffered), std::end(m_RaceOffered), 0);
    std::fill(std::begin(m_ItemState), std::end(m_ItemState), 0);
    std::fill(std::begin(m_ItemHolder), std::end(m_ItemHolder), 0);
    std::fill(std::begin(m_TopicState), std::end(m_TopicState), 0);
    std::fill(std::begin(m_AreaKnown), std::end(m_AreaKnown), 0);
    m_RosterCount = 0;
    std::fill(std::begin(m_CostTotal), std::end(m_CostTotal), 0);
    m_CostLimit = 0;
    m_Funds = 0;
    m_Income = 0;
    m_Turn = 1;
    m_Counter = -1;
    m_PartyCount = 1;
}

void CPartyData::AllocSkillList() {
    m_Learnable = AllocTable<int32_t>(static_cast<size_t>(m_SkillData.m_SkillCount) + 1);
    m_LearnableCount = 0;
    if (!m_Learnable) ShowWarningBox("スキルリスト領域の確保に失敗しました！");
}

uint8_t CPartyData::GetSkillUses(uint8_t u, uint8_t slot) const {
    if (u < 1 || u > kRosterSize || slot < 1 || slot > kUnitSkills) return 0;
    const ServantRecord& unit = m_Roster[u - 1];
    const SkillRecord* skill = FindSkill(unit.skills[slot - 1]);
    if (!skill || skill->uses == 0) return 0;
    const uint8_t category = skill->category;
    // A category outside the table counts as level 0, which earns no extra use.
    const int level = category >= 1 && category <= kCategoryCount ? unit.categoryLevels[category - 1] : 0;
    int uses = skill->uses;
    // The larger bonus is tested first and the two do not add up: with 3 uses and thresholds of 4
    // for one more and 8 for two more, level 5 gives 4 and level 8 gives 5.
    if (skill->twoMoreUsesLevel != 0 && level >= skill->twoMoreUsesLevel)
        uses += 2;
    else if (skill->oneMoreUseLevel != 0 && level >= skill->oneMoreUseLevel)
        uses += 1;
    return static_cast<uint8_t>(std::min(uses, 255)); // never wraps to 0, which would mean unlimited
}
