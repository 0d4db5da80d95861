// Fuzzes the mission loader and the event-script loader with the interpreter behind them. The first input
// byte chooses the script type to open, the second the length of a "data\mission.dat" that follows it (0
// keeps the valid one); the rest is the script, written to every script file. The script is opened with its
// type and then as each party's area and end event, and stepped until it finishes (at most a few hundred
// steps: a script may loop). After every step the state must stay inside the ranges its readers trust.
#include "fuzz/fuzz_common.h"
#include "game/model/game_data.h"

#include <cstdint>
#include <cstring>

namespace {

using fuzz::Require;

constexpr int kMaxSteps = 300;

const char* const kScriptFiles[] = {"data/event/event.esc", "data/event/event_mis.esc",
                                    "data/event/event_end.esc", "data/event/event_wait.esc",
                                    "data/event/event_info.esc"};

void CheckMissions(const CGameData& g) {
    for (int m = 1; m <= g.m_MissionCount; ++m) {
        const MissionRecord* mission = g.GetMission(m);
        Require(mission && mission->area >= 1 && mission->area <= kAreaCount);
        Require(mission->requiredClass <= g.m_ClassCount);
        for (uint8_t e : mission->enemies)
            Require(e <= g.m_EnemyCount);
    }
}

void CheckState(const CGameData& g) {
    Require(g.m_CurrentEvent >= 0 && g.m_CurrentEvent <= g.m_EventCount);
    Require(g.m_CurrentSlot >= 1 && g.m_CurrentSlot <= kMissionSlots);
    Require(g.m_PartyCount >= 1 && g.m_PartyCount <= kPartyCount);
    for (const Party& party : g.m_Parties)
        Require(party.area >= 1 && party.area <= kAreaCount);
    for (uint8_t mission : g.m_ActiveMission)
        Require(mission <= g.m_MissionCount);
    for (uint8_t slot : g.m_AreaSlot)
        Require(slot >= 1 && slot <= kMissionSlots);
    Require(std::strlen(g.ShownRecord().lines[2]) < kInfoLineSize);
    g.CheckMissionParties();
    for (uint8_t p = 0; p <= kPartyCount + 1; ++p)
        for (uint8_t a = 0; a <= kAreaCount + 1; ++a)
            g.PartyMeetsMission(p, a);
}

void Play(CGameData& g, int32_t type) {
    if (!g.OpenEventFile(type)) return;
    CheckState(g);
    for (int step = 0; step < kMaxSteps && !g.m_EventFinished; ++step) {
        g.RunEventStep();
        CheckState(g);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterDataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size - 2 < data[1]) return 0;
    fuzz::StartRun();
    const int32_t type = static_cast<int8_t>(data[0]);
    const size_t missionBytes = data[1];
    const datawriter::DataSet set = datawriter::MinimalDataSet();
    const std::string missions = missionBytes
                                     ? std::string(reinterpret_cast<const char*>(data + 2), missionBytes)
                                     : datawriter::TableFile(set.missions);
    const std::string script(reinterpret_cast<const char*>(data + 2 + missionBytes), size - 2 - missionBytes);
    if (!datawriter::WriteFile("data/mission.dat", missions)) std::abort();
    for (const char* file : kScriptFiles)
        if (!datawriter::WriteFile(file, script)) std::abort();

    CGameData game;
    if (!game.InitGame()) return 0;
    CheckMissions(game);
    game.RebuildAreaSlots();
    Play(game, type);
    for (int32_t t = kEventArea; t < kEventEndNoParty; ++t)
        Play(game, t);
    return 0;
}
