// tpScreenVertex and tpCScreenQuad: a transformed vertex in screen pixels and a quad of four of them, tinted,
// given texture coordinates, rotated and scaled, or placed as a billboard over a world point.
#pragma once

#include "platform/d3dx8.h"

// D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1.
struct tpScreenVertex {
    float m_X, m_Y, m_Z,
        m_Rhw; // pixels of the 640 x 480 back buffer (y downward), depth 0..1, 1 / view depth
    D3DCOLOR m_Color;
    float m_U, m_V;
};
static_assert(sizeof(tpScreenVertex) == 28, "the screen vertex is 28 bytes");

constexpr DWORD kScreenVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1; // 0x144

// Corners in the strip order of tpCQuad.
class tpCScreenQuad {
public:
    void SetColor(D3DCOLOR color);
    void SetVertexColor(D3DCOLOR color, int i);
    void SetUV(float u0, float v0, float u1, float v1);
    // Scales and turns the quad about vertex 0 (radians; clockwise on the screen for a positive angle).
    void RotateScale(float scaleX, float scaleY, float angle);
    // The screen position of point through matrix (the view): x and y in pixels, z the view depth. False,
    // with out at the screen centre, when the point is not in front of the eye (depth 0 or less).
    static bool ProjectToScreen(D3DXVECTOR3* out, const D3DXVECTOR3* point, const D3DXMATRIX* matrix);
    // A width x height pixel rectangle centred on the projection of (x, y, z), at its depth. A point outside
    // the clipping range keeps the corners where they were. Texture coordinates become 0..1, colour white.
    void SetBillboard(const D3DXMATRIX* projection, const D3DXMATRIX* matrix, float x, float y, float z,
                      float width, float height);

    tpScreenVertex m_Vertex[4] = {}; // a quad never placed is a point and draws nothing
};
