// A D3DX object made on a device: it holds a reference to the device, so that the device's owner may release
// the device first.
#pragma once

#include "platform/d3d8/resources.h"

namespace d3dx8 {

template <class Interface>
class DeviceObject : public d3d8::Object<Interface> {
public:
    explicit DeviceObject(IDirect3DDevice8* device) : m_Device(device) { m_Device->AddRef(); }
    ~DeviceObject() override { m_Device->Release(); }

protected:
    IDirect3DDevice8* m_Device;
};

} // namespace d3dx8
