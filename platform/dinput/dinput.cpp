/*
 * Presents the host's key state and joysticks as DirectInput devices. DirectInput8Create hands out
 * a DirectInput object, whose EnumDevices reports instance identifiers that CreateDevice turns
 * back into a Keyboard or a Joystick. Both build on Device, which holds the data format and the
 * acquired flag and checks each state request before the derived class fills the buffer. A caller
 * must set a data format and then acquire the device before GetDeviceState succeeds.
 */
#include "platform/dinput.h"

#include "platform/host/host.h"
#include "platform/host/joystick.h"

#include <cstdio>
#include <string>

// The layer's own identifiers: family "WBDI".
constexpr DWORD kFamily = 0x57424449;
// The extern declarations in the header give these constants external linkage; without them, const
// at namespace scope would keep each one private to this file.
const IID IID_IDirectInput8A = LayerGuid(kFamily, 1);
const GUID GUID_SysKeyboard = LayerGuid(kFamily, 2);
const GUID DIPROP_RANGE = LayerGuid(kFamily, 3);

// The object list stays empty because only dwSize and dwDataSize are read here: SetDataFormat
// compares the latter with the device's StateSize.
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), 0, 0, 256, 0, nullptr};
const DIDATAFORMAT c_dfDIJoystick2 = {sizeof(DIDATAFORMAT), 0, 0, sizeof(DIJOYSTATE2), 0, nullptr};

namespace {

// A controller's instance identifier: family "WBJS", numbered by the host's index.
constexpr DWORD kJoystickFamily = 0x57424A53;

GUID JoystickInstance(int index) { return LayerGuid(kJoystickFamily, static_cast<WORD>(index)); }

// The host index of a controller's instance identifier, or -1.
int JoystickIndexOf(REFGUID guid) {
    // Data3 carries the index. Rebuilding the identifier from it and comparing the whole rejects
    // one that matches only in family and number. The index is not checked against the joysticks
    // present; CreateDevice does that.
    return guid.Data1 == kJoystickFamily && guid == JoystickInstance(guid.Data3) ? guid.Data3 : -1;
}

// The two cooperative-level choices, each exactly once.
bool ValidLevel(DWORD flags) {
    bool exclusive = flags & DISCL_EXCLUSIVE, nonExclusive = flags & DISCL_NONEXCLUSIVE;
    bool foreground = flags & DISCL_FOREGROUND, background = flags & DISCL_BACKGROUND;
    // Inequality of two bools means exactly one is set: NONEXCLUSIVE with FOREGROUND (6) passes,
    // while adding EXCLUSIVE (7) or leaving out a pair fails.
    return exclusive != nonExclusive && foreground != background;
}

// What keyboard and controller share: the data format, the cooperative level and acquisition.
class Device : public ComObject<IDirectInputDevice8A> {
public:
    explicit Device(const char* kind) : m_Kind(kind) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        return QueryOwnInterface<IUnknown>(this, IID_IUnknown, iid, object);
    }

    HRESULT SetDataFormat(LPCDIDATAFORMAT format) override {
        if (Fault("SetDataFormat")) return E_FAIL;
        // The size test ties a format to its kind of device: a keyboard takes 256 bytes, a
        // controller 272.
        if (!format || format->dwSize != sizeof(DIDATAFORMAT) || format->dwDataSize != StateSize())
            return DIERR_INVALIDPARAM;
        // The format is fixed while the device is acquired, so the state size cannot change
        // between reads.
        if (m_Acquired) return DIERR_ACQUIRED;
        // Only the pointer is kept, so the format must outlive the device, as the predefined
        // global ones do.
        m_Format = format;
        return DI_OK;
    }

    HRESULT SetCooperativeLevel(HWND, DWORD flags) override {
        if (Fault("SetCooperativeLevel")) return E_FAIL;
        // The level is checked but not stored; acquisition does not depend on it.
        return ValidLevel(flags) ? DI_OK : DIERR_INVALIDPARAM;
    }

    HRESULT Acquire() override {
        if (Fault("Acquire")) return E_FAIL;
        if (!m_Format) return DIERR_INVALIDPARAM;
        // S_FALSE is still a success code, so a repeated Acquire passes a SUCCEEDED test.
        if (m_Acquired) return S_FALSE;
        m_Acquired = true;
        return DI_OK;
    }

