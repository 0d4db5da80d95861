/*
 * Edits a quad of screen vertices in place and places it over a world point. SetBillboard takes
 * the view position from ProjectToScreen, derives the depth and writes the corners, then resets
 * texture coordinates and colour, so a tint or other coordinates must be set after it.
 */
#include "engine/graphics/screen_quad.h"

#include "engine/graphics/camera.h"

#include <cmath>

void tpCScreenQuad::SetColor(D3DCOLOR color) {
    for (tpScreenVertex& v : m_Vertex)
        v.m_Color = color;
}

void tpCScreenQuad::SetVertexColor(D3DCOLOR color, int i) { m_Vertex[i].m_Color = color; }

void tpCScreenQuad::SetUV(float u0, float v0, float u1, float v1) {
    const float u[4] = {u0, u1, u0, u1}, v[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        m_Vertex[i].m_U = u[i];
        m_Vertex[i].m_V = v[i];
    }
}

void tpCScreenQuad::RotateScale(float scaleX, float scaleY, float angle) {
    const float px = m_Vertex[0].m_X, py = m_Vertex[0].m_Y;
    const float c = std::cos(angle), s = std::sin(angle);
    for (tpScreenVertex& v : m_Vertex) {
        // Offsets are scaled before they are turned, and the result replaces the corners, so
        // repeated calls add up. With scales of 1 and a quarter turn, a corner 10 pixels right of
        // vertex 0 ends 10 pixels below it.
        const float x = scaleX * (v.m_X - px), y = scaleY * (v.m_Y - py);
        v.m_X = px + x * c - y * s;
        v.m_Y = py + x * s + y * c;
    }
}

bool tpCScreenQuad::ProjectToScreen(D3DXVECTOR3* out, const D3DXVECTOR3* point, const D3DXMATRIX* matrix) {
    D3DXVECTOR3 s;
    D3DXVec3TransformCoord(&s, point, matrix);
    // 320 and 240: the centre of the 640 x 480 back buffer.
    if (!(s.z > 0.0f)) {
        *out = D3DXVECTOR3(320.0f, 240.0f, s.z);
        return false;
    }
    *out = D3DXVECTOR3(320.0f + g_ProjScaleX * s.x / s.z, 240.0f - g_ProjScaleY * s.y / s.z, s.z);
    return true;
}

void tpCScreenQuad::SetBillboard(const D3DXMATRIX* projection, const D3DXMATRIX* matrix, float x, float y,
                                 float z, float width, float height) {
    const D3DXVECTOR3 point(x, y, z);
    D3DXVECTOR3 s;
    if (ProjectToScreen(&s, &point, matrix)) {
        // Perspective depth from the view depth alone: with _33 = 1.25 and _43 = -1.25, a view
        // depth of 2 gives (2.5 - 1.25) / 2 = 0.625.
        const float depth =
            (s.z * projection->_33 + projection->_43) / s.z; // the z-buffer value of the point
        if (depth >= 0.0f && depth <= 1.0f) {
            const float halfW = width / 2, halfH = height / 2;
            const float xs[4] = {s.x - halfW, s.x + halfW, s.x - halfW, s.x + halfW};
            const float ys[4] = {s.y - halfH, s.y - halfH, s.y + halfH, s.y + halfH};
            for (int i = 0; i < 4; ++i) {
                m_Vertex[i].m_X = xs[i];
                m_Vertex[i].m_Y = ys[i];
                m_Vertex[i].m_Z = depth;
                m_Vertex[i].m_Rhw = 1.0f / s.z;
            }
        }
    }
    SetUV(0.0f, 0.0f, 1.0f, 1.0f);
    SetColor(0xFFFFFFFF);
}
