/*
 * Checks the DirectInput layer against the headless host, where keys, joysticks and failures are
 * scripted. A test schedules or attaches something on the host, lets pending events through where
 * keys are involved, and then reads the result through the DirectInput interfaces. Devices follow
 * a fixed order: create, set the data format, acquire, read; several tests break that order on
 * purpose and expect a specific error code. The host state is shared by the whole process, so the
 * fixture resets it before it creates the interface.
 */
#include "platform/dinput.h"
#include "platform/host/headless/headless.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class DirectInputDevices : public testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                     reinterpret_cast<void**>(&m_Input), nullptr),
                  DI_OK);
    }
    void TearDown() override { SafeRelease(m_Input); }

    // Gives a keyboard that is set up but not yet acquired, so a test can check both sides of
    // Acquire. The caller releases it.
    IDirectInputDevice8* Keyboard() {
        IDirectInputDevice8* keyboard = nullptr;
        EXPECT_EQ(m_Input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
        EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
        EXPECT_EQ(keyboard->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
        return keyboard;
    }

    // Takes the host's pending events, as the message queue does.
    static void Pump() {
        // The event itself is thrown away; polling is what matters, because it lets the scheduled
        // keys take effect.
        host::Event e;
        while (host::PollEvent(&e)) {
        }
    }

    IDirectInput8* m_Input = nullptr;
};

TEST(DirectInput8Create, RefusesAnotherVersionOrInterface) {
    // Starts non-null so that the check below can tell a cleared pointer from an untouched one.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &out, nullptr), DIERR_INVALIDPARAM);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IUnknown, &out, nullptr),
              DIERR_INVALIDPARAM);
    // The arguments are the ones SetUp succeeds with, so the injected failure is the sole reason
    // for this call to fail.
    headless::FailNext("DirectInput8Create");
    EXPECT_TRUE(FAILED(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &out, nullptr)));
}

TEST_F(DirectInputDevices, KeyboardStateIsTheHostsKeysByPosition) {
    IDirectInputDevice8* keyboard = Keyboard();
    BYTE state[256];
    EXPECT_EQ(keyboard->GetDeviceState(sizeof state, state), DIERR_NOTACQUIRED);
    EXPECT_EQ(keyboard->Acquire(), DI_OK);
    // Events scheduled at the current time are due at once, so Pump can take them without
    // advancing the clock.
    uint32_t now = headless::Clock();
    headless::ScheduleKey(now, "Z", true);
    headless::ScheduleKey(now, "RightCtrl", true);
    headless::ScheduleKey(now, "Up", true);
    headless::ScheduleKey(now, "Up", false);
    Pump();
    ASSERT_EQ(keyboard->GetDeviceState(sizeof state, state), DI_OK);
    for (int dik = 0; dik < 256; ++dik) {
        // DirectInput marks a held key with the high bit, 0x80, at the index of its key code. The
        // whole table is compared, so a stray key would fail the test too.
        BYTE expected = dik == 0x2C || dik == 0x9D ? 0x80 : 0; // Z and right Ctrl; Up went up again
        EXPECT_EQ(state[dik], expected) << "key " << dik;
    }
    // The size has to match the keyboard format's 256 bytes; a shorter buffer is refused, not
    // partly filled.
    EXPECT_EQ(keyboard->GetDeviceState(16, state), DIERR_INVALIDPARAM);
    keyboard->Release();
}

TEST_F(DirectInputDevices, LostInputUnacquiresUntilAcquiredAgain) {
    IDirectInputDevice8* keyboard = Keyboard();
    keyboard->Acquire();
    BYTE state[256];
    // The failure is injected for one call. The second read gets a different error because losing
    // the input also drops the acquisition, and it stays dropped until Acquire is called again.
    headless::FailNext("Keyboard.GetDeviceState");
    EXPECT_EQ(keyboard->GetDeviceState(sizeof state, state), DIERR_INPUTLOST);
    EXPECT_EQ(keyboard->GetDeviceState(sizeof state, state), DIERR_NOTACQUIRED);
    EXPECT_EQ(keyboard->Acquire(), DI_OK);
    EXPECT_EQ(keyboard->GetDeviceState(sizeof state, state), DI_OK);
    keyboard->Release();
}

TEST_F(DirectInputDevices, DeviceSetUpChecksItsArguments) {
    IDirectInputDevice8* keyboard = nullptr;
    ASSERT_EQ(m_Input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
    EXPECT_EQ(keyboard->Acquire(), DIERR_INVALIDPARAM); // no data format yet
    EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIJoystick2), DIERR_INVALIDPARAM);
    // Exclusive and non-exclusive contradict each other; the next call fails for the opposite
    // reason, as it names neither foreground nor background.
    EXPECT_EQ(keyboard->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE),
              DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE), DIERR_INVALIDPARAM);
    // These flags are the valid pair that Keyboard() uses, so the error comes from the injected
    // failure.
    headless::FailNext("Keyboard.SetCooperativeLevel");
    EXPECT_TRUE(FAILED(keyboard->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND)));
    keyboard->Release();
}

// What Collect gathers, together with the answer it gives after each device.
struct Enumerated {
    std::vector<DIDEVICEINSTANCEA> devices;
    BOOL answer = DIENUM_CONTINUE;
};

