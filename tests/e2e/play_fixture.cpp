/*
 * Plays games tick by tick and counts what happens in them. The helpers here advance the game
 * through Step, which runs one harness tick and then compares the game's globals with the values
 * kept from the tick before. Tap is built on Step, and the waiting helpers test their predicate
 * between taps or single ticks. PlayOnce takes its key from the automatic player, and PlayUntil
 * and Soak repeat it. A direct call of Tick would bypass the record and leave the kept values
 * stale.
 */
#include "tests/e2e/play_fixture.h"

#include "engine/app/frame_tasks.h"
#include "game/app/game_app.h"
#include "game/model/game_data.h"
#include "game/scenes/scenes.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <unistd.h>

namespace play {

namespace {

constexpr int32_t kStateGrowth = 3, kStateInfoEvent = 8, kStateBattleOver = 18;

// Seconds of the monotonic clock (<chrono> cannot be compiled to the game's character set).
double Seconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

} // namespace

int64_t ResidentBytes() {
    // The first two fields of statm are the total and the resident size, both in pages; 5000
    // resident pages of 4096 bytes give 20480000.
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * ::sysconf(_SC_PAGESIZE);
}

void PlayTest::SetUp() {
    SceneTest::SetUp();
    g_GameState = 0;
    g_SubState = 0;
    g_HelpMessage = g_HelpMessageDrawn = 0;
    g_PromptChoice = 1;
    g_MessageHold = g_IncomeMessageOn = g_MessageFast = 0;
    g_CurParty = 1;
}

std::vector<std::string> PlayTest::Complaints() const {
    std::vector<std::string> found;
    for (const std::string& line : LogLines())
        if (line.find("ERROR") != std::string::npos || line.find("WARNING") != std::string::npos)
            found.push_back(line);
    return found;
}

void PlayTest::Step() {
    Tick();
    const CGameData& g = g_GameData;
    PlayRecord& r = m_Record;
    r.peakTasks = std::max(r.peakTasks, static_cast<int>(g_GameApp.m_TaskManager.m_TaskCount));
    // Only a step of exactly one from a nonzero turn counts: 3 to 4 is a day ended, while 0 to 1
    // or 3 to 9 is not. The increment stands last in the condition, so it happens only when the
    // other tests hold, and the memory is sampled once, at the first day's end.
    if (g.m_Turn == m_LastTurn + 1 && m_LastTurn != 0 && ++r.daysEnded == 1)
        r.residentAfterFirstDay = ResidentBytes();
    // Counted on the tick that enters the state, however long the state then lasts.
    if (g_GameState == kStateBattleOver && m_LastState != kStateBattleOver)
        ++(g.m_Victory ? r.battlesWon : r.battlesLost);
    if (g_GameState == kStateInfoEvent && m_LastState != kStateInfoEvent) ++r.infoEvents;
    // Each change to another nonzero value counts, so one unit shown for many ticks is one editor.
    if (g_GameState == kStateGrowth && g_CharaShown != 0 && g_CharaShown != m_LastShown) ++r.growthEditors;
    const bool rolling = TaskPresent(CreditsTask);
    if (rolling && !m_Rolling) ++r.staffRolls;
    // These must be stored after the comparisons above, or no change would ever be seen.
    m_LastTurn = g.m_Turn;
    m_LastState = g_GameState;
    m_LastShown = g_CharaShown;
    m_Rolling = rolling;
}

void PlayTest::Tap(const char* key) {
    for (int n = 0; g_KeyWait != 0; ++n) {
        // After 2000 locked ticks the test is marked as failed and the key is not pressed;
        // ADD_FAILURE does not end the test, so the caller goes on.
        if (n == 2000) {
            ADD_FAILURE() << "the keys stay locked before " << key;
            return;
        }
        Step();
    }
    Hold(key);
    Step();
    Release(key);
    Step();
}

void PlayTest::Taps(std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        Tap(key);
}

bool PlayTest::TapUntil(const char* key, const std::function<bool()>& done, const std::string& description,
                        int tapLimit) {
    // The predicate is tested before each tap and once after the last, so no key is pressed if it
    // already holds, and a limit of 20 allows 20 taps and 21 tests.
    for (int n = 0; n < tapLimit; ++n) {
        if (done()) return true;
        Tap(key);
    }
    if (done()) return true;
    ADD_FAILURE() << "not reached within " << tapLimit << " taps of " << key << ": " << description;
    return false;
}

bool PlayTest::TapWhenReady(const char* key, const std::function<bool()>& ready,
                            const std::function<bool()>& done, const std::string& description,
                            int tickLimit) {
    const int start = TickCount();
    // The limit is checked only between passes, and a tap takes two ticks here, so the last tap
    // may end just past it.
    while (TickCount() - start < tickLimit) {
        if (done()) return true;
        if (g_KeyWait == 0 && ready())
            Tap(key);
        else
            Step();
    }
    if (done()) return true;
    ADD_FAILURE() << "not reached within " << tickLimit << " ticks: " << description;
    return false;
}

void PlayTest::PlayOnce() {
    if (const char* key = m_Player.NextKey(Sprites()))
        Tap(key);
    else
        Step();
}

bool PlayTest::PlayUntil(const std::function<bool()>& done, const std::string& description, int tickLimit) {
    const int start = TickCount();
    // A pass may overrun the limit by more than a tap's two ticks, since Tap first waits for the
    // keys to unlock.
    while (TickCount() - start < tickLimit) {
        if (done()) return true;
        PlayOnce();
    }
    if (done()) return true;
    ADD_FAILURE() << "not reached within " << tickLimit << " ticks of play: " << description;
    return false;
}

SoakFigures PlayTest::Soak(int64_t totalTicks) {
    SoakFigures f;
    const double start = Seconds();
    const int first = TickCount();
    // The total is compared with the harness's whole tick count, not with the ticks of this call;
    // the loop also ends when the game's window is gone.
    while (TickCount() < totalTicks && g_GameApp.m_Window) {
        PlayOnce();
        ClearSounds(); // the harness keeps every sound started; the soak measures the game's own memory
    }
    const double elapsed = Seconds() - start;
    f.ticks = TickCount() - first;
    f.residentAtEnd = ResidentBytes();
    f.ticksPerSecond = elapsed > 0 ? f.ticks / elapsed : 0;
    return f;
}

} // namespace play
