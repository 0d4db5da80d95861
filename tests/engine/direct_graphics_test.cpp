/*
 * Exercises the graphics object on a headless platform whose functions can be made to fail, and
 * compares return values, new lines of log.txt, message boxes and the object's pointers with
 * tables of expected results. The set-up and object tests rebuild the fixture for each pass, so
 * that no failure, box or log line carries over into the next one. The drawing tests start from a
 * device with an open scene and a cleared target, draw sprites or a mesh, and then read back
 * pixels of the frame.
 */
#include "engine/graphics/direct_graphics.h"

#include "engine/graphics/mesh.h"
#include "engine/graphics/quad.h"
#include "tests/engine/graphics_fixture.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using test::GraphicsTest;
using test::Utf8;
using Lines = std::vector<std::string>;

// One row of the set-up table. The count in failures decides how far the device fallback gets: one
// failing CreateDevice spoils the hardware attempt and the software one succeeds, two spoil both
// and Initialize returns false.
struct SetUpCase {
    const char* name;
    const char* failing; // the platform function made to fail, or null
    int failures;
    bool result;
    Lines log;
    std::vector<std::string> boxes;
};

TEST_F(GraphicsTest, InitializeLogsEachStepAndFallsBackToSoftwareVertexProcessing) {
    // The lines common to the rows that get as far as creating a device. The rows that fail
    // earlier spell out their whole log instead.
    const Lines start = {"--- Initialize DirectGraphics ---", "  ■ Complete-Direct3DCretae8.",
                         "  ■ Complete-GetAdapterDisplayMode.", "    ＞[ X8R8G8B8 ]"};
    // Works on a copy, so start stays the same for the next row.
    auto with = [&](Lines tail) {
        Lines lines = start;
        lines.insert(lines.end(), tail.begin(), tail.end());
        return lines;
    };
    const SetUpCase cases[] = {
        {"hardware",
         nullptr,
         0,
         true,
         with(
             {"  ■ Complete-CreateDevice : Mode - D3DDEVTYPE_HAL / D3DCREATE_HARDWARE_VERTEXPROCESSING", ""}),
         {}},
        {"software after hardware failed",
         "CreateDevice",
         1,
         true,
         with(
             {"  ■ Complete-CreateDevice : Mode - D3DDEVTYPE_HAL / D3DCREATE_SOFTWARE_VERTEXPROCESSING", ""}),
         {}},
        {"no device",
         "CreateDevice",
         2,
         false,
         with({"!-ERROR-! CreateDevice", "＞＞デバイスの作成に失敗しました。"}),
         {Utf8(u8"デバイスが作成できません！")}},
        {"no Direct3D",
         "Direct3DCreate8",
         1,
         false,
         {"--- Initialize DirectGraphics ---", "!-ERROR-! Direct3DCreate8",
          "＞＞DirectX 8.1 が正しくインストールされていない可能性があります。"},
         {}},
        {"no display mode",
         "GetAdapterDisplayMode",
         1,
         false,
         {"--- Initialize DirectGraphics ---", "  ■ Complete-Direct3DCretae8.",
          "!-ERROR-! GetAdapterDisplayMode", "＞＞ディスプレイ アダプタの取得に失敗しました。"},
         {}},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so that fixture is taken down before a
        // new one is built. The last row is left standing for the framework's own TearDown.
        TearDown();
        SetUp();
        // The failure must be armed before Initialize runs; a row with a null name runs with
        // nothing failing.
        if (c.failing) headless::FailNext(c.failing, c.failures);
        HWND window = nullptr;
        EXPECT_EQ(Graphics().Initialize(&window, 640, 480, 1), c.result);
        EXPECT_EQ(NewLogLines(), c.log);
        EXPECT_EQ(BoxTexts(), c.boxes);
        // A device pointer exists exactly when Initialize reports success, also after both
        // attempts failed.
        EXPECT_EQ(Graphics().m_Device != nullptr, c.result);
    }
}

// The last argument is 0 here, where the set-up table passes 1; with 0 the display must be full
// screen once Initialize returns.
TEST_F(GraphicsTest, TheFullScreenBuildSwitchesTheDisplay) {
    HWND window = nullptr;
    ASSERT_TRUE(Graphics().Initialize(&window, 640, 480, 0));
    EXPECT_TRUE(headless::Fullscreen());
}

// One row per creating method. The pointer to member lets a single loop body run both methods, and
// box is expected only in the failing pass.
struct ObjectCase {
    const char* name;
    bool (tpCDirectGraphics::*create)();
    const char* failing;
    Lines success;
    Lines failure;
    std::string box;
};

