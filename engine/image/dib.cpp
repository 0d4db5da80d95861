#include "engine/image/dib.h"

#include "engine/file/file.h"
#include "engine/image/image_log.h"
#include "engine/image/le_bytes.h"

#include <cstring>

namespace {

constexpr int kFileHeaderSize = sizeof(BITMAPFILEHEADER);
constexpr int kInfoHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr int kPaletteSize = 256 * sizeof(RGBQUAD);
constexpr uint16_t kBmpType = 0x4D42; // "BM"
// The largest side a BMP file may have; larger sides are refused before anything is allocated.
constexpr int32_t kMaxSide = 16384;

// Bytes of a row padded to a multiple of 4, and of a pixel.
int64_t RowStride(int32_t width, int32_t bitCount) { return (int64_t{width} * bitCount + 31) / 32 * 4; }
int32_t PixelBytes(int32_t bitCount) { return (bitCount + 7) / 8; }

// True when the file, read up to its info header, goes on at least to the end of the last row's pixels
// (its padding may be missing), the palette and rows starting at offset palette. Checked before anything is
// allocated: a few bytes of header must not claim hundreds of megabytes.
bool HoldsPixels(tpCFile& file, long palette, int32_t width, int32_t height, int32_t bitCount) {
    const int64_t firstRow = palette + (bitCount == 8 ? kPaletteSize : 0);
    const int64_t end =
        firstRow + (height - 1) * RowStride(width, bitCount) + int64_t{width} * PixelBytes(bitCount);
    return static_cast<uint64_t>(end - kFileHeaderSize - kInfoHeaderSize) <= file.RemainingBytes();
}

} // namespace

tpCDIB::tpCDIB()
    : m_Info(nullptr), m_Pixels(nullptr), m_Width(0), m_Height(0), m_BitCount(0), m_Stride(0),
      m_BytesPerPixel(0), m_Memory(nullptr) {}

tpCDIB::~tpCDIB() {
    if (m_Memory) FreeBlock();
}

bool tpCDIB::FreeBlock() {
    // Undoes the lock taken in Create; GlobalFree returns null on success.
    GlobalUnlock(m_Memory);
    return GlobalFree(m_Memory) == nullptr;
}

bool tpCDIB::Create(int32_t width, int32_t height, int32_t bitCount) {
    Release();
    int64_t stride = RowStride(width, bitCount);
    m_Width = width;
    m_Height = height;
    m_BitCount = bitCount;
    m_Stride = static_cast<int32_t>(stride);
    m_BytesPerPixel = PixelBytes(bitCount);
    if (bitCount != 8 && bitCount != 24) return false;

    int64_t headerSize = kInfoHeaderSize + (bitCount == 8 ? kPaletteSize : 0);
    int64_t imageSize = stride * height;
    // A size that the header's 32-bit fields cannot describe is memory that cannot be had.
    if (width < 0 || height < 0 || imageSize > INT32_MAX - headerSize) {
        m_Stride = 0;
        ImageLog("ERROR!! -tpCDIB::GlobalAlloc.");
        return false;
    }
    m_Memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(headerSize + imageSize));
    if (!m_Memory) {
        ImageLog("ERROR!! -tpCDIB::GlobalAlloc.");
        return false;
    }
    auto* block = static_cast<uint8_t*>(GlobalLock(m_Memory));
    if (!block) {
        ImageLog("ERROR!! tpCDIB::Create -BITMAPメモリ領域のポインタの値がNULLです。");
        return false;
    }
    m_Info = reinterpret_cast<BITMAPINFOHEADER*>(block);
    m_Pixels = block + headerSize;
    *m_Info = BITMAPINFOHEADER{};
    m_Info->biSize = kInfoHeaderSize;
    m_Info->biWidth = width;
    m_Info->biHeight = height;
    m_Info->biPlanes = 1;
    m_Info->biBitCount = static_cast<WORD>(bitCount);
    m_Info->biCompression = BI_RGB;
    m_Info->biSizeImage = static_cast<DWORD>(imageSize);
    return true;
}

bool tpCDIB::LoadBMP(const char* path) {
    Release();
    tpCFile file;
    if (!file.Open(path, "rb")) return false;
    uint8_t fileHeader[kFileHeaderSize];
    if (file.Read(fileHeader, sizeof fileHeader) != sizeof fileHeader || ReadLE16(fileHeader) != kBmpType)
        return false;
    uint8_t info[kInfoHeaderSize];
    if (file.Read(info, sizeof info) != sizeof info) return false;
    uint32_t infoSize = ReadLE32(info);
    auto width = static_cast<int32_t>(ReadLE32(info + 4));
    auto height = static_cast<int32_t>(ReadLE32(info + 8));
    int32_t bitCount = ReadLE16(info + 14);
    uint32_t compression = ReadLE32(info + 16);
    // Only bottom-up, uncompressed files with at least the 40-byte header are read.
    if (infoSize < kInfoHeaderSize || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        compression != BI_RGB)
        return false;
    // The palette follows the info header, whatever its size; the rows follow a full 256-entry palette.
    long palette = kFileHeaderSize + static_cast<long>(infoSize);
    if (!HoldsPixels(file, palette, width, height, bitCount)) return false;
    if (!Create(width, height, bitCount)) return false;

    if (m_BitCount == 8) {
        auto* colours = reinterpret_cast<uint8_t*>(GetBitmapInfo()->bmiColors);
        if (file.Seek(palette, SEEK_SET) != 0 || file.Read(colours, kPaletteSize) != kPaletteSize)
            return false;
    }
    if (file.Seek(palette + (m_BitCount == 8 ? kPaletteSize : 0), SEEK_SET) != 0) return false;
    unsigned rowBytes = static_cast<unsigned>(m_Width * m_BytesPerPixel);
    long padding = m_Stride - static_cast<long>(rowBytes);
    for (int32_t row = 0; row < m_Height; ++row) {
        if (file.Read(m_Pixels + static_cast<ptrdiff_t>(row) * m_Stride, rowBytes) != rowBytes) return false;
        if (padding != 0) file.Seek(padding, SEEK_CUR);
    }
    return true;
}

void tpCDIB::Release() {
    if (m_Memory && !FreeBlock()) ImageLog("ERROR!! -tpCDIB::GlobalFree. ");
    // Cleared even when the free failed, so the same handle is not freed again.
    m_Memory = nullptr;
    m_Info = nullptr;
    m_Pixels = nullptr;
    m_Width = 0;
    m_Height = 0;
    m_BitCount = 0;
    m_Stride = 0;
    m_BytesPerPixel = 0;
}

uint8_t* tpCDIB::GetPixelAddress(int32_t x, int32_t y) const {
    // In a bitmap 4 rows high, y = 0 is memory row 3 and y = 3 is memory row 0.
    return m_Pixels + static_cast<ptrdiff_t>(m_Height - y - 1) * m_Stride +
           static_cast<ptrdiff_t>(x) * m_BytesPerPixel;
}

bool tpCDIB::CopyTo(tpCDIB& destination) const {
    // Copying onto itself is refused because Create would free the pixels about to be read.
    if (m_BitCount != 24 || !m_Pixels || &destination == this) return false;
    if (!destination.Create(m_Width, m_Height, 24)) return false;
    for (int32_t y = 0; y < m_Height; ++y)
        std::memcpy(destination.GetPixelAddress(0, y), GetPixelAddress(0, y),
                    static_cast<size_t>(m_Width) * 3);
    return true;
}
