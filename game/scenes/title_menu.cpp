// The title screen: Z starts the game data and the resources and hands over to the file menu and the
// campaign; Escape ends the program for as long as the task lives, which is the rest of the run.
#include "engine/app/application.h"
#include "engine/app/frame_tasks.h"
#include "engine/file/log.h"
#include "engine/graphics/camera.h"
#include "engine/input/direct_input.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"

namespace {

struct TitleSprite {
    tpCTexture CResourceStore::*member;
    float x, y;
};
const TitleSprite kTitleScreen[] = {
    {&CResourceStore::g_TexLogoLowmarsh, 40, 50},   {&CResourceStore::g_TexTitle, 195, 180},
    {&CResourceStore::g_TexMenu, 190, 260},         {&CResourceStore::g_TexLogoTallbow, 170, 400},
    {&CResourceStore::g_TexLogoFernwick, 340, 400}, {&CResourceStore::g_TexNotice, 80, 450},
};

// The tasks of a started game, in the order they are added.
struct GameTask {
    uint8_t level;
    tpTaskProc callback;
    bool midiOnly; // added only while the tunes are on
};
const GameTask kGameTasks[] = {
    {3, BgmTask, true},
    {3, BackdropTask, false},
    {4, LoadMenuTask, false},
    {7, EventTask, false},
};

const char kGameDataFailure[] = "ゲームデータの初期化に失敗しました！";
const char kResourceFailure[] = "リソースの初期化に失敗しました！";

bool EscapePressed() { return g_App->m_LastKeyDown == VK_ESCAPE; }

void StopProgram() {
    g_App->m_TaskManager.m_Stop = 1;
    DestroyWindow(g_App->m_Window);
}

// A start that cannot go on: the box, then the program ends with 1, so that the shell sees the failure. The
// window's destruction posts the quit message with 0; posted again after it, the quit message carries 1.
void QuitWithWarning(const char* text) {
    MessageBoxA(nullptr, text, "Vantor", MB_OK | MB_ICONWARNING);
    StopProgram();
    PostQuitMessage(1);
}

void DrawTitleScreen() {
    for (const TitleSprite& sprite : kTitleScreen)
        g_App->DrawSprite(&(g_ResourceStore.*sprite.member), sprite.x, sprite.y, 1, 1);
}

// The confirmation: false when the game data or the resources could not be started (the box is shown).
bool StartGame() {
    if (!g_GameData.InitGame()) {
        tpCLog::Write(">>ERROR!! -TitleMenuTask InitGame!");
        QuitWithWarning(kGameDataFailure);
        return false;
    }
    if (!InitResource()) {
        tpCLog::Write(">>ERROR!! -TitleMenuTask InitResource!");
        QuitOnResourceFailure();
        return false;
    }
    ComputeProjectionScale(g_App, &g_ProjMatrix);
    g_GameState = 12;
    for (const GameTask& t : kGameTasks)
        if (!t.midiOnly || g_MidiOn) g_App->m_TaskManager.AddTask(t.level, t.callback);
    return true;
}

} // namespace

void QuitOnResourceFailure() { QuitWithWarning(kResourceFailure); }

void TitleMenuTask(tpTask* task) {
    switch (task->step) {
    case 0:
        DrawTitleScreen();
        if (g_KeyWait != 0) return;
        if (g_KeyZ) {
            // No sound: the sounds are loaded by the confirmation.
            task->step = 2;
            g_KeyWait = 10 / g_FrameStep;
        } else if (EscapePressed()) {
            StopProgram();
        }
        return;
    case 2:
        if (!StartGame()) return;
        task->step = 3;
        [[fallthrough]];
    case 3:
        // The window's destroy handler stops the scheduler.
        if (EscapePressed()) DestroyWindow(g_App->m_Window);
        return;
    default:
        return;
    }
}
