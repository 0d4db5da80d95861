// tpCDirectInput: the keyboard (and the first game controller) through DirectInput 8, and the key bytes
// that every scene reads.
#pragma once

#include "platform/dinput.h"

#include <cstdint>

class tpCDirectInput {
public:
    bool Initialize(void* winMainArgs);
    void Release();
    void Poll();
    uint8_t IsKeyDown(int key);

    IDirectInput8* m_DirectInput = nullptr;
    IDirectInputDevice8* m_Keyboard = nullptr;
    IDirectInputDevice8* m_Joystick = nullptr; // null when no controller was opened
    DIDEVCAPS m_JoystickCaps = {};
    DIJOYSTATE2 m_JoystickState = {}; // filled by every poll, read by nothing
    BYTE m_KeyState[256] = {};        // by DirectInput key number; bit 7 while the key is down
};

// The enumeration callbacks of tpCDirectInput::Initialize; they reach the input object through g_App.
BOOL CALLBACK EnumJoystickCallback(const DIDEVICEINSTANCE* instance, void* ref);
BOOL CALLBACK EnumJoystickAxesCallback(const DIDEVICEOBJECTINSTANCE* instance, void* ref);

// Turns the keyboard state into the key bytes; called on every idle pass while the window is active.
void PollInput();

// 1 while the key is held, else 0.
extern uint8_t g_KeyUp;
extern uint8_t g_KeyDown;
extern uint8_t g_KeyLeft;
extern uint8_t g_KeyRight;
extern uint8_t g_KeyZ;    // decide
extern uint8_t g_KeyX;    // cancel
extern uint8_t g_KeyCtrl; // left Control: fast messages
