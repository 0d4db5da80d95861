// The archive builder's pixel access, blits, fills, fades and screen effects.
#include "engine/image/effect_layer.h"

#include "platform/host/headless/headless.h"
#include "tests/support/temp_dir.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Colours are written 0x00RRGGBB here, as a person reads them; the layer stores blue, green, red.
void Put(tpCDIB& dib, int x, int y, uint32_t rgb) {
    // GetPixelAddress counts y from the top, so callers think in image rows although memory holds
    // the bottom row first. Three bytes are written with no look at the bit count. On an 8-bit
    // bitmap they would spill into the two pixels to the right.
    uint8_t* p = dib.GetPixelAddress(x, y);
    p[0] = static_cast<uint8_t>(rgb);
    p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb >> 16);
}

// The inverse of Put: 0x123456 written there comes back as 0x123456. The bytes widen to int before
// they are shifted, so red does not lose its bits.
uint32_t Get(const tpCDIB& dib, int x, int y) {
    const uint8_t* p = dib.GetPixelAddress(x, y);
    return p[2] << 16 | p[1] << 8 | p[0];
}

// Goes pixel by pixel through Put, so row padding is not touched and a bitmap of no width or
// height is left alone.
void Fill(tpCDIB& dib, uint32_t rgb) {
    for (int y = 0; y < dib.GetHeight(); ++y)
        for (int x = 0; x < dib.GetWidth(); ++x)
            Put(dib, x, y, rgb);
}

// Pixel (x, y) gets a colour of its own: red x, green y, blue 7.
uint32_t Numbered(int x, int y) { return x << 16 | y << 8 | 7; }

// Numbered keeps colours distinct only while x and y stay below 256; a larger y would run into
// red. Blue 7 makes even pixel (0, 0) 0x000007, which differs from the black that tests clear
// their layers to.
void FillNumbered(tpCDIB& dib) {
    for (int y = 0; y < dib.GetHeight(); ++y)
        for (int x = 0; x < dib.GetWidth(); ++x)
            Put(dib, x, y, Numbered(x, y));
}

// An 8-bit bitmap whose palette entry i is red i, green 2i, blue 3i and whose pixel (x, y) is index x + 10y.
void Make8Bit(tpCDIB& dib, int width, int height) {
    // A failed ASSERT leaves only this helper; the calling test runs on with an unfinished bitmap.
    ASSERT_TRUE(dib.Create(width, height, 8));
    // The palette starts right behind the 40-byte info header, four bytes an entry: blue, green,
    // red and a reserved byte that is not set here.
    uint8_t* palette = reinterpret_cast<uint8_t*>(dib.GetBitmapInfo()) + sizeof(BITMAPINFOHEADER);
    for (int i = 0; i < 256; ++i) {
        // The casts wrap at 256: entry 90 gets blue 270 - 256 = 14. PaletteColour has to wrap in
        // the same way or the comparisons fail.
        palette[i * 4] = static_cast<uint8_t>(3 * i);
        palette[i * 4 + 1] = static_cast<uint8_t>(2 * i);
        palette[i * 4 + 2] = static_cast<uint8_t>(i);
    }
    // Indices repeat from one row to the next once a bitmap is wider than 10. The largest one made
    // here is 6 x 5, whose last index is 5 + 40 = 45.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *dib.GetPixelAddress(x, y) = static_cast<uint8_t>(x + 10 * y);
}

// What Get returns for a pixel copied from palette entry index. For 90 that is red 90, green 180,
// blue 14: 0x5AB40E. Red is not masked, so index must stay below 256.
uint32_t PaletteColour(int index) { return index << 16 | (2 * index & 0xFF) << 8 | (3 * index & 0xFF); }

// The two orders agree because green is the middle byte. Red and blue have no such luck: 0x0000FF
// is red to the fill calls and blue to Put.
constexpr uint32_t kGreen = 0x00FF00; // the default key, in 0x00RRGGBB as in 0x00BBGGRR

class Blit : public testing::Test {
protected:
    // Tests compare the complete list of message boxes, so each must start from a reset platform.
    void SetUp() override { headless::Reset(); }
    test::TempDir m_Dir;
};

