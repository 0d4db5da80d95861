// tpVertex and tpCQuad: the lit vertex of the 3D drawing and a rectangle of four of them, parallel to two of
// the axes, drawn as a triangle strip of two triangles.
#pragma once

#include "platform/d3d8.h"

// D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1.
struct tpVertex {
    float m_X, m_Y, m_Z;
    float m_NX, m_NY, m_NZ;
    D3DCOLOR m_Color;
    float m_U, m_V;
};
static_assert(sizeof(tpVertex) == 36, "the lit vertex is 36 bytes");

constexpr DWORD kLitVertexFormat = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1; // 0x152

// Corners in strip order: (a0, b0), (a1, b0), (a0, b1), (a1, b1), with texture coordinates (u0, v0), (u1,
// v0), (u0, v1), (u1, v1).
class tpCQuad {
public:
    tpCQuad() {} // the quads live in static storage and start zero
    ~tpCQuad() {}

    // Vertex i: the position, normal (0, 1, 0), the colour and the texture coordinates.
    void SetVertex(int i, float x, float y, float z, float u, float v, D3DCOLOR color);
    void SetQuadXY(float x0, float y0, float x1, float y1, float z, float u0, float v0, float u1, float v1,
                   D3DCOLOR color);
    void SetQuadXZ(float x0, float z0, float x1, float z1, float y, float u0, float v0, float u1, float v1,
                   D3DCOLOR color);
    void SetQuadYZ(float y0, float z0, float y1, float z1, float x, float u0, float v0, float u1, float v1,
                   D3DCOLOR color);
    void SetNormal(float nx, float ny, float nz);

    tpVertex m_Vertex[4];
};
