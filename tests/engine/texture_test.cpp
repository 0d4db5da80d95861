/*
 * Checks how tpCTexture turns bitmaps and image records into Direct3D textures. A test builds its
 * source in memory or in a small file, runs one or more of the fills (LoadTexture,
 * CreateTextureFromBMP, CreateTextureFromTPK) and reads back the size and single texels of level
 * 0. The fixture creates the device before each test, because the fills are handed Graphics().
 * Where a device call is to fail, the failure is armed immediately before the fill, and the test
 * then checks whether the texture is kept and which lines are logged.
 */
#include "engine/image/texture.h"

#include "engine/image/dib.h"
#include "engine/image/tpk.h"
#include "tests/engine/graphics_fixture.h"
#include "tests/support/image_files.h"

#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

// Pure green is the same number in 0x00RRGGBB and 0x00BBGGRR, so tests using this key do not
// depend on the key's byte order; kKeyCases covers that.
constexpr uint32_t kGreenKey = 0x00FF00;

class TextureTest : public test::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        CreateDevice();
    }

    // A 24-bit bitmap whose pixel (x, y) has the colour 0x00RRGGBB that pixel() gives.
    static void Bitmap24(tpCDIB& dib, int width, int height, uint32_t (*pixel)(int, int)) {
        // A failed ASSERT leaves only this helper, not the test that called it. It also needs a
        // void function, which is why the bitmap is an out parameter.
        ASSERT_TRUE(dib.Create(width, height, 24));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The address is asked for pixel by pixel, so the helper needs to know neither the
                // row order nor the row padding of the bitmap.
                uint8_t* p = dib.GetPixelAddress(x, y);
                uint32_t c = pixel(x, y);
                // Pixel bytes lie in the order blue, green, red: 0x102030 is stored as 0x30, 0x20,
                // 0x10.
                p[0] = static_cast<uint8_t>(c);
                p[1] = static_cast<uint8_t>(c >> 8);
                p[2] = static_cast<uint8_t>(c >> 16);
            }
        }
    }

    // The texture must hold a Direct3D texture, as m_Texture is used without a test. The
    // description starts zeroed, so a failed query reads as size 0.
    static D3DSURFACE_DESC Desc(const tpCTexture& texture) {
        D3DSURFACE_DESC desc{};
        EXPECT_EQ(texture.m_Texture->GetLevelDesc(0, &desc), S_OK);
        return desc;
    }

    // Reads one 32-bit texel of level 0 by locking the whole level. Like Desc, it needs a texture
    // that is held.
    static uint32_t TexelAt(const tpCTexture& texture, int x, int y) {
        IDirect3DSurface8* surface = nullptr;
        texture.m_Texture->GetSurfaceLevel(0, &surface);
        D3DLOCKED_RECT locked{};
        surface->LockRect(&locked, nullptr, 0);
        // Pitch counts bytes, so the row offset is added to a BYTE pointer before the cast, and
        // only x counts in texels. The value is copied out here because pBits is valid only until
        // the unlock.
        uint32_t texel =
            reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch)[x];
        surface->UnlockRect();
        // GetSurfaceLevel hands out a counted reference, which has to be given back.
        surface->Release();
        return texel;
    }
};

// Gives fifteen greys from 0x101010 to 0xF0F0F0, so a source pixel is never black like the
// unfilled texels and never the green key. Grey(99, 29) is 128 % 15 + 1 = 9, hence 0x909090.
uint32_t Grey(int x, int y) { return 0x101010u * static_cast<uint32_t>((x + y) % 15 + 1); }

struct SizeCase {
    int width, height;
    int bitmapWidth, bitmapHeight; // LoadTexture's texture (rule for bitmaps)
    int layerWidth, layerHeight;   // CreateTextureFromBMP's texture (rule for layers)
};

// Each side is sized on its own. For bitmaps a side goes up to the next power of two, at least 2,
// but a side above 512 stays as it is: 640 x 480 gives 640 x 512. For layers 1 stays 1 and
// anything above 512 becomes 512, so the same source gives 512 x 512.
const SizeCase kSizeCases[] = {
    {100, 30, 128, 32, 128, 32},
    {1, 1, 2, 2, 1, 1},
    {2, 3, 2, 4, 2, 4},
    {512, 513, 512, 513, 512, 512},
    {640, 480, 640, 512, 512, 512},
    {600, 2, 600, 2, 512, 2},
};

