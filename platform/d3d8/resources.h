// The device's resources: textures with their surfaces, vertex buffers and index buffers. Each one owns its
// memory and refers to nothing of the device, so it can be released before or after the device.
#pragma once

#include "platform/d3d8.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace d3d8 {

// A stamp names what a resource holds: a resource takes a new one when it is made and whenever its memory
// is handed out for writing or given back, so two draws that read resources of the same stamps read the same
// contents.
uint64_t NewStamp();

// A device that holds draws back until Present (see Device). Before a resource's memory is handed out, the
// held draws are drawn, while they still read the old contents.
class DrawHolder {
public:
    virtual void DrawHeld() = 0;

protected:
    ~DrawHolder() = default;
};
inline DrawHolder* g_DrawHolder = nullptr;

// The COM object of the layer's Direct3D classes: reference counting, and IUnknown as the only interface
// that QueryInterface hands out.
template <class Interface>
class Object : public ComObject<Interface> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid != IID_IUnknown) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        this->AddRef();
        *object = static_cast<IUnknown*>(this);
        return S_OK;
    }
};

// An A8R8G8B8 texture with its chain of mipmap levels, each level width x height texels without padding.
class Texture : public Object<IDirect3DTexture8> {
public:
    struct Level {
        UINT width;
        UINT height;
        std::vector<uint32_t> texels;
    };

    // Null when the size or format is not supported; levels 0 makes the whole chain down to 1 x 1.
    static Texture* Create(UINT width, UINT height, UINT levels, DWORD usage, D3DPOOL pool);

    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) override;

    const Level& Top() const { return m_Levels[0]; }
    Level& LevelAt(UINT level) { return m_Levels[level]; }
    void Describe(UINT level, D3DSURFACE_DESC* desc) const;
    uint64_t Stamp() const { return m_Stamp; }
    // Called when a level's memory is handed out or given back.
    void Restamp();

private:
    Texture() = default;

    std::vector<Level> m_Levels;
    uint64_t m_Stamp = NewStamp();
    DWORD m_Usage = 0;
    D3DPOOL m_Pool = D3DPOOL_DEFAULT;
};

// One level of a texture; it keeps its texture alive.
class Surface : public Object<IDirect3DSurface8> {
public:
    Surface(Texture* texture, UINT level);
    ~Surface() override;

    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;

private:
    Texture* m_Texture;
    UINT m_Level;
    bool m_Locked = false;
};

// The memory of a vertex or an index buffer. FaultName is the name under which the tests make Lock fail.
template <class Interface>
class Buffer : public Object<Interface> {
public:
    Buffer(UINT length, const char* faultName) : m_Bytes(length), m_FaultName(faultName) {}

    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) override;
    HRESULT Unlock() override;

    const BYTE* Bytes() const { return m_Bytes.data(); }
    size_t Length() const { return m_Bytes.size(); }
    uint64_t Stamp() const { return m_Stamp; }

private:
    void Restamp();

    std::vector<BYTE> m_Bytes;
    uint64_t m_Stamp = NewStamp();
    const char* m_FaultName;
};

class VertexBuffer : public Buffer<IDirect3DVertexBuffer8> {
public:
    explicit VertexBuffer(UINT length) : Buffer(length, "IDirect3DVertexBuffer8::Lock") {}
};

// The 16-bit index at position k of an index buffer's bytes, which hold each lowest byte first. One load of
// both bytes, so that a loop over many of them is vectorised.
inline uint16_t IndexAt(const BYTE* bytes, size_t k) {
    uint16_t index;
    std::memcpy(&index, bytes + 2 * k, sizeof index);
    if constexpr (std::endian::native == std::endian::big)
        index = static_cast<uint16_t>(index >> 8 | index << 8);
    return index;
}

// 16-bit indices.
class IndexBuffer : public Buffer<IDirect3DIndexBuffer8> {
public:
    explicit IndexBuffer(UINT length) : Buffer(length, "IDirect3DIndexBuffer8::Lock") {}

    size_t Count() const { return Length() / 2; }
    uint16_t At(size_t i) const { return IndexAt(Bytes(), i); }
};

} // namespace d3d8
