/*
 * Checks the bitmap class and the layer built on it through their public fields, the raw bytes of
 * the block they hold and the error log. Pictures come from Create, from BMP files written to disk
 * just before they are loaded, or from rectangle fills. Failures are injected with
 * headless::FailNext ahead of the call that should meet them. Where an error is expected, the log
 * is compared as a whole list of lines, so an extra message fails a test as surely as a lacking
 * one.
 */
#include "engine/image/dib_layer.h"

#include "platform/host/headless/headless.h"
#include "tests/support/files.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The files this process has open.
int OpenFiles() {
    // The iterator holds a descriptor of its own on /proc/self/fd, so the count includes it. That
    // does not matter as long as counts are compared only with other counts from here.
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

using Lines = std::vector<std::string>;

// The fixture outlives the locals of a test body: m_Dir is constructed before SetUp runs and
// destroyed after the test's bitmaps are.
class Bitmap : public testing::Test {
protected:
    void SetUp() override { headless::Reset(); }
    Lines Log() const { return test::ReadLines("log.txt"); }
    test::TempDir m_Dir;
};

TEST_F(Bitmap, CreateSizesRowsAndTheBlock) {
    // A row is rounded up to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, so the
    // stride is 16. An 8-bit block also carries 256 palette entries of 4 bytes, which makes its
    // header part 40 + 1024 = 1064. A width of zero is accepted and leaves a block of the header
    // alone.
    const struct {
        int32_t width, height, bitCount;
        int32_t stride, bytesPerPixel;
        size_t headerSize, blockSize;
    } cases[] = {
        {5, 2, 24, 16, 3, 40, 40 + 32},
        {3, 1, 8, 4, 1, 1064, 1064 + 4},
        {4, 3, 24, 12, 3, 40, 40 + 36},
        {0, 5, 24, 0, 3, 40, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bitCount);
        tpCDIB dib;
        ASSERT_TRUE(dib.Create(c.width, c.height, c.bitCount));
        EXPECT_EQ(dib.m_Stride, c.stride);
        EXPECT_EQ(dib.m_BytesPerPixel, c.bytesPerPixel);
        EXPECT_EQ(GlobalSize(dib.m_Memory), c.blockSize);
        // The pixels lie in the same block, straight after the header and the palette if there is
        // one.
        EXPECT_EQ(dib.m_Pixels - reinterpret_cast<uint8_t*>(dib.m_Info),
                  static_cast<ptrdiff_t>(c.headerSize));
        const BITMAPINFOHEADER& h = *dib.m_Info;
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biWidth, c.width);
        EXPECT_EQ(h.biHeight, c.height);
        EXPECT_EQ(h.biPlanes, 1);
        EXPECT_EQ(h.biBitCount, c.bitCount);
        EXPECT_EQ(h.biCompression, 0u);
        EXPECT_EQ(h.biSizeImage, static_cast<DWORD>(c.stride * c.height));
        EXPECT_EQ(h.biClrUsed, 0u);
    }
}

TEST_F(Bitmap, CreateRefusesOtherBitCountsSilentlyButKeepsTheSizes) {
    for (int bits : {16, 32}) {
        tpCDIB dib;
        EXPECT_FALSE(dib.Create(7, 3, bits));
        // A refused Create still stores the sizes, so a width above zero does not prove that there
        // is a block; m_Memory does.
        EXPECT_EQ(dib.m_Width, 7);
        EXPECT_EQ(dib.m_Height, 3);
        EXPECT_EQ(dib.m_BitCount, bits);
        EXPECT_EQ(dib.m_Memory, nullptr);
    }
    EXPECT_TRUE(Log().empty());
}

// The sanitizer build reports the first block as a leak unless Create frees it.
TEST_F(Bitmap, CreateAgainFreesTheBlockItHeld) {
    tpCDIB dib;
    ASSERT_TRUE(dib.Create(4, 4, 24));
    ASSERT_TRUE(dib.Create(2, 2, 8));
    // Two pixels of 8 bits fill a stride of 4, and there are two rows, so this is the size of the
    // second block.
    EXPECT_EQ(GlobalSize(dib.m_Memory), 1064u + 2 * 4);
}

