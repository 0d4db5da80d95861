// The running game's cost: the CPU time of one tick (window messages, the keyboard, every task, the frame
// drawn and presented, the sound mixed for the tick's 16 ms) on the title screen, in the camp and while a
// battle round plays, on the headless host with the sample data set.
//
// The program is set up once as WinMain sets it up and walks forward through its own keys: the opening
// skipped, the title (measured), a new game to the camp (measured), then a party of three and the orders
// that take it to the battle at Quark Fort, whose rounds are measured. In the battle every unit is given
// full VIT of 255 at each top menu, so that rounds keep coming; only the ticks of a running round are timed,
// the keys of the menu and the commands between them are not.
#include "bench/program_support.h"
#include "engine/app/frame_tasks.h"
#include "game/app/game_app.h"
#include "game/model/game_data.h"
#include "game/scenes/scenes.h"
#include "platform/host/headless/headless.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace {

constexpr int kTickLimit = 5000; // a step of the walk that takes longer has lost its way

// The battle's states and the event task's script state.
constexpr int32_t kTopMenu = 13, kCommandInput = 15, kRoundRunning = 16;
constexpr int32_t kSubScript = 4;

bool TaskPresent(tpTaskProc callback) {
    const tpCTaskManager& tasks = g_GameApp.m_TaskManager;
    for (int level = 0; level < tpCTaskManager::kLevels; ++level)
        for (int i = tasks.m_LevelFirst[level]; i != -1; i = tasks.m_Pool[i].next)
            if (tasks.m_Pool[i].callback == callback) return true;
    return false;
}

// One pass of the main loop's idle work: the tick's messages, the keyboard and the tasks, one frame
// interval after the last.
void Tick() {
    headless::AdvanceClock(g_GameApp.m_FrameInterval); // the sound of the interval is mixed
    RunTickPass();
}

bool TickUntil(const std::function<bool()>& done) {
    for (int n = 0; n < kTickLimit; ++n) {
        if (done()) return true;
        Tick();
    }
    return done();
}

// Holds a key for one tick once the key lock-out is over: down for the next tick, up for the one after.
bool Press(const char* key) {
    if (!TickUntil([] { return g_KeyWait == 0; })) return false;
    const uint32_t interval = g_GameApp.m_FrameInterval;
    const uint32_t next = headless::Clock() + interval;
    if (!headless::ScheduleKey(next, key, true) || !headless::ScheduleKey(next + interval, key, false))
        return false;
    Tick();
    return true;
}

bool PressAll(std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (!Press(key)) return false;
    return true;
}

// Z through the running script until the condition holds.
bool ReadScriptUntil(const std::function<bool()>& done) {
    for (int n = 0; n < kTickLimit; ++n) {
        if (done()) return true;
        if (g_SubState == kSubScript && !Press("Z")) return false;
        Tick();
    }
    return false;
}

// ---- The walk ---------------------------------------------------------------------------------------------

enum class Stage { None, Title, Camp, Battle };
Stage g_Stage = Stage::None;

// The program set up in the sample set, with the opening.
bool SetUp() { return bench::SetUpProgramInSampleSet("running", OpeningTask); }

// The opening's cards skipped with Z once they show.
bool ToTitle() {
    for (int n = 0; n < 10; ++n)
        Tick();
    return Press("Z") && TickUntil([] { return TaskPresent(TitleMenuTask) && g_KeyWait == 0; });
}

// The title confirmed, slot 1 (empty: a new game) and YES, and the first day's messages read.
bool ToCamp() {
    return Press("Z") && TickUntil([] { return TaskPresent(LoadMenuTask); }) && PressAll({"Z", "Z"}) &&
           ReadScriptUntil([] { return TaskPresent(CampTask); }) && TickUntil([] { return g_KeyWait == 0; });
}

// A party of three hired into party 1 by the game's rules; the orders send it to Quark Fort, whose area
// event starts the battle.
bool ToBattle() {
    CGameData& game = g_GameData;
    game.m_Funds = 100000;
    game.m_CostLimit = 100;
    const uint8_t formation[][2] = {{1, 1}, {2, 3}, {4, 2}}; // cell, class
    for (const auto& [cell, classId] : formation) {
        const uint8_t u = game.FindFreeRosterSlot();
        if (!game.HireUnit(u, 1, classId) || !game.SetPartyMember(1, cell, u)) return false;
    }
    return PressAll({"Down", "Down", "Down", "Z"}) && PressAll({"Z", "Down", "Z", "Down", "Z"}) &&
           ReadScriptUntil([] { return g_GameState == kTopMenu; });
}

// Walks forward to a stage; false when it lies behind, or the walk fails.
bool Reach(Stage stage) {
    static const struct {
        Stage stage;
        bool (*walk)();
    } kWalk[] = {{Stage::Title, [] { return SetUp() && ToTitle(); }},
                 {Stage::Camp, ToCamp},
                 {Stage::Battle, ToBattle}};
    for (const auto& step : kWalk) {
        if (g_Stage >= stage) break;
        if (g_Stage >= step.stage) continue;
        if (!step.walk()) return false;
        g_Stage = step.stage;
    }
    return g_Stage == stage;
}

// ---- The battle's keys ----------------------------------------------------------------------------------

// Every unit back to 255 VIT, so that no round ends the battle.
void FillVit() {
    for (BattleUnit& unit : g_GameData.m_Units) {
        if (unit.classId == 0) continue;
        unit.maxVit = 255;
        unit.params[0] = 255;
    }
}

// Drives the battle up to the next tick that a round runs: Fight on the top menu (a round more), each
// unit's first skill at the first target it may reach (or a wait when refused), Z for each action.
bool ToRunningRound(int* rounds) {
    for (int n = 0; n < kTickLimit; ++n) {
        if (g_GameState == kTopMenu) {
            FillVit();
            ++*rounds;
            if (!Press("Z")) return false;
        } else if (g_GameState == kCommandInput && g_BattleTarget == 0) {
            const int32_t actor = g_BattleActor;
            if (!Press("Z")) return false;
            if (g_BattleActor == actor && g_BattleTarget == 0 && !PressAll({"Up", "Z"})) return false;
        } else if (g_GameState == kCommandInput || (g_GameState == kRoundRunning && g_BattleSkill == 0 &&
                                                    g_BattleTarget != 0 && g_KeyWait == 0)) {
            if (!Press("Z")) return false;
        } else if (g_GameState == kRoundRunning) {
            return true;
        } else {
            Tick();
        }
    }
    return false;
}

// ---- The benchmarks ---------------------------------------------------------------------------------------

void BM_TitleTick(benchmark::State& state) {
    if (!Reach(Stage::Title)) return state.SkipWithError("the title was not reached");
    for (auto _ : state)
        Tick();
}
BENCHMARK(BM_TitleTick)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_CampTick(benchmark::State& state) {
    if (!Reach(Stage::Camp)) return state.SkipWithError("the camp was not reached");
    for (auto _ : state)
        Tick();
}
BENCHMARK(BM_CampTick)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_BattleRoundTick(benchmark::State& state) {
    if (!Reach(Stage::Battle)) return state.SkipWithError("the battle was not reached");
    int rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool running = ToRunningRound(&rounds);
        state.ResumeTiming();
        if (!running) return state.SkipWithError("the battle lost its way");
        Tick();
    }
    state.counters["rounds"] = rounds;
}
BENCHMARK(BM_BattleRoundTick)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
