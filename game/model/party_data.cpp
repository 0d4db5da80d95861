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
