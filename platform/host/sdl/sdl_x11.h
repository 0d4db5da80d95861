// What the X server says of the game's window where SDL's video driver is X11. SDL's own idea of the window's
// size can be wrong there: without a window manager a full-screen window keeps the size it was made with,
// while SDL takes it, and sizes its surface, for the desktop's.
#pragma once

#include <SDL.h>
#include <cstdint>

namespace host::x11 {

struct WindowSize {
    uint64_t id = 0; // the X window; 0 when nothing is known
    int width = 0, height = 0;
};

// The window's size as the X server has it; an empty size under another video driver.
WindowSize ReadWindowSize(SDL_Window* window);
// True when the event of the window system is the X server's new size for the window of size.id; the size
// then holds it.
bool Resized(const SDL_SysWMmsg& message, WindowSize& size);

} // namespace host::x11