TEST_F(Blit, PixelAddressCountsRowsFromTheTop) {
    tpCDIB dib;
    ASSERT_TRUE(dib.Create(4, 4, 24));
    // A row is 4 x 3 = 12 bytes and needs no padding. The top row is last in memory, at 3 x 12 =
    // 36; pixel (2, 3) is in the bottom row, at 2 x 3 = 6.
    EXPECT_EQ(dib.GetPixelAddress(0, 0), dib.m_Pixels + 36);
    EXPECT_EQ(dib.GetPixelAddress(2, 3), dib.m_Pixels + 6);
    EXPECT_EQ(dib.GetWidth(), 4);
    EXPECT_EQ(dib.GetBitCount(), 24);
    EXPECT_EQ(reinterpret_cast<void*>(dib.GetBitmapInfo()), dib.m_Info);
}

TEST_F(Blit, CopyToMakesA24BitCopyAndRefusesOtherSources) {
    tpCDIB source, copy;
    ASSERT_TRUE(source.Create(3, 2, 24));
    FillNumbered(source);
    ASSERT_TRUE(copy.Create(9, 9, 24)); // an earlier copy is given back (the sanitizer build checks)
    ASSERT_TRUE(source.CopyTo(copy));
    ASSERT_EQ(copy.GetWidth(), 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Get(copy, x, y), Numbered(x, y));

    // Neither an 8-bit source nor one without memory can be copied, and a refusal leaves a fresh
    // target without pixels.
    tpCDIB eight, empty, out;
    Make8Bit(eight, 2, 2);
    EXPECT_FALSE(eight.CopyTo(out));
    EXPECT_FALSE(empty.CopyTo(out));
    EXPECT_EQ(out.m_Pixels, nullptr);
}

// The last argument switches the key on. With it the green pixel leaves the 0xABCDEF below it
// standing; without it the same pixel is copied like any other.
TEST_F(Blit, KeyedPixelsAreLeftOutOnlyWhenAsked) {
    tpCDIBLayer source(2, 1), layer(2, 1);
    Put(source, 0, 0, kGreen);
    Put(source, 1, 0, 0x123456);
    Fill(layer, 0xABCDEF);
    EXPECT_TRUE(layer.BltIMG(source, 0, 0, 2, 1, 0, 0, true));
    EXPECT_EQ(Get(layer, 0, 0), 0xABCDEFu);
    EXPECT_EQ(Get(layer, 1, 0), 0x123456u);
    EXPECT_TRUE(layer.BltIMG(source, 0, 0, 2, 1, 0, 0, false));
    EXPECT_EQ(Get(layer, 0, 0), kGreen);
}

TEST_F(Blit, BltCopiesFromTheSourcePositionFor24And8BitSources) {
    tpCDIBLayer rgb(6, 5);
    FillNumbered(rgb);
    tpCDIB eight;
    Make8Bit(eight, 6, 5);
    for (const tpCDIB* source : {static_cast<const tpCDIB*>(&rgb), static_cast<const tpCDIB*>(&eight)}) {
        tpCDIBLayer layer(4, 4);
        Fill(layer, 0);
        // The arguments are left, top, right, bottom in the destination, then left, top in the
        // source; right and bottom are exclusive. Destination (2, 2) therefore shows source (3,
        // 2): 0x030207 from the 24-bit source, and palette entry 23, which is 0x172E45, from the
        // 8-bit one.
        ASSERT_TRUE(layer.BltIMG(*source, 1, 1, 3, 3, 2, 1, false));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
                int sx = 2 + x - 1, sy = 1 + y - 1;
                uint32_t expected = !inside          ? 0
                                    : source == &rgb ? Numbered(sx, sy)
                                                     : PaletteColour(sx + 10 * sy);
                EXPECT_EQ(Get(layer, x, y), expected) << x << "," << y;
            }
    }
}

