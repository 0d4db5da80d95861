// The party rules: formations under the cost limit and the row rule, dismissal, the shop, giving items to
// units, and the wages paid every third day.
#include "game/model/data_file.h"
#include "game/model/party_data.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint8_t kItemOnSale = 1; // item states: 0 not available, 1 on sale, 2 owned
constexpr uint8_t kItemOwned = 2;
constexpr uint8_t kTopicOffered = 1; // topic states: 0 not offered, 1 offered, 2 bought
constexpr uint8_t kTopicBought = 2;
constexpr uint8_t kClassBanned = 2;

// Rows (front, middle, back) that each row type 1..6 allows.
constexpr int kRowTypes = 6;
const bool kRowAllowed[kRowTypes][3] = {
    {true, false, false}, {true, true, false},  {false, true, false},
    {false, true, true},  {false, false, true}, {true, true, true},
};

bool IsRowType(uint8_t rowType) { return rowType >= 1 && rowType <= kRowTypes; }

// Cells 1..3 are the front row, 4..6 the middle, 7..9 the back.
int RowOf(uint8_t cell) { return cell <= 3 ? 0 : cell <= 6 ? 1 : 2; }

// Info topics 1..10 have a price in Gp; every later topic is free.
const int32_t kTopicPrices[] = {100, 0, 100, 100, 50, 100, 100, 50, 200, 200};

int32_t TopicPrice(int32_t topic) {
    return topic <= static_cast<int32_t>(std::size(kTopicPrices)) ? kTopicPrices[topic - 1] : 0;
}

// Sets the cost total of every party in use to the sum of its members' costs; a total that differed shows
// the correction box.
void CheckCostTotals(CPartyData& game) {
    const int parties = std::min<int>(game.m_PartyCount, kPartyCount);
    for (int p = 0; p < parties; ++p) {
        int32_t sum = 0;
        for (uint8_t u : game.m_Parties[p].cells)
            if (u >= 1 && u <= kRosterSize) sum += game.m_Roster[u - 1].cost;
        if (sum == game.m_CostTotal[p]) continue;
        ShowWarningBox("リミット・エラー：リミットを補正します！");
        game.m_CostTotal[p] = sum;
    }
}

} // namespace

int32_t AddClamped(int32_t value, int64_t amount) {
    return static_cast<int32_t>(std::clamp<int64_t>(value + amount, INT32_MIN, INT32_MAX));
}

bool CMasterData::CanPlaceInRow(uint8_t classId, uint8_t cell) const {
    const ClassRecord* cls = FindClass(classId);
    return cls && IsRowType(cls->rowType) && kRowAllowed[cls->rowType - 1][RowOf(cell)];
}

uint8_t CPartyData::FindPartySlot(uint8_t party, uint8_t u) const {
    if (party < 1 || party > kPartyCount) return 0;
    const uint8_t* cells = m_Parties[party - 1].cells;
    const uint8_t* found = std::find(cells, cells + kPartyCells, u);
    return found == cells + kPartyCells ? 0 : static_cast<uint8_t>(found - cells + 1);
}

void CPartyData::LeaveParty(uint8_t u) {
    ServantRecord& unit = m_Roster[u - 1];
    const uint8_t cell = FindPartySlot(unit.party, u);
    if (cell != 0) {
        m_Parties[unit.party - 1].cells[cell - 1] = 0;
        m_CostTotal[unit.party - 1] -= unit.cost;
    }
    unit.party = 0;
}

void CPartyData::ReleaseItem(uint8_t u) {
    ServantRecord& unit = m_Roster[u - 1];
    if (FindItem(unit.item) && m_ItemHolder[unit.item - 1] == u) m_ItemHolder[unit.item - 1] = 0;
    unit.item = 0;
}

