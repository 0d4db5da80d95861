// The host: the only code that talks to the machine. The platform layer calls these functions; the program
// links host/sdl (a real window, keyboard and audio device) and the tests link host/headless (a virtual
// clock, scripted input, captured frames and boxes, fault injection).
#pragma once

#include <cstdint>

namespace host {

// Milliseconds of a monotonic clock, counting from a large value; wraps at 2^32.
uint32_t Milliseconds();

// The local date and time of the wall clock.
struct DateTime {
    int year, month, day, dayOfWeek, hour, minute, second, millisecond;
};
DateTime LocalTime();

// Waits at most ms milliseconds for an event to become ready (the headless host advances its clock instead).
void WaitForEvent(uint32_t ms);

// The one window. Its client area shows the frames given to Present.
bool OpenWindow(int width, int height);
void ShowWindow();
void CloseWindow();
// Full screen shows the picture letterboxed on the whole desktop; otherwise a window of the picture's size.
void SetFullscreen(bool fullscreen);
// 32-bit 0xAARRGGBB pixels, rows from the top.
void SetWindowIcon(const uint32_t* pixels, int width, int height);
void SetCursorVisible(bool visible);

enum class EventKind {
    KeyDown, // key: the key went down (repeat: it was down already)
    KeyUp,
    Activate, // the window got the keyboard focus
    Deactivate,
    Expose, // the window must be painted again
    Close   // the user or a signal asks the program to end
};

struct Event {
    EventKind kind;
    uint8_t vk;   // Windows virtual-key code of the key
    uint8_t scan; // set-1 scan code of the key (its DirectInput key number without the extended bit)
    bool extended;
    bool repeat;
};

// Takes the next pending event; false when there is none.
bool PollEvent(Event* event);

// Positional keyboard state: 256 entries indexed by DirectInput key number, nonzero while the key is down.
const uint8_t* KeyState();

// A finished 640 x 480 picture, 0xAARRGGBB pixels, pitch in pixels; the alpha channel is not shown. A row
// marked in solid (one byte per row; solid may be null) holds nothing but solidColor, and its pixels are not
// read. A repeat is the picture of the last Present again, pixel for pixel: the host need not read it.
void Present(const uint32_t* pixels, int width, int height, int pitch, const uint8_t* solid,
             uint32_t solidColor, bool repeat);

// Shows a message to the user (UTF-8) when a display exists. Never runs the program's message loop.
void ShowMessageBox(const char* caption, const char* text);

// True when the test harness has asked the named platform function to fail on this call.
bool FaultInjected(const char* function);

} // namespace host
