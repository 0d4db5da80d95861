// Game controllers attached to the machine (the SDL host's joysticks; the headless host has the ones a test
// attaches).
#pragma once

#include <cstdint>
#include <string>

namespace host {

constexpr int kJoystickAxes = 8;
constexpr int kJoystickButtons = 128;
constexpr int kJoystickHats = 4;

struct JoystickCaps {
    int axes; // each at most the constant above
    int buttons;
    int hats;
};

struct JoystickState {
    int16_t axes[kJoystickAxes];       // -32768 to 32767
    uint8_t buttons[kJoystickButtons]; // nonzero while pressed
    int32_t hats[kJoystickHats];       // hundredths of a degree clockwise from up; -1 when centred
};

int JoystickCount();
std::string JoystickName(int index);

// An open controller; OpenJoystick returns null when the controller cannot be opened.
struct Joystick;
Joystick* OpenJoystick(int index);
void CloseJoystick(Joystick* joystick);
JoystickCaps CapsOf(Joystick* joystick);
void ReadJoystick(Joystick* joystick, JoystickState* state);

} // namespace host