// The mirror turns the window that starts at srcLeft and is as wide as the destination rectangle,
// not the whole source row. With srcLeft 2 and width 4, column 0 shows 2 + 3 - 0 = 5 and column 3
// shows 2. With srcLeft 0, source columns 4 and 5 are not read at all.
TEST_F(Blit, MirrorReadsEachSourceRowFromRightToLeft) {
    tpCDIBLayer rgb(6, 1);
    FillNumbered(rgb);
    tpCDIB eight;
    Make8Bit(eight, 6, 1);
    const struct {
        int srcLeft;
        int columns[4]; // the source column each destination column 0 to 3 shows
    } cases[] = {{0, {3, 2, 1, 0}}, {2, {5, 4, 3, 2}}};
    for (const auto& c : cases) {
        tpCDIBLayer a(4, 1), b(4, 1);
        ASSERT_TRUE(a.BltMirrorIMG(rgb, 0, 0, 4, 1, c.srcLeft, 0, false));
        ASSERT_TRUE(b.BltMirrorIMG(eight, 0, 0, 4, 1, c.srcLeft, 0, false));
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(Get(a, x, 0), Numbered(c.columns[x], 0)) << c.srcLeft << " " << x;
            EXPECT_EQ(Get(b, x, 0), PaletteColour(c.columns[x])) << c.srcLeft << " " << x;
        }
    }
}

// Each source channel is scaled by (255 - level) / 255, added to the destination and capped at
// 255. Level 0 adds the full source, so 200 + 100 stops at 255, and level 255 adds nothing.
TEST_F(Blit, AddWeakensTheSourceByLevelAndSaturates) {
    const struct {
        int level;
        uint8_t destination, source, expected;
    } cases[] = {
        {0, 10, 100, 110},  {255, 10, 100, 10},
        {0, 200, 100, 255}, {0x1FF, 10, 100, 10}, // level's low 8 bits
        {128, 0, 255, 127},                       // 255 x 127 / 255
    };
    for (const auto& c : cases) {
        tpCDIBLayer source(1, 1), layer(1, 1);
        // Multiplying a byte by 0x010101 puts it in all three channels without a carry, so one
        // comparison checks blue, green and red together.
        Fill(source, c.source * 0x010101u);
        Fill(layer, c.destination * 0x010101u);
        // The level stands between the destination rectangle and the source position, so the last
        // arguments sit one place later than in BltIMG.
        ASSERT_TRUE(layer.BltAddIMG(source, 0, 0, 1, 1, c.level, 0, 0, false));
        EXPECT_EQ(Get(layer, 0, 0), c.expected * 0x010101u) << c.level << " " << int(c.destination);
    }
}

TEST_F(Blit, BlitsKeepInsideBothBitmaps) {
    tpCDIBLayer source(3, 3);
    FillNumbered(source);
    // The rectangles overrun the layer at the top left, start left of and above the source,
    // overrun at the bottom right, and miss the source altogether. Clipping must move both sides
    // together: in the first case layer pixel (0, 0) shows source (2, 2), not (0, 0). A call that
    // ends up copying nothing still returns true.
    const struct {
        int dstLeft, dstTop, dstRight, dstBottom, srcLeft, srcTop;
    } cases[] = {{-2, -2, 10, 10, 0, 0}, {0, 0, 4, 4, -1, -1}, {2, 2, 100, 100, 1, 1}, {0, 0, 4, 4, 5, 5}};
    constexpr uint32_t kAdded = 0x010101; // what the add starts from: no channel of a sum saturates
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.dstLeft << "," << c.dstTop << " " << c.srcLeft << "," << c.srcTop);
        tpCDIBLayer layer(4, 4), mirrored(4, 4), added(4, 4);
        Fill(layer, 0);
        Fill(mirrored, 0);
        Fill(added, kAdded);
        ASSERT_TRUE(
            layer.BltIMG(source, c.dstLeft, c.dstTop, c.dstRight, c.dstBottom, c.srcLeft, c.srcTop, false));
        // The mirror and the add visit the same ranges; the sanitizer build sees any pixel outside a bitmap.
        ASSERT_TRUE(mirrored.BltMirrorIMG(source, c.dstLeft, c.dstTop, c.dstRight, c.dstBottom, c.srcLeft,
                                          c.srcTop, false));
        ASSERT_TRUE(added.BltAddIMG(source, c.dstLeft, c.dstTop, c.dstRight, c.dstBottom, 0, c.srcLeft,
                                    c.srcTop, false));
        auto inSource = [](int sx, int sy) { return sx >= 0 && sx < 3 && sy >= 0 && sy < 3; };
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool inRect = x >= c.dstLeft && x < c.dstRight && y >= c.dstTop && y < c.dstBottom;
                const int sx = c.srcLeft + x - c.dstLeft, sy = c.srcTop + y - c.dstTop;
                // The mirror reads the row from its right end: source column srcLeft + width - 1 - (x -
                // left).
                const int mx = c.srcLeft + (c.dstRight - c.dstLeft - 1) - (x - c.dstLeft);
                // Mirroring turns columns only, so both share sy. The mirror counts from the
                // unclipped right edge: in the first case mx is 9 - x, which is 6 to 9 on a source
                // 3 wide, and nothing is copied.
                const bool copied = inRect && inSource(sx, sy), mirroredIn = inRect && inSource(mx, sy);
                EXPECT_EQ(Get(layer, x, y), copied ? Numbered(sx, sy) : 0u) << x << "," << y;
                EXPECT_EQ(Get(mirrored, x, y), mirroredIn ? Numbered(mx, sy) : 0u)
                    << "mirrored " << x << "," << y;
                // Plain integer addition equals addition by channel here because no channel passes
                // 255: 0x020207 + 0x010101 is 0x030308.
                EXPECT_EQ(Get(added, x, y), copied ? Numbered(sx, sy) + kAdded : kAdded)
                    << "added " << x << "," << y;
            }
    }
}

