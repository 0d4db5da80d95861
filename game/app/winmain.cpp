// The program's entry point: set-up, the main loop, and the hand-over to static destruction.
//
// Compiled into each program with WARBAND_WINDOWED set to its windowed flag (0 full screen, 1 in a window).
#include "engine/app/frame_tasks.h"
#include "engine/graphics/camera.h"
#include "engine/sound/direct_music.h"
#include "engine/sound/mp3_player.h"
#include "game/app/game_app.h"
#include "game/scenes/scenes.h"

#ifndef WARBAND_WINDOWED
#error "WARBAND_WINDOWED must be 0 or 1"
#endif

namespace {

// Light 0: a white directional light from above and to the side.
void SetUpLight(D3DLIGHT8& light, IDirect3DDevice8* device) {
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse.r = 1.0f;
    light.Diffuse.g = 1.0f;
    light.Diffuse.b = 1.0f;
    light.Direction = D3DVECTOR{-200.0f, -400.0f, 0.0f};
    light.Range = 1000.0f;
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
}

} // namespace

bool SetUpProgram(tpWinMainArgs* args, tpTaskProc opening) {
    CGameApp& app = g_GameApp;
    if (!app.CreateMainWindow(args)) return false;
    if (!app.tpCDirectGraphics::Initialize(&app.m_Window, 640, 480, WARBAND_WINDOWED)) return false;
    if (!app.tpCDirectInput::Initialize(args)) return false;
    if (!app.CreateFontObject()) return false;
    if (!app.CreateSpriteObject()) return false;
    ShowCursor(FALSE);
    SetUpLight(app.m_Light, app.m_Device);
    SetupCamera();
    PlayMp3Track(0);
    if (!g_Sound.CreateAudio(&app.m_Window)) {
        tpCLog::Write(">>ERROR!! CreateAudio!!");
        return false;
    }
    if (!g_Sound.CreateStandardPath(&g_SoundPath)) {
        tpCLog::Write(">>ERROR!! CreateStandardPath!!");
        return false;
    }
    if (!g_SoundMidi.CreateAudio(&app.m_Window)) {
        tpCLog::Write(">>ERROR!! CreateAudio(midi)!!");
        return false;
    }
    if (!g_SoundMidi.CreateStandardPath(&g_SoundMidiPath)) {
        tpCLog::Write(">>ERROR!! CreateStandardPath(midi)!!");
        return false;
    }
    app.m_TaskManager.AddTask(0, BeginFrameTask);
    if (opening) app.m_TaskManager.AddTask(1, opening);
    app.m_TaskManager.AddTask(9, EndFrameTask);
    app.m_FrameInterval = static_cast<uint32_t>(g_FrameStep) << 4;
    return true;
}

void EndProgram() {
    ReleaseMp3Graph();
    SafeRelease(g_SoundPath);
    SafeRelease(g_SoundMidiPath);
}

void RunTickPass() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (g_AppActive) PollInput();
    g_GameApp.m_TaskManager.RunTasks();
    PollMp3Events();
}

namespace {

// Milliseconds from now until the next tick is due; 0 when it is due now. The time since the last tick is a
// distance, so the test holds across the 32-bit wrap of the timer.
uint32_t UntilNextTick(uint32_t last, uint32_t interval) {
    const uint32_t since = timeGetTime() - last;
    return since < interval ? interval - since : 0;
}

// The message loop: messages first; on every idle pass the keyboard, a tick when one is due, the mp3 events.
// Then, until the next tick is due, the processor is given away: the wait ends early for a message (a key
// comes as one), and the keyboard is read again on the idle pass before every tick, so a tick sees the keys
// it would have seen had the loop spun.
int RunMessageLoop() {
    CGameApp& app = g_GameApp;
    uint32_t last = 0;
    bool ticked = false; // the first idle pass ticks at once
    MSG msg;
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        if (g_AppActive) PollInput();
        // A late tick is not caught up: the next one is due an interval after the late one started.
        if (app.m_FrameInterval != 0 && (!ticked || UntilNextTick(last, app.m_FrameInterval) == 0)) {
            last = timeGetTime();
            ticked = true;
            app.m_TaskManager.RunTasks();
        }
        PollMp3Events();
        // Without ticks only messages come: they are waited for a millisecond at a time.
        const uint32_t wait = app.m_FrameInterval != 0 ? UntilNextTick(last, app.m_FrameInterval) : 1;
        if (wait != 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
    }
    EndProgram();
    return static_cast<int>(msg.wParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
    tpWinMainArgs args{instance, previous, commandLine, showCommand};
    // A failed set-up ends the program with 1, so that it never looks like a normal quit.
    if (!SetUpProgram(&args, OpeningTask)) return 1;
    return RunMessageLoop();
}
