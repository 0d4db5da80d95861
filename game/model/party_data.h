// CPartyData: the roster, the parties, money and the campaign counters.
#pragma once

#include "game/model/battle_data.h"

#include <cstdint>
#include <memory>

constexpr int kClassOffers = 100;
constexpr int kTopicCount = 30;

// value + amount, kept inside the 32-bit range: money, income and the campaign's counters (days, experience,
// points) never wrap, whatever is added.
int32_t AddClamped(int32_t value, int64_t amount);

class CPartyData : public CBattleData {
public:
    CPartyData() = default;

    // The party layer of a new game (also the first step of applying a save). The two unit copies, the
    // learnable-skill list, the orders lock and progress stay as they are.
    void ResetPartyData();
    // Room for skill count + 1 learnable skills; on failure a box and the list stays null.
    void AllocSkillList();
    // The uses per battle of the skill in slot 1..6 of roster unit u, 0 = unlimited: the skill's uses, one
    // more or two more from the category levels its record names.
    uint8_t GetSkillUses(uint8_t u, uint8_t slot) const;

    // The prices and rows of paid raises, as RaiseParam applies them and the character screen shows them.
    // Rows 1..9 are the parameters, from kFirstCategoryRow on the categories that have a level; the racial
    // categories 25..32 cannot be raised.
    static constexpr int kFirstCategoryRow = 10;
    static constexpr int kFirstRacialCategory = 25;
    static constexpr int kLastRacialCategory = 32;
    static constexpr bool IsRacialCategory(int category) {
        return category >= kFirstRacialCategory && category <= kLastRacialCategory;
    }
    // Stat points of a parameter raise after raises earlier ones: the raise cost once for raises 0 and 1,
    // twice for 2 and 3, and so on, with 10 more from the 11th raise on.
    static int32_t RaisePrice(uint8_t raiseCost, int raises);
    // Skill points of raising a category from its level.
    static constexpr int32_t CategoryRaisePrice(int level) { return level + 1; }
    // The least experience a unit of a level can hold. Experience drops only in a level-up into that level,
    // which needs at least the threshold of the level before and takes the threshold of the new one, so it
    // leaves at least their difference (0 for levels 0 and 1).
    static int32_t LowestExp(int level);

    // Roster rules. A unit is named by its roster number u (1..30); an operation on a number that holds no
    // hired unit does nothing (returns false or 0).

    // Lists in m_Learnable every skill unit u may put into a slot: the skills its class and race may both
    // learn and whose requirements it meets, and the skill of the item it holds (which may come twice).
    void BuildLearnableSkills(uint8_t u);
    // Lists the skills u meets now and did not meet as m_UnitBefore (useBefore) or m_UnitAfter shows it.
    void ListNewSkills(uint8_t u, bool useBefore);
    // Puts learnable-list entry index (1-based) into slot 1..6 of u, keeping the skills packed: the slot
    // that holds it already empties; a slot behind the first empty one fills the first empty one instead.
    void SetSkillSlot(uint8_t u, uint8_t slot, int32_t index);
    // Adds the experience of the battle just fought to the unit in a cell (1..9) of a party (1..3) and
    // raises its level as often as it reaches the next threshold. True when a level was gained.
    bool GainExp(uint8_t party, uint8_t cell);
    // Spends points on row k of the character screen: 1..9 a parameter, 10 and up the categories that have
    // a level, in number order. LowerParam takes a raise back, never below m_UnitAfter.
    bool RaiseParam(uint8_t u, int32_t row);
    bool LowerParam(uint8_t u, int32_t row);
    // The natures of the class and then of the race that u's level grants.
    void UpdateNatures(uint8_t u);
    // The first free roster number, 0 when the roster is full.
    uint8_t FindFreeRosterSlot() const;
    // Hires a unit of a race and class into the free entry u for the class's wage. False, and nothing
    // changed, when u is not free, the ids name no entry, or the funds do not reach the wage.
    bool HireUnit(uint8_t u, uint8_t race, uint8_t classId);
    // True when u may change into classId; then also sets u's class-change flag (never clears it).
    bool CanChangeClass(uint8_t u, uint8_t classId);
    // The same test, changing nothing: for the lists that are drawn every tick.
    bool MayChangeClass(uint8_t u, uint8_t classId) const;
    void UpdateClassChangeFlag(uint8_t u);
    // Changes u's class, remembering the unit, its cell and its item in m_UnitBefore and m_UnitBeforeCell;
    // the unit leaves its party and its item. RestoreUnit takes the change back as a whole.
    void ChangeClass(uint8_t u, uint8_t classId);
    void RestoreUnit(uint8_t u);

    // Parties, shop and wages.

    // The cell (1..9) of party p (1..3) that holds u, 0 none.
    uint8_t FindPartySlot(uint8_t party, uint8_t u) const;
    // Places u into a cell of a party: takes it out when it stands there already, moves it, or swaps it
    // with the unit standing there. False, and nothing changed, when the cost limit refuses the change.
    bool SetPartyMember(uint8_t party, uint8_t cell, uint8_t u);
    // Removes u from the roster and closes the gap; with refund its wage is paid back, without it a named
    // character stays.
    void DismissUnit(uint8_t u, bool refund);
    // A named character of classId is offered only until it is hired.
    void ClearEventFlag(uint8_t classId);
    bool BuyItem(int32_t item);
    bool BuyInfo(int32_t topic);
    // Gives an owned item to u; the item's earlier holder and u's earlier item lose their item skill.
    bool EquipItem(int32_t item, int32_t u);
    // Pays the wages of every hired unit and adds the income; funds never fall below 0. Returns the
    // message, valid until the next call.
    const char* PayWages();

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

private:
    // The hired unit of roster number u, or null. Its class and race name entries of the loaded tables.
    ServantRecord* FindUnit(int u);
    const ServantRecord* FindUnit(int u) const;
    // The class and race of a unit FindUnit gave.
    const ClassRecord& ClassOf(const ServantRecord& unit) const { return m_Classes[unit.classId - 1]; }
    const RaceRecord& RaceOf(const ServantRecord& unit) const { return m_Races[unit.race - 1]; }
    // Whether the unit's class and race may both learn skills of a category.
    bool MayLearn(const ServantRecord& unit, uint8_t category) const;
    void AppendLearnable(int32_t skill);
    // The first skill of a class (hired as it, or changed into it), -1 when the skill table lacks it.
    int32_t FirstSkill(uint8_t classId, bool classChange) const;
    // The level of a unit hired now: the class's base level with the bonus of progress and turn, 1..255.
    uint8_t HireLevel(uint8_t baseLevel) const;
    // u leaves its formation cell (its party's total drops by u's cost), or its item's holder entry.
    void LeaveParty(uint8_t u);
    void ReleaseItem(uint8_t u);
    // Removes the unit's first item skill (category 35), keeping the skills packed.
    void StripItemSkill(ServantRecord& unit) const;
};
