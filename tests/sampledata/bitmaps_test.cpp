// The generated bitmaps and window archive, read back by the game's own loaders on a headless device, with
// the sizes, keys and opaque parts that the scenes drawing them rely on.
#include "engine/image/texture.h"
#include "engine/image/tpk.h"
#include "tests/engine/graphics_fixture.h"
#include "tests/sampledata/sample_fixture.h"
#include "tests/support/files.h"
#include "tools/sampledata/sample_data.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

// The keys as the game passes them: a top byte that takes no part, then 0x00BBGGRR.
constexpr uint32_t kGreen = 0xFF00FF00, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// The right and bottom edges are exclusive: {12, 12, 20, 20} covers texels 12 to 19 each way, 64
// in all.
struct Rect {
    int left, top, right, bottom;
};
// An empty rectangle: the opaque check loops over nothing, so such a bitmap only has to match its
// size and show something somewhere.
constexpr Rect kNone{0, 0, 0, 0};
constexpr Rect kAll{0, 0, 512, 512}; // clipped to the bitmap

struct BitmapCase {
    std::string path; // as the game names it
    uint32_t key;
    uint32_t alpha;
    int width, height;
    Rect opaque; // every texel here must show
};

// These must stay above kBitmaps: objects at namespace scope in one file are initialised from top
// to bottom, and MakeBitmapCases reads the three prefixes while kBitmaps is being built.
const std::string kTop = "resource\\texture\\", kSys = kTop + "sys\\", kTex = kTop + "tex\\";

std::vector<BitmapCase> MakeBitmapCases() {
    std::vector<BitmapCase> cases = {
        {kSys + "stbox.bmp", kGreen, 0xFF, 64, 16, kAll},
        {kSys + "stbar.bmp", kBlack, 0xFF, 4, 16, kAll},
        {kSys + "count.bmp", kGreen, 0xFF, 32, 32, {12, 12, 20, 20}},
        {kSys + "count2.bmp", kGreen, 0xFF, 32, 32, {12, 12, 20, 20}},
        {kTex + "field.bmp", kBlack, 0xFF, 128, 128, {8, 8, 120, 120}},
        {kTex + "spell.bmp", kBlack, 0xFF, 128, 128, kNone},
        {kSys + "front.bmp", kGreen, 0xFF, 128, 128, kNone},
        {kSys + "middle.bmp", kGreen, 0xFF, 128, 128, kNone},
        {kSys + "back.bmp", kGreen, 0xFF, 128, 128, kNone},
        {kSys + "background.bmp", kWhite, 0xFF, 256, 256, kAll},
        {kTop + "map.bmp", kGreen, 0xFF, 512, 512, {0, 0, 448, 360}},
        {kTex + "grass.bmp", kGreen, 0xFF, 128, 128, kNone},
        {kTex + "tree.bmp", kGreen, 0xFF, 128, 128, {56, 80, 72, 128}},
        {kTex + "mad1.bmp", kGreen, 0xFF, 128, 128, {40, 80, 88, 128}},
        {kTex + "mad2.bmp", kGreen, 0xFF, 128, 128, {8, 90, 120, 128}},
        {kTex + "swamp.bmp", kBlack, 0xFF, 128, 128, {40, 40, 88, 88}},
        {kTex + "ground.bmp", kBlack, 0xFF, 128, 128, kAll},
        {kTex + "floor_1.bmp", kBlack, 0xFF, 128, 128, kAll},
        {kSys + "icon.bmp", kGreen, 0xFF, 256, 32, kNone},
        {kSys + "box.bmp", kGreen, 0x99, 64, 16, kAll},
        {kSys + "box_b.bmp", kGreen, 0x99, 64, 16, kAll},
        {kSys + "box_r.bmp", kGreen, 0x99, 64, 16, kAll},
        {kSys + "box_g.bmp", kGreen, 0x99, 64, 16, kAll},
        {kSys + "userskill.bmp", kGreen, 0xFF, 64, 16, kAll},
        {kSys + "classskill.bmp", kGreen, 0xFF, 64, 16, kAll},
        {kSys + "submenu.bmp", kGreen, 0xFF, 64, 16, kAll},
        {kSys + "menu_box.bmp", kGreen, 0xFF, 128, 32, {5, 5, 95, 21}},
        {kSys + "menu_box_r.bmp", kGreen, 0xFF, 128, 32, {5, 5, 95, 21}},
        // The title sequence, loaded by the opening.
        {kTop + "lowmarsh.bmp", kGreen, 0xFF, 512, 128, {80, 40, 480, 90}},
        {kTop + "qk.bmp", kGreen, 0xFF, 256, 256, {60, 60, 140, 120}},
        {kTop + "tallbow.bmp", kGreen, 0xFF, 128, 64, kNone},
        {kTop + "fernwick.bmp", kGreen, 0xFF, 128, 64, kNone},
        {kTop + "copyright.bmp", kGreen, 0xFF, 512, 32, kNone},
        {kTop + "menu.bmp", kGreen, 0xFF, 512, 64, kNone},
        {kTop + "title.bmp", kGreen, 0xFF, 256, 64, kNone},
        {kTop + "crews.bmp", kGreen, 0xFF, 128, 512, kNone},
    };
    // The portrait fills the part of the face that its frame surrounds.
    for (const char* face : {"ovilion", "coo",    "dalk",     "yocchan", "shun",   "eve",      "kiryuu",
                             "gass",    "kannna", "tukinowa", "shishi",  "loki",   "freya",    "vai",
                             "halo",    "rufaie", "mikal",    "kugutu",  "azazel", "ash",      "jazz",
                             "lotus",   "cherry", "celaeno",  "vesk",    "mild7",  "marlboro", "peace"})
        cases.push_back({kTop + "face\\" + face + ".bmp", kGreen, 0xFF, 128, 128, {0, 0, 104, 104}});
    // On a 64 x 64 sprite, core is the central 8 x 8 texels. The rim is 4 x 2 texels in rows 9 and
    // 10, well inside the two-texel border that EffectSpritesFadeOutBeforeTheirEdges wants empty.
    const Rect core{28, 28, 36, 36}, rim{30, 9, 34, 11}; // the middle of a glow; the top of a ring
    const std::pair<const char*, Rect> effects[] = {
        {"partic_b", core}, {"partic_r", core}, {"ring", rim},     {"ring_r", rim},   {"fire", core},
        {"smoke", core},    {"ice", core},      {"spark", core},   {"spark_r", core}, {"fring", rim},
        {"ring_p", rim},    {"ring_d", rim},    {"spark_d", core}, {"at", core}};
    // That test picks its sprites by the effect folder in the path, so a sprite listed here gets
    // the border check as well.
    for (const auto& [effect, opaque] : effects)
        cases.push_back({kTop + "effect\\" + effect + ".bmp", kBlack, 0xFF, 64, 64, opaque});
    return cases;
}

