// Fuzzes one file read by CGameData::InitGame (WARBAND_FUZZ_FILE names it; every other file is valid), and
// checks what the loaders promise of a table they accepted: every id names an entry or none.
#include "fuzz/fuzz_common.h"
#include "game/model/game_data.h"

#include <cstdint>

namespace {

// Traps on the first id outside its table. Ids count from 1, so the count itself is still valid:
// with 5 classes, a requiredClass of 5 passes and 6 traps. Where only the upper bound is tested, 0
// passes as no entry.
void CheckTables(const CGameData& g) {
    using fuzz::Require;
    const CSkillData& s = g.m_SkillData;
    // A nature has its own marker for none, so 0 passes only if it equals kNoNature.
    auto natureOk = [&](uint8_t id) { return id == kNoNature || (id >= 1 && id <= s.m_NatureCount); };
    for (int c = 0; c < g.m_ClassCount; ++c) {
        for (uint8_t n : g.m_Classes[c].natures)
            Require(natureOk(n));
        Require(g.m_Classes[c].requiredClass <= g.m_ClassCount);
    }
    for (int r = 0; r < g.m_RaceCount; ++r)
        for (uint8_t n : g.m_Races[r].natures)
            Require(natureOk(n));
    for (int k = 0; k < g.m_ItemCount; ++k)
        Require(g.m_Items[k].grantedSkill <= s.m_SkillCount);
    for (int m = 0; m < g.m_MissionCount; ++m) {
        const MissionRecord& mission = g.m_Missions[m];
        Require(mission.area >= 1 && mission.area <= kAreaCount && mission.requiredClass <= g.m_ClassCount);
        for (uint8_t e : mission.enemies)
            Require(e <= g.m_EnemyCount);
    }
    for (int e = 0; e < g.m_EnemyCount; ++e) {
        const EnemyRecord& enemy = g.m_Enemies[e];
        Require(enemy.classId <= g.m_ClassCount && enemy.race <= g.m_RaceCount);
        // Entries behind an end marker are checked as well.
        for (uint8_t k : enemy.skills)
            Require(k == EnemyRecord::kSkillsEnd || k <= s.m_SkillCount);
    }
    auto checkSkills = [](const SkillRecord* records, int count, const EffectCommand* commands,
                          int commandCount) {
        for (int i = 0; i < count; ++i) {
            const SkillRecord& r = records[i];
            // firstCommand may equal commandCount, because the list holds one more entry, the kEnd
            // tested below. With no commands, index 0 is that end.
            Require(r.firstCommand >= 0 && r.firstCommand <= commandCount && r.category <= kCategoryCount);
            for (uint8_t code : r.reqCodes)
                Require(code <= 10);
        }
        Require(commands[commandCount].opcode == EffectCommand::kEnd);
    };
    checkSkills(s.m_Skills.get(), s.m_SkillCount, s.m_SkillCommands.get(), s.m_SkillCommandCount);
    checkSkills(s.m_Natures.get(), s.m_NatureCount, s.m_NatureCommands.get(), s.m_NatureCommandCount);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The valid data set is written once; each run then overwrites only the file under test.
    fuzz::EnterDataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartRun();
    if (!datawriter::WriteFile(WARBAND_FUZZ_FILE, std::string(reinterpret_cast<const char*>(data), size)))
        std::abort();
    // A new object for each input keeps tables of an earlier run out of the check. A refused file
    // is a valid outcome.
    CGameData game;
    if (game.InitGame()) CheckTables(game);
    return 0;
}