    HRESULT Unacquire() override {
        if (!m_Acquired) return DI_NOEFFECT;
        m_Acquired = false;
        return DI_OK;
    }

    HRESULT GetDeviceState(DWORD size, LPVOID data) override {
        // ReadState gets no length and writes the full state, so this exact match is what keeps it
        // inside the caller's buffer. It comes before the acquisition test, so a wrong size gives
        // DIERR_INVALIDPARAM even on an unacquired device.
        if (!data || !m_Format || size != m_Format->dwDataSize) return DIERR_INVALIDPARAM;
        if (!m_Acquired) return DIERR_NOTACQUIRED;
        if (Fault("GetDeviceState")) {
            // The format is kept, so a caller recovers with Acquire alone.
            m_Acquired = false; // another program took the device
            return DIERR_INPUTLOST;
        }
        ReadState(data);
        return DI_OK;
    }

    HRESULT Poll() override {
        if (!m_Acquired) return DIERR_NOTACQUIRED;
        return DI_NOEFFECT; // both kinds are read when their state is asked for
    }

protected:
    bool Fault(const char* method) const { return host::FaultInjected((m_Kind + "." + method).c_str()); }

    // This must equal the number of bytes ReadState writes, since callers size their buffers by
    // it.
    virtual DWORD StateSize() const = 0;
    virtual void ReadState(void* data) = 0;

private:
    std::string m_Kind;
    LPCDIDATAFORMAT m_Format = nullptr;
    // True only once a format is set: Acquire demands one and nothing resets m_Format to null.
    bool m_Acquired = false;
};

// The system keyboard: the host's positional key state.
class Keyboard : public Device {
public:
    Keyboard() : Device("Keyboard") {}

    HRESULT GetCapabilities(LPDIDEVCAPS caps) override {
        // The caller fills in dwSize beforehand; it is the only field read before the structure is
        // overwritten.
        if (!caps || caps->dwSize != sizeof(DIDEVCAPS)) return DIERR_INVALIDPARAM;
        if (Fault("GetCapabilities")) return E_FAIL;
        *caps = DIDEVCAPS{sizeof(DIDEVCAPS), DIDC_ATTACHED, DI8DEVTYPE_KEYBOARD, 0, 256, 0, 0, 0, 0, 0, 0};
        return DI_OK;
    }

    // The keys are not enumerated: the system reads them by number.
    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA, LPVOID, DWORD) override { return DI_OK; }
    HRESULT SetProperty(REFGUID, LPCDIPROPHEADER) override { return DIERR_UNSUPPORTED; }

protected:
    DWORD StateSize() const override { return 256; }

    void ReadState(void* data) override {
        const uint8_t* keys = host::KeyState();
        BYTE* state = static_cast<BYTE*>(data);
        for (int i = 0; i < 256; ++i)
            state[i] = keys[i] ? 0x80 : 0;
    }
};

// Offsets of the axes in DIJOYSTATE2: X, Y, Z, Rx, Ry, Rz, then the two sliders.
const DWORD kAxisOffsets[host::kJoystickAxes] = {0, 4, 8, 12, 16, 20, 24, 28};

// The default range gives the raw value moved up by 32768, so an axis at 0 reads 32768.
// SetProperty keeps min below max.
struct AxisRange {
    LONG min = 0;
    LONG max = 65535;
};

// A game controller: one host joystick, its axes scaled to their ranges.
class Joystick : public Device {
public:
    // Takes over the open handle; the destructor closes it, so it must not be shared with another
    // Joystick.
    explicit Joystick(host::Joystick* joystick) : Device("Joystick"), m_Joystick(joystick) {}
    ~Joystick() override { host::CloseJoystick(m_Joystick); }

    HRESULT GetCapabilities(LPDIDEVCAPS caps) override {
        if (!caps || caps->dwSize != sizeof(DIDEVCAPS)) return DIERR_INVALIDPARAM;
        if (Fault("GetCapabilities")) return E_FAIL;
        host::JoystickCaps c = host::CapsOf(m_Joystick);
        *caps = DIDEVCAPS{sizeof(DIDEVCAPS),
                          DIDC_ATTACHED,
                          DI8DEVTYPE_JOYSTICK,
                          static_cast<DWORD>(c.axes),
                          static_cast<DWORD>(c.buttons),
                          static_cast<DWORD>(c.hats),
                          0,
                          0,
                          0,
                          0,
                          0};
        return DI_OK;
    }

