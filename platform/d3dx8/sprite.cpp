// The sprite object: every Draw is one quad through the device's sprite path.
#include "platform/d3d8/device.h"
#include "platform/d3d8/draw_observer.h"
#include "platform/d3dx8.h"
#include "platform/d3dx8/device_object.h"
#include "platform/host/host.h"

#include <cmath>

namespace {

// It keeps no fields of its own, so one Draw leaves nothing behind for the next; the device comes
// from the base class as m_Device.
class Sprite : public d3dx8::DeviceObject<ID3DXSprite> {
public:
    using DeviceObject::DeviceObject;

    HRESULT Draw(IDirect3DTexture8* texture, const RECT* srcRect, const D3DXVECTOR2* scaling,
                 const D3DXVECTOR2* rotationCenter, float rotation, const D3DXVECTOR2* translation,
                 D3DCOLOR color) override;
};

HRESULT Sprite::Draw(IDirect3DTexture8* texture, const RECT* srcRect, const D3DXVECTOR2* scaling,
                     const D3DXVECTOR2* rotationCenter, float rotation, const D3DXVECTOR2* translation,
                     D3DCOLOR color) {
    // GetLevelDesc is called through this pointer, so a null texture has to be refused first.
    if (!texture) return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc;
    texture->GetLevelDesc(0, &desc);
    // Right and bottom are exclusive, so the whole of level 0 runs from 0 to its width and height.
    const RECT whole{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    const RECT& r = srcRect ? *srcRect : whole;
    const float width = static_cast<float>(r.right - r.left), height = static_cast<float>(r.bottom - r.top);
    const float sx = scaling ? scaling->x : 1.0f, sy = scaling ? scaling->y : 1.0f;
    const float cx = rotationCenter ? rotationCenter->x : 0.0f,
                cy = rotationCenter ? rotationCenter->y : 0.0f;
    const float tx = translation ? translation->x : 0.0f, ty = translation ? translation->y : 0.0f;
    // The observer is told before the quad is drawn, with the defaults already filled in; rotation
    // and its centre are not passed on.
    if (d3d8::g_DrawObserver) d3d8::g_DrawObserver->sprite({texture, r, sx, sy, tx, ty, color});
    const float c = std::cos(rotation), s = std::sin(rotation);
    // Texels become fractions of level 0: on a texture 64 wide, a rectangle from 16 to 48 gives u0
    // = 0.25 and u1 = 0.75.
    const float u0 = static_cast<float>(r.left) / static_cast<float>(desc.Width);
    const float u1 = static_cast<float>(r.right) / static_cast<float>(desc.Width);
    const float v0 = static_cast<float>(r.top) / static_cast<float>(desc.Height);
    const float v1 = static_cast<float>(r.bottom) / static_cast<float>(desc.Height);
    d3d8::SpriteVertex corners[4] = {
        {0.0f, 0.0f, 0.0f, 1.0f, color, u0, v0},
        {width, 0.0f, 0.0f, 1.0f, color, u1, v0},
        {0.0f, height, 0.0f, 1.0f, color, u0, v1},
        {width, height, 0.0f, 1.0f, color, u1, v1},
    };
    // The centre is subtracted after scaling, so it is measured in scaled pixels. With width 32,
    // sx 2, cx 32 and tx 100, the right edge goes to 64 - 32 = 32 and, unrotated, ends at 32 + 32
    // + 100 = 164.
    for (d3d8::SpriteVertex& v : corners) {
        // Scaled, turned about the centre, then moved; without rotation the position is exact.
        float x = v.x * sx - cx, y = v.y * sy - cy;
        if (rotation != 0.0f) {
            // The new x waits in rx because the line for y still needs the old one.
            const float rx = x * c - y * s;
            y = x * s + y * c;
            x = rx;
        }
        v.x = x + cx + tx;
        v.y = y + cy + ty;
    }
    // Every texture of the layer is a d3d8::Texture, every device a d3d8::Device.
    return static_cast<d3d8::Device*>(m_Device)->DrawSpriteQuad(static_cast<d3d8::Texture*>(texture),
                                                                corners);
}

} // namespace

HRESULT WINAPI D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite) {
    // The out pointer is checked first so that it can be cleared; each later failure then leaves
    // the caller with null.
    if (!sprite) return D3DERR_INVALIDCALL;
    *sprite = nullptr;
    if (!device) return D3DERR_INVALIDCALL;
    if (host::FaultInjected("D3DXCreateSprite")) return E_OUTOFMEMORY;
    *sprite = new Sprite(device);
    return S_OK;
}