TEST_F(TextureTest, BothSizeRules) {
    for (const SizeCase& c : kSizeCases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        tpCDIB dib;
        Bitmap24(dib, c.width, c.height, Grey);
        tpCTexture fromFile, fromLayer;
        ASSERT_TRUE(fromFile.LoadTexture(&Graphics(), &dib, kGreenKey, 255));
        EXPECT_EQ(fromFile.m_Width, c.bitmapWidth);
        EXPECT_EQ(fromFile.m_Height, c.bitmapHeight);
        // The size kept in the object and the size of the real surface are checked separately,
        // since one could be right without the other.
        EXPECT_EQ(Desc(fromFile).Width, static_cast<UINT>(c.bitmapWidth));
        EXPECT_EQ(Desc(fromFile).Height, static_cast<UINT>(c.bitmapHeight));
        ASSERT_TRUE(fromLayer.CreateTextureFromBMP(&Graphics(), &dib, kGreenKey, 255));
        EXPECT_EQ(Desc(fromLayer).Width, static_cast<UINT>(c.layerWidth));
        EXPECT_EQ(Desc(fromLayer).Height, static_cast<UINT>(c.layerHeight));
        EXPECT_EQ(fromLayer.m_Width, 0); // only LoadTexture keeps the size
    }
}

// A 100 x 30 source gets a 128 x 32 texture, so columns 100 to 127 and rows 30 and 31 have no
// source pixel.
TEST_F(TextureTest, PixelsBecomeTexelsAndTheRestStaysTransparentBlack) {
    tpCDIB dib;
    Bitmap24(dib, 100, 30, Grey);
    tpCTexture texture;
    ASSERT_TRUE(texture.LoadTexture(&Graphics(), &dib, kGreenKey, 255));
    // The alpha argument 255 becomes the top byte, which gives 0xFF101010 here.
    EXPECT_EQ(TexelAt(texture, 0, 0), 0xFF000000u | Grey(0, 0));
    // Filling from the bottom row up would put Grey(99, 0), 0xA0A0A0, here instead of 0x909090.
    EXPECT_EQ(TexelAt(texture, 99, 29), 0xFF000000u | Grey(99, 29)); // rows counted from the top
    EXPECT_EQ(TexelAt(texture, 100, 0), 0u);
    EXPECT_EQ(TexelAt(texture, 127, 31), 0u);
}

// Pixel and key are written in opposite channel orders, so equal numbers in the two fields mean
// equal colours only when red and blue are the same.
struct KeyCase {
    const char* name;
    uint32_t pixel; // 0x00RRGGBB
    uint32_t key;   // 0x00BBGGRR
    uint32_t alpha;
    uint32_t texel;
};

// A keyed pixel becomes texel 0 as a whole, colour included. Otherwise the low byte of alpha goes
// on top of the colour: 128 gives 0x80, 200 gives 0xC8, and 0x1FF is cut to 0xFF. In the last row
// pixel and key are the same number, but the key means blue, so the red pixel stays opaque.
const KeyCase kKeyCases[] = {
    {"KeyColourIsTransparent", 0x00FF00, 0x00FF00, 255, 0},
    {"OneOffIsOpaque", 0x01FF00, 0x00FF00, 255, 0xFF01FF00},
    {"AlphaIsTaken", 0x01FF00, 0x00FF00, 128, 0x8001FF00},
    {"OnlyTheLowAlphaByte", 0x01FF00, 0x00FF00, 0x1FF, 0xFF01FF00},
    {"TopByteOfTheKeyIsIgnored", 0x00FF00, 0xFF00FF00, 255, 0},
    {"KeyIsBlueGreenRed", 0x0000FF, 0xFF0000, 200, 0}, // blue pixel, key blue in 0x00BBGGRR
    {"RedIsNotTheBlueKey", 0xFF0000, 0xFF0000, 200, 0xC8FF0000},
};

