// CGameApp: the game's application object.
#pragma once

#include "engine/app/application.h"

class CGameApp : public tpCApplication {
public:
    void RunFrame(bool force) override;
    void PreCreateWindow() override;
    void OnPaint() override;
    void OnDestroy() override;
    void OnActivate(WPARAM wParam) override;
};

extern CGameApp g_GameApp;

// WinMain's set-up steps in order (window, device, input, font, sprite, light, camera, sound, the frame
// tasks); false at the first that fails. opening, unless null, is the task added at level 1 between the two
// frame tasks.
bool SetUpProgram(tpWinMainArgs* args, tpTaskProc opening);
// What follows the main loop: the mp3 graph and the two standard audio paths are released.
void EndProgram();
// One tick as the message loop runs it, for a driver that keeps the clock itself (the tests and benchmarks on
// the headless host): the waiting messages up to a quit, the keyboard, the tasks and the mp3 events. After
// the quit message the scheduler is stopped (OnDestroy set its flag), so the tasks run nothing.
void RunTickPass();

// The icon resource of the program's window.
constexpr WORD kIconResource = 101;
