// The game controllers of the SDL host.
#include "platform/host/joystick.h"

#include <SDL.h>
#include <algorithm>

namespace host {

// The handle callers hold: OpenJoystick allocates it around an open SDL device, and CloseJoystick
// closes the device before deleting it.
struct Joystick {
    SDL_Joystick* sdl;
};

namespace {

// Starts SDL's joystick subsystem on first use; once it runs, this is only a flag test.
bool EnsureJoysticks() { return SDL_WasInit(SDL_INIT_JOYSTICK) || SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0; }

// SDL's hat bits as a point of view: hundredths of a degree clockwise from up.
int32_t PovOf(Uint8 hat) {
    switch (hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        // A centred hat gives -1, because 0 already means up.
        return -1;
    }
}

} // namespace

int JoystickCount() { return EnsureJoysticks() ? std::max(SDL_NumJoysticks(), 0) : 0; }

std::string JoystickName(int index) {
    const char* name = EnsureJoysticks() ? SDL_JoystickNameForIndex(index) : nullptr;
    return name ? name : "";
}

Joystick* OpenJoystick(int index) {
    if (!EnsureJoysticks()) return nullptr;
    SDL_Joystick* sdl = SDL_JoystickOpen(index);
    return sdl ? new Joystick{sdl} : nullptr;
}

void CloseJoystick(Joystick* joystick) {
    if (!joystick) return;
    SDL_JoystickClose(joystick->sdl);
    delete joystick;
}

// SDL reports a failed count as a negative number, which becomes 0 here. The upper limits matter
// because ReadJoystick uses these counts as loop bounds.
JoystickCaps CapsOf(Joystick* joystick) {
    return {std::clamp(SDL_JoystickNumAxes(joystick->sdl), 0, kJoystickAxes),
            std::clamp(SDL_JoystickNumButtons(joystick->sdl), 0, kJoystickButtons),
            std::clamp(SDL_JoystickNumHats(joystick->sdl), 0, kJoystickHats)};
}

void ReadJoystick(Joystick* joystick, JoystickState* state) {
    // The getters below return the values of SDL's last update, so the update comes first.
    SDL_JoystickUpdate();
    JoystickCaps caps = CapsOf(joystick);
    *state = {};
    for (int i = 0; i < caps.axes; ++i)
        state->axes[i] = SDL_JoystickGetAxis(joystick->sdl, i);
    for (int i = 0; i < caps.buttons; ++i)
        state->buttons[i] = SDL_JoystickGetButton(joystick->sdl, i);
    // Runs over every hat slot, not only those the device has: the zero left by the clearing above
    // would read as a hat held up.
    for (int i = 0; i < kJoystickHats; ++i)
        state->hats[i] = i < caps.hats ? PovOf(SDL_JoystickGetHat(joystick->sdl, i)) : -1;
}

} // namespace host