TEST_F(Blit, AnUnsupportedSourceShowsABoxAndWritesNothing) {
    tpCDIB sixteen;
    // Create fails but leaves 16 as the bitmap's bit count, and that is the format the five calls
    // below meet.
    EXPECT_FALSE(sixteen.Create(2, 2, 16));
    tpCDIBEffectLayer layer;
    layer.CreateLayer(2, 2);
    Fill(layer, 0x111111);
    // The plain blits return true even though they copied nothing, while the two stepwise effects
    // return false. A caller cannot tell from a blit's result that the format was refused.
    EXPECT_TRUE(layer.BltIMG(sixteen, 0, 0, 2, 2, 0, 0, false));
    EXPECT_TRUE(layer.BltMirrorIMG(sixteen, 0, 0, 2, 2, 0, 0, false));
    EXPECT_TRUE(layer.BltAddIMG(sixteen, 0, 0, 2, 2, 0, 0, 0, false));
    EXPECT_FALSE(layer.DissolveIMG(sixteen, 0, 0, 2, 2, 0, 0, false));
    EXPECT_FALSE(layer.BlindIMG(sixteen, 0, 0, 2, 2, 0, 0, false));
    // A refused effect must not use up a step, or the effect would later begin with part of its
    // pattern missing.
    EXPECT_EQ(layer.m_EffectStep, 0);
    EXPECT_EQ(Get(layer, 1, 1), 0x111111u);
    // One box for each of the three blits and two effects.
    ASSERT_EQ(headless::Boxes().size(), 5u);
    EXPECT_EQ(headless::Boxes()[0].caption, "ORRERY_DIB ERROR!");
    EXPECT_EQ(headless::Boxes()[0].text, reinterpret_cast<const char*>(u8"サポートしていないDIB形式です!"));
}

TEST_F(Blit, ASourceWithoutPixelsFailsTheBlit) {
    tpCDIB broken;
    // The failure hits one call only, so it is set right before the Create it is meant for; the
    // layer made afterwards gets its pixels.
    headless::FailNext("GlobalLock");
    EXPECT_FALSE(broken.Create(2, 2, 24)); // 24-bit, but no pixel memory
    tpCDIBLayer layer(2, 2);
    // The format is supported here but the pixel pointer is null, so the blit returns false and
    // shows no box, the reverse of an unsupported format.
    EXPECT_FALSE(layer.BltIMG(broken, 0, 0, 2, 2, 0, 0, false));
    EXPECT_TRUE(headless::Boxes().empty());
}

// Fills.

