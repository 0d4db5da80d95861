/*
 * Reads the keyboard through DirectInput into a 256-byte state and turns seven of its keys into
 * global bytes. Initialize opens the keyboard, which it requires, and then looks for a controller,
 * which it can do without. The enumeration callbacks are plain functions, so they reach the input
 * object through g_App, which must be set, with its window made, before Initialize runs. After
 * that, each PollInput refreshes the state and copies it out.
 */
#include "engine/input/direct_input.h"

#include "engine/app/application.h"
#include "engine/app/win_app.h"
#include "engine/file/log.h"

uint8_t g_KeyUp;
uint8_t g_KeyDown;
uint8_t g_KeyLeft;
uint8_t g_KeyRight;
uint8_t g_KeyZ;
uint8_t g_KeyX;
uint8_t g_KeyCtrl;

namespace {

// DirectInput key numbers of the keys the game reads.
constexpr int kDikUp = 0xC8;
constexpr int kDikDown = 0xD0;
constexpr int kDikLeft = 0xCB;
constexpr int kDikRight = 0xCD;
constexpr int kDikZ = 0x2C;
constexpr int kDikX = 0x2D;
constexpr int kDikLeftControl = 0x1D;

constexpr LONG kAxisMin = -1000;
constexpr LONG kAxisMax = 1000;

// The controller's data format and cooperative level; a controller that refuses either is not used.
bool SetUpJoystick(IDirectInputDevice8* joystick) {
    return SUCCEEDED(joystick->SetDataFormat(&c_dfDIJoystick2)) &&
           SUCCEEDED(joystick->SetCooperativeLevel(g_App->m_Window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND));
}

} // namespace

bool tpCDirectInput::Initialize(void* winMainArgs) {
    HINSTANCE instance = static_cast<tpWinMainArgs*>(winMainArgs)->instance;
    if (FAILED(DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8,
                                  reinterpret_cast<void**>(&m_DirectInput), nullptr))) {
        tpCLog::Write("!-ERROR-! DirectInput8Create.");
        return false;
    }
    if (FAILED(m_DirectInput->CreateDevice(GUID_SysKeyboard, &m_Keyboard, nullptr))) return false;
    if (FAILED(m_Keyboard->SetDataFormat(&c_dfDIKeyboard))) return false;
    if (FAILED(m_Keyboard->SetCooperativeLevel(g_App->m_Window, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND)))
        return false;
    // A device needs its data format before it can be acquired, and its state can only be read
    // while it is acquired.
    m_Keyboard->Acquire();
    // EnumDevices calls back before it returns, so m_Joystick already holds the outcome on the
    // next line.
    m_DirectInput->EnumDevices(DI8DEVCLASS_GAMECTRL, EnumJoystickCallback, nullptr, DIEDFL_ATTACHEDONLY);
    if (m_Joystick) {
        // The game never reads the controller, so one that refuses its set-up is dropped rather than
        // ending the program.
        if (!SetUpJoystick(m_Joystick)) {
            SafeRelease(m_Joystick);
            return true;
        }
        // The axis ranges are set before Acquire because DirectInput refuses to change this
        // property on an acquired device.
        m_Joystick->EnumObjects(EnumJoystickAxesCallback, nullptr, DIDFT_AXIS);
        m_Joystick->Acquire();
    }
    return true;
}

// Each pointer is tested first, so this also cleans up after an Initialize that failed halfway.
void tpCDirectInput::Release() {
    if (m_Keyboard) m_Keyboard->Unacquire();
    if (m_Joystick) m_Joystick->Unacquire();
    SafeRelease(m_Keyboard);
    SafeRelease(m_Joystick);
    SafeRelease(m_DirectInput);
}

void tpCDirectInput::Poll() {
    if (!m_DirectInput) return;
    // A lost device is only acquired again here; its fresh state comes with the next poll.
    if (m_Keyboard && m_Keyboard->GetDeviceState(sizeof m_KeyState, m_KeyState) == DIERR_INPUTLOST)
        m_Keyboard->Acquire();
    if (m_Joystick) {
        m_Joystick->Poll();
        if (m_Joystick->GetDeviceState(sizeof m_JoystickState, &m_JoystickState) == DIERR_INPUTLOST)
            m_Joystick->Acquire();
    }
}

// The mask keeps every index inside the 256 bytes: 0x1C8 reads entry 0xC8, and -1 reads entry 255.
uint8_t tpCDirectInput::IsKeyDown(int key) { return (m_KeyState[key & 0xFF] & 0x80) ? 1 : 0; }

// Opens the first controller whose capabilities can be read; a controller whose capabilities fail is kept
// until the next one replaces it (and is released then).
BOOL CALLBACK EnumJoystickCallback(const DIDEVICEINSTANCE* instance, void*) {
    tpCDirectInput& input = *g_App;
    SafeRelease(input.m_Joystick);
    if (FAILED(input.m_DirectInput->CreateDevice(instance->guidInstance, &input.m_Joystick, nullptr)))
        return DIENUM_CONTINUE;
    // DirectInput requires the structure size to be filled in before GetCapabilities and fails the
    // call otherwise.
    input.m_JoystickCaps.dwSize = sizeof input.m_JoystickCaps;
    if (FAILED(input.m_Joystick->GetCapabilities(&input.m_JoystickCaps))) return DIENUM_CONTINUE;
    return DIENUM_STOP;
}

// Gives one axis the range -1000 to 1000, naming the axis by the identifier in dwType. A refusal
// ends the enumeration, and Initialize carries on with the controller all the same.
BOOL CALLBACK EnumJoystickAxesCallback(const DIDEVICEOBJECTINSTANCE* instance, void*) {
    DIPROPRANGE range{};
    range.diph.dwSize = sizeof range;
    range.diph.dwHeaderSize = sizeof range.diph;
    range.diph.dwHow = DIPH_BYID;
    range.diph.dwObj = instance->dwType;
    range.lMin = kAxisMin;
    range.lMax = kAxisMax;
    return SUCCEEDED(g_App->m_Joystick->SetProperty(DIPROP_RANGE, &range.diph)) ? DIENUM_CONTINUE
                                                                                : DIENUM_STOP;
}

// The bytes tell that a key is held, not that it was just pressed: they stay 1 on each pass until
// the key is let go.
void PollInput() {
    tpCDirectInput& input = *g_App;
    input.Poll();
    g_KeyUp = input.IsKeyDown(kDikUp);
    g_KeyDown = input.IsKeyDown(kDikDown);
    g_KeyLeft = input.IsKeyDown(kDikLeft);
    g_KeyRight = input.IsKeyDown(kDikRight);
    g_KeyZ = input.IsKeyDown(kDikZ);
    g_KeyX = input.IsKeyDown(kDikX);
    g_KeyCtrl = input.IsKeyDown(kDikLeftControl);
}