bool CPartyData::SetPartyMember(uint8_t party, uint8_t cell, uint8_t u) {
    ServantRecord* unit = FindUnit(u);
    if (!unit || party < 1 || party > kPartyCount || cell < 1 || cell > kPartyCells) return false;
    uint8_t fromParty = 0, fromCell = 0; // where u stands now, 0 nowhere
    for (uint8_t q = 1; q <= kPartyCount && fromCell == 0; ++q)
        if ((fromCell = FindPartySlot(q, u)) != 0) fromParty = q;
    const bool inside = fromParty == party; // a move or swap within the party
    const int32_t cost = unit->cost;
    int32_t& total = m_CostTotal[party - 1];
    uint8_t& target = m_Parties[party - 1].cells[cell - 1];
    ServantRecord* other = target != u ? FindUnit(target) : nullptr;

    if (inside && fromCell == cell) { // the cell it stands in: take it out
        total -= cost;
        target = 0;
        unit->party = 0;
    } else if (!other) { // an empty cell
        const int32_t newTotal = inside ? total : total + cost;
        if (newTotal > m_CostLimit) return false;
        target = u;
        total = newTotal;
        unit->party = party;
        if (fromParty != 0) {
            if (!inside) m_CostTotal[fromParty - 1] -= cost;
            m_Parties[fromParty - 1].cells[fromCell - 1] = 0;
        }
    } else { // the unit standing there gives way
        const uint8_t o = target;
        const int32_t otherCost = other->cost;
        if ((inside ? total : total + cost - otherCost) > m_CostLimit) return false;
        target = u;
        total += cost - otherCost;
        unit->party = party;
        if (fromParty == 0) {
            other->party = 0;
        } else { // it takes u's old place, when that party's limit and its row type allow it
            int32_t& fromTotal = m_CostTotal[fromParty - 1];
            uint8_t& fromSlot = m_Parties[fromParty - 1].cells[fromCell - 1];
            const uint8_t rowType = ClassOf(*other).rowType;
            const bool rowRefused = IsRowType(rowType) && !CanPlaceInRow(other->classId, fromCell);
            if (fromTotal + otherCost - cost > m_CostLimit || rowRefused) {
                fromSlot = 0;
                fromTotal -= cost;
                other->party = 0;
            } else {
                fromSlot = o;
                fromTotal += otherCost - cost;
                other->party = fromParty;
            }
        }
    }
    CheckCostTotals(*this);
    return true;
}

void CPartyData::DismissUnit(uint8_t u, bool refund) {
    ServantRecord* unit = FindUnit(u);
    if (!unit) return;
    if (refund)
        m_Funds = AddClamped(m_Funds, ClassOf(*unit).wage); // the price paid when hiring
    else if (ClassOf(*unit).namedRace > 1)
        return; // a named character is not sent away
    for (int p = 0; p < kPartyCount; ++p) {
        for (uint8_t& cell : m_Parties[p].cells) {
            if (cell == u) {
                cell = 0;
                m_CostTotal[p] -= unit->cost;
            } else if (cell > u) {
                --cell;
            }
        }
    }
    for (uint8_t& holder : m_ItemHolder) {
        if (holder == u)
            holder = 0;
        else if (holder > u)
            --holder;
    }
    std::copy(m_Roster + u, m_Roster + kRosterSize, m_Roster + u - 1);
    m_Roster[kRosterSize - 1] = ServantRecord{};
    --m_RosterCount;
}

void CPartyData::ClearEventFlag(uint8_t classId) {
    if (classId >= 1 && classId <= kClassOffers) m_ClassOffered[classId - 1] = 0;
}

bool CPartyData::BuyItem(int32_t item) {
    const ItemRecord* record = FindItem(item);
    if (!record || m_ItemState[item - 1] != kItemOnSale) return false;
    const int32_t price = 10 * record->price; // the record holds tens of Gp
    if (m_Funds < price) return false;
    m_Funds -= price;
    m_ItemState[item - 1] = kItemOwned;
    return true;
}

bool CPartyData::BuyInfo(int32_t topic) {
    if (topic < 1 || topic > kTopicCount || m_TopicState[topic - 1] != kTopicOffered) return false;
    const int32_t price = TopicPrice(topic);
    if (m_Funds < price) return false;
    m_Funds -= price;
    m_TopicState[topic - 1] = kTopicBought;
    return true;
}

bool CPartyData::EquipItem(int32_t item, int32_t u) {
    ServantRecord* unit = FindUnit(u);
    const ItemRecord* record = FindItem(item);
    if (!unit || !record || m_ItemState[item - 1] != kItemOwned) return false;
    if (record->classBans[unit->classId - 1] == kClassBanned) return false;
    if (unit->item != 0) {
        ReleaseItem(static_cast<uint8_t>(u));
        StripItemSkill(*unit);
    }
    const uint8_t holder = m_ItemHolder[item - 1];
    if (ServantRecord* other = holder != u ? FindUnit(holder) : nullptr) {
        other->item = 0;
        StripItemSkill(*other);
    }
    m_ItemHolder[item - 1] = static_cast<uint8_t>(u);
    unit->item = static_cast<uint8_t>(item);
    return true;
}

const char* CPartyData::PayWages() {
    int32_t wages = 0; // at most 30 wages of 255
    const int hired = std::clamp<int>(m_RosterCount, 0, kRosterSize);
    for (int u = 1; u <= hired; ++u)
        if (const ServantRecord* unit = FindUnit(u)) wages += ClassOf(*unit).wage;
    // Wages the funds cannot pay are not owed later.
    m_Funds = std::max(AddClamped(m_Funds, int64_t{m_Income} - wages), 0);
    std::snprintf(m_WageText, sizeof m_WageText, "　賃金を%dGp支払いました。現在の資金は%dGpです。", wages,
                  m_Funds);
    return m_WageText;
}
