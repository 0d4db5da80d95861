// CGameData: the top layer of the game object: the enemy table, the help texts, the start of a game and the
// save files. The one instance is g_GameData; every scene reads and writes its fields directly.
//
// The layers, bottom up: CMasterData (classes, races, items), CBattleData (skill tables, battle state),
// CPartyData (roster, parties, money), CEventData (scripts, missions), CGameData. None has virtual functions.
#pragma once

#include "game/model/event_data.h"

#include <cstdint>
#include <memory>

constexpr int kHelpTexts = 100;
constexpr int kRowPools = 3;     // front, middle, back
constexpr int kRowPoolSize = 10; // a mission names ten enemies
constexpr int kSaveSlots = 8;

class CGameData : public CEventData {
public:
    CGameData() = default;

    // Loads the master data on the first successful call and starts a new game on every call.
    bool InitGame();
    // Reads "data\enemy.dat".
    bool LoadEnemyData();

    // Fills the enemy positions 10..18 from the mission of the current slot; a slot without a mission gives
    // no enemies (and a log line).
    void GenerateEnemies();
    // Sets up a battle of party 1..3: its area's slot becomes the current slot, the enemies are generated
    // and the formation becomes positions 1..9.
    void SetUpBattle(int32_t party);
    // Ends a day: the turn rises, and the event counter unless it is off.
    void AdvanceTurn();
    // The enemy of an id, null for 0, an id above the count and a record of no class.
    const EnemyRecord* FindEnemy(int id) const;

    // Writes the campaign state to "data\save\saveN.dat" (slot 1..8) through a temporary file that replaces
    // the old one only when it is complete; on any failure the old save stays.
    bool OnSaveData(uint8_t slot);
    // Replaces the campaign state with a slot's file, but only when the whole file is consistent; a refused
    // file changes nothing.
    bool OnLoadData(uint8_t slot);
    // What loading a slot would meet, found as OnLoadData finds it but applying nothing; a refused file logs
    // why.
    enum class SaveCheck { kNoFile, kRefused, kUsable };
    SaveCheck CheckSaveData(uint8_t slot) const;

    // Enemy e at index e - 1, count + 1 records. After loading every class, race and skill id names an
    // existing entry or is 0 (an enemy of class 0 is skipped).
    std::unique_ptr<EnemyRecord[]> m_Enemies;
    uint8_t m_EnemyCount = 0;
    uint8_t m_RowPool[kRowPools][kRowPoolSize] = {}; // ordinary enemy ids the mission offers per row
    int32_t m_RowPoolLength[kRowPools] = {};
    std::unique_ptr<InfoText<3>[]> m_InfoTexts; // help message n is entry n - 1, kHelpTexts entries
    uint8_t m_Loaded = 0;                       // the master data has been read

private:
    bool IsUniqueEnemy(const EnemyRecord& enemy) const;
    // Empties the pools, then lists the mission's ordinary enemies by row (an id listed twice twice).
    void RebuildRowPools(const MissionRecord& mission);
    // Parameters, level, stat buying, skills and natures of an enemy standing in a cell.
    void FillEnemy(BattleUnit& unit, const EnemyRecord& enemy, const MissionRecord& mission);
    bool LoadMasterData();
    bool LoadInfoMesText();
    // Ids of one table that name entries of another: an id that names nothing counts as none.
    void CheckReferences();
};

extern CGameData g_GameData;
