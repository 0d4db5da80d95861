/*
 * Reads a window's id and size from the X server, then keeps that size current from
 * ConfigureNotify events.
 */
#include "platform/host/sdl/sdl_x11.h"

#include <SDL_syswm.h>

namespace host::x11 {

WindowSize ReadWindowSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before filling info; left unset, the call can fail.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return {};
    return {info.info.x11.window, attributes.width, attributes.height};
}

bool Resized(const SDL_SysWMmsg& message, WindowSize& size) {
    if (message.subsystem != SDL_SYSWM_X11 || size.id == 0) return false;
    const XEvent& e = message.msg.x11.event;
    if (e.type != ConfigureNotify || e.xconfigure.window != size.id) return false;
    // ConfigureNotify also reports moves and restacking, so an unchanged 640 x 480 returns false.
    if (e.xconfigure.width == size.width && e.xconfigure.height == size.height) return false;
    size.width = e.xconfigure.width;
    size.height = e.xconfigure.height;
    return true;
}

} // namespace host::x11
