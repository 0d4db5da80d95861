// The game controllers of the headless host: none, unless a test attaches some.
#include "platform/host/headless/headless.h"
#include "platform/host/headless/internal.h"
#include "platform/host/joystick.h"

#include <algorithm>

namespace host {

struct Joystick {
    JoystickCaps caps;
};

} // namespace host

namespace headless {

namespace {

struct Attached {
    std::string name;
    host::JoystickCaps caps;
};

struct Joysticks {
    std::vector<Attached> attached;
    int open = 0;
};

// Never destroyed: a static application object closes its controller during static destruction.
Joysticks& J() {
    static Joysticks& state = *new Joysticks;
    return state;
}

} // namespace

void AttachJoystick(const char* name, int axes, int buttons, int hats) {
    J().attached.push_back(
        {name,
         {std::clamp(axes, 0, host::kJoystickAxes), std::clamp(buttons, 0, host::kJoystickButtons),
          std::clamp(hats, 0, host::kJoystickHats)}});
}

int OpenJoystickCount() { return J().open; }

// The controllers still open stay counted, so a test sees the ones a previous test left open.
void ResetJoysticks() { J().attached.clear(); }

} // namespace headless

namespace host {

using headless::J;

int JoystickCount() { return static_cast<int>(J().attached.size()); }

std::string JoystickName(int index) {
    return index >= 0 && index < JoystickCount() ? J().attached[index].name : "";
}

Joystick* OpenJoystick(int index) {
    if (index < 0 || index >= JoystickCount()) return nullptr;
    ++J().open;
    return new Joystick{J().attached[index].caps};
}

void CloseJoystick(Joystick* joystick) {
    if (!joystick) return;
    --J().open;
    delete joystick;
}

JoystickCaps CapsOf(Joystick* joystick) { return joystick->caps; }

// Attached controllers rest: axes centred, no button, hats centred.
void ReadJoystick(Joystick*, JoystickState* state) {
    *state = {};
    std::fill(std::begin(state->hats), std::end(state->hats), -1);
}

} // namespace host