TEST_F(GraphicsTest, FontAndSpriteObjectsLogTheirCreationAndShowABoxWhenItFails) {
    const ObjectCase cases[] = {
        {"font",
         &tpCDirectGraphics::CreateFontObject,
         "D3DXCreateFont",
         {"　■ Complete-D3DXCreateFont.", ""},
         {"!-ERROR-! D3DXCreateFont"},
         Utf8(u8"ID3DXFontオブジェクトの生成に失敗しました！")},
        {"sprite",
         &tpCDirectGraphics::CreateSpriteObject,
         "D3DXCreateSprite",
         {"---CreateSpriteObject---", "  ■ Complete-D3DXCreateSprite.", ""},
         {"---CreateSpriteObject---", "!-ERROR-! D3DXCreateSprite"},
         Utf8(u8"ID3DXSpriteオブジェクトの生成に失敗しました！")},
    };
    for (const ObjectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The failing pass comes last, so the checks after this loop look at an object whose
        // creation has just failed.
        for (bool fail : {false, true}) {
            TearDown();
            SetUp();
            CreateDevice();
            if (fail) headless::FailNext(c.failing);
            EXPECT_EQ((Graphics().*c.create)(), !fail);
            EXPECT_EQ(NewLogLines(), fail ? c.failure : c.success);
            EXPECT_EQ(BoxTexts(), fail ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        }
        // Both pointers must be null: one because its creation failed, the other because this
        // fresh object was never asked to create it.
        EXPECT_EQ(Graphics().m_Font, nullptr);
        EXPECT_EQ(Graphics().m_Sprite, nullptr);
    }
}

TEST_F(GraphicsTest, ReleaseClearsEveryObjectAndLogsItsLinesEachTime) {
    CreateDevice();
    ASSERT_TRUE(Graphics().CreateFontObject());
    ASSERT_TRUE(Graphics().CreateSpriteObject());
    // Moves the start of the compared log past the lines of the three creation calls, so that
    // NewLogLines returns what the releases write.
    m_LogStart = test::ReadFile("log.txt").size();
    Graphics().ReleaseDirectXObject();
    // The second call finds the pointers cleared already. It must do no harm and still write its
    // three lines, which is why the expected log is the same block twice.
    Graphics().ReleaseDirectXObject();
    EXPECT_EQ(Graphics().m_D3D, nullptr);
    EXPECT_EQ(Graphics().m_Device, nullptr);
    EXPECT_EQ(Graphics().m_Sprite, nullptr);
    EXPECT_EQ(Graphics().m_Font, nullptr);
    const Lines once = {"---ReleaseDirectXObject---", "  ■ Complete.", ""};
    Lines twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(NewLogLines(), twice);
}

// The last three rows have no name of their own. They follow the INDEX32 row and must give INDEX32
// again, even for 999, which is no declared format.
TEST(FormatName, NamesTheFormatsOfTheTableAndKeepsTheLastNameForOthers) {
    const struct {
        D3DFORMAT format;
        const char* name;
    } cases[] = {{D3DFMT_UNKNOWN, "UnKnwon"},
                 {D3DFMT_X8R8G8B8, "X8R8G8B8"},
                 {D3DFMT_P8, "INDEX"},
                 {D3DFMT_D16_LOCKABLE, "D16LOCKENABLE"},
                 {D3DFMT_D15S1, "D16S1"},
                 {D3DFMT_DXT3, "DXT3"},
                 {D3DFMT_YUY2, "YUY2"},
                 {D3DFMT_INDEX32, "INDEX32"},
                 {D3DFMT_A2B10G10R10, "INDEX32"},
                 {D3DFMT_G16R16, "INDEX32"},
                 {static_cast<D3DFORMAT>(999), "INDEX32"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(tpCDirectGraphics::GetFormatName(c.format), c.name) << c.format;
        // The name is also left in the global, which must agree with the returned text after every
        // call.
        EXPECT_STREQ(g_FormatName, c.name);
    }
}

// Fixture for tests that read pixels: the target starts out black, so a pixel of 0 means that
// nothing was drawn there.
class DrawingTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        CreateDevice();
        ASSERT_TRUE(Graphics().CreateSpriteObject());
        IDirect3DDevice8* device = Graphics().m_Device;
        // Direct3D 8 expects its drawing calls inside a scene, so it is opened here once for the
        // whole test.
        device->BeginScene();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    }
};

TEST_F(DrawingTest, DrawSpritePutsTheWholeTextureAtItsPosition) {
    tpCTexture texture;
    // Each texel carries its own coordinates, x in the green byte and y in the blue one. Texel (7,
    // 3) is thus 0x000703 and must appear at (100 + 7, 60 + 3); column 108 is the first one past
    // the width of 8.
    FillTexture(texture, 8, 4, [](int x, int y) { return 0xFF000000u | x << 8 | y; });
    Graphics().DrawSprite(&texture, 100, 60, 1, 1);
    EXPECT_EQ(Pixel(100, 60), 0x000000u);
    EXPECT_EQ(Pixel(107, 63), 0x000703u);
    EXPECT_EQ(Pixel(108, 63), 0u);
    // Scales of 2 and 0.5 turn 8 by 4 texels into 16 by 2 pixels. Column 15 samples 15.5 / 2 =
    // 7.75, which is texel 7.
    Graphics().DrawSprite(&texture, 0, 0, 2, 0.5f);
    EXPECT_EQ(Pixel(15, 1), 0x000703u); // row 1 samples texel row 3 at its centre
    EXPECT_EQ(Pixel(15, 2), 0u);
}

