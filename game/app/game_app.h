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

// The icon resource of the program's window.
constexpr WORD kIconResource = 101;
