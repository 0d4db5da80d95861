// tpCDirectInput: the keyboard (and the first game controller) through DirectInput 8, and the key bytes
// that every scene reads.
#pragma once

#include <cstdint>

class tpCDirectInput {
public:
    bool Initialize(void* winMainArgs);
    void Release();
    void Poll();
    uint8_t IsKeyDown(int key);
};

// Turns the keyboard state into the key bytes; called on every idle pass while the window is active.
void PollInput();

extern uint8_t g_KeyUp;
extern uint8_t g_KeyDown;
extern uint8_t g_KeyLeft;
extern uint8_t g_KeyRight;
extern uint8_t g_KeyZ;
extern uint8_t g_KeyX;
extern uint8_t g_KeyCtrl;
