#include "engine/app/application.h"

tpCApplication* g_App = nullptr;
uint8_t g_AppActive = 1;
const int32_t g_FrameStep = 1;

// The input part is released first; the graphics part's own destructor then releases the Direct3D objects.
tpCDirectX::~tpCDirectX() { tpCDirectInput::Release(); }

tpCApplication::tpCApplication() : m_Light{} {
    if (!g_App) g_App = this;
}