    // The axes are the only objects enumerated.
    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID ref, DWORD flags) override {
        if (!callback) return DIERR_INVALIDPARAM;
        // DIDFT_ALL is zero and cannot be found with a bit test, hence the comparison.
        if (flags != DIDFT_ALL && !(flags & DIDFT_AXIS)) return DI_OK;
        // The count indexes kAxisOffsets, so it must not exceed host::kJoystickAxes.
        int axes = host::CapsOf(m_Joystick).axes;
        for (int i = 0; i < axes; ++i) {
            DIDEVICEOBJECTINSTANCEA object{};
            object.dwSize = sizeof object;
            object.dwOfs = kAxisOffsets[i];
            // Axis 2 gets 0x002 | 0x200 = 0x202, which SetProperty accepts back as dwObj with
            // DIPH_BYID.
            object.dwType = DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(i);
            std::snprintf(object.tszName, sizeof object.tszName, "Axis %d", i);
            if (callback(&object, ref) == DIENUM_STOP) break;
        }
        return DI_OK;
    }

    HRESULT SetProperty(REFGUID property, LPCDIPROPHEADER header) override {
        if (property != DIPROP_RANGE) return DIERR_UNSUPPORTED;
        // The header is the first member of DIPROPRANGE, and the size the caller states here is
        // the ground for the cast below.
        if (!header || header->dwSize != sizeof(DIPROPRANGE) || header->dwHeaderSize != sizeof(DIPROPHEADER))
            return DIERR_INVALIDPARAM;
        if (Fault("SetProperty")) return E_FAIL;
        const DIPROPRANGE* range = reinterpret_cast<const DIPROPRANGE*>(header);
        // Equal bounds are refused too, so the span in Scale is positive.
        if (range->lMin >= range->lMax) return DIERR_INVALIDPARAM;
        int axes = host::CapsOf(m_Joystick).axes;
        // DIPH_DEVICE reaches every axis, the other ways at most one; if none matches, no range
        // has changed.
        bool found = false;
        for (int i = 0; i < axes; ++i) {
            if (!Addresses(*header, i)) continue;
            m_Ranges[i] = {range->lMin, range->lMax};
            found = true;
        }
        return found ? DI_OK : DIERR_OBJECTNOTFOUND;
    }

protected:
    DWORD StateSize() const override { return sizeof(DIJOYSTATE2); }

    void ReadState(void* data) override {
        host::JoystickState in;
        host::ReadJoystick(m_Joystick, &in);
        // Zeroed first, so the fields without a host source, such as velocities and forces, read
        // as 0.
        DIJOYSTATE2 out{};
        // The order must match kAxisOffsets, or a range set by offset would scale a different
        // axis.
        LONG* axes[host::kJoystickAxes] = {&out.lX,  &out.lY,  &out.lZ,           &out.lRx,
                                           &out.lRy, &out.lRz, &out.rglSlider[0], &out.rglSlider[1]};
        for (int i = 0; i < host::kJoystickAxes; ++i)
            *axes[i] = Scale(in.axes[i], m_Ranges[i]);
        for (int i = 0; i < host::kJoystickHats; ++i)
            out.rgdwPOV[i] = static_cast<DWORD>(in.hats[i]);
        for (int i = 0; i < host::kJoystickButtons; ++i)
            out.rgbButtons[i] = in.buttons[i] ? 0x80 : 0;
        *static_cast<DIJOYSTATE2*>(data) = out;
    }

