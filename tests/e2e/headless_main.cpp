// The game on the headless host. Usage: warband-headless <scenario>. Besides what the game writes, it leaves
// "ticks.txt" in the working directory: one line per scheduler tick with the clock at its start, the window's
// activity and the key bytes Z and X as the game saw them.
#include "engine/input/direct_input.h"
#include "game/app/game_app.h"
#include "platform/host/headless/headless.h"
#include "tests/e2e/scenario.h"

#include <cstdio>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

Scenario g_Scenario;
FILE* g_Ticks = nullptr;
int g_TickCount = 0;

// Runs at level 8 of every tick, between the game's tasks and the frame end.
void TraceTask(tpTask*) {
    ++g_TickCount;
    std::fprintf(g_Ticks, "%u active=%d z=%d x=%d\n", timeGetTime(), g_AppActive, g_KeyZ, g_KeyX);
    for (const Scenario::Work& w : g_Scenario.work)
        if (w.tick == g_TickCount) headless::AdvanceClock(w.ms);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !LoadScenario(argv[1], &g_Scenario)) return 100;
    g_Ticks = std::fopen("ticks.txt", "w");
    if (!g_Ticks) return 101;
    headless::SetFrameHook([](int index, const headless::Frame& frame) {
        for (const Scenario::Png& p : g_Scenario.pngs)
            if (p.frame == index) headless::SavePng(frame, p.file.c_str());
    });
    g_GameApp.m_TaskManager.AddTask(8, TraceTask);
    static char commandLine[] = "";
    int result = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
    std::fclose(g_Ticks);
    return result;
}