const std::vector<BitmapCase> kBitmaps = MakeBitmapCases();

// The file as the host names it.
std::string HostPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Looks a case up by its path with forward slashes; a path with backslashes never matches.
const BitmapCase& Case(const std::string& hostPath) {
    for (const BitmapCase& c : kBitmaps)
        if (HostPath(c.path) == hostPath) return c;
    // ASSERT macros return without a value and so cannot be used here. The failure is recorded
    // instead, and the first case is returned so that the reference stays valid.
    ADD_FAILURE() << "no case for " << hostPath;
    return kBitmaps[0];
}

// Reads four bytes, lowest first, so 28 00 00 00 in hex gives 40. The caller makes sure that at +
// 3 lies inside the string.
uint32_t Le32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    // Goes from the highest byte down. The cast to uint8_t matters where char is signed: a byte of
    // 0x80 or more would otherwise be sign-extended and set all the bits above it.
    for (int k = 3; k >= 0; --k)
        v = v << 8 | static_cast<uint8_t>(bytes[at + k]);
    return v;
}

// The texels of level 0 of a texture, row after row.
std::vector<uint32_t> Texels(const tpCTexture& texture) {
    D3DSURFACE_DESC desc{};
    texture.m_Texture->GetLevelDesc(0, &desc);
    IDirect3DSurface8* surface = nullptr;
    texture.m_Texture->GetSurfaceLevel(0, &surface);
    D3DLOCKED_RECT locked{};
    surface->LockRect(&locked, nullptr, 0);
    std::vector<uint32_t> texels;
    // Pitch counts bytes and may be larger than the texels of a row need, so each row is found
    // through a byte pointer and only Width texels are copied. The result has no gaps, which At
    // relies on. Texels are taken to be 32 bits wide.
    for (UINT y = 0; y < desc.Height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch);
        texels.insert(texels.end(), row, row + desc.Width);
    }
    surface->UnlockRect();
    // GetSurfaceLevel handed out a reference of its own, which has to be given back here.
    surface->Release();
    return texels;
}

