// Image archives: files of 32-bit images with their own alpha, written by the archive builder and turned into
// textures by the game. All numbers are little-endian 32-bit values.
//
//   archive: kind (1 byte, 1), 3 unused bytes, image count N, a reserved word, then N image records
//   record:  tag (1 byte, 0x88), 3 unused bytes, width W, height H, pixel count P = W x H, then P pixels,
//            row after row from the top, each alpha << 24 | red << 16 | green << 8 | blue (D3DFMT_A8R8G8B8)
#pragma once

#include <cstdint>

class tpCFile;

class tpCTPKImage {
public:
    static constexpr int kHeaderSize = 16;
    static constexpr uint8_t kTag = 0x88;

    tpCTPKImage();
    ~tpCTPKImage();
    tpCTPKImage(const tpCTPKImage&) = delete;
    tpCTPKImage& operator=(const tpCTPKImage&) = delete;

    void FreePixels();
    // Reads one record from the position of an open file. False (with a log line) for a record that is not
    // whole, whose tag is not 0x88 or whose sizes do not agree, and when its pixels cannot be allocated.
    bool LoadTPK(tpCFile& file);

    // The archive builder's: the record's 16 header bytes as stored, the pixels, and the record made from a
    // 24-bit colour bitmap and a 24-bit alpha bitmap of the same size (the alpha from its blue channel).
    void GetHeader(uint8_t header[kHeaderSize]) const;
    uint32_t* GetPixels() const { return m_Pixels; }
    bool CreateFromBMP(const char* colourPath, const char* alphaPath);

    uint8_t m_Tag;
    uint8_t m_Unused[3];
    uint32_t m_Width;
    uint32_t m_Height;
    uint32_t m_PixelCount;
    uint32_t* m_Pixels; // m_PixelCount values; null when none
};

class tpCTPKArchive {
public:
    static constexpr int kHeaderSize = 12;
    static constexpr uint8_t kKind = 1;

    tpCTPKArchive();
    ~tpCTPKArchive();
    tpCTPKArchive(const tpCTPKArchive&) = delete;
    tpCTPKArchive& operator=(const tpCTPKArchive&) = delete;

    // Frees the records and their pixels; the header keeps its values.
    void Release();
    // Loads the whole file, or nothing: after a failure (logged with the path) no record is held and the
    // image count is 0.
    bool LoadArchive(const char* path);

    // The archive builder's: fills the archive from a list file (its first line the image count, then a
    // colour and an alpha bitmap path per image) and writes it out, reporting on standard output.
    bool LoadList(const char* listPath);
    bool SaveArchive(const char* outPath);

    uint8_t m_Kind;
    uint8_t m_Unused[3];
    uint32_t m_Count;
    uint32_t m_Reserved;
    tpCTPKImage* m_Images; // m_Count records; null when none
};
