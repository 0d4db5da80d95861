// The font object: made on a device and released; the system draws no text with it.
#include "platform/d3dx8.h"
#include "platform/d3dx8/device_object.h"
#include "platform/host/host.h"

namespace {

class Font : public d3dx8::DeviceObject<ID3DXFont> {
public:
    using DeviceObject::DeviceObject;
};

} // namespace

HRESULT WINAPI D3DXCreateFont(IDirect3DDevice8* device, HFONT font, ID3DXFont** out) {
    if (!out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (!device || !font) return D3DERR_INVALIDCALL;
    if (host::FaultInjected("D3DXCreateFont")) return E_OUTOFMEMORY;
    *out = new Font(device);
    return S_OK;
}