class SampleBitmapsTest : public test::GraphicsTest {
protected:
    // The tests open their files by relative path, and Load passes Graphics() to the loader, so
    // both the set and the device must be ready before a test body runs.
    void SetUp() override {
        GraphicsTest::SetUp();
        test::CopyGeneratedSet();
        CreateDevice();
    }

    // The bitmap loaded as the game loads it; its texels in m_Texels, m_Width texels a row.
    void Load(const BitmapCase& c) {
        tpCTexture texture;
        // A failed assertion leaves only Load, not the test that called it. Callers wrap it in
        // ASSERT_NO_FATAL_FAILURE, or they would go on to examine the texels of the bitmap loaded
        // before.
        ASSERT_TRUE(texture.LoadTexture(&Graphics(), c.path.c_str(), c.key, c.alpha)) << c.path;
        m_Width = texture.m_Width;
        m_Height = texture.m_Height;
        m_Texels = Texels(texture);
    }
    // Unchecked: with a width of 128, (3, 2) is index 259, and an x of 128 would silently read the
    // start of the next row.
    uint32_t At(int x, int y) const { return m_Texels[static_cast<size_t>(y) * m_Width + x]; }
    // Tests the whole texel, not just its alpha: opaque black, 0xFF000000, shows, and only a texel
    // with all four bytes zero does not.
    bool Shows(int x, int y) const { return At(x, y) != 0; }
    // Does not clip, so the rectangle must lie within the loaded bitmap; kAll would read past the
    // end of most of them.
    bool AnyShows(const Rect& r) const {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Shows(x, y)) return true;
        return false;
    }

    int m_Width = 0, m_Height = 0;
    std::vector<uint32_t> m_Texels;
};

TEST_F(SampleBitmapsTest, EveryBitmapLoadsAsTheGameLoadsIt) {
    for (const BitmapCase& c : kBitmaps) {
        SCOPED_TRACE(c.path);
        const std::string file = test::ReadFile(HostPath(c.path));
        // Stops before the fixed offsets below are read from a file too short to hold them: 54
        // bytes are the 14 of the file header and the 40 of the info header.
        ASSERT_GE(file.size(), 54u);
        EXPECT_EQ(file.substr(0, 2), "BM");
        EXPECT_EQ(Le32(file, 14), 40u) << "info header size";
        EXPECT_EQ(static_cast<uint8_t>(file[28]), 24) << "bits per pixel";
        EXPECT_EQ(Le32(file, 18), static_cast<uint32_t>(c.width));
        // The height is compared unsigned, so a bitmap stored top row first, whose height is
        // negative, fails here too.
        EXPECT_EQ(Le32(file, 22), static_cast<uint32_t>(c.height));

        ASSERT_NO_FATAL_FAILURE(Load(c));
        EXPECT_EQ(m_Width, c.width);
        EXPECT_EQ(m_Height, c.height);
        // For the cases with kNone this is the only check that the key colour has not swallowed
        // the whole picture.
        EXPECT_TRUE(AnyShows({0, 0, m_Width, m_Height})) << "nothing of the picture shows";
        int keyed = 0;
        // The minimum cuts kAll down to the bitmap: for a 64 x 16 box it visits 1024 texels.
        // Misses are counted, so a bad picture gives one failure instead of one for each texel.
        for (int y = c.opaque.top; y < std::min(c.opaque.bottom, m_Height); ++y)
            for (int x = c.opaque.left; x < std::min(c.opaque.right, m_Width); ++x)
                if (At(x, y) >> 24 != c.alpha) ++keyed;
        EXPECT_EQ(keyed, 0) << "texels of the key colour where the picture must show";
    }
}

TEST_F(SampleBitmapsTest, TheSetHoldsNoOtherBitmapThanTheGameLoads) {
    std::set<std::string> expected, found;
    for (const BitmapCase& c : kBitmaps)
        expected.insert(HostPath(c.path));
    // The iterator starts from a relative path, so its entries begin with resource/texture just as
    // the expected names do. Bitmaps directly in a tpk folder are left out, since kBitmaps does
    // not list them.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator("resource/texture"))
        if (entry.path().extension() == ".bmp" && entry.path().parent_path().filename() != "tpk")
            found.insert(entry.path().generic_string());
    EXPECT_EQ(found, expected);
}