TEST_F(Bitmap, ReleaseEmptiesTheBitmap) {
    tpCDIB dib;
    ASSERT_TRUE(dib.Create(4, 4, 24));
    dib.Release();
    EXPECT_EQ(dib.m_Memory, nullptr);
    EXPECT_EQ(dib.m_Info, nullptr);
    EXPECT_EQ(dib.m_Pixels, nullptr);
    EXPECT_EQ(dib.m_Width, 0);
    EXPECT_EQ(dib.m_Height, 0);
    EXPECT_EQ(dib.m_Stride, 0);
    dib.Release(); // nothing held: nothing happens
    EXPECT_TRUE(Log().empty());
}

TEST_F(Bitmap, MemoryFailuresAreLogged) {
    tpCDIB dib;
    headless::FailNext("GlobalAlloc");
    EXPECT_FALSE(dib.Create(4, 4, 24));
    EXPECT_EQ(dib.m_Memory, nullptr);
    EXPECT_FALSE(dib.Create(-1, 4, 24)); // a size no block can have
    // The rows would need 786432 * 262144 bytes, which is 3 * 2^36. Cut to 32 bits that product is
    // 0, so a size worked out in 32 bits would pass as a tiny block instead of failing.
    EXPECT_FALSE(dib.Create(16384 * 16, 16384 * 16, 24));
    headless::FailNext("GlobalLock");
    EXPECT_FALSE(dib.Create(4, 4, 24));
    EXPECT_NE(dib.m_Memory, nullptr); // held until released
    dib.Release();
    ASSERT_TRUE(dib.Create(4, 4, 24));
    // Release forgets the handle even when GlobalFree fails, so the test keeps a copy and frees
    // the block itself below.
    HGLOBAL block = dib.m_Memory;
    headless::FailNext("GlobalFree");
    dib.Release();
    EXPECT_EQ(dib.m_Memory, nullptr);
    EXPECT_EQ(dib.m_Pixels, nullptr);
    GlobalFree(block);
    // One line for each failure, in order: three refused allocations, the lock, the free. The
    // Release and the Create that succeed in between add nothing.
    EXPECT_EQ(Log(), (Lines{"ERROR!! -tpCDIB::GlobalAlloc.", "ERROR!! -tpCDIB::GlobalAlloc.",
                            "ERROR!! -tpCDIB::GlobalAlloc.",
                            "ERROR!! tpCDIB::Create -BITMAPメモリ領域のポインタの値がNULLです。",
                            "ERROR!! -tpCDIB::GlobalFree. "}));
}

// A 256-entry palette whose entry i is blue i, green 255 - i, red i / 2.
std::string Palette() {
    // Entries are four bytes in file order, blue first and a zero last: entry 200 is C8 37 64 00.
    // Neighbours differ, so a palette read from a shifted position does not compare equal.
    std::string palette;
    for (int i = 0; i < 256; ++i)
        palette += {static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>(i / 2), 0};
    return palette;
}

TEST_F(Bitmap, LoadsAn8BitFileWithThePaletteBehindTheHeaderWhateverTheOffsetSays) {
    // With either header size the palette must end up 40 bytes after m_Info, because the block in
    // memory keeps a 40-byte header even when the file's has 124.
    for (uint32_t infoSize : {40u, 124u}) {
        test::Bmp bmp;
        bmp.width = 3;
        bmp.height = 2;
        bmp.bitCount = 8;
        bmp.infoSize = infoSize;
        bmp.offBits = 9999; // not consulted
        bmp.palette = Palette();
        bmp.rows = "\x01\x02\x03"
                   "\x04\x05\x06"; // bottom row first
        test::WriteFile("eight.bmp", bmp.Bytes());
        tpCDIB dib;
        ASSERT_TRUE(dib.LoadBMP("eight.bmp")) << infoSize;
        EXPECT_EQ(dib.GetBitCount(), 8);
        // The length is given because the padding zeros would otherwise end the string after the
        // first row.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(dib.m_Pixels), 8),
                  std::string("\x01\x02\x03\0\x04\x05\x06\0", 8));
        const uint8_t* palette = reinterpret_cast<uint8_t*>(dib.m_Info) + 40;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(palette), 1024), Palette());
    }
}

// A 24-bit file 3 pixels wide and 2 rows high, its rows (bottom first) as given.
std::string ThreeByTwo(const std::string& rows) {
    test::Bmp bmp;
    bmp.width = 3;
    bmp.height = 2;
    bmp.rows = rows;
    return bmp.Bytes();
}

