#include "engine/graphics/quad.h"

void tpCQuad::SetVertex(int i, float x, float y, float z, float u, float v, D3DCOLOR color) {
    m_Vertex[i] = {x, y, z, 0.0f, 1.0f, 0.0f, color, u, v};
}

void tpCQuad::SetQuadXY(float x0, float y0, float x1, float y1, float z, float u0, float v0, float u1,
                        float v1, D3DCOLOR color) {
    SetVertex(0, x0, y0, z, u0, v0, color);
    SetVertex(1, x1, y0, z, u1, v0, color);
    SetVertex(2, x0, y1, z, u0, v1, color);
    SetVertex(3, x1, y1, z, u1, v1, color);
}

void tpCQuad::SetQuadXZ(float x0, float z0, float x1, float z1, float y, float u0, float v0, float u1,
                        float v1, D3DCOLOR color) {
    SetVertex(0, x0, y, z0, u0, v0, color);
    SetVertex(1, x1, y, z0, u1, v0, color);
    SetVertex(2, x0, y, z1, u0, v1, color);
    SetVertex(3, x1, y, z1, u1, v1, color);
}

void tpCQuad::SetQuadYZ(float y0, float z0, float y1, float z1, float x, float u0, float v0, float u1,
                        float v1, D3DCOLOR color) {
    SetVertex(0, x, y0, z0, u0, v0, color);
    SetVertex(1, x, y1, z0, u1, v0, color);
    SetVertex(2, x, y0, z1, u0, v1, color);
    SetVertex(3, x, y1, z1, u1, v1, color);
}

void tpCQuad::SetNormal(float nx, float ny, float nz) {
    for (tpVertex& v : m_Vertex) {
        v.m_NX = nx;
        v.m_NY = ny;
        v.m_NZ = nz;
    }
}