TEST_F(Blit, HalfFillAndGreyByTheChannel) {
    tpCDIBLayer layer(1, 1);
    Put(layer, 0, 0, 0x006564); // red 0, green 101, blue 100
    // Fill colours are 0x00BBGGRR, so 0x0000FF is red. Each channel ends halfway to the colour,
    // rounded down: (0 + 255) / 2 = 127 and 101 / 2 = 50.
    ASSERT_TRUE(layer.HalfFillRectIMG(0, 0, 1, 1, 0x0000FF, false));
    EXPECT_EQ(Get(layer, 0, 0), 0x7F3232u); // red 127, green 50, blue 50
    Put(layer, 0, 0, 0xFF0000);
    // Grey weighs the channels instead of averaging them: pure red 255 counts for about 0.3 and
    // gives 76, where an even third would give 85.
    ASSERT_TRUE(layer.GrayRectIMG(0, 0, 1, 1, false));
    EXPECT_EQ(Get(layer, 0, 0), 0x4C4C4Cu); // 76
}

// The key pixel sits in the middle so that pixel 2 shows the loop skipping it and going on, not
// ending the row there.
TEST_F(Blit, KeepKeyLeavesKeyPixelsAndGoesOnAlongTheRow) {
    for (int operation = 0; operation < 2; ++operation) {
        tpCDIBLayer layer(3, 1);
        Fill(layer, 0xFF0000);
        Put(layer, 1, 0, kGreen);
        if (operation == 0)
            layer.HalfFillRectIMG(0, 0, 3, 1, 0, true);
        else
            layer.GrayRectIMG(0, 0, 3, 1, true);
        // Half of red 255 toward black is 127, 0x7F.
        uint32_t changed = operation == 0 ? 0x7F0000 : 0x4C4C4C;
        EXPECT_EQ(Get(layer, 0, 0), changed);
        EXPECT_EQ(Get(layer, 1, 0), kGreen);
        EXPECT_EQ(Get(layer, 2, 0), changed);
    }
}

// The step is 255 / 4 = 63, rounded down, so four calls bring red only to 252. The fifth has 3
// left to go and must stop at 255, not overshoot. Green goes down the same way: 255, 192, 129, 66,
// 3, 0. The sixth call shows that a finished fade stays put.
TEST_F(Blit, FadeMovesEveryChannelTowardTheColourByAtMostItsStep) {
    tpCDIBLayer layer(2, 1);
    Fill(layer, 0x00FF80);
    const uint8_t redSteps[] = {63, 126, 189, 252, 255, 255};
    for (uint8_t red : redSteps) {
        layer.FadeRectIMG(0, 0, 1, 1, 0x0000FF, 4); // toward red 255, green 0, blue 0 by 63
        EXPECT_EQ(Get(layer, 0, 0) >> 16, red);
    }
    EXPECT_EQ(Get(layer, 0, 0), 0xFF0000u);
    EXPECT_EQ(Get(layer, 1, 0), 0x00FF80u); // outside the rectangle
    for (int steps : {0, -3}) {             // fewer than one step: one step, straight to the colour
        Fill(layer, 0x123456);
        layer.FadeIMG(0xFFFFFF, steps);
        EXPECT_EQ(Get(layer, 1, 0), 0xFFFFFFu) << steps;
    }
}

// Effects.

// A white source and a black effect layer of the same size.
struct WhiteOverBlack {
    // Two contrasting colours are enough where a test asks which pixels were copied and not where
    // they came from.
    WhiteOverBlack(int width, int height) : source(width, height) {
        Fill(source, 0xFFFFFF);
        layer.CreateLayer(width, height);
        Fill(layer, 0);
    }
    tpCDIBLayer source;
    tpCDIBEffectLayer layer;
};

// Each call copies the pixels of one step and raises m_EffectStep, so a full dissolve takes eight
// calls with the same arguments. Step 0 takes two pixels of every 4 x 4 cell.
TEST_F(Blit, DissolveFillsTheFourByFourPatternStepByStep) {
    WhiteOverBlack both(8, 8);
    tpCDIBLayer& source = both.source;
    tpCDIBEffectLayer& layer = both.layer;
    layer.ResetEffectStep();
    ASSERT_TRUE(layer.DissolveIMG(source, 0, 0, 8, 8, 0, 0, false));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The low two bits give the place in the cell: pixel (4, 6) is place (0, 2) and is
            // copied at step 0, while (4, 4) is place (0, 0) and has to wait.
            bool step0 = ((x & 3) == 0 && (y & 3) == 2) || ((x & 3) == 2 && (y & 3) == 0);
            EXPECT_EQ(Get(layer, x, y), step0 ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    for (int step = 1; step < 8; ++step)
        EXPECT_TRUE(layer.DissolveIMG(source, 0, 0, 8, 8, 0, 0, false));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Get(layer, x, y), 0xFFFFFFu) << x << "," << y;
    // False tells the caller that the effect is over. The step stays at 8, so further calls do not
    // start it again.
    EXPECT_FALSE(layer.DissolveIMG(source, 0, 0, 8, 8, 0, 0, false)); // the ninth call
    EXPECT_EQ(layer.m_EffectStep, 8);
}

