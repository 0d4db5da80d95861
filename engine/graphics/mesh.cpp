#include "engine/graphics/mesh.h"

#include "engine/graphics/direct_graphics.h"
#include "platform/crt.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

// The mesh file: 8 bytes not read, vertex type (16 bits), stride S and vertex count V (32 bits each), the
// S x V bytes of the vertices, the subset count M (32 bits), then M subset entries.
constexpr int64_t kHeaderSize = 18;
// Subset entry: material, the quoted name, tag, strip count B, list count C (32 bits each), B + C indices.
constexpr int64_t kMaterialSize = 68;
constexpr int64_t kMinimumEntrySize = kMaterialSize + 2 + 12;
constexpr uint8_t kQuote = 0x22;

void Warn(const char* text) { MessageBoxA(nullptr, text, "Marchwind", MB_ICONWARNING); }

uint32_t ReadU32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void ReadMaterial(const uint8_t* p, D3DMATERIAL8& material) {
    float values[17];
    for (int k = 0; k < 17; ++k)
        values[k] = std::bit_cast<float>(ReadU32(p + 4 * k));
    D3DCOLORVALUE* colours[4] = {&material.Diffuse, &material.Ambient, &material.Specular,
                                 &material.Emissive};
    for (int c = 0; c < 4; ++c)
        *colours[c] = {values[4 * c], values[4 * c + 1], values[4 * c + 2], values[4 * c + 3]};
    material.Power = values[16];
}

struct FileBytes {
    std::unique_ptr<uint8_t[]> data;
    int64_t size = 0;
};

// The file's size and its bytes, read with one read; the box of a failure has been shown when data is null.
FileBytes ReadWholeFile(const char* path) {
    FileBytes file;
    FILE* f = crt::fopen(path, "rb");
    if (!f) {
        Warn("ファイルを開けません");
        return file;
    }
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    // The header must be complete; the fields are 32-bit, so a file beyond 2 GB cannot be one.
    if (size < kHeaderSize) {
        Warn("ファイルサイズが異常です");
    } else if (size > INT32_MAX) {
        Warn("ファイル格納メモリの取得に失敗しました");
    } else {
        file.data.reset(new (std::nothrow) uint8_t[size]);
        if (!file.data) {
            Warn("ファイル格納メモリの取得に失敗しました");
        } else if (std::fread(file.data.get(), 1, static_cast<size_t>(size), f) !=
                   static_cast<size_t>(size)) {
            Warn("ファイルサイズが異常です");
            file.data.reset();
        } else {
            file.size = size;
        }
    }
    std::fclose(f);
    return file;
}

} // namespace

tpCMesh::tpCMesh() : m_SubsetCount(0), m_Subsets(nullptr) {}

tpCMesh::~tpCMesh() { Release(); }

void tpCMesh::Release() {
    tpCVertexBuffer::Release();
    for (uint32_t i = 0; i < m_SubsetCount; ++i) {
        if (m_Subsets[i].m_IndexBuffer) {
            m_Subsets[i].m_IndexBuffer->Release();
            m_Subsets[i].m_IndexBuffer = nullptr;
        }
    }
    m_SubsetCount = 0;
    delete[] m_Subsets;
    m_Subsets = nullptr;
}

bool tpCMesh::CreateSubset(tpCDirectGraphics* graphics, tpMeshSubset* subset, int32_t tag, int32_t stripCount,
                           int32_t listCount, const void* indices) {
    if (tag == 0 || stripCount < 0 || listCount < 0 || stripCount + int64_t{listCount} == 0 || !indices)
        return false;
    if (subset->m_IndexBuffer) {
        subset->m_IndexBuffer->Release();
        subset->m_IndexBuffer = nullptr;
    }
    const int64_t bytes = (stripCount + int64_t{listCount}) * 2;
    if (bytes > UINT32_MAX || FAILED(graphics->m_Device->CreateIndexBuffer(
                                  static_cast<UINT>(bytes), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                  D3DPOOL_DEFAULT, &subset->m_IndexBuffer))) {
        Warn("error! CreateIndexBuffer");
        return false;
    }
    BYTE* locked = nullptr;
    if (FAILED(subset->m_IndexBuffer->Lock(0, static_cast<UINT>(bytes), &locked, 0))) {
        Warn("ロックに失敗");
        subset->m_IndexBuffer->Release();
        subset->m_IndexBuffer = nullptr;
        return false;
    }
    std::memcpy(locked, indices, static_cast<size_t>(bytes));
    subset->m_IndexBuffer->Unlock();
    subset->m_Tag = tag;
    subset->m_StripCount = stripCount;
    subset->m_ListCount = listCount;
    return true;
}

bool tpCMesh::LoadMeshFile(tpCDirectGraphics* graphics, const char* path) {
    const FileBytes file = ReadWholeFile(path);
    if (!file.data) return false;
    const uint8_t* bytes = file.data.get();
    const int64_t size = file.size;

    Release();
    m_VertexType = static_cast<uint16_t>(bytes[8] | bytes[9] << 8);
    // Every field is checked against the file's size; a stride too small for the vertex format is refused.
    // The count is compared by division first: stride x count of two 32-bit fields can overflow 64 bits.
    const int64_t stride = ReadU32(bytes + 10), count = ReadU32(bytes + 14);
    if (stride == 0 || stride < D3DXGetFVFVertexSize(FormatOfType(m_VertexType)) ||
        count > (size - kHeaderSize) / stride ||
        !Create(graphics, static_cast<int32_t>(stride), static_cast<int32_t>(count), bytes + kHeaderSize)) {
        Warn("頂点バッファの作成に失敗しました");
        return false;
    }
    const int64_t vertexEnd = kHeaderSize + stride * count;

    const int64_t subsetCount = vertexEnd + 4 <= size ? ReadU32(bytes + vertexEnd) : 0;
    int64_t at = vertexEnd + 4;
    if (subsetCount == 0 || subsetCount > (size - at) / kMinimumEntrySize ||
        !(m_Subsets = new (std::nothrow) tpMeshSubset[subsetCount]())) {
        Warn("メモリの確保に失敗しました");
        return false;
    }
    m_SubsetCount = static_cast<uint32_t>(subsetCount);

    for (uint32_t i = 0; i < m_SubsetCount; ++i) {
        tpMeshSubset& subset = m_Subsets[i];
        if (at + kMaterialSize + 1 > size) {
            Warn("インデックスバッファの作成に失敗");
            return false;
        }
        ReadMaterial(bytes + at, subset.m_Material);
        at += kMaterialSize;
        if (bytes[at] != kQuote) return false;
        const void* closing = std::memchr(bytes + at + 1, kQuote, static_cast<size_t>(size - at - 1));
        const int64_t fieldsAt = closing ? static_cast<const uint8_t*>(closing) - bytes + 1 : size;
        if (fieldsAt + 12 > size) {
            Warn("インデックスバッファの作成に失敗");
            return false;
        }
        const uint32_t tag = ReadU32(bytes + fieldsAt);
        const int64_t strip = ReadU32(bytes + fieldsAt + 4), list = ReadU32(bytes + fieldsAt + 8);
        at = fieldsAt + 12;
        const int64_t indexBytes = 2 * (strip + list);
        if (indexBytes > size - at ||
            !CreateSubset(graphics, &subset, static_cast<int32_t>(tag), static_cast<int32_t>(strip),
                          static_cast<int32_t>(list), bytes + at)) {
            Warn("インデックスバッファの作成に失敗");
            return false;
        }
        at += indexBytes;
    }
    return true;
}
