// D3DX for Direct3D 8: the sprite and font objects and the matrix, quaternion and vector functions the system
// calls. Vectors are rows multiplied from the left; the coordinate system is left-handed.
#pragma once

#include "platform/d3d8.h"

struct D3DXVECTOR2 {
    D3DXVECTOR2() = default;
    D3DXVECTOR2(float x_, float y_) : x(x_), y(y_) {}
    float x, y;
};

struct D3DXVECTOR3 : public D3DVECTOR {
    D3DXVECTOR3() = default;
    D3DXVECTOR3(float x_, float y_, float z_) : D3DVECTOR{x_, y_, z_} {}
};

struct D3DXVECTOR4 {
    D3DXVECTOR4() = default;
    D3DXVECTOR4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    float x, y, z, w;
};

struct D3DXQUATERNION {
    D3DXQUATERNION() = default;
    D3DXQUATERNION(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    float x, y, z, w;
};

struct D3DXMATRIX : public D3DMATRIX {
    D3DXMATRIX() = default;
    float& operator()(UINT row, UINT column) { return m[row][column]; }
    float operator()(UINT row, UINT column) const { return m[row][column]; }
};

// The view from eye towards at with up as the upward direction. An eye on the target (or an up along the line
// of sight) leaves the undefined axes zero instead of dividing by a zero length.
D3DXMATRIX* WINAPI D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                                      const D3DXVECTOR3* up);
// A perspective projection: vertical field of view fovY (radians), aspect width / height, near and far
// planes.
D3DXMATRIX* WINAPI D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear,
                                              float zFar);
D3DXMATRIX* WINAPI D3DXMatrixRotationY(D3DXMATRIX* out, float angle);
// Scaling, then the rotation about rotationCenter, then the translation; null vectors and rotation are none.
D3DXMATRIX* WINAPI D3DXMatrixAffineTransformation(D3DXMATRIX* out, float scaling,
                                                  const D3DXVECTOR3* rotationCenter,
                                                  const D3DXQUATERNION* rotation,
                                                  const D3DXVECTOR3* translation);
// Roll about z, then pitch about x, then yaw about y.
D3DXQUATERNION* WINAPI D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* out, float yaw, float pitch,
                                                          float roll);
// (v, 1) times m, divided by the resulting w.
D3DXVECTOR3* WINAPI D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);
// (v, 1) times m.
D3DXVECTOR4* WINAPI D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);

// Bytes of one vertex of the flexible vertex format; 0 for a code that is not one.
UINT WINAPI D3DXGetFVFVertexSize(DWORD fvf);

class ID3DXSprite : public IUnknown {
public:
    // Draws srcRect of the texture (null: the whole of level 0), scaled, rotated about rotationCenter by
    // rotation radians and moved by translation (null vectors: scale 1, centre and translation 0), its texels
    // modulated by color, blended by their alpha over what is drawn, without depth. The device's state is
    // left as it was.
    virtual HRESULT Draw(IDirect3DTexture8* texture, const RECT* srcRect, const D3DXVECTOR2* scaling,
                         const D3DXVECTOR2* rotationCenter, float rotation, const D3DXVECTOR2* translation,
                         D3DCOLOR color) = 0;
};

// A font object of the device. The system creates and releases it and draws nothing with it.
class ID3DXFont : public IUnknown {};

// Both keep the device alive until they are released.
HRESULT WINAPI D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite);
HRESULT WINAPI D3DXCreateFont(IDirect3DDevice8* device, HFONT font, ID3DXFont** out);