// The backdrop, the ground and the stone are repeated across their quads: the step from the last column to
// the first (and from the last row to the first) must be no larger than the largest step between two
// neighbouring columns (rows) inside the picture.
TEST_F(SampleBitmapsTest, TilingTexturesHaveNoSeams) {
    // Adds up the differences of the three colour bytes and ignores alpha: 0xFF102030 against
    // 0xFF112233 gives 1 + 2 + 3 = 6. The largest possible step is 765.
    auto step = [](uint32_t a, uint32_t b) {
        int sum = 0;
        for (int shift : {0, 8, 16})
            sum += std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
        return sum;
    };
    for (const std::string& name : {kSys + "background.bmp", kTex + "ground.bmp", kTex + "floor_1.bmp"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(Load(Case(HostPath(name))));
        // Mean step from column x to column x + 1 (modulo the width), and the same for rows.
        std::vector<double> columns(m_Width), rows(m_Height);
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x) {
                // In the last column x + 1 wraps to 0, so columns.back() holds the step across the
                // seam; rows.back() does the same for the last row.
                columns[x] += step(At(x, y), At((x + 1) % m_Width, y)) / static_cast<double>(m_Height);
                rows[y] += step(At(x, y), At(x, (y + 1) % m_Height)) / static_cast<double>(m_Width);
            }
        // The end() - 1 keeps the seam itself out of the maximum, without which the check could
        // not fail. The 2 is a small tolerance on a scale that reaches 765.
        EXPECT_LE(columns.back(), *std::max_element(columns.begin(), columns.end() - 1) + 2);
        EXPECT_LE(rows.back(), *std::max_element(rows.begin(), rows.end() - 1) + 2);
    }
}

// The sprites are added onto the field as squares: their outer ring must add nothing.
TEST_F(SampleBitmapsTest, EffectSpritesFadeOutBeforeTheirEdges) {
    for (const BitmapCase& c : kBitmaps) {
        if (HostPath(c.path).find("/effect/") == std::string::npos) continue;
        SCOPED_TRACE(c.path);
        ASSERT_NO_FATAL_FAILURE(Load(c));
        EXPECT_FALSE(AnyShows({0, 0, m_Width, 2}));
        EXPECT_FALSE(AnyShows({0, m_Height - 2, m_Width, m_Height}));
        EXPECT_FALSE(AnyShows({0, 0, 2, m_Height}));
        EXPECT_FALSE(AnyShows({m_Width - 2, 0, m_Width, m_Height}));
    }
}

// The battle panels cut the condition icons as 24 x 24 cells at these x offsets.
TEST_F(SampleBitmapsTest, EveryConditionIconFillsItsCell) {
    ASSERT_NO_FATAL_FAILURE(Load(Case("resource/texture/sys/icon.bmp")));
    // Six cells take up x 0 to 143 and y 0 to 23. Each is probed at its middle and near its left
    // and right sides; for the last cell these are x 132, 123 and 140.
    for (int offset : {0, 24, 48, 72, 96, 120}) {
        SCOPED_TRACE(offset);
        EXPECT_TRUE(Shows(offset + 12, 12));
        EXPECT_TRUE(Shows(offset + 3, 12));
        EXPECT_TRUE(Shows(offset + 20, 12));
    }
    EXPECT_FALSE(AnyShows({0, 24, m_Width, m_Height})) << "ink below the cells";
}

// The staff roll cuts strips 0 to 9 of 128 x 32 from the top: each holds ink, none reaches into its
// neighbour.
TEST_F(SampleBitmapsTest, EveryStaffStripHoldsItsOwnText) {
    ASSERT_NO_FATAL_FAILURE(Load(Case("resource/texture/crews.bmp")));
    for (int strip = 0; strip < 10; ++strip) {
        SCOPED_TRACE(strip);
        // Strip 3 starts at row 96: ink is sought in rows 97 to 126, while rows 96 and 127 must be
        // empty. Two blank rows therefore part neighbouring strips.
        int top = strip * 32;
        EXPECT_TRUE(AnyShows({0, top + 1, 128, top + 31}));
        EXPECT_FALSE(AnyShows({0, top, 128, top + 1}));
        EXPECT_FALSE(AnyShows({0, top + 31, 128, top + 32}));
    }
}

