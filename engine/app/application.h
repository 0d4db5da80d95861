// tpCApplication: the application object's base, joining the DirectX parts and the window, with the light and
// the log. g_App points at the one application object.
#pragma once

#include "engine/app/win_app.h"
#include "engine/file/log.h"
#include "engine/graphics/direct_graphics.h"
#include "engine/input/direct_input.h"

#include <cstdint>

class tpCDirectX : public tpCDirectGraphics, public tpCDirectInput {
public:
    ~tpCDirectX();
};

class tpCApplication : public tpCDirectX, public tpCWinApp {
public:
    tpCApplication();

    D3DLIGHT8 m_Light; // light 0 of the device
    tpCLog m_Log;
};

extern tpCApplication* g_App;
extern uint8_t g_AppActive;       // 1 while the window is active
extern const int32_t g_FrameStep; // ticks are g_FrameStep << 4 milliseconds apart
