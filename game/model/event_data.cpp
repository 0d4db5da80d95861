/*
 * Fills the mission table and its two text tables, and keeps the state that ties missions to slots
 * and areas. Loading checks the area of each mission once, and RebuildAreaSlots relies on that
 * when it uses an area as an index. Resetting empties the slots but leaves the area table alone;
 * InitGame fills that itself.
 */
#include "game/model/event_data.h"

#include "engine/file/log.h"
#include "game/model/data_file.h"

#include <algorithm>

namespace {

const char kMissionFile[] = "data\\mission.dat";

bool AreasValid(const MissionRecord* missions, int count) {
    return std::all_of(missions, missions + count,
                       [](const MissionRecord& m) { return m.area >= 1 && m.area <= kAreaCount; });
}

// The mission and shop texts are read in text mode: a CR before the line feed is not part of the line.
bool LoadEventInfo(tpCFile& file, const char* path, int entries, std::unique_ptr<InfoText<3>[]>& table) {
    TableStatus status = LoadInfoFile(file, path, "rt", entries, entries, table);
    if (status == TableStatus::CannotOpen) tpCLog::WriteFormat("＞ERROR!! FileOpen[%s]\n", path);
    return status == TableStatus::Ok;
}

} // namespace

bool CEventData::LoadMission() {
    tpCFile file;
    TableStatus status = LoadCountedTable(file, kMissionFile, UINT8_MAX, m_Missions, m_MissionCount);
    // An empty table passes. On a bad area the count goes to 0 together with the table, so loops
    // bounded by m_MissionCount never reach the released records.
    if (status == TableStatus::Ok && !AreasValid(m_Missions.get(), m_MissionCount)) {
        m_Missions.reset();
        m_MissionCount = 0;
        status = TableStatus::BadRecord;
    }
    if (status == TableStatus::CannotOpen) tpCLog::WriteFormat("＞ERROR!! FileOpen[%s]\n", kMissionFile);
    LogTableFault(status, kMissionFile);
    if (status != TableStatus::Ok) return false;
    // The shop texts are read only once the mission texts have loaded; if either fails, the
    // missions stay in place.
    return LoadEventInfo(file, "data\\event\\missioninfo.dat", kMissionTexts, m_MissionInfo) &&
           LoadEventInfo(file, "data\\event\\shopinfo.dat", kShopTexts, m_ShopInfo);
}

bool CEventData::ResetMissions() {
    std::fill(std::begin(m_ActiveMission), std::end(m_ActiveMission), 0);
    std::fill(std::begin(m_SpareSlot), std::end(m_SpareSlot), 0);
    std::fill(std::begin(m_RunCount), std::end(m_RunCount), 0);
    std::fill(std::begin(m_MissionFlags), std::end(m_MissionFlags), 0);
    m_TitleRequested = 0;
    m_CreditsRequested = 0;
    m_Progress = 1;
    return true;
}

void CEventData::RebuildAreaSlots() {
    std::fill(std::begin(m_AreaSlot), std::end(m_AreaSlot), 1);
    // With missions of area 7 in slots 3 and 5, m_AreaSlot[6] becomes 3 and then 5. A free slot
    // (0) or an id above m_MissionCount changes no area.
    for (int slot = 1; slot <= kMissionSlots; ++slot) {
        int mission = m_ActiveMission[slot - 1];
        if (mission >= 1 && mission <= m_MissionCount)
            m_AreaSlot[m_Missions[mission - 1].area - 1] = static_cast<uint8_t>(slot);
    }
}