struct WindowCase {
    uint32_t width, height;
    uint32_t frameWidth, frameHeight; // the part the frame covers, from the top left
    bool clearInside;                 // the face frame is drawn over the face
};

const WindowCase kWindows[10] = {
    {128, 128, 116, 116, true},  {512, 64, 400, 64, false},   {128, 32, 76, 30, false},
    {128, 32, 76, 30, false},    {512, 256, 296, 256, false}, {128, 256, 76, 160, false},
    {512, 128, 340, 110, false}, {128, 512, 84, 272, false},  {512, 32, 296, 30, false},
    {128, 256, 128, 190, false},
};

TEST_F(SampleBitmapsTest, TheWindowArchiveHoldsTheTenFrames) {
    tpCTPKArchive archive;
    ASSERT_TRUE(archive.LoadArchive("resource\\texture\\tpk\\menu_window.tpk"));
    // Fatal, because the loop below indexes ten images.
    ASSERT_EQ(archive.m_Count, 10u);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        tpCTPKImage& image = archive.m_Images[k];
        const WindowCase& w = kWindows[k];
        ASSERT_EQ(image.m_Width, w.width);
        ASSERT_EQ(image.m_Height, w.height);
        // With width, height and count confirmed, the index that the alpha lambda computes stays
        // within the image.
        ASSERT_EQ(image.m_PixelCount, w.width * w.height);
        auto alpha = [&](uint32_t x, uint32_t y) { return image.m_Pixels[y * w.width + x] >> 24; };
        EXPECT_EQ(alpha(0, w.frameHeight / 2), 0xFFu) << "the rim";
        EXPECT_EQ(alpha(w.frameWidth / 2, 0), 0xFFu) << "the rim";
        // For the first window this is texel (58, 58), index 58 * 128 + 58 = 7482. Only that frame
        // must be fully clear there; the others must be translucent, neither 0 nor 0xFF.
        uint32_t middle = alpha(w.frameWidth / 2, w.frameHeight / 2);
        if (w.clearInside) {
            EXPECT_EQ(middle, 0u);
        } else {
            EXPECT_TRUE(middle > 0 && middle < 0xFF) << middle;
        }
        // The last window's frame is as wide as its image, so it has no column beyond the frame to
        // look at.
        if (w.frameWidth < w.width) {
            EXPECT_EQ(alpha(w.width - 1, 0), 0u) << "beyond the frame";
        }
        tpCTexture texture;
        EXPECT_TRUE(texture.CreateTextureFromTPK(&Graphics(), &image));
    }
}

