/*
 * Builds BMP files and a small archive as byte strings, and reads PNG files back through libpng.
 * Bmp24 fills a Bmp and lets Bytes lay it out, with the integers written low byte first by Put16
 * and Put32. Bytes does not check the fields against each other, so a Bmp can also describe an
 * inconsistent file.
 */
#include "tests/support/image_files.h"

#include <png.h>

namespace test {

namespace {

void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v);
    s += static_cast<char>(v >> 8);
}

void Put32(std::string& s, uint32_t v) {
    Put16(s, v);
    Put16(s, v >> 16);
}

} // namespace

std::string Bmp::Bytes(bool padRows) const {
    std::string info;
    Put32(info, infoSize);
    Put32(info, static_cast<uint32_t>(width));
    Put32(info, static_cast<uint32_t>(height));
    Put16(info, 1);
    Put16(info, bitCount);
    Put32(info, compression);
    // These five zeros bring the header to 40 bytes; a smaller infoSize changes only the size
    // field, not what is written.
    for (int i = 0; i < 5; ++i)
        Put32(info, 0);
    if (infoSize > info.size()) info.resize(infoSize, '\0');

    std::string pixels;
    // Three 24-bit pixels take 9 bytes and a stride of 12. A width of zero or less gives 0, and
    // the loop then takes all of rows as one piece.
    size_t rowBytes = width > 0 ? static_cast<size_t>(width) * ((bitCount + 7) / 8) : 0;
    size_t stride = (rowBytes + 3) / 4 * 4;
    for (size_t at = 0; at < rows.size(); at += rowBytes ? rowBytes : rows.size()) {
        std::string row = rows.substr(at, rowBytes ? rowBytes : std::string::npos);
        // A cut-off last row stays short, so truncated pixel data remains truncated.
        if (padRows && row.size() == rowBytes) row.resize(stride, '\0');
        pixels += row;
    }

    std::string file = "BM";
    Put32(file, static_cast<uint32_t>(14 + info.size() + palette.size() + pixels.size()));
    Put32(file, 0);
    Put32(file, offBits);
    return file + info + palette + pixels;
}

std::string Bmp24(int32_t width, int32_t height, const std::vector<uint32_t>& topDown) {
    Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    // BMP rows with a positive height run from the bottom up.
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            uint32_t rgb = topDown[static_cast<size_t>(y) * width + x];
            bmp.rows += static_cast<char>(rgb);       // blue
            bmp.rows += static_cast<char>(rgb >> 8);  // green
            bmp.rows += static_cast<char>(rgb >> 16); // red
        }
    }
    return bmp.Bytes();
}

std::string OneImageArchive() {
    // The length is given because the text holds zero bytes, which would otherwise end it early.
    return std::string("\x01\0\0\0"
                       "\x01\0\0\0"
                       "\0\0\0\0" // kind, count, reserved
                       "\x88\0\0\0"
                       "\x02\0\0\0"
                       "\x01\0\0\0"
                       "\x02\0\0\0" // tag, width, height, count
                       "\x0A\x14\x1E\xC8"
                       "\x01\x02\x03\x04", // the pixels
                       36);
}

bool ReadPng(const std::string& path, int* width, int* height, std::vector<uint32_t>* pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_BGRA; // 0xAARRGGBB in memory order on a little-endian host
    // Resized before the pixels are decoded, so a failure below leaves zeros or partial data here,
    // with width and height untouched.
    pixels->assign(static_cast<size_t>(image.width) * image.height, 0);
    if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) return false;
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return true;
}

} // namespace test