TEST_F(TextureTest, KeyColourAndAlpha) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        tpCDIB dib;
        ASSERT_TRUE(dib.Create(1, 1, 24));
        uint8_t* p = dib.GetPixelAddress(0, 0);
        p[0] = static_cast<uint8_t>(c.pixel);
        p[1] = static_cast<uint8_t>(c.pixel >> 8);
        p[2] = static_cast<uint8_t>(c.pixel >> 16);
        tpCTexture texture;
        ASSERT_TRUE(texture.CreateTextureFromBMP(&Graphics(), &dib, c.key, c.alpha));
        EXPECT_EQ(TexelAt(texture, 0, 0), c.texel);
    }
}

TEST_F(TextureTest, EightBitBitmapsGoThroughThePaletteAndTheKeyMeetsItsColour) {
    tpCDIB dib;
    ASSERT_TRUE(dib.Create(2, 1, 8));
    RGBQUAD* palette = dib.GetBitmapInfo()->bmiColors;
    palette[0x00] = RGBQUAD{0x00, 0xFF, 0x00, 0}; // index 0 is pure green: the key
    palette[0xFF] = RGBQUAD{0x30, 0x20, 0x10, 0}; // blue, green, red
    // In an 8-bit bitmap the pixel is one byte, the palette index. Entry 0xFF reads blue 0x30,
    // green 0x20, red 0x10 and so becomes 0xFF102030.
    dib.GetPixelAddress(0, 0)[0] = 0xFF;
    dib.GetPixelAddress(1, 0)[0] = 0x00;
    tpCTexture texture;
    ASSERT_TRUE(texture.LoadTexture(&Graphics(), &dib, kGreenKey, 255));
    EXPECT_EQ(TexelAt(texture, 0, 0), 0xFF102030u);
    EXPECT_EQ(TexelAt(texture, 1, 0), 0u);

    // The layer fill takes only 24-bit bitmaps, and a refusal gives up the texture held.
    tpCTexture layer;
    tpCDIB dib24;
    // The layer is first filled from a bitmap it accepts; otherwise the null check after the
    // refusal would prove nothing.
    Bitmap24(dib24, 2, 1, Grey);
    ASSERT_TRUE(layer.CreateTextureFromBMP(&Graphics(), &dib24, kGreenKey, 255));
    EXPECT_FALSE(layer.CreateTextureFromBMP(&Graphics(), &dib, kGreenKey, 255));
    EXPECT_EQ(layer.m_Texture, nullptr);
    EXPECT_EQ(NewLogLines().back(), "!-ERROR-! CreateTextureFromBMP");
}

TEST_F(TextureTest, ARefillOfTheSameSizeWritesIntoTheSameTexture) {
    tpCDIB a, b;
    Bitmap24(a, 64, 32, Grey);
    Bitmap24(b, 64, 32, [](int, int) { return 0x123456u; });
    tpCTexture texture;
    ASSERT_TRUE(texture.CreateTextureFromBMP(&Graphics(), &a, kGreenKey, 255));
    // Kept only to compare addresses; no reference is added.
    IDirect3DTexture8* first = texture.m_Texture;
    ASSERT_TRUE(texture.CreateTextureFromBMP(&Graphics(), &b, kGreenKey, 255));
    EXPECT_EQ(texture.m_Texture, first);
    // The last texel shows that the second fill went through to the end of the texture.
    EXPECT_EQ(TexelAt(texture, 63, 31), 0xFF123456u);
}

