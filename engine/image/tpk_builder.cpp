// The archive builder's members of the archive classes: records made from bitmap pairs, lists read, archives
// written. They report on standard output, in Shift-JIS.

#include "engine/file/file.h"
#include "engine/image/dib.h"
#include "engine/image/le_bytes.h"
#include "engine/image/tpk.h"
#include "platform/crt.h"

#include <cstdio>
#include <new>
#include <string>

void tpCTPKImage::GetHeader(uint8_t header[kHeaderSize]) const {
    header[0] = m_Tag;
    for (int i = 0; i < 3; ++i)
        header[1 + i] = m_Unused[i];
    WriteLE32(header + 4, m_Width);
    WriteLE32(header + 8, m_Height);
    WriteLE32(header + 12, m_PixelCount);
}

bool tpCTPKImage::CreateFromBMP(const char* colourPath, const char* alphaPath) {
    tpCDIB colour, alpha;
    if (!colour.LoadBMP(colourPath)) {
        std::printf("!ERROR! BMPFileOpen [%s]\n", colourPath);
        return false;
    }
    if (!alpha.LoadBMP(alphaPath)) {
        std::printf("!ERROR! AlphaFileOpen [%s]\n", alphaPath);
        return false;
    }
    if (colour.GetBitCount() != 24 || alpha.GetBitCount() != 24) {
        std::printf("!ERROR! 24Bit/Pixelデータ以外は使用できません。\n");
        return false;
    }
    if (alpha.GetHeight() != colour.GetHeight()) {
        std::printf("!ERROR! メインデータとアルファデータの高さが一致しません！\n");
        return false;
    }
    if (alpha.GetWidth() != colour.GetWidth()) {
        std::printf("!ERROR! メインデータとアルファデータの幅が一致しません！\n");
        return false;
    }
    int32_t width = colour.GetWidth(), height = colour.GetHeight();
    uint64_t count = uint64_t(width) * height;
    FreePixels();
    if (count <= UINT32_MAX / 4) m_Pixels = new (std::nothrow) uint32_t[count];
    if (!m_Pixels) {
        std::printf("!ERROR! メモリの確保に失敗しました！\n");
        return false;
    }
    // The header is set with the pixels, so that it always describes the buffer it goes with.
    m_Tag = kTag;
    m_Width = static_cast<uint32_t>(width);
    m_Height = static_cast<uint32_t>(height);
    m_PixelCount = static_cast<uint32_t>(count);
    uint32_t* out = m_Pixels;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* c = colour.GetPixelAddress(0, y);
        const uint8_t* a = alpha.GetPixelAddress(0, y);
        for (int32_t x = 0; x < width; ++x, c += 3, a += 3)
            *out++ = uint32_t{a[0]} << 24 | uint32_t{c[2]} << 16 | uint32_t{c[1]} << 8 | c[0];
    }
    std::printf("Archived : [%s] [%s]\n", colourPath, alphaPath);
    return true;
}

namespace {

// A list that names fewer pairs than its count says: the game would refuse the archive, so none is written.
bool CountMismatch() {
    std::printf("!ERROR! アーカイブ数が異常です！\n");
    return false;
}

} // namespace

bool tpCTPKArchive::LoadList(const char* listPath) {
    tpCFile list;
    if (!list.Open(listPath, "rt")) {
        std::printf("!EEROR! リストのオープンに失敗しました! [%s]\n", listPath);
        return false;
    }
    uint64_t listBytes = list.RemainingBytes();
    char* line = list.ReadLine();
    int count = line ? list.GetInt(line) : 0;
    m_Count = static_cast<uint32_t>(count);
    if (count == 0) std::printf("!ERROR! アーカイブ数が異常です！");
    std::printf("Archive_Num:%d\n", count);

    Release();
    // Each pair takes two lines, so a list holds at most half as many pairs as it has bytes.
    if (count > 0 && static_cast<uint64_t>(count) > listBytes / 2) return CountMismatch();
    if (count >= 0) m_Images = new (std::nothrow) tpCTPKImage[count];
    if (!m_Images) {
        std::printf("!ERROR! メモリの確保に失敗しました! \n");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const char* colourLine = list.ReadLine();
        if (!colourLine) return CountMismatch();
        std::string colourPath = colourLine;
        const char* alphaPath = list.ReadLine();
        if (!alphaPath) return CountMismatch();
        if (!m_Images[i].CreateFromBMP(colourPath.c_str(), alphaPath)) return false;
    }
    return true;
}

bool tpCTPKArchive::SaveArchive(const char* outPath) {
    // Written under a temporary name and renamed when complete: a failed write leaves no partial archive.
    std::string temporary = std::string(outPath) + ".tmp";
    tpCFile out;
    if (!out.Open(temporary.c_str(), "wb")) {
        std::printf("!ERROR! 書き込みファイルのオープンに失敗しました！\n");
        return false;
    }
    m_Kind = kKind;
    uint8_t header[kHeaderSize];
    header[0] = m_Kind;
    for (int i = 0; i < 3; ++i)
        header[1 + i] = m_Unused[i];
    WriteLE32(header + 4, m_Count);
    WriteLE32(header + 8, m_Reserved);
    bool written = out.Write(header, sizeof header) == sizeof header;
    for (uint32_t i = 0; written && m_Images && i < m_Count; ++i) {
        const tpCTPKImage& image = m_Images[i];
        uint8_t recordHeader[tpCTPKImage::kHeaderSize];
        image.GetHeader(recordHeader);
        written = out.Write(recordHeader, sizeof recordHeader) == sizeof recordHeader;
        unsigned bytes = image.GetPixels() ? image.m_PixelCount * 4 : 0;
        if (written && bytes) written = out.Write(image.GetPixels(), bytes) == bytes;
        if (written) std::printf("Write %dByte\n", static_cast<int>(bytes));
    }
    written = out.Close() && written;
    if (!written || crt::rename(temporary.c_str(), outPath) != 0) {
        crt::remove(temporary.c_str());
        return false;
    }
    return true;
}
