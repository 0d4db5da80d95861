/*
 * Brings the game to its starting state: the data tables are loaded until one call has succeeded,
 * while the party, mission and trigger state is reset on each call that gets past the master data.
 * Once the tables are in memory, CheckReferences walks their cross references and replaces ids
 * that name no entry, so it has to come after the last load. m_Loaded links the two halves of
 * InitGame and is set only at the end.
 */
#include "game/model/game_data.h"

#include "engine/file/log.h"
#include "game/model/data_file.h"

#include <algorithm>

namespace {

const char kEnemyFile[] = "data\\enemy.dat";

// Makes an id that names no entry of a table of count entries none. A 0 where none is another value is none
// as well. True when the id named something that does not exist.
bool RepairId(uint8_t& id, int count, uint8_t none) {
    // With count 12 and none 0, id 12 stays, 13 becomes 0 and is reported, and 0 stays 0
    // unreported. Where none is not 0, a 0 is turned into none without being counted.
    if (id >= 1 && id <= count) return false;
    bool unknown = id != none && id != 0;
    id = none;
    return unknown;
}

template <size_t N>
int RepairIds(uint8_t (&ids)[N], int count, uint8_t none) {
    int repaired = 0;
    for (uint8_t& id : ids)
        repaired += RepairId(id, count, none);
    return repaired;
}

void LogRepairs(const char* path, int repaired) {
    if (repaired > 0)
        tpCLog::WriteFormat("＞WARNING!! FileData[%s] %d unknown ids count as none", path, repaired);
}

} // namespace

bool CGameData::InitGame() {
    tpCLog::Write("■ Start -InitGame.");
    if (!m_Loaded && !LoadMasterData()) return false;

    // Runs on later calls too, so a new game starts from cleared state while the loaded tables are
    // kept.
    ResetPartyData();
    ResetMissions();
    m_OrdersLocked = 0;
    m_Victory = 0;
    m_TriggerParty = 0;
    m_TriggerArea = 0;
    // ResetMissions has just emptied the slots, so this is what RebuildAreaSlots would produce,
    // without a pass over them.
    std::fill(std::begin(m_AreaSlot), std::end(m_AreaSlot), 1);

    if (!m_Loaded) {
        AllocSkillList();
        if (!LoadEnemyData() || !LoadInfoMesText()) return false;
        CheckReferences();
    }
    // Reached only when every load succeeded; after a failed call the flag is still 0 and the next
    // InitGame loads again from the first table.
    m_Loaded = 1;
    tpCLog::Write("■ Complete -InitGame. \n");
    return true;
}

bool CGameData::LoadMasterData() {
    static const struct {
        const char* name;
        bool (*load)(CGameData& game);
    } kSteps[] = {
        {"LoadClassData", [](CGameData& game) { return game.LoadClassData(); }},
        {"LoadSkillData", [](CGameData& game) { return game.m_SkillData.LoadSkillData(); }},
        {"LoadMission", [](CGameData& game) { return game.LoadMission(); }},
    };
    // The first failing step ends the loop, so later tables are not attempted and the log names
    // the step that stopped it.
    for (const auto& step : kSteps) {
        if (!step.load(*this)) {
            tpCLog::WriteFormat(">>ERROR!! -%s!", step.name);
            return false;
        }
        tpCLog::WriteFormat("  Complete -%s.", step.name);
    }
    return true;
}

bool CGameData::LoadEnemyData() {
    tpCFile file;
    TableStatus status = LoadCountedTable(file, kEnemyFile, UINT8_MAX, m_Enemies, m_EnemyCount);
    // The row pools are cleared before the status is looked at, so they are empty even when the
    // enemy table fails to load.
    std::fill(&m_RowPool[0][0], &m_RowPool[0][0] + kRowPools * kRowPoolSize, 0);
    std::fill(std::begin(m_RowPoolLength), std::end(m_RowPoolLength), 0);
    if (status == TableStatus::NoMemory) return false;
    if (status != TableStatus::Ok) {
        LogTableFault(status, kEnemyFile);
        tpCLog::Write(">>ERROR!! -LoadEnemyData!");
        return false;
    }
    tpCLog::Write("■ Complete -LoadEnemyData.");
    return true;
}

bool CGameData::LoadInfoMesText() {
    tpCFile file;
    TableStatus status =
        LoadInfoFile(file, "data\\event\\info.dat", "rt", kHelpTexts, kHelpTexts, m_InfoTexts);
    if (status == TableStatus::CannotOpen) tpCLog::Write(">>ERROR!! -LoadInfoMesText!");
    return status == TableStatus::Ok;
}

void CGameData::CheckReferences() {
    // The ids in the class and race tables point into the skill data's nature table, so that
    // table's count is their limit.
    const int natures = m_SkillData.m_NatureCount;
    int repaired = 0;
    for (int c = 0; c < m_ClassCount; ++c) {
        repaired += RepairIds(m_Classes[c].natures, natures, kNoNature);
        repaired += RepairId(m_Classes[c].requiredClass, m_ClassCount, 0);
    }
    LogRepairs("data\\class.dat", repaired);

    repaired = 0;
    for (int r = 0; r < m_RaceCount; ++r)
        repaired += RepairIds(m_Races[r].natures, natures, kNoNature);
    LogRepairs("data\\race.dat", repaired);

    repaired = 0;
    for (int k = 0; k < m_ItemCount; ++k)
        repaired += RepairId(m_Items[k].grantedSkill, m_SkillData.m_SkillCount, 0);
    LogRepairs("data\\item.dat", repaired);

    repaired = 0;
    // Needs m_EnemyCount, which LoadEnemyData sets after the missions are read; LoadMission could
    // not make this check itself.
    for (int m = 0; m < m_MissionCount; ++m) {
        repaired += RepairId(m_Missions[m].requiredClass, m_ClassCount, 0);
        repaired += RepairIds(m_Missions[m].enemies, m_EnemyCount, 0);
    }
    LogRepairs("data\\mission.dat", repaired);

    repaired = 0;
    for (int e = 0; e < m_EnemyCount; ++e) {
        EnemyRecord& enemy = m_Enemies[e];
        repaired += RepairId(enemy.classId, m_ClassCount, 0);
        repaired += RepairId(enemy.race, m_RaceCount, 0);
        // The end marker is not a skill id. RepairId could turn it into 0, and the list would lose
        // its end.
        for (uint8_t& skill : enemy.skills)
            if (skill != EnemyRecord::kSkillsEnd) repaired += RepairId(skill, m_SkillData.m_SkillCount, 0);
    }
    LogRepairs(kEnemyFile, repaired);
}
