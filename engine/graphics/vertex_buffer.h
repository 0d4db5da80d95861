// tpCVertexBuffer: the vertices of a mesh, in a device buffer and as a copy in system memory.
#pragma once

#include "platform/d3d8.h"

#include <cstdint>

class tpCDirectGraphics;

class tpCVertexBuffer {
public:
    tpCVertexBuffer();
    ~tpCVertexBuffer();
    tpCVertexBuffer(const tpCVertexBuffer&) = delete;
    tpCVertexBuffer& operator=(const tpCVertexBuffer&) = delete;

    void Release();
    // A zero-filled system copy of stride x count bytes in place of the old one; false when either is not
    // positive (nothing changed) or the memory cannot be had.
    bool AllocVertexData(int32_t stride, int32_t count);
    // The system copy and a dynamic device buffer, both filled from data, in the format of the vertex type.
    bool Create(tpCDirectGraphics* graphics, int32_t stride, int32_t count, const void* data);

    // The flexible vertex format of a vertex type of the mesh file.
    static uint32_t FormatOfType(uint16_t vertexType);

    uint16_t m_VertexType;
    uint32_t m_FVF;
    int32_t m_Stride;
    int32_t m_VertexCount;
    uint8_t* m_SystemCopy;
    IDirect3DVertexBuffer8* m_VertexBuffer;
};
