// The keys a host can report, with their Windows virtual-key codes and set-1 scan codes. Both hosts use this
// one table: the SDL host finds keys by USB usage (SDL's scancode), the headless host by name.
#pragma once

#include <cstdint>

namespace host {

struct KeyInfo {
    const char* name;  // "A", "Z", "Up", "LeftCtrl", "Escape", ...
    uint8_t vk;        // virtual-key code of WM_KEYDOWN
    uint8_t scan;      // set-1 scan code
    bool extended;     // the scan code has the E0 prefix
    uint16_t usbUsage; // USB HID keyboard usage (equal to SDL_Scancode)
};

// DirectInput key number of a key: the scan code, plus 0x80 for an extended key.
inline uint8_t DikOf(const KeyInfo& key) {
    return static_cast<uint8_t>(key.scan | (key.extended ? 0x80 : 0));
}

const KeyInfo* FindKeyByName(const char* name);
// Every key of the table; count receives their number.
const KeyInfo* AllKeys(int* count);
const KeyInfo* FindKeyByUsbUsage(int usage);

} // namespace host
