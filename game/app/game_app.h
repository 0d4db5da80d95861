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

// The icon resource of the program's window.
constexpr WORD kIconResource = 101;
