// CPartyData: the roster, the parties, money and the campaign counters.
#pragma once

#include "game/model/battle_data.h"

#include <cstdint>
#include <memory>

constexpr int kClassOffers = 100;
constexpr int kTopicCount = 30;

class CPartyData : public CBattleData {
public:
    CPartyData() = default;

    // The party layer of a new game (also the first step of applying a save). The two unit copies, the
    // learnable-skill list, the orders lock and progress stay as they are.
    void ResetPartyData();
    // Room for skill count + 1 learnable skills; on failure a box and the list stays null.
    void AllocSkillList();

    // Hired units: roster number u (1..30) at index u - 1, occupying 1..m_RosterCount without gaps; an entry
    // whose class is 0 is free.
    ServantRecord m_Roster[kRosterSize] = {};
    int32_t m_RosterCount = 0;
    ServantRecord m_UnitAfter = {};  // taken after the last hire, level-up or class change
    ServantRecord m_UnitBefore = {}; // taken before a class change
    // The formation cell (1..9) m_UnitBefore stood in within its party m_UnitBefore.party, 0 none: a class
    // change takes the unit out of its party, and taking the change back puts it there again.
    uint8_t m_UnitBeforeCell = 0;
    Party m_Parties[kPartyCount] = {};      // party p (1..3) at index p - 1
    uint8_t m_PartyCount = 0;               // parties in use, 1..3
    std::unique_ptr<int32_t[]> m_Learnable; // skill ids, room for m_SkillData.m_SkillCount + 1
    int32_t m_LearnableCount = 0;
    int32_t m_Turn = 0;                    // campaign day, 1 on a new game
    int32_t m_Counter = 0;                 // event counter, -1 off
    int32_t m_CostTotal[kPartyCount] = {}; // per party: the sum of its members' costs
    int32_t m_CostLimit = 0;
    int32_t m_Funds = 0;                       // Gp
    int32_t m_Income = 0;                      // granted every third day
    uint8_t m_OrdersLocked = 0;                // an event placed the parties itself
    int32_t m_Progress = 0;                    // story progress, 1 on a new game
    uint8_t m_ClassOffered[kClassOffers] = {}; // class c at c - 1: non-zero, c may be hired
    uint8_t m_RaceOffered[kMaxRaces] = {};
    uint8_t m_ItemState[kMaxItems] = {};    // 0 not available, 1 on sale, 2 owned
    uint8_t m_ItemHolder[kMaxItems] = {};   // roster number holding item k at k - 1, 0 none
    uint8_t m_TopicState[kTopicCount] = {}; // 0 not offered, 1 offered, 2 bought
    uint8_t m_AreaKnown[kAreaCount] = {};   // area a at a - 1: non-zero, shown on the world map
    char m_WageText[128] = {};              // the message of the last wage payment
};