TEST_F(DrawingTest, DrawSpriteRectDrawsTheSourceRectangleOnly) {
    tpCTexture texture;
    FillTexture(texture, 8, 8, [](int x, int y) { return 0xFF000000u | x << 8 | y; });
    // The rectangle is given as left 2, top 4, right 6, bottom 8, with right and bottom excluded,
    // so 4 by 4 pixels appear. Pixel (13, 13) is 3 further on both ways: texel (2 + 3, 4 + 3), or
    // 0x000507.
    Graphics().DrawSpriteRect(&texture, 10, 10, 2, 4, 6, 8, 1, 1);
    EXPECT_EQ(Pixel(10, 10), 0x000204u);
    EXPECT_EQ(Pixel(13, 13), 0x000507u);
    EXPECT_EQ(Pixel(14, 13), 0u);
    EXPECT_EQ(Pixel(13, 14), 0u);
}

TEST_F(DrawingTest, ASpriteOfATextureThatHoldsNothingDrawsNothing) {
    tpCTexture empty;
    Graphics().DrawSprite(&empty, 0, 0, 1, 1);
    Graphics().DrawSpriteRect(&empty, 0, 0, 0, 0, 4, 4, 1, 1);
    // The assertion ends the test at the first pixel that differs, which avoids a report for each
    // pixel of the frame.
    for (uint32_t p : Frame())
        ASSERT_EQ(p, 0u);
}

// A mesh of lit vertices in clip space (the transforms are the identity): vertices 0 to 3 a square whose
// strip 0 1 2 3 is two triangles, 4 to 6 and 7 to 9 one triangle each for the list.
struct MeshCase {
    const char* name;
    std::vector<uint16_t> indices;
    // Counts of indices, not of triangles. The strip takes the first ones and the list starts
    // right behind them, at index number strip.
    int32_t strip, list;
    bool drawn[4]; // the strip's two triangles, the list's two triangles
};

// A strip of n indices gives n - 2 triangles and a list n / 3, rounded down. With five list
// indices, 4 5 6 make a triangle while 7 and 8 are left over; with a strip of two, nothing is
// drawn but the list still begins at the third index.
TEST_F(DrawingTest, DrawMeshDrawsEachSubsetsStripThenItsListFromIndexB) {
    const MeshCase cases[] = {
        {"list only", {4, 5, 6}, 0, 3, {false, false, true, false}},
        {"strip only", {0, 1, 2}, 3, 0, {true, false, false, false}},
        {"strip of two triangles, then the list", {0, 1, 2, 3, 4, 5, 6}, 4, 3, {true, true, true, false}},
        {"a strip of two indices draws nothing; the list follows them",
         {0, 1, 4, 5, 6},
         2,
         3,
         {false, false, true, false}},
        {"a list's incomplete triangle is dropped", {4, 5, 6, 7, 8}, 0, 5, {false, false, true, false}},
        {"a list of two triangles", {4, 5, 6, 7, 8, 9}, 0, 6, {false, false, true, true}},
    };
    // The depth of 0.5 lies in front of the cleared 1.0, and the white colour makes a drawn pixel
    // differ from the black background.
    auto at = [](float x, float y) { return tpVertex{x, y, 0.5f, 0, 1, 0, 0xFFFFFFFF, 0, 0}; };
    const tpVertex vertices[] = {at(-0.9f, 0.1f), at(-0.7f, 0.1f), at(-0.9f, -0.1f), at(-0.7f, -0.1f),
                                 at(-0.3f, 0.1f), at(-0.1f, 0.1f), at(-0.3f, -0.1f), at(0.3f, 0.1f),
                                 at(0.5f, 0.1f),  at(0.3f, -0.1f)};
    // A pixel inside each triangle on the screen (x = 320 (1 + x), y = 240 (1 - y)).
    const int probes[4][2] = {{33, 217}, {94, 262}, {225, 217}, {417, 217}};
    IDirect3DDevice8* device = Graphics().m_Device;
    // Without lighting the vertex colour reaches the screen as it is, and without culling the
    // winding of a triangle does not matter.
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    for (const MeshCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes the triangles of the previous row, which would otherwise count as drawn in this
        // one.
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        tpCMesh mesh;
        ASSERT_TRUE(mesh.Create(&Graphics(), sizeof(tpVertex), 10, vertices));
        mesh.m_Subsets = new tpMeshSubset[1]();
        mesh.m_SubsetCount = 1;
        ASSERT_TRUE(mesh.CreateSubset(&Graphics(), &mesh.m_Subsets[0], 1, c.strip, c.list, c.indices.data()));
        Graphics().DrawMesh(&mesh);
        const std::vector<uint32_t>& frame = Frame();
        // Vertex 0 lands on pixel (32, 216), from 320 (1 - 0.9) and 240 (1 - 0.1), so the probe
        // (33, 217) is just inside the first triangle. The mask drops the top byte, which holds no
        // colour.
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ((frame[probes[t][1] * 640 + probes[t][0]] & 0xFFFFFF) != 0, c.drawn[t])
                << "triangle " << t;
    }
}

} // namespace