TEST_F(Bitmap, LoadsA24BitFileSkippingTheRowPadding) {
    test::WriteFile("pic.bmp", ThreeByTwo("abcdefghi"
                                          "jklmnopqr"));
    tpCDIB dib;
    ASSERT_TRUE(dib.LoadBMP("pic.bmp"));
    EXPECT_EQ(dib.m_Stride, 12);
    // Only the 9 colour bytes of each row are compared; the 3 padding bytes are left open.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(dib.m_Pixels), 9), "abcdefghi");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(dib.m_Pixels) + 12, 9), "jklmnopqr");
}

// The rows a header declares must lie in the file before a block is made for them; only the last row's
// padding may be missing.
TEST_F(Bitmap, AFileShorterThanItsRowsIsRefusedBeforeAnythingIsAllocated) {
    test::Bmp huge; // 76 bytes that declare 10328 x 11778 pixels, 365 MB of rows
    huge.width = 10328;
    huge.height = 11778;
    huge.rows = std::string(22, 'x');
    test::Bmp eight;
    eight.width = 3;
    eight.height = 2;
    eight.bitCount = 8;
    eight.palette = Palette();
    eight.rows = "abcdef";
    const std::string rows = ThreeByTwo("abcdefghi"
                                        "jklmnopqr");
    // The 24-bit file has 54 + 2 * 12 = 78 bytes. Without the last 3 it still holds 54 + 12 + 9 =
    // 75, the least that loads; without 4 a colour byte is gone. For 8 bits the least is 54 + 1024
    // + 4 + 3 = 1085.
    const struct {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"huge declared size", huge.Bytes(false), false},
        {"ends inside the last row", rows.substr(0, rows.size() - 4), false},
        {"last row without its padding", rows.substr(0, rows.size() - 3), true},
        {"8 bits, ends inside the last row", eight.Bytes().substr(0, 54 + 1024 + 4 + 2), false},
        {"8 bits, last row without its padding", eight.Bytes().substr(0, 54 + 1024 + 4 + 3), true},
        {"8 bits, ends inside the palette", eight.Bytes().substr(0, 54 + 1000), false},
    };
    const int open = OpenFiles();
    for (const auto& c : cases) {
        test::WriteFile("cut.bmp", c.bytes);
        tpCDIB dib;
        EXPECT_EQ(dib.LoadBMP("cut.bmp"), c.loads) << c.name;
        // The file must be closed on the refusing paths as well as after a successful load.
        EXPECT_EQ(OpenFiles(), open) << c.name;
        EXPECT_EQ(dib.m_Memory != nullptr, c.loads) << c.name;
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(Bitmap, LoadRefusesWhatItCannotRead) {
    // Each change is made to a fresh 2 x 2 file of 24 bits, so a case differs from a plain file in
    // just what its name says.
    auto file = [](void (*change)(test::Bmp&)) {
        test::Bmp bmp;
        bmp.width = 2;
        bmp.height = 2;
        bmp.rows = std::string(12, 'x');
        change(bmp);
        return bmp.Bytes();
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not BM", "XY" + file([](test::Bmp&) {}).substr(2)},
        {"4 bits", file([](test::Bmp& b) { b.bitCount = 4; })},
        {"32 bits", file([](test::Bmp& b) { b.bitCount = 32; })},
        {"no width", file([](test::Bmp& b) { b.width = 0; })},
        {"top-down rows", file([](test::Bmp& b) { b.height = -2; })},
        {"wider than 16384", file([](test::Bmp& b) { b.width = 16385; })},
        {"taller than 16384", file([](test::Bmp& b) { b.height = 16385; })},
        {"core header", file([](test::Bmp& b) { b.infoSize = 12; })},
        {"compressed", file([](test::Bmp& b) { b.compression = 1; })},
        {"short info header", file([](test::Bmp&) {}).substr(0, 30)},
        {"short file header", "BM\x10"},
        {"8 bits, short palette", file([](test::Bmp& b) {
             b.bitCount = 8;
             // The file ends after 100 of the palette's 1024 bytes.
             b.palette = std::string(100, 'p');
             b.rows.clear();
         })},
    };
    int open = OpenFiles();
    for (const auto& c : cases) {
        test::WriteFile("bad.bmp", c.bytes);
        tpCDIB dib;
        EXPECT_FALSE(dib.LoadBMP("bad.bmp")) << c.name;
        EXPECT_EQ(OpenFiles(), open) << c.name;
    }
    tpCDIB dib;
    EXPECT_FALSE(dib.LoadBMP("missing.bmp"));
    EXPECT_TRUE(Log().empty());
}

// The old picture is released before the file is known to be readable, so a caller cannot fall
// back on it after a failed load.
TEST_F(Bitmap, LoadReleasesWhatTheBitmapHeld) {
    tpCDIB dib;
    ASSERT_TRUE(dib.Create(8, 8, 24));
    EXPECT_FALSE(dib.LoadBMP("missing.bmp"));
    EXPECT_EQ(dib.m_Memory, nullptr);
    EXPECT_EQ(dib.m_Width, 0);
}

// Layers.

// Blue, green, red of the layer's pixel at (x, y) from the top.
std::string PixelAt(const tpCDIB& dib, int x, int y) {
    // Rows are stored bottom first: in a layer 3 rows high, y = 0 is row 2 in memory. The 3 bytes
    // per pixel hold for 24-bit bitmaps only, and x and y must lie inside, as nothing checks them
    // here.
    const uint8_t* p = dib.m_Pixels + (dib.m_Height - 1 - y) * dib.m_Stride + x * 3;
    return std::string(reinterpret_cast<const char*>(p), 3);
}

// Bytes as they lie in memory, blue first, with the length given because of the zeros. The colours
// passed to FillRectIMG have red in the low byte, so 0x0000FF there gives kRed.
const std::string kGreen("\x00\xFF\x00", 3);
const std::string kRed("\x00\x00\xFF", 3);
const std::string kBlue("\xFF\x00\x00", 3);

TEST_F(Bitmap, CreateLayerMakesA24BitLayerKeyedOnGreen) {
    tpCDIBLayer layer;
    EXPECT_TRUE(layer.CreateLayer(4, 2));
    EXPECT_EQ(layer.m_BitCount, 24);
    EXPECT_EQ(layer.m_KeyBlue, 0);
    EXPECT_EQ(layer.m_KeyGreen, 255);
    EXPECT_EQ(layer.m_KeyRed, 0);
    // Must follow the first CreateLayer, since it is the next allocation that fails.
    headless::FailNext("GlobalAlloc");
    EXPECT_FALSE(layer.CreateLayer(4, 2)); // the result of the allocation
}

TEST_F(Bitmap, FillRectCountsRowsFromTheTopAndKeepsTheKeyWhenAsked) {
    tpCDIBLayer layer;
    layer.CreateLayer(4, 3);
    ASSERT_TRUE(layer.FillRectIMG(0, 0, 4, 3, 0x00FF00, false));
    ASSERT_TRUE(layer.FillRectIMG(0, 0, 4, 1, 0x0000FF, false));
    // The top image row is the last row in memory.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(layer.m_Pixels) + 2 * layer.m_Stride, 3), kRed);
    // Right and bottom are exclusive: this covers x = 1 and 2 of row 1.
    layer.FillRectIMG(1, 1, 3, 2, 0x0000FF, false); // a red pixel in the middle row
    layer.FillRectIMG(0, 0, 4, 3, 0xFF0000, true);  // blue over everything but green
    // Before the last fill the rows are RRRR, GRRG and GGGG; blue replaces the red and leaves the
    // key colour green as it was.
    const char* expected[3] = {"BBBB", "GBBG", "GGGG"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelAt(layer, x, y), expected[y][x] == 'B' ? kBlue : kGreen) << x << "," << y;
}

TEST_F(Bitmap, FillRectIsClippedToTheLayer) {
    tpCDIBLayer layer;
    layer.CreateLayer(3, 3);
    EXPECT_TRUE(layer.FillRectIMG(-5, -5, 100, 100, 0x0000FF, false));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelAt(layer, x, y), kRed);
    // The right and bottom edges lie before the left and top ones. Such a rectangle still counts
    // as success, unlike a layer without pixels.
    EXPECT_TRUE(layer.FillRectIMG(2, 2, 1, 1, 0xFF0000, false)); // empty: nothing changes
    EXPECT_EQ(PixelAt(layer, 1, 1), kRed);
}

TEST_F(Bitmap, FillRectWithoutPixelsIsLoggedAndRefused) {
    // CreateLayer is left out on purpose, so there is no block to draw into.
    tpCDIBLayer layer;
    EXPECT_FALSE(layer.FillRectIMG(0, 0, 1, 1, 0, false));
    EXPECT_EQ(Log(), Lines{"ERROR!! tpCDIBLayer::FillRectIMG -BITMAPメモリ領域のポインタの値がNULLです。"});
}

} // namespace