// Every place a window frame is drawn (its image, top left corner and scale): the frame, rim and all, lies
// inside the 640 x 480 screen there.
TEST_F(SampleBitmapsTest, TheWindowFramesFitTheScreenWhereTheyAreDrawn) {
    const struct {
        int image, x, y;
        double scaleX, scaleY;
    } places[] = {
        {0, 14, 364, 1, 1},   {1, 130, 390, 1, 1.3}, {1, 130, 400, 1, 1},   {1, 235, 10, 1, 1.3},
        {1, 220, 10, 1, 1.2}, {1, 220, 300, 1, 1.2}, {1, 140, 290, 1, 1.3}, {2, 148, 155, 1, 1},
        {3, 225, 155, 1, 1},  {4, 340, 30, 1, 1},    {5, 560, 31, 1, 1},    {5, 425, 1, 1, 1},
        {5, 280, 65, 1, 1},   {6, 300, 0, 1, 1},     {6, 0, 0, 1, 1},       {7, 550, 115, 1, 1},
        {8, 340, 0, 1, 1},    {9, 15, 0, 1, 1},      {9, 505, 0, 1, 1},
    };
    tpCTPKArchive archive;
    ASSERT_TRUE(archive.LoadArchive("resource\\texture\\tpk\\menu_window.tpk"));
    ASSERT_EQ(archive.m_Count, 10u);
    for (const auto& place : places) {
        SCOPED_TRACE("window " + std::to_string(place.image) + " at " + std::to_string(place.x) + ", " +
                     std::to_string(place.y));
        const tpCTPKImage& image = archive.m_Images[place.image];
        uint32_t right = 0, bottom = 0; // past the last column and row that show
        for (uint32_t y = 0; y < image.m_Height; ++y)
            for (uint32_t x = 0; x < image.m_Width; ++x)
                if (image.m_Pixels[y * image.m_Width + x] >> 24) {
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        EXPECT_LE(place.x + right * place.scaleX, 640);
        EXPECT_LE(place.y + bottom * place.scaleY, 480);
        EXPECT_EQ(image.m_Pixels[bottom / 2 * image.m_Width + right - 1] >> 24, 0xFFu) << "the right rim";
    }
}

// Brightness (0 to 1) of a texel drawn with its alpha over a colour (0x00RRGGBB), and the colour it leaves.
uint32_t Blend(uint32_t texel, uint32_t under) {
    uint32_t alpha = texel >> 24, out = 0;
    for (int shift : {0, 8, 16}) {
        uint32_t top = texel >> shift & 0xFF, bottom = under >> shift & 0xFF;
        out |= (top * alpha + bottom * (255 - alpha) + 127) / 255 << shift;
    }
    return out;
}
double Brightness(uint32_t rgb) {
    return (0.299 * (rgb >> 16 & 0xFF) + 0.587 * (rgb >> 8 & 0xFF) + 0.114 * (rgb & 0xFF)) / 255;
}

// The cursor's box (box_b) against the plain box, each drawn with its alpha over the screen and then, as
// the YES/NO prompt and the lists may lie under it, under the message window's half-clear inside: the
// chosen box is the brighter one on every ground, also when it lies under the window's darkest row and the
// plain box under its lightest.
TEST_F(SampleBitmapsTest, TheCursorBoxIsTheBrighterAlsoUnderTheMessageWindow) {
    auto meanOver = [&](const char* box, uint32_t ground, uint32_t window) {
        Load(Case(std::string("resource/texture/sys/") + box + ".bmp"));
        double sum = 0;
        for (uint32_t texel : m_Texels)
            sum += Brightness(window ? Blend(window, Blend(texel, ground)) : Blend(texel, ground));
        return sum / static_cast<double>(m_Texels.size());
    };
    tpCTPKArchive archive;
    ASSERT_TRUE(archive.LoadArchive("resource\\texture\\tpk\\menu_window.tpk"));
    const tpCTPKImage& window = archive.m_Images[1];
    const WindowCase& frame = kWindows[1];
    // The inside of the window, below and above its rim: its lightest and its darkest texel.
    uint32_t lightest = 0, darkest = 0;
    for (uint32_t y = 4; y + 4 < frame.frameHeight; ++y) {
        uint32_t texel = window.m_Pixels[y * window.m_Width + frame.frameWidth / 2];
        if (!lightest || Brightness(Blend(texel, 0)) > Brightness(Blend(lightest, 0))) lightest = texel;
        if (!darkest || Brightness(Blend(texel, 0)) < Brightness(Blend(darkest, 0))) darkest = texel;
    }
    ASSERT_GT(lightest >> 24, 0u);
    for (uint32_t ground : {0x000000u, 0x404040u, 0x203050u, 0x808080u}) {
        SCOPED_TRACE(ground);
        EXPECT_GT(meanOver("box_b", ground, 0), meanOver("box", ground, 0) + 0.15);
        EXPECT_GT(meanOver("box_b", ground, darkest), meanOver("box", ground, lightest) + 0.02);
    }
}

TEST_F(SampleBitmapsTest, TheListAndItsPairsStayBesideTheArchive) {
    const std::vector<std::string> lines = test::ReadLines("resource/texture/tpk/menu_window.txt");
    // One line for the count, then two file names for each of the ten frames.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "10");
    for (size_t k = 1; k < lines.size(); ++k)
        EXPECT_TRUE(fs::is_regular_file("resource/texture/tpk/" + lines[k])) << lines[k];
}

TEST(SampleArtWriters, FailWhenTheirFolderCannotBeMade) {
    for (bool (*write)() : {sampledata::WriteBitmaps, sampledata::WriteWindowArchive}) {
        test::TempDir dir;
        test::WriteFile("resource/texture", "a file where the folder belongs");
        // Only one capture of stderr may be open at a time, so the checks that follow are
        // non-fatal and the capture is closed before the next writer runs.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(write());
        EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "a failure says why";
    }
}

} // namespace