TEST_F(Blit, DissolveStepSevenCopiesTheFirstColumnOfEveryCell) {
    WhiteOverBlack both(8, 4);
    tpCDIBEffectLayer& layer = both.layer;
    // The step is set by hand to see the last one alone; after a normal run its pixels could not
    // be told from those of earlier steps. It also takes place (0, 2), which step 0 has copied
    // already, so the steps overlap.
    layer.m_EffectStep = 7;
    ASSERT_TRUE(layer.DissolveIMG(both.source, 0, 0, 8, 4, 0, 0, false));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Get(layer, x, y), (x & 3) == 0 ? 0xFFFFFFu : 0u) << x << "," << y;
}

// Step s copies the rows whose number leaves s when divided by 8, so two calls bring rows 0, 1, 8,
// 9, 16 and 17.
TEST_F(Blit, BlindCopiesEveryEighthRowFromTheStepOn) {
    tpCDIBLayer source(2, 20);
    FillNumbered(source);
    tpCDIBEffectLayer layer;
    layer.CreateLayer(2, 20);
    Fill(layer, 0);
    layer.ResetEffectStep();
    ASSERT_TRUE(layer.BlindIMG(source, 0, 0, 2, 20, 0, 0, false));
    ASSERT_TRUE(layer.BlindIMG(source, 0, 0, 2, 20, 0, 0, false));
    for (int y = 0; y < 20; ++y) {
        bool copied = y % 8 == 0 || y % 8 == 1;
        EXPECT_EQ(Get(layer, 1, y), copied ? Numbered(1, y) : 0u) << y;
    }
    // With 20 rows the third band has only rows 16 to 19. Steps 4 to 7 find two rows each and must
    // not go on to row 20 and beyond.
    for (int step = 2; step < 8; ++step)
        EXPECT_TRUE(layer.BlindIMG(source, 0, 0, 2, 20, 0, 0, false));
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(Get(layer, 0, y), Numbered(0, y)) << y;
    EXPECT_FALSE(layer.BlindIMG(source, 0, 0, 2, 20, 0, 0, false));
}

// Rows run to dstBottom − srcTop − 1 and columns to dstRight − srcLeft − 1, the source read from (srcLeft,
// srcTop) on.
TEST_F(Blit, DissolveAndBlindShortenTheirRectangleByTheSourceOffset) {
    tpCDIBLayer source(8, 12);
    FillNumbered(source);
    for (bool blind : {false, true}) {
        tpCDIBEffectLayer layer;
        layer.CreateLayer(8, 12);
        Fill(layer, 0);
        // All eight steps are run, so a pixel still black at the end lies outside the rectangle
        // and is not just waiting for its turn.
        for (int step = 0; step < 8; ++step) {
            if (blind)
                layer.BlindIMG(source, 1, 1, 8, 12, 2, 3, false);
            else
                layer.DissolveIMG(source, 1, 1, 8, 12, 2, 3, false);
        }
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 8; ++x) {
                // Columns 1 to 5 and rows 1 to 8 are filled. BltIMG with the same numbers would go
                // one further each way, to column 6 and row 9, where the source ends. The two
                // kinds of call are not interchangeable once the source offset is not zero.
                bool inside = x >= 1 && x < 8 - 2 && y >= 1 && y < 12 - 3;
                EXPECT_EQ(Get(layer, x, y), inside ? Numbered(2 + x - 1, 3 + y - 1) : 0u)
                    << (blind ? "blind " : "dissolve ") << x << "," << y;
            }
    }
}