BOOL CALLBACK Collect(LPCDIDEVICEINSTANCEA instance, LPVOID ref) {
    // The instance is stored by value, so the entries stay usable after the enumeration has
    // returned.
    auto* seen = static_cast<Enumerated*>(ref);
    seen->devices.push_back(*instance);
    return seen->answer;
}

TEST_F(DirectInputDevices, GameControllersAreTheHostsJoysticks) {
    // With no joystick attached the enumeration still succeeds; it just never calls back.
    Enumerated none;
    EXPECT_EQ(m_Input->EnumDevices(DI8DEVCLASS_GAMECTRL, Collect, &none, DIEDFL_ATTACHEDONLY), DI_OK);
    EXPECT_TRUE(none.devices.empty());

    headless::AttachJoystick("Pad one", 2, 4, 1);
    headless::AttachJoystick("Pad two", 6, 12, 0);
    Enumerated first;
    // Two pads are attached but the callback asks to stop, so one entry proves that its answer is
    // obeyed.
    first.answer = DIENUM_STOP;
    m_Input->EnumDevices(DI8DEVCLASS_GAMECTRL, Collect, &first, DIEDFL_ATTACHEDONLY);
    ASSERT_EQ(first.devices.size(), 1u);
    EXPECT_STREQ(first.devices[0].tszInstanceName, "Pad one");

    Enumerated both;
    m_Input->EnumDevices(DI8DEVCLASS_GAMECTRL, Collect, &both, DIEDFL_ATTACHEDONLY);
    ASSERT_EQ(both.devices.size(), 2u);
    IDirectInputDevice8* pad = nullptr;
    // Opens the second pad by its instance GUID. Its 6 axes and 12 buttons differ from the first
    // pad's 2 and 4, so the capabilities below show which one was opened.
    ASSERT_EQ(m_Input->CreateDevice(both.devices[1].guidInstance, &pad, nullptr), DI_OK);
    // The host joystick is open exactly as long as the device object lives: one after
    // CreateDevice, none after Release.
    EXPECT_EQ(headless::OpenJoystickCount(), 1);
    DIDEVCAPS caps{};
    EXPECT_EQ(pad->GetCapabilities(&caps), DIERR_INVALIDPARAM); // the size member is not set
    caps.dwSize = sizeof caps;
    ASSERT_EQ(pad->GetCapabilities(&caps), DI_OK);
    EXPECT_EQ(caps.dwAxes, 6u);
    EXPECT_EQ(caps.dwButtons, 12u);
    pad->Release();
    EXPECT_EQ(headless::OpenJoystickCount(), 0);
}

// Keeps dwType because it identifies the object and can be passed back as the dwObj of a DIPH_BYID
// property.
BOOL CALLBACK CollectAxis(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID ref) {
    static_cast<std::vector<DWORD>*>(ref)->push_back(object->dwType);
    return DIENUM_CONTINUE;
}

TEST_F(DirectInputDevices, ControllerAxesReadInTheRangeSetForThem) {
    headless::AttachJoystick("Pad", 2, 4, 1);
    Enumerated pads;
    m_Input->EnumDevices(DI8DEVCLASS_GAMECTRL, Collect, &pads, DIEDFL_ATTACHEDONLY);
    ASSERT_EQ(pads.devices.size(), 1u);
    IDirectInputDevice8* pad = nullptr;
    ASSERT_EQ(m_Input->CreateDevice(pads.devices[0].guidInstance, &pad, nullptr), DI_OK);
    ASSERT_EQ(pad->SetDataFormat(&c_dfDIJoystick2), DI_OK);
    std::vector<DWORD> axes;
    ASSERT_EQ(pad->EnumObjects(CollectAxis, &axes, DIDFT_AXIS), DI_OK);
    ASSERT_EQ(axes.size(), 2u);

    // The header carries the size of the whole property and of the header itself. The range is set
    // for the first axis alone, so the second one keeps its default.
    DIPROPRANGE range{{sizeof range, sizeof range.diph, axes[0], DIPH_BYID}, -1000, 1000};
    EXPECT_EQ(pad->SetProperty(DIPROP_RANGE, &range.diph), DI_OK);
    // The pad has two axes, so an axis with instance number 5 cannot be found.
    DIPROPRANGE missing{
        {sizeof range, sizeof range.diph, DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(5), DIPH_BYID}, 0, 9};
    EXPECT_EQ(pad->SetProperty(DIPROP_RANGE, &missing.diph), DIERR_OBJECTNOTFOUND);

    pad->Acquire();
    // DI_NOEFFECT is a success code: the device needs no polling, and the state can be read
    // straight away.
    EXPECT_EQ(pad->Poll(), DI_NOEFFECT);
    DIJOYSTATE2 state;
    ASSERT_EQ(pad->GetDeviceState(sizeof state, &state), DI_OK);
    EXPECT_EQ(state.lX, 0);     // centred in -1000..1000
    // The middle of 0..65535 is 32767.5, so the expected value also fixes the rounding, which goes
    // up.
    EXPECT_EQ(state.lY, 32768); // centred in the default 0..65535
    // A centred hat reads as all bits set, not as angle 0, which would mean up.
    EXPECT_EQ(state.rgdwPOV[0], 0xFFFFFFFFu);
    pad->Release();
}

} // namespace
