// The Direct3D 8 object: one adapter showing a 640 x 480 desktop in 32-bit colour, and its devices.
#include "platform/d3d8/device.h"
#include "platform/host/host.h"

namespace d3d8 {

namespace {

constexpr UINT kMaxBackBufferSide = 4096;

bool IsTargetFormat(D3DFORMAT format) { return format == D3DFMT_X8R8G8B8 || format == D3DFMT_A8R8G8B8; }

bool ValidParameters(const D3DPRESENT_PARAMETERS& p) {
    // A zero side is refused, not taken from the window; 4096 itself passes and 4097 fails.
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0 || p.BackBufferWidth > kMaxBackBufferSide ||
        p.BackBufferHeight > kMaxBackBufferSide)
        return false;
    if (!IsTargetFormat(p.BackBufferFormat)) return false;
    // The depth format counts only when the device is asked to make its own depth buffer;
    // otherwise whatever it holds is ignored.
    return !p.EnableAutoDepthStencil || p.AutoDepthStencilFormat == D3DFMT_D16;
}

// Exactly one of the vertex processing modes.
bool ValidBehavior(DWORD flags) {
    const DWORD modes = flags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                 D3DCREATE_MIXED_VERTEXPROCESSING);
    // Taking one away and masking clears the lowest set bit, so anything left means two modes at
    // once: software with hardware is 0x60, and 0x60 & 0x5F leaves 0x40.
    return modes != 0 && (modes & (modes - 1)) == 0;
}

class Direct3D : public Object<IDirect3D8> {
public:
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override {
        if (adapter != D3DADAPTER_DEFAULT || !mode) return D3DERR_INVALIDCALL;
        // The failure comes before the write, so the caller's mode is left as it was.
        if (host::FaultInjected("GetAdapterDisplayMode")) return D3DERR_NOTAVAILABLE;
        *mode = {640, 480, 60, D3DFMT_X8R8G8B8};
        return S_OK;
    }

    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device) override {
        if (!device) return D3DERR_INVALIDCALL;
        *device = nullptr;
        // The caller's pointer is already null by now, so a failure from here on leaves no stale
        // device in it.
        if (host::FaultInjected("CreateDevice")) return D3DERR_NOTAVAILABLE;
        if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL || !parameters ||
            !ValidBehavior(behaviorFlags) || !ValidParameters(*parameters))
            return D3DERR_INVALIDCALL;
        // Comes after the last check, so a refused call does not switch the screen.
        if (!parameters->Windowed) host::SetFullscreen(true);
        *device = new Device(*parameters);
        return S_OK;
    }
};

} // namespace

} // namespace d3d8

IDirect3D8* WINAPI Direct3DCreate8(UINT sdkVersion) {
    if (sdkVersion != D3D_SDK_VERSION || host::FaultInjected("Direct3DCreate8")) return nullptr;
    return new d3d8::Direct3D();
}
