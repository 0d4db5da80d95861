// The mission rules of the orders screen and the bounded look-ups of missions and their texts.
#include "game/model/event_data.h"

#include <algorithm>

namespace {

// Gives a valid reference in every case, so callers need no null test: a table not yet loaded or a
// number outside 1..count yields one shared blank entry, which is static and so outlives the call.
const InfoText<3>& TextAt(const std::unique_ptr<InfoText<3>[]>& table, int32_t count, int32_t n) {
    static const InfoText<3> kEmpty = {};
    if (!table || n < 1 || n > count) return kEmpty;
    return table[n - 1];
}

} // namespace

const MissionRecord* CEventData::GetMission(int32_t mission) const {
    // Id 0 gives null too, which the checks below take as a slot without a mission.
    if (!m_Missions || mission < 1 || mission > m_MissionCount) return nullptr;
    return &m_Missions[mission - 1];
}

bool CEventData::PartyHoldsClass(int32_t party, int32_t classId) const {
    if (party < 1 || party > kPartyCount) return false;
    const uint8_t* cells = m_Parties[party - 1].cells;
    return std::any_of(cells, cells + kPartyCells, [&](uint8_t u) {
        // The range test comes first because an empty cell holds 0 and would index the roster at
        // -1.
        return u >= 1 && u <= kRosterSize && m_Roster[u - 1].classId == classId;
    });
}

// Each active mission marked forced needs a party in its area; one party can satisfy several
// missions that share an area.
bool CEventData::CheckMissionParties() const {
    // Parties beyond those in use do not count, even if their area matches.
    const int parties = std::min<int>(m_PartyCount, kPartyCount);
    for (uint8_t id : m_ActiveMission) {
        const MissionRecord* mission = GetMission(id);
        if (!mission || mission->forced == 0) continue;
        if (std::none_of(m_Parties, m_Parties + parties,
                         [&](const Party& party) { return party.area == mission->area; }))
            return false;
    }
    return true;
}

bool CEventData::PartyMeetsMission(uint8_t party, uint8_t area) const {
    // An area outside the map reads as one without a mission: area slot 1.
    uint8_t slot = area >= 1 && area <= kAreaCount ? m_AreaSlot[area - 1] : 1;
    if (slot < 1 || slot > kMissionSlots) slot = 1;
    const MissionRecord* mission = GetMission(m_ActiveMission[slot - 1]);
    // Must precede the class search: with no class required even an empty party passes.
    if (!mission || mission->requiredClass == 0) return true;
    return PartyHoldsClass(party, mission->requiredClass);
}

const InfoText<3>& CEventData::MissionText(int32_t n) const {
    return TextAt(m_MissionInfo, kMissionTexts, n);
}

const InfoText<3>& CEventData::ShopText(int32_t n) const { return TextAt(m_ShopInfo, kShopTexts, n); }