// The first call saves the picture in m_Saved and turns the layer white; the second puts it back
// and frees the copy. m_EffectFlag tells the calls apart, so they have to come in pairs.
TEST_F(Blit, FlashTwiceLeavesThePictureAndNoSavedCopy) {
    tpCDIBEffectLayer layer;
    layer.CreateLayer(3, 2);
    FillNumbered(layer);
    ASSERT_TRUE(layer.FlashIMG());
    EXPECT_EQ(Get(layer, 2, 1), 0xFFFFFFu);
    EXPECT_EQ(layer.m_EffectFlag, 1);
    ASSERT_TRUE(layer.FlashIMG());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Get(layer, x, y), Numbered(x, y));
    EXPECT_EQ(layer.m_EffectFlag, 0);
    EXPECT_EQ(layer.m_Saved.m_Pixels, nullptr);
}

TEST_F(Blit, ShakeMovesTenRowsUpDownUpDownBackThenReleases) {
    tpCDIBEffectLayer layer;
    layer.CreateLayer(1, 30);
    FillNumbered(layer);
    // The layer as the test expects it after each call, row by row: the source row each row shows.
    std::vector<int> rows(30);
    for (int y = 0; y < 30; ++y)
        rows[y] = y;
    // The moves read the saved picture, not the layer as the last move left it. Rows a move does
    // not write keep what they showed: after up and then down, row 0 still shows source row 10
    // while row 10 shows source row 0.
    auto up = [&] {
        for (int y = 0; y < 20; ++y)
            rows[y] = y + 10;
    };
    auto down = [&] {
        for (int y = 10; y < 30; ++y)
            rows[y] = y - 10;
    };
    auto in = [&] {
        for (int y = 0; y < 30; ++y)
            rows[y] = y;
    };
    // The first call only saves the picture, so its move is empty; the sixth puts every row back
    // in place.
    const std::function<void()> moves[] = {[] {}, up, down, up, down, in};
    for (int call = 0; call < 6; ++call) {
        ASSERT_TRUE(layer.ShakeIMG()) << call;
        moves[call]();
        for (int y = 0; y < 30; ++y)
            ASSERT_EQ(Get(layer, 0, y), Numbered(0, rows[y])) << call << " row " << y;
    }
    // The saving call counts as step 0, so six calls end at step 5.
    EXPECT_EQ(layer.m_EffectStep, 5);
    ASSERT_TRUE(layer.ShakeIMG()); // the seventh call releases
    EXPECT_EQ(layer.m_EffectFlag, 0);
    EXPECT_EQ(layer.m_Saved.m_Pixels, nullptr);
    ASSERT_TRUE(layer.ShakeIMG()); // the eighth begins a new shake
    EXPECT_EQ(layer.m_EffectFlag, 1);
    EXPECT_EQ(layer.m_EffectStep, 0);
    EXPECT_NE(layer.m_Saved.m_Pixels, nullptr);
    // The calls above release the copy before step 6 comes up, so it is set by hand: with a shake
    // under way, a step past the last is refused.
    layer.m_EffectStep = 6;
    EXPECT_FALSE(layer.ShakeIMG());
}

TEST_F(Blit, SaveAndFillThenRestoreStepByStep) {
    tpCDIBEffectLayer layer;
    layer.CreateLayer(2, 2);
    Fill(layer, 0xC8C8C8);
    ASSERT_TRUE(layer.SaveAndFillIMG(0));
    EXPECT_EQ(Get(layer, 1, 1), 0u);
    // The step is 255 / 2 = 127. The first call goes from 0 to 127; the second would reach 254 but
    // stops at the saved 200.
    layer.RestoreStepIMG(2); // 127 toward 200
    EXPECT_EQ(Get(layer, 1, 1), 0x7F7F7Fu);
    layer.RestoreStepIMG(2);
    EXPECT_EQ(Get(layer, 0, 0), 0xC8C8C8u);
    layer.ReleaseSaved();
    EXPECT_EQ(layer.m_Saved.m_Pixels, nullptr);
    layer.RestoreStepIMG(1); // nothing saved: nothing changes
    EXPECT_EQ(Get(layer, 0, 0), 0xC8C8C8u);
}

} // namespace
