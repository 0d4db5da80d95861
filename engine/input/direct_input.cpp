// Minimal body until the keyboard is read: no device, every key byte 0.
#include "engine/input/direct_input.h"

uint8_t g_KeyUp;
uint8_t g_KeyDown;
uint8_t g_KeyLeft;
uint8_t g_KeyRight;
uint8_t g_KeyZ;
uint8_t g_KeyX;
uint8_t g_KeyCtrl;

bool tpCDirectInput::Initialize(void*) { return true; }
void tpCDirectInput::Release() {}
void tpCDirectInput::Poll() {}
uint8_t tpCDirectInput::IsKeyDown(int) { return 0; }

void PollInput() {}