TEST_F(TextureTest, ARefillFromASourceOfAnotherSizeGetsATextureOfItsSize) {
    // Each step changes one side only: the width shrinks and grows back, then the height grows and
    // shrinks back. All sides are powers of two up to 512, so the texture has exactly the source's
    // size.
    const struct {
        int width, height; // of the first source; the second is the next row's
    } sources[] = {{64, 16}, {32, 16}, {64, 16}, {64, 32}, {64, 16}};
    tpCTexture texture;
    for (size_t k = 0; k < std::size(sources); ++k) {
        SCOPED_TRACE(testing::Message() << sources[k].width << " x " << sources[k].height);
        tpCDIB dib;
        // Every round has its own grey, 0x111111 to 0x555555, so a texel left over from the round
        // before would show.
        const uint32_t colour = 0x111111u * static_cast<uint32_t>(k + 1);
        ASSERT_TRUE(dib.Create(sources[k].width, sources[k].height, 24));
        // Bitmap24 takes a plain function pointer, to which a lambda capturing the colour does not
        // convert, so the pixels are written here. The three low bytes of the colour are copied.
        for (int y = 0; y < sources[k].height; ++y)
            for (int x = 0; x < sources[k].width; ++x)
                std::memcpy(dib.GetPixelAddress(x, y), &colour, 3);
        ASSERT_TRUE(texture.CreateTextureFromBMP(&Graphics(), &dib, kGreenKey, 255));
        EXPECT_EQ(Desc(texture).Width, static_cast<UINT>(sources[k].width));
        EXPECT_EQ(Desc(texture).Height, static_cast<UINT>(sources[k].height));
        EXPECT_EQ(TexelAt(texture, sources[k].width - 1, sources[k].height - 1), 0xFF000000u | colour);
    }
}

// This fill takes no key and no alpha: the record's pixels already carry theirs, and even
// 0x00000000 and 0x01020304 must arrive bit for bit.
TEST_F(TextureTest, ImageRecordsAreCopiedUnchanged) {
    tpCTPKImage image;
    const uint32_t pixels[6] = {0x80112233, 0x00000000, 0xFFFFFFFF, 0x01020304, 0x7F7F7F7F, 0xC0C0C0C0};
    image.m_Width = 3;
    image.m_Height = 2;
    image.m_PixelCount = 6;
    image.m_Pixels = new uint32_t[6];
    std::copy(pixels, pixels + 6, image.m_Pixels);
    tpCTexture texture;
    ASSERT_TRUE(texture.CreateTextureFromTPK(&Graphics(), &image));
    EXPECT_EQ(Desc(texture).Width, 4u);
    EXPECT_EQ(Desc(texture).Height, 2u);
    // The record's rows are 3 pixels long while the texture's are 4, so pixel 3 belongs at (0, 1)
    // and not at (3, 0).
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(TexelAt(texture, i % 3, i / 3), pixels[i]) << i;
    EXPECT_EQ(TexelAt(texture, 3, 1), 0u);
}

TEST_F(TextureTest, AnImageRecordWiderThan512IsCutToTheTexture) {
    tpCTPKImage image;
    image.m_Width = 600;
    image.m_Height = 2;
    image.m_PixelCount = 1200;
    image.m_Pixels = new uint32_t[1200];
    // Each pixel holds its own index, so a texel tells which source pixel it came from. Pixels 512
    // to 599 of row 0 are dropped.
    for (uint32_t i = 0; i < 1200; ++i)
        image.m_Pixels[i] = 0xFF000000u | i;
    tpCTexture texture;
    ASSERT_TRUE(texture.CreateTextureFromTPK(&Graphics(), &image));
    EXPECT_EQ(Desc(texture).Width, 512u);
    EXPECT_EQ(TexelAt(texture, 511, 0), 0xFF000000u | 511);
    EXPECT_EQ(TexelAt(texture, 0, 1), 0xFF000000u | 600); // row 1 starts at the record's row 1
}

