// BMP files and image archives built in code, for the tests of the bitmap loader, the archive reader and the
// archive builder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct Bmp {
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bitCount = 24;
    uint32_t infoSize = 40; // bytes of the info header; those past 40 are zeros
    uint32_t compression = 0;
    uint32_t offBits = 0; // the file header's offset of the rows (readers need not believe it)
    std::string palette;  // written right after the info header
    std::string rows;     // the rows in file order (bottom row first), each without its padding

    // The file: the rows padded to a multiple of 4 bytes when padRows is set.
    std::string Bytes(bool padRows = true) const;
};

// A 24-bit file from pixels 0x00RRGGBB given row by row from the top.
std::string Bmp24(int32_t width, int32_t height, const std::vector<uint32_t>& topDown);

// The 36-byte archive of one 2 x 1 image whose pixels are 0xC81E140A and 0x04030201.
std::string OneImageArchive();

// The pixels of a PNG file as 0xFFRRGGBB, rows from the top; false when it cannot be read.
bool ReadPng(const std::string& path, int* width, int* height, std::vector<uint32_t>* pixels);

} // namespace test
