/*
 * Keeps mesh vertices twice, in a system memory copy and in a Direct3D buffer. Create drops the
 * old device buffer, has AllocVertexData replace the copy, then fills both from the same data. The
 * format comes from m_VertexType, which must be set before Create and which Release puts back to
 * 0.
 */
#include "engine/graphics/vertex_buffer.h"

#include "engine/graphics/direct_graphics.h"

#include <cstring>
#include <new>

tpCVertexBuffer::tpCVertexBuffer()
    : m_VertexType(0), m_FVF(0), m_Stride(0), m_VertexCount(0), m_SystemCopy(nullptr),
      m_VertexBuffer(nullptr) {}

tpCVertexBuffer::~tpCVertexBuffer() { Release(); }

void tpCVertexBuffer::Release() {
    m_VertexType = 0;
    m_Stride = 0;
    m_VertexCount = 0;
    delete[] m_SystemCopy;
    m_SystemCopy = nullptr;
    if (m_VertexBuffer) {
        m_VertexBuffer->Release();
        m_VertexBuffer = nullptr;
    }
}

bool tpCVertexBuffer::AllocVertexData(int32_t stride, int32_t count) {
    if (stride <= 0 || count <= 0) return false;
    delete[] m_SystemCopy;
    m_SystemCopy = nullptr;
    // Cleared before the allocation, so that a failure leaves no size without memory behind it.
    m_Stride = 0;
    m_VertexCount = 0;
    const size_t size = static_cast<size_t>(stride) * static_cast<size_t>(count);
    m_SystemCopy = new (std::nothrow) uint8_t[size]();
    if (!m_SystemCopy) return false;
    m_Stride = stride;
    m_VertexCount = count;
    return true;
}

uint32_t tpCVertexBuffer::FormatOfType(uint16_t vertexType) {
    // The stride is not compared with the format, so the caller must pass a matching one: type 1
    // takes 12 + 12 + 4 + 4 + 8 = 40 bytes.
    switch (vertexType) {
    case 1:
        return 0x1D2; // XYZ, NORMAL, DIFFUSE, SPECULAR, TEX1
    case 2:
        return 0x115C; // XYZB4 with UBYTE4 indices, NORMAL, DIFFUSE, TEX1
    case 3:
        return 0x2D2; // XYZ, NORMAL, DIFFUSE, SPECULAR, TEX2
    case 4:
        return 0x12DC; // XYZB4 with UBYTE4 indices, NORMAL, DIFFUSE, SPECULAR, TEX2
    default:
        return 0x152; // XYZ, NORMAL, DIFFUSE, TEX1: the lit vertex of the quads
    }
}

bool tpCVertexBuffer::Create(tpCDirectGraphics* graphics, int32_t stride, int32_t count, const void* data) {
    if (!data) return false;
    if (m_VertexBuffer) {
        m_VertexBuffer->Release();
        m_VertexBuffer = nullptr;
    }
    // This frees the old system copy, so data must not point into it.
    if (!AllocVertexData(stride, count)) return false;
    m_FVF = FormatOfType(m_VertexType);
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(count);
    if (bytes > UINT32_MAX) return false; // more than a device buffer can hold
    const UINT size = static_cast<UINT>(bytes);
    // A default-pool buffer does not survive a device reset and must be released before one. The
    // dynamic usage is what permits the discarding lock below.
    if (FAILED(graphics->m_Device->CreateVertexBuffer(size, D3DUSAGE_DYNAMIC, m_FVF, D3DPOOL_DEFAULT,
                                                      &m_VertexBuffer)))
        return false;
    BYTE* locked = nullptr;
    if (FAILED(m_VertexBuffer->Lock(0, size, &locked, D3DLOCK_DISCARD))) {
        m_VertexBuffer->Release();
        m_VertexBuffer = nullptr;
        return false;
    }
    std::memcpy(m_SystemCopy, data, size);
    std::memcpy(locked, data, size);
    m_VertexBuffer->Unlock();
    return true;
}
