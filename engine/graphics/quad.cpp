/*
 * Fills the four lit vertices of a rectangle that is parallel to two axes. The three plane setters
 * pick each corner's position and texture coordinates through one shared pair of corner tables and
 * hand them to SetVertex, which also writes the normal (0, 1, 0). SetNormal therefore has to come
 * after them, or its normal is overwritten.
 */
#include "engine/graphics/quad.h"

namespace {

// The corners of a rectangle in strip order, as positions along the rectangle's two axes (a, b).
constexpr int kCornerA[4] = {0, 1, 0, 1};
constexpr int kCornerB[4] = {0, 0, 1, 1};

} // namespace

void tpCQuad::SetVertex(int i, float x, float y, float z, float u, float v, D3DCOLOR color) {
    // i is not checked and must be 0 to 3.
    m_Vertex[i] = {x, y, z, 0.0f, 1.0f, 0.0f, color, u, v};
}

void tpCQuad::SetQuadXY(float x0, float y0, float x1, float y1, float z, float u0, float v0, float u1,
                        float v1, D3DCOLOR color) {
    const float xs[2] = {x0, x1}, ys[2] = {y0, y1}, us[2] = {u0, u1}, vs[2] = {v0, v1};
    // Corner 1 has a = 1 and b = 0, so it becomes (x1, y0, z) with texture coordinates (u1, v0).
    for (int i = 0; i < 4; ++i)
        SetVertex(i, xs[kCornerA[i]], ys[kCornerB[i]], z, us[kCornerA[i]], vs[kCornerB[i]], color);
}

void tpCQuad::SetQuadXZ(float x0, float z0, float x1, float z1, float y, float u0, float v0, float u1,
                        float v1, D3DCOLOR color) {
    const float xs[2] = {x0, x1}, zs[2] = {z0, z1}, us[2] = {u0, u1}, vs[2] = {v0, v1};
    for (int i = 0; i < 4; ++i)
        SetVertex(i, xs[kCornerA[i]], y, zs[kCornerB[i]], us[kCornerA[i]], vs[kCornerB[i]], color);
}

void tpCQuad::SetQuadYZ(float y0, float z0, float y1, float z1, float x, float u0, float v0, float u1,
                        float v1, D3DCOLOR color) {
    const float ys[2] = {y0, y1}, zs[2] = {z0, z1}, us[2] = {u0, u1}, vs[2] = {v0, v1};
    for (int i = 0; i < 4; ++i)
        SetVertex(i, x, ys[kCornerA[i]], zs[kCornerB[i]], us[kCornerA[i]], vs[kCornerB[i]], color);
}

void tpCQuad::SetNormal(float nx, float ny, float nz) {
    for (tpVertex& v : m_Vertex) {
        v.m_NX = nx;
        v.m_NY = ny;
        v.m_NZ = nz;
    }
}
