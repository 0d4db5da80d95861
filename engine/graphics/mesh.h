// tpCMesh: a model read from an ".msx" mesh file, one vertex buffer and subsets of 16-bit indices, each
// subset one triangle strip followed by one triangle list.
#pragma once

#include "engine/graphics/vertex_buffer.h"

struct tpMeshSubset {
    D3DMATERIAL8 m_Material; // as read from the file; not used when drawing
    int32_t m_Tag;           // non-zero in every loaded subset
    int32_t m_StripCount;    // B: the first B indices form one strip
    int32_t m_ListCount;     // C: the C indices after them form a list
    IDirect3DIndexBuffer8* m_IndexBuffer;
};

class tpCMesh : public tpCVertexBuffer {
public:
    tpCMesh();
    ~tpCMesh();

    void Release();
    // One subset's index buffer from B + C little-endian 16-bit indices; false without a message for a zero
    // tag, no indices or a negative count, with a box when the buffer cannot be made or locked.
    bool CreateSubset(tpCDirectGraphics* graphics, tpMeshSubset* subset, int32_t tag, int32_t stripCount,
                      int32_t listCount, const void* indices);
    // Replaces the mesh with the contents of the mesh file at path; false, after a box, when it cannot.
    bool LoadMeshFile(tpCDirectGraphics* graphics, const char* path);

    uint32_t m_SubsetCount;
    tpMeshSubset* m_Subsets; // one array of m_SubsetCount records; null when none
};