private:
    // Axis 2 is addressed by identifier 0x202 or by offset 8; for the whole device dwObj must be
    // 0.
    static bool Addresses(const DIPROPHEADER& header, int axis) {
        switch (header.dwHow) {
        case DIPH_DEVICE:
            return header.dwObj == 0;
        case DIPH_BYID:
            return DIDFT_GETINSTANCE(header.dwObj) == axis && (header.dwObj & DIDFT_AXIS);
        case DIPH_BYOFFSET:
            return header.dwObj == kAxisOffsets[axis];
        default:
            return false;
        }
    }

    static LONG Scale(int16_t value, const AxisRange& range) {
        // Shifts the value to 0..65535 and spreads that over the range: with -1000..1000, -32768
        // gives -1000, 0 gives 0 and 32767 gives 1000. The span can reach 2^32 - 1 and its product
        // about 2^48, hence 64 bits.
        int64_t span = static_cast<int64_t>(range.max) - range.min;
        return static_cast<LONG>(range.min + (static_cast<int64_t>(value) + 32768) * span / 65535);
    }

    host::Joystick* m_Joystick;
    AxisRange m_Ranges[host::kJoystickAxes];
};

class DirectInput : public ComObject<IDirectInput8A> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        return QueryOwnInterface<IDirectInput8A>(this, IID_IDirectInput8A, iid, object);
    }

    HRESULT CreateDevice(REFGUID instance, LPDIRECTINPUTDEVICE8A* device, LPUNKNOWN) override {
        if (!device) return E_POINTER;
        *device = nullptr;
        if (instance == GUID_SysKeyboard) {
            if (host::FaultInjected("Keyboard.CreateDevice")) return E_FAIL;
            *device = new Keyboard;
            return DI_OK;
        }
        int index = JoystickIndexOf(instance);
        // An identifier from an earlier enumeration may lie beyond the current count, so it is
        // checked again.
        if (index < 0 || index >= host::JoystickCount()) return DIERR_DEVICENOTREG;
        if (host::FaultInjected("Joystick.CreateDevice")) return E_FAIL;
        host::Joystick* joystick = host::OpenJoystick(index);
        if (!joystick) return DIERR_DEVICENOTREG;
        *device = new Joystick(joystick);
        return DI_OK;
    }

    // The keyboard is always attached; every host joystick is an attached game controller.
    HRESULT EnumDevices(DWORD devType, LPDIENUMDEVICESCALLBACKA callback, LPVOID ref, DWORD) override {
        if (!callback) return DIERR_INVALIDPARAM;
        if (devType == DI8DEVCLASS_ALL || devType == DI8DEVCLASS_KEYBOARD) {
            DIDEVICEINSTANCEA keyboard = Instance(GUID_SysKeyboard, DI8DEVTYPE_KEYBOARD, "Keyboard");
            // A stop here ends the whole enumeration, joysticks included.
            if (callback(&keyboard, ref) == DIENUM_STOP) return DI_OK;
        }
        if (devType != DI8DEVCLASS_ALL && devType != DI8DEVCLASS_GAMECTRL) return DI_OK;
        int count = host::JoystickCount();
        for (int i = 0; i < count; ++i) {
            // The temporary name string lives until the end of this statement, by which time
            // Instance has copied it.
            DIDEVICEINSTANCEA joystick =
                Instance(JoystickInstance(i), DI8DEVTYPE_JOYSTICK, host::JoystickName(i).c_str());
            if (callback(&joystick, ref) == DIENUM_STOP) break;
        }
        return DI_OK;
    }

private:
    static DIDEVICEINSTANCEA Instance(REFGUID guid, DWORD type, const char* name) {
        DIDEVICEINSTANCEA instance{};
        instance.dwSize = sizeof instance;
        instance.guidInstance = guid;
        instance.dwDevType = type;
        // Names longer than 259 characters are cut, and the terminating zero always fits.
        std::snprintf(instance.tszInstanceName, sizeof instance.tszInstanceName, "%s", name);
        std::snprintf(instance.tszProductName, sizeof instance.tszProductName, "%s", name);
        return instance;
    }
};

} // namespace

HRESULT DirectInput8Create(HINSTANCE, DWORD version, REFIID iid, LPVOID* out, LPUNKNOWN) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (host::FaultInjected("DirectInput8Create")) return E_FAIL;
    // Both must match exactly; another version is refused, newer or older.
    if (version != DIRECTINPUT_VERSION || iid != IID_IDirectInput8A) return DIERR_INVALIDPARAM;
    *out = static_cast<IDirectInput8A*>(new DirectInput);
    return DI_OK;
}