// A null row fails each fill with its line and its failure line: a failed lock leaves a null row of the
// texture ([data]), a source without pixels a null row of the source ([bit]). The bitmap fill keeps its
// texture, the layer and image fills give theirs up.
TEST_F(TextureTest, ANullRowFailsEachFillWithItsLines) {
    for (const char* null : {"data", "bit"}) {
        SCOPED_TRACE(null);
        // Compared as a string, because comparing the const char pointers would compare addresses.
        const bool source = std::string(null) == "bit";
        tpCDIB dib;
        tpCTPKImage image;
        image.m_Width = image.m_Height = 1;
        image.m_PixelCount = 1;
        if (source) {
            // The size is set by hand without Create, so the bitmap claims rows it has no memory
            // for. The image record likewise gets a size but no pixels in this round.
            dib.m_Width = dib.m_Height = 4; // a bitmap of a size, but without pixel memory
            dib.m_BitCount = 24;
        } else {
            Bitmap24(dib, 4, 4, Grey);
            image.m_Pixels = new uint32_t[1]{0};
        }
        // The log list keeps growing over both rounds, so only the lines after this count belong
        // to the current one.
        const size_t logged = NewLogLines().size();
        // None of the three holds a texture beforehand, so the one found in a after the failure
        // was created by the failing call itself.
        tpCTexture a, b, c;
        // Arms a single failure, so it has to be called again before each fill. In the "bit" round
        // it does nothing, as the source alone causes the failure.
        auto failTheNextLock = [source] {
            if (!source) headless::FailNext("LockRect", 1);
        };
        failTheNextLock();
        EXPECT_FALSE(a.LoadTexture(&Graphics(), &dib, kGreenKey, 255));
        EXPECT_NE(a.m_Texture, nullptr);
        failTheNextLock();
        EXPECT_FALSE(b.CreateTextureFromBMP(&Graphics(), &dib, kGreenKey, 255));
        EXPECT_EQ(b.m_Texture, nullptr);
        failTheNextLock();
        EXPECT_FALSE(c.CreateTextureFromTPK(&Graphics(), &image));
        EXPECT_EQ(c.m_Texture, nullptr);
        const std::string tag = std::string(" [") + null + "]";
        const std::vector<std::string> lines = NewLogLines();
        // The whole tail is compared: two lines for each fill, in the order of the calls, and
        // nothing else.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(logged), lines.end()),
                  (std::vector<std::string>{
                      "ERROR!! -tpCTexture::LoadTexture" + tag + "の値がNULLです。",
                      "!-ERROR-! LoadTexture.",
                      "ERROR!! -tpCTexture::CreateTextureFromBMP" + tag + "の値がNULLです。",
                      "!-ERROR-! CreateTextureFromBMP",
                      "ERROR!! -tpCTexture::CreateTextureFromTPK" + tag + "の値がNULLです。",
                      "!-ERROR-! CreateTextureFromTPK",
                  }));
    }
}

TEST_F(TextureTest, AFailedCreationFailsWithTheFillsLine) {
    tpCDIB dib;
    Bitmap24(dib, 4, 4, Grey);
    tpCTexture texture;
    headless::FailNext("CreateTexture", 1);
    EXPECT_FALSE(texture.LoadTexture(&Graphics(), &dib, kGreenKey, 255));
    EXPECT_EQ(texture.m_Texture, nullptr);
    // The first new line is already the failure line, so a failed creation does not log a null row
    // as a failed lock does.
    EXPECT_EQ(NewLogLines().front(), "!-ERROR-! LoadTexture.");
}

TEST_F(TextureTest, LoadingFromAFileLogsEachFile) {
    // The pixel list starts at the top left and runs along the row: the first is the key colour,
    // and the second lands at (1, 0).
    test::WriteFile("resource/texture/a.bmp", test::Bmp24(2, 2, {0x00FF00, 0x102030, 0x405060, 0x708090}));
    tpCTexture texture;
    EXPECT_TRUE(texture.LoadTexture(&Graphics(), "resource\\texture\\a.bmp", kGreenKey, 255));
    EXPECT_EQ(TexelAt(texture, 0, 0), 0u);
    EXPECT_EQ(TexelAt(texture, 1, 0), 0xFF102030u);
    EXPECT_FALSE(texture.LoadTexture(&Graphics(), "resource\\texture\\missing.bmp", kGreenKey, 255));
    EXPECT_NE(texture.m_Texture, nullptr); // an earlier texture stays
    // The path is logged as it was passed, with its backslashes, and each load adds exactly one
    // line.
    EXPECT_EQ(NewLogLines(),
              (std::vector<std::string>{">Complete -LoadTexture(DIB) [resource\\texture\\a.bmp]",
                                        "!-ERROR-! LoadTexture(DIB) [resource\\texture\\missing.bmp]"}));
}

} // namespace
