#include "platform/d3d8/pipeline.h"
#include "platform/d3d8/rasterizer.h"
#include "platform/d3dx8.h"
#include "tests/platform/device_fixture.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using test::DeviceTest;
using test::kBackground;
using test::kHeight;
using test::kWidth;
using test::LitVertex;
using test::ScreenVertex;

// A square of lit vertices in clip space (the transforms are the identity), facing the eye.
void DrawLitSquare(IDirect3DDevice8* device, float half, float z, D3DCOLOR color, float nx, float ny,
                   float nz) {
    const LitVertex quad[4] = {{-half, half, z, nx, ny, nz, color, 0.0f, 0.0f},
                               {half, half, z, nx, ny, nz, color, 1.0f, 0.0f},
                               {-half, -half, z, nx, ny, nz, color, 0.0f, 1.0f},
                               {half, -half, z, nx, ny, nz, color, 1.0f, 1.0f}};
    device->SetVertexShader(test::kLitFvf);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(LitVertex)), S_OK);
}

// Light 0 as the game sets it: white, directional, from above and to the side.
void SetGameLight(IDirect3DDevice8* device) {
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Direction = {-200.0f, -400.0f, 0.0f};
    light.Range = 1000.0f;
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
}

struct LightCase {
    const char* name;
    float nx, ny, nz;
    BOOL lighting;
    uint32_t expected;
};

TEST_F(DeviceTest, LightsTheVertexColourWithTheDirectionalLight) {
    const LightCase cases[] = {
        {"normal up: the light's cosine, 0.894", 0.0f, 1.0f, 0.0f, TRUE, 0xE4E4E4},
        {"normals are not normalised", 0.0f, 0.5f, 0.0f, TRUE, 0x727272},
        {"facing away from the light", 0.0f, -1.0f, 0.0f, TRUE, 0x000000},
        {"lighting off shows the colour", 0.0f, -1.0f, 0.0f, FALSE, 0xFFFFFF},
    };
    m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    SetGameLight(m_Device);
    for (const LightCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Device->SetRenderState(D3DRS_LIGHTING, c.lighting);
        DrawLitSquare(m_Device, 0.5f, 0.5f, 0xFFFFFFFF, c.nx, c.ny, c.nz);
        EXPECT_EQ(Pixel(320, 240), c.expected);
    }
}

TEST_F(DeviceTest, WithoutATextureTheStageGivesTheVertexColourAndAlpha) {
    m_Device->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    DrawLitSquare(m_Device, 0.5f, 0.5f, 0xFF336699, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(Pixel(320, 240), 0x336699u);
    // Half the vertex alpha blends half of the colour over the background.
    m_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_Device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_Device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    DrawLitSquare(m_Device, 0.5f, 0.5f, 0x80FFFFFF, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(Pixel(320, 240), 0x99B3CCu); // (0x33, 0x66, 0x99) 128 / 255 of the way to white
}

TEST_F(DeviceTest, AColourKeyedTexelLeavesTheBackground) {
    IDirect3DTexture8* texture = MakeTexture(2, 1, [](int x, int) { return x == 0 ? 0u : 0xFF00FF00u; });
    m_Device->SetTexture(0, texture);
    m_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_Device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_Device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    DrawScreenRect(100, 100, 140, 120, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(110, 110), kBackground & 0xFFFFFF);
    EXPECT_EQ(Pixel(130, 110), 0x00FF00u);
    texture->Release();
}

TEST_F(DeviceTest, AdditiveBlendingSaturatesEachChannel) {
    m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFC08040, 1.0f, 0);
    m_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_Device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    m_Device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    DrawScreenRect(0, 0, 10, 10, 0xFF808080);
    EXPECT_EQ(Pixel(5, 5), 0xFFFFC0u);
}

TEST_F(DeviceTest, DepthHidesTheFartherQuadUnlessTheTestIsOff) {
    const struct {
        DWORD zEnable;
        uint32_t expected;
    } cases[] = {{D3DZB_TRUE, 0xFF0000}, {D3DZB_FALSE, 0x00FF00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zEnable);
        m_Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
        m_Device->SetRenderState(D3DRS_ZENABLE, c.zEnable);
        DrawScreenRect(10, 10, 50, 50, 0xFFFF0000, 0.2f); // near, red
        DrawScreenRect(10, 10, 50, 50, 0xFF00FF00, 0.8f); // far, green
        EXPECT_EQ(Pixel(30, 30), c.expected);
    }
}

struct DepthClearCase {
    const char* name;
    std::vector<float> wholeClears; // values of clears of the whole depth buffer, in order
    bool partClear;                 // then a clear of the rectangle 10..30 x 10..30
    float partValue;
    uint32_t inPart, besidePart, belowPart; // (20, 20), (40, 20), (20, 40)
};

// A red quad at depth 0.2, then the clears, then a green quad at 0.5 over it: green shows where the clears
// left a value beyond 0.5.
TEST_F(DeviceTest, ADepthClearSetsEveryPixelItCovers) {
    constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00;
    const DepthClearCase cases[] = {
        {"cleared to the far plane", {1.0f}, false, 0.0f, kGreen, kGreen, kGreen},
        {"cleared nearer than both quads", {0.1f}, false, 0.0f, kRed, kRed, kRed},
        {"the last of two clears holds", {0.1f, 1.0f}, false, 0.0f, kGreen, kGreen, kGreen},
        {"a part cleared nearer", {1.0f}, true, 0.1f, kRed, kGreen, kGreen},
        {"a part cleared farther", {0.1f}, true, 1.0f, kGreen, kRed, kRed},
    };
    for (const DepthClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
        DrawScreenRect(10, 10, 50, 50, 0xFFFF0000, 0.2f);
        for (float z : c.wholeClears)
            m_Device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, z, 0);
        const D3DRECT part{10, 10, 30, 30};
        if (c.partClear) m_Device->Clear(1, &part, D3DCLEAR_ZBUFFER, 0, c.partValue, 0);
        DrawScreenRect(10, 10, 50, 50, 0xFF00FF00, 0.5f);
        EXPECT_EQ(Pixel(20, 20), c.inPart);
        EXPECT_EQ(Pixel(40, 20), c.besidePart);
        EXPECT_EQ(Pixel(20, 40), c.belowPart);
    }
}

struct ColorClearCase {
    const char* name;
    std::vector<D3DCOLOR> wholeClears;  // clears of the whole target, in order, around a red quad
    bool quadBefore;                    // the quad 10..50 x 10..50 drawn before the clears, else after them
    bool partClear;                     // at the end, a clear of the rectangle 60..70 x 60..70 to blue
    uint32_t inPart, onQuad, elsewhere; // (65, 65), (40, 40), (100, 200)
};

TEST_F(DeviceTest, AColourClearSetsEveryPixelItCovers) {
    constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGrey = 0x808080, kWhite = 0xFFFFFF;
    const ColorClearCase cases[] = {
        {"a clear covers what was drawn", {0xFF808080}, true, false, kGrey, kGrey, kGrey},
        {"what is drawn after a clear shows over it", {0xFF808080}, false, false, kGrey, kRed, kGrey},
        {"the last of two clears holds", {0xFF808080, 0xFFFFFFFF}, false, false, kWhite, kRed, kWhite},
        {"a part cleared over a clear and a quad", {0xFF808080}, false, true, kBlue, kRed, kGrey},
    };
    for (const ColorClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        if (c.quadBefore) DrawScreenRect(10, 10, 50, 50, 0xFFFF0000);
        for (D3DCOLOR color : c.wholeClears)
            m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, color, 1.0f, 0);
        if (!c.quadBefore) DrawScreenRect(10, 10, 50, 50, 0xFFFF0000);
        const D3DRECT part{60, 60, 70, 70};
        if (c.partClear) m_Device->Clear(1, &part, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
        EXPECT_EQ(Pixel(65, 65), c.inPart);
        EXPECT_EQ(Pixel(40, 40), c.onQuad);
        EXPECT_EQ(Pixel(100, 200), c.elsewhere);
    }
}

// A floor reaching from behind the eye to beyond the far plane is cut at the near plane: the ground fills the
// screen from the far edge's line down, and nothing of the part behind the eye appears above the horizon.
TEST_F(DeviceTest, NearPlaneClippingOfAFloorThatReachesBehindTheEye) {
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, 0.7853981f, 4.0f / 3.0f, 100.0f, 3000.0f);
    m_Device->SetTransform(D3DTS_PROJECTION, &projection);
    m_Device->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    const LitVertex floor[4] = {{-2000, -100, -2000, 0, 1, 0, 0xFFFFFFFF, 0, 0},
                                {2000, -100, -2000, 0, 1, 0, 0xFFFFFFFF, 1, 0},
                                {-2000, -100, 2000, 0, 1, 0, 0xFFFFFFFF, 0, 1},
                                {2000, -100, 2000, 0, 1, 0, 0xFFFFFFFF, 1, 1}};
    m_Device->SetVertexShader(test::kLitFvf);
    m_Device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, floor, sizeof(LitVertex));
    const std::vector<uint32_t>& frame = Frame();
    // The far edge (z = 2000) lies at y = 240 + 579.4 * 100 / 2000 = 268.97.
    for (int y = 0; y < kHeight; ++y) {
        const uint32_t expected = y >= 269 ? 0xFFFFFF : kBackground & 0xFFFFFF;
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(frame[y * kWidth + x] & 0xFFFFFF, expected) << "at " << x << ", " << y;
        }
    }
}

// Clip space as the identity transforms leave it: a square over the middle of the screen whose left edge has
// depth zLeft and right edge zRight. What lies beyond the far plane (z > w) is cut away; depth is off, so
// only the clipping decides.
TEST_F(DeviceTest, FarPlaneClippingCutsWhatLiesBeyond) {
    const struct {
        const char* name;
        float zLeft, zRight;
        bool left, right; // pixels left and right of the middle drawn
    } cases[] = {
        {"Inside", 0.5f, 0.9f, true, true},
        {"Beyond", 1.5f, 1.5f, false, false},
        {"Crossing", 0.5f, 1.5f, true, false}, // cut at the middle, where z = 1
    };
    m_Device->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_Device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0);
        const LitVertex quad[4] = {{-0.5f, 0.5f, c.zLeft, 0, 0, -1, 0xFFFFFFFF, 0, 0},
                                   {0.5f, 0.5f, c.zRight, 0, 0, -1, 0xFFFFFFFF, 1, 0},
                                   {-0.5f, -0.5f, c.zLeft, 0, 0, -1, 0xFFFFFFFF, 0, 1},
                                   {0.5f, -0.5f, c.zRight, 0, 0, -1, 0xFFFFFFFF, 1, 1}};
        m_Device->SetVertexShader(test::kLitFvf);
        ASSERT_EQ(m_Device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(LitVertex)), S_OK);
        const uint32_t background = kBackground & 0xFFFFFF;
        EXPECT_EQ(Pixel(161, 240), c.left ? 0xFFFFFFu : background);  // the square spans 160 to 480
        EXPECT_EQ(Pixel(319, 240), c.left ? 0xFFFFFFu : background);  // the pixel centre at 319.5
        EXPECT_EQ(Pixel(320, 240), c.right ? 0xFFFFFFu : background); // and at 320.5
        EXPECT_EQ(Pixel(478, 240), c.right ? 0xFFFFFFu : background);
    }
}

// Transformed vertices far outside the target (beyond the guard band around it) are clipped before they
// reach the rasterizer: the rectangle fills the target's width or height exactly, and nothing else.
TEST_F(DeviceTest, TransformedVerticesFarOutsideTheTargetAreClippedToIt) {
    const struct {
        const char* name;
        float x0, y0, x1, y1;
        std::vector<std::pair<int, int>> inside;  // pixels drawn
        std::vector<std::pair<int, int>> outside; // pixels not drawn
    } cases[] = {
        {"Wide", -1.0e9f, 10, 1.0e9f, 50, {{0, 30}, {639, 30}}, {{320, 9}, {320, 50}}},
        {"Tall", 10, -1.0e9f, 50, 1.0e9f, {{30, 0}, {30, 479}}, {{9, 240}, {50, 240}}},
        {"Huge", -1.0e9f, -1.0e9f, 1.0e9f, 1.0e9f, {{0, 0}, {639, 0}, {0, 479}, {639, 479}}, {}},
        {"JustInsideTheBand", -2000, 10, 2600, 50, {{0, 30}, {639, 30}}, {{320, 9}, {320, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
        DrawScreenRect(c.x0, c.y0, c.x1, c.y1, 0xFFFFFFFF);
        for (const auto& [x, y] : c.inside)
            EXPECT_EQ(Pixel(x, y), 0xFFFFFFu) << x << ", " << y;
        for (const auto& [x, y] : c.outside)
            EXPECT_EQ(Pixel(x, y), kBackground & 0xFFFFFF) << x << ", " << y;
    }
}

// A small triangle at the left edge of the guard band, on rows of the target but left of its columns, draws
// nothing: its edges at the target's first column would not fit the small walk's 32 bits. Flat (the same 1/w
// everywhere) and perspective-correct triangles take different set-ups.
TEST_F(DeviceTest, ASmallTriangleLeftOfTheTargetDrawsNothing) {
    m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    for (const float farRhw : {1.0f, 0.5f}) {
        SCOPED_TRACE(farRhw);
        m_Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
        const ScreenVertex triangle[3] = {{-2047.9f, 100, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                          {-2047.9f, 116, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                          {-2040.0f, 108, 0.5f, farRhw, 0xFFFFFFFF, 0, 0}};
        m_Device->SetVertexShader(test::kScreenFvf);
        ASSERT_EQ(m_Device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof(ScreenVertex)), S_OK);
        for (uint32_t p : Frame())
            ASSERT_EQ(p & 0xFFFFFF, kBackground & 0xFFFFFF);
    }
}

struct CoverageCase {
    float x0, y0, x1, y1;
    int firstX, endX, firstY, endY; // the pixels whose centres lie inside, right and bottom edges excluded
};

// Pixel centres at +0.5 and the top-left rule: the two triangles of a rectangle draw each pixel once, and a
// centre on the left or top edge is inside while one on the right or bottom edge is not.
TEST_F(DeviceTest, RectanglesCoverEachPixelWhoseCentreIsInsideExactlyOnce) {
    const CoverageCase cases[] = {
        {10, 10, 20, 30, 10, 20, 10, 30},         {10.5f, 10.5f, 20.5f, 12.5f, 10, 20, 10, 12},
        {0.3f, 0.7f, 7.9f, 9.1f, 0, 8, 1, 9},     {-5, -5, 3, 2, 0, 3, 0, 2},
        {630, 470, 650, 490, 630, 640, 470, 480},
    };
    m_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_Device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    m_Device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    m_Device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    for (const CoverageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
        m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        DrawScreenRect(c.x0, c.y0, c.x1, c.y1, 0x01010101);
        const std::vector<uint32_t>& frame = Frame();
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = x >= c.firstX && x < c.endX && y >= c.firstY && y < c.endY;
                ASSERT_EQ(frame[y * kWidth + x] & 0xFFFFFF, inside ? 0x010101u : 0u)
                    << "at " << x << ", " << y;
            }
        }
    }
}

// A fan of triangles around one centre, each sharing its edges with its neighbours.
TEST_F(DeviceTest, TrianglesSharingEdgesNeverDrawAPixelTwice) {
    m_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_Device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    m_Device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_Device->SetVertexShader(test::kScreenFvf);
    m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    const float cx = 200.37f, cy = 150.61f;
    const int kSpokes = 13;
    for (int k = 0; k < kSpokes; ++k) {
        const float a0 = 6.2831853f * k / kSpokes, a1 = 6.2831853f * (k + 1) / kSpokes;
        const ScreenVertex tri[3] = {
            {cx, cy, 0.5f, 1, 0x01010101, 0, 0},
            {cx + 90 * std::cos(a0), cy + 70 * std::sin(a0), 0.5f, 1, 0x01010101, 0, 0},
            {cx + 90 * std::cos(a1), cy + 70 * std::sin(a1), 0.5f, 1, 0x01010101, 0, 0}};
        m_Device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, tri, sizeof(ScreenVertex));
    }
    int covered = 0;
    for (uint32_t p : Frame()) {
        ASSERT_LE(p & 0xFFFFFF, 0x010101u);
        covered += (p & 0xFF) != 0;
    }
    EXPECT_EQ(Pixel(200, 150), 0x010101u); // the centre has no hole
    EXPECT_GT(covered, 15000);
}

TEST_F(DeviceTest, CullsCounterClockwiseTrianglesUntilCullingIsOff) {
    // On the screen (y downward) the first triangle runs clockwise, the second counter-clockwise.
    const ScreenVertex clockwise[3] = {{10, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                       {30, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                       {10, 30, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
    const ScreenVertex counter[3] = {{110, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                     {110, 30, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                     {130, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
    m_Device->SetVertexShader(test::kScreenFvf);
    m_Device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(ScreenVertex));
    m_Device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, counter, sizeof(ScreenVertex));
    EXPECT_EQ(Pixel(12, 12), 0xFFFFFFu);
    EXPECT_EQ(Pixel(112, 12), kBackground & 0xFFFFFF);
    m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_Device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, counter, sizeof(ScreenVertex));
    EXPECT_EQ(Pixel(112, 12), 0xFFFFFFu);
    // Both triangles of a strip keep the first one's winding.
    m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    DrawScreenRect(200, 10, 240, 50, 0xFF00FF00);
    EXPECT_EQ(Pixel(202, 48), 0x00FF00u);
    EXPECT_EQ(Pixel(238, 12), 0x00FF00u);
}

TEST_F(DeviceTest, IndexedTrianglesNamingAVertexOutsideTheCallAreSkipped) {
    const ScreenVertex vertices[4] = {{10, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                      {50, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                      {10, 50, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                      {50, 50, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
    // A triangle naming the vertex just past a call of three, then the triangles of the first call below.
    const uint16_t indices[9] = {2, 1, 3, 0, 1, 2, 2, 1, 9};
    IDirect3DVertexBuffer8* vb = nullptr;
    IDirect3DIndexBuffer8* ib = nullptr;
    ASSERT_EQ(m_Device->CreateVertexBuffer(sizeof vertices, D3DUSAGE_DYNAMIC, test::kScreenFvf,
                                           D3DPOOL_DEFAULT, &vb),
              S_OK);
    ASSERT_EQ(
        m_Device->CreateIndexBuffer(sizeof indices, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &ib),
        S_OK);
    BYTE* p = nullptr;
    vb->Lock(0, 0, &p, D3DLOCK_DISCARD);
    std::memcpy(p, vertices, sizeof vertices);
    vb->Unlock();
    ib->Lock(0, 0, &p, 0);
    std::memcpy(p, indices, sizeof indices);
    ib->Unlock();
    m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_Device->SetVertexShader(test::kScreenFvf);
    m_Device->SetStreamSource(0, vb, sizeof(ScreenVertex));
    m_Device->SetIndices(ib, 0);
    // Two triangles, and a third whose indices lie past the end of the index buffer.
    EXPECT_EQ(m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 3, 3), S_OK);
    EXPECT_EQ(Pixel(12, 12), 0xFFFFFFu);
    EXPECT_EQ(Pixel(48, 48), kBackground & 0xFFFFFF);
    // Vertex 3 is drawn in a call of four vertices, and skipped in a call of three: its index is the count.
    m_Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
    EXPECT_EQ(m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 1), S_OK);
    EXPECT_EQ(Pixel(48, 48), 0xFFFFFFu);
    m_Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
    EXPECT_EQ(m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), S_OK);
    EXPECT_EQ(Pixel(48, 48), kBackground & 0xFFFFFF);
    vb->Release();
    ib->Release();
}

struct WrapCase {
    int width;     // texels
    float repeats; // the texture coordinate at the right edge
    int pixel;
    uint32_t expected;
};

TEST_F(DeviceTest, TextureCoordinatesWrapAroundTheTexture) {
    // 20 pixels per texel: texel x has the colour x + 1.
    const WrapCase cases[] = {
        {2, 2.0f, 10, 1}, {2, 2.0f, 30, 2},     {2, 2.0f, 50, 1},
        {2, 2.0f, 70, 2}, {3, 4.0f / 3, 50, 3}, {3, 4.0f / 3, 70, 1}, // a side that is not a power of two
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " texels, pixel " << c.pixel);
        IDirect3DTexture8* texture =
            MakeTexture(c.width, 1, [](int x, int) { return 0xFF000000u | static_cast<uint32_t>(x + 1); });
        m_Device->SetTexture(0, texture);
        DrawScreenRect(0, 0, 20.0f * c.repeats * c.width, 10, 0xFFFFFFFF, 0.5f, c.repeats);
        EXPECT_EQ(Pixel(c.pixel, 5), c.expected);
        m_Device->SetTexture(0, nullptr);
        texture->Release();
    }
}

struct TexelRunCase {
    const char* name;
    int width, height;  // of the texture
    int firstTexel;     // the texel column at the rectangle's left edge
    int texels, pixels; // along a row, that many texels across that many pixels
};

// A rectangle of 37 x 7 pixels showing a texture at one texel per pixel, or magnified or minified along its
// rows, so that each row of it runs through the texture's rows more than once: every pixel shows the texel
// at its centre, the wrap included, on every vector path.
TEST_F(DeviceTest, TexelsAlongARowWrapAcrossTheTexture) {
    const TexelRunCase cases[] = {
        {"8 x 4 from its first column", 8, 4, 0, 1, 1},
        {"8 x 4 from its sixth column", 8, 4, 5, 1, 1},
        {"5 x 3 from its fourth column", 5, 3, 3, 1, 1},
        {"2 x 2, narrower than a group", 2, 2, 1, 1, 1},
        {"32 x 2, wider than the rectangle", 32, 2, 9, 1, 1},
        {"16 x 4 magnified twice from its eleventh column", 16, 4, 10, 1, 2},
        {"12 x 3 magnified three times from its fifth column", 12, 3, 4, 1, 3},
        {"32 x 4 at three texels per two pixels from its third column", 32, 4, 2, 3, 2},
        {"24 x 3 at three texels per two pixels", 24, 3, 0, 3, 2},
        {"64 x 2 at two texels per pixel from its fifth column", 64, 2, 4, 2, 1},
        {"16 x 2 at two texels per pixel, narrower than two groups", 16, 2, 0, 2, 1},
        {"64 x 2 at five texels per two pixels", 64, 2, 0, 5, 2},
    };
    const d3d8::VectorPath paths[] = {d3d8::VectorPath::Sse2, d3d8::VectorPath::Avx2};
    constexpr int kLeft = 3, kTop = 2, kRectWidth = 37, kRectHeight = 7;
    for (d3d8::VectorPath path : paths) {
        if (!d3d8::UseVectorPath(path)) continue;
        for (const TexelRunCase& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (path == d3d8::VectorPath::Sse2 ? ", SSE2" : ", AVX2"));
            auto texel = [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(y << 8 | x); };
            IDirect3DTexture8* texture = MakeTexture(c.width, c.height, texel);
            m_Device->SetTexture(0, texture);
            m_Device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0);
            const float across = static_cast<float>(kRectWidth * c.texels) / static_cast<float>(c.pixels);
            const float u0 = static_cast<float>(c.firstTexel) / static_cast<float>(c.width);
            const float u1 = u0 + across / static_cast<float>(c.width);
            const float v1 = static_cast<float>(kRectHeight) / static_cast<float>(c.height);
            const ScreenVertex quad[4] = {
                {kLeft, kTop, 0.5f, 1, 0xFFFFFFFF, u0, 0},
                {kLeft + kRectWidth, kTop, 0.5f, 1, 0xFFFFFFFF, u1, 0},
                {kLeft, kTop + kRectHeight, 0.5f, 1, 0xFFFFFFFF, u0, v1},
                {kLeft + kRectWidth, kTop + kRectHeight, 0.5f, 1, 0xFFFFFFFF, u1, v1}};
            m_Device->SetVertexShader(test::kScreenFvf);
            ASSERT_EQ(m_Device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex)), S_OK);
            const std::vector<uint32_t>& frame = Frame();
            for (int y = 0; y < kRectHeight; ++y)
                for (int x = 0; x < kRectWidth; ++x) {
                    const int column = (c.firstTexel + (2 * x + 1) * c.texels / (2 * c.pixels)) % c.width;
                    ASSERT_EQ(frame[(kTop + y) * kWidth + kLeft + x] & 0xFFFFFF,
                              texel(column, y % c.height) & 0xFFFFFF)
                        << "at " << x << ", " << y;
                }
            m_Device->SetTexture(0, nullptr);
            texture->Release();
        }
    }
    d3d8::UseVectorPath(d3d8::BestVectorPath());
}

// Texel coordinates far from zero, past the range the rasterizer steps in fixed point, wrap as those near it
// do; coordinates beyond any texel position still give a texel of the texture, the same across the quad.
TEST_F(DeviceTest, TextureCoordinatesFarFromZeroWrapAsThoseNearIt) {
    IDirect3DTexture8* texture =
        MakeTexture(3, 1, [](int x, int) { return 0xFF000000u | static_cast<uint32_t>(x + 1); });
    m_Device->SetTexture(0, texture);
    m_Device->SetVertexShader(test::kScreenFvf);
    // 20 pixels per texel across 60 pixels: pixel x shows texel x / 20 when u starts at a whole number.
    for (float start : {0.0f, 1000.0f, 20000.0f, -20000.0f, 1.0e12f}) {
        SCOPED_TRACE(start);
        m_Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
        const float end = start + 1.0f;
        const ScreenVertex quad[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, start, 0},
                                      {60, 0, 0.5f, 1, 0xFFFFFFFF, end, 0},
                                      {0, 10, 0.5f, 1, 0xFFFFFFFF, start, 1},
                                      {60, 10, 0.5f, 1, 0xFFFFFFFF, end, 1}};
        ASSERT_EQ(m_Device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex)), S_OK);
        const std::vector<uint32_t>& frame = Frame();
        const uint32_t first = frame[5 * kWidth] & 0xFFFFFF;
        for (int x = 0; x < 60; ++x) {
            const uint32_t texel = frame[5 * kWidth + x] & 0xFFFFFF;
            if (start == 1.0e12f) { // no position between texels is left at this size
                ASSERT_EQ(texel, first) << x;
                ASSERT_TRUE(texel >= 1 && texel <= 3) << texel;
            } else {
                ASSERT_EQ(texel, static_cast<uint32_t>(x / 20 + 1)) << x;
            }
        }
    }
    m_Device->SetTexture(0, nullptr);
    texture->Release();
}

// A quad whose right edge is three times as far as its left: the middle of the texture lies three quarters
// of the way across the screen, not half way.
TEST_F(DeviceTest, TextureCoordinatesArePerspectiveCorrect) {
    IDirect3DTexture8* texture =
        MakeTexture(2, 1, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0xFF0000FFu; });
    m_Device->SetTexture(0, texture);
    const float far = 1.0f / 3.0f;
    const ScreenVertex quad[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                  {300, 0, 0.5f, far, 0xFFFFFFFF, 1, 0},
                                  {0, 10, 0.5f, 1, 0xFFFFFFFF, 0, 1},
                                  {300, 10, 0.5f, far, 0xFFFFFFFF, 1, 1}};
    m_Device->SetVertexShader(test::kScreenFvf);
    m_Device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex));
    EXPECT_EQ(Pixel(224, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(225, 5), 0x0000FFu);
    texture->Release();
}

using Quad = std::array<ScreenVertex, 4>; // in strip order

// A rectangle from (x0, y0) to (x1, y1) showing texture coordinates from (u0, v0) to (u1, v1), its corners
// from the top left to the right, then the bottom left to the right.
Quad Rect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
          D3DCOLOR color = 0xFFFFFFFF) {
    return {{{x0, y0, 0.5f, 1.0f, color, u0, v0},
             {x1, y0, 0.5f, 1.0f, color, u1, v0},
             {x0, y1, 0.5f, 1.0f, color, u0, v1},
             {x1, y1, 0.5f, 1.0f, color, u1, v1}}};
}

// The quad with the corners given in this order.
Quad Corners(const Quad& q, int a, int b, int c, int d) { return {q[a], q[b], q[c], q[d]}; }

Quad WithColors(Quad q, D3DCOLOR a, D3DCOLOR b, D3DCOLOR c, D3DCOLOR d) {
    const D3DCOLOR colors[4] = {a, b, c, d};
    for (int k = 0; k < 4; ++k)
        q[k].color = colors[k];
    return q;
}

Quad WithDepths(Quad q, float a, float b, float c, float d) {
    const float z[4] = {a, b, c, d};
    for (int k = 0; k < 4; ++k)
        q[k].z = z[k];
    return q;
}

struct QuadCase {
    const char* name;
    Quad quad;
    int texWidth, texHeight;
    d3d8::BlendMode blend;
    bool depth; // tested and written
    D3DCULL cull;
};

// A quad as a strip of two triangles in one call gives the same colour and depth buffers, to the bit, as its
// two triangles each in a call of its own, over buffers of random values, on every vector path.
TEST(Pipeline, AQuadDrawsWhatItsTwoTrianglesDrawOneByOne) {
    using d3d8::BlendMode;
    constexpr BlendMode kOff = BlendMode::Off, kAlpha = BlendMode::Alpha, kAdd = BlendMode::Add;
    const Quad whole = Rect(8, 8, 40, 40, 0, 0, 1, 1);
    Quad parallelogram = whole; // its lower side moved to the right
    parallelogram[2].x += 4;
    parallelogram[3].x += 4;
    Quad skewedTexture = whole;
    skewedTexture[3].u = 0.5f;
    Quad farCorner = Rect(8, 8, 40, 40, 0, 0, 0, 0);
    farCorner[3].u = 20001.0f;
    const QuadCase cases[] = {
        {"at whole pixels, a texel per pixel", whole, 32, 32, kAdd, false, D3DCULL_CCW},
        {"at quarter pixels", Rect(8.25f, 9.75f, 40.25f, 41.75f, 0, 0, 1, 1), 32, 32, kAdd, false,
         D3DCULL_CCW},
        {"of a size in fractions of a pixel", Rect(5.3f, 7.6f, 50.9f, 30.2f, 0, 0, 1, 1), 32, 32, kAlpha,
         false, D3DCULL_CCW},
        {"magnified twice", Rect(4, 4, 68, 36, 0, 0, 1, 1), 32, 16, kAlpha, false, D3DCULL_CCW},
        {"minified twice", Rect(10, 10, 42, 26, 0, 0, 1, 1), 64, 32, kAlpha, false, D3DCULL_CCW},
        {"three texels per two pixels", Rect(3, 5, 35, 21, 0, 0, 1, 1), 48, 24, kAlpha, false, D3DCULL_CCW},
        {"a texel per three pixels", Rect(0.5f, 2, 90.5f, 14, 0, 0, 0.9375f, 0.75f), 32, 16, kOff, false,
         D3DCULL_CCW},
        {"64 texels across 37 pixels", Rect(2, 3, 39, 11, 0, 0, 1, 1), 64, 8, kOff, false, D3DCULL_CCW},
        {"flipped along u", Rect(8, 8, 40, 40, 1, 0, 0, 1), 32, 32, kAlpha, false, D3DCULL_CCW},
        {"flipped along v", Rect(8.5f, 8, 40.5f, 40, 0, 1, 1, 0), 32, 32, kAlpha, false, D3DCULL_CCW},
        {"wrapping around the texture", Rect(0, 0, 48, 16, 0.5f, -1, 3.5f, 0), 16, 16, kOff, false,
         D3DCULL_CCW},
        {"wrapping around a texture of another size", Rect(1, 2, 61, 20, -0.25f, 0, 2.75f, 2.25f), 20, 8,
         kOff, false, D3DCULL_CCW},
        {"of a flat colour", Rect(8, 8, 40, 40, 0, 0, 1, 1, 0xC0806040), 32, 32, kAlpha, false, D3DCULL_CCW},
        {"shaded from top to bottom", WithColors(whole, 0xFF2040F0, 0xFF2040F0, 0x80F04020, 0x80F04020), 32,
         32, kAlpha, false, D3DCULL_CCW},
        {"shaded at each corner", WithColors(whole, 0xFF2040F0, 0x40F0F0F0, 0x80F04020, 0xFF102030), 32, 32,
         kAlpha, false, D3DCULL_CCW},
        {"tested in depth", whole, 32, 32, kOff, true, D3DCULL_CCW},
        {"tested in depth, sloping", WithDepths(whole, 0.25f, 0.75f, 0.375f, 0.875f), 32, 32, kOff, true,
         D3DCULL_CCW},
        {"tested in depth, sloping by other steps", WithDepths(whole, 0.1f, 0.7f, 0.2f, 0.8f), 32, 32, kOff,
         true, D3DCULL_CCW},
        {"partly left of and above the target", Rect(-10, -6, 22, 26, 0, 0, 1, 1), 32, 32, kAdd, false,
         D3DCULL_CCW},
        {"partly right of and below the target", Rect(80, 50, 112, 82, 0, 0, 1, 1), 32, 32, kAdd, false,
         D3DCULL_CCW},
        {"its corners down, then across", Corners(whole, 0, 2, 1, 3), 32, 32, kAdd, false, D3DCULL_NONE},
        {"its corners down, then across, culled", Corners(whole, 0, 2, 1, 3), 32, 32, kAdd, false,
         D3DCULL_CCW},
        {"its other diagonal shared", Corners(whole, 2, 0, 3, 1), 32, 32, kAdd, false, D3DCULL_CCW},
        {"its triangles sharing a side", Corners(whole, 0, 1, 3, 2), 32, 32, kAdd, false, D3DCULL_NONE},
        {"a parallelogram", parallelogram, 32, 32, kAdd, false, D3DCULL_CCW},
        {"its texture coordinates not those of a parallelogram", skewedTexture, 32, 32, kAlpha, false,
         D3DCULL_CCW},
        {"untextured", Rect(8, 8, 20, 20, 0, 0, 1, 1, 0xC0806040), 0, 0, kAlpha, false, D3DCULL_CCW},
        {"untextured, shaded from top to bottom",
         WithColors(Rect(8, 8, 60, 40, 0, 0, 1, 1), 0xFF2040F0, 0xFF2040F0, 0x80F04020, 0x80F04020), 0, 0,
         kAlpha, false, D3DCULL_CCW},
        {"texel coordinates beyond fixed point", Rect(8, 8, 40, 40, 20000, 0, 20001, 1), 32, 32, kOff, false,
         D3DCULL_CCW},
        {"one corner's texel coordinates beyond fixed point", farCorner, 32, 32, kOff, false, D3DCULL_CCW},
    };
    constexpr int kTargetWidth = 96, kTargetHeight = 64, kPitch = 100;
    const size_t size = size_t{kPitch} * kTargetHeight + d3d8::kTargetSlack;
    d3d8::VertexState vertexState{};
    vertexState.layout = d3d8::DecodeFvf(test::kScreenFvf);
    vertexState.viewport = {0, 0, kTargetWidth, kTargetHeight, 0.0f, 1.0f};
    const d3d8::VectorPath paths[] = {d3d8::VectorPath::Sse2, d3d8::VectorPath::Avx2};
    for (d3d8::VectorPath path : paths) {
        if (!d3d8::UseVectorPath(path)) continue;
        for (const QuadCase& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (path == d3d8::VectorPath::Sse2 ? ", SSE2" : ", AVX2"));
            uint32_t random = 12345;
            auto next = [&random] { return random = random * 1664525u + 1013904223u; };
            std::vector<uint32_t> texels(static_cast<size_t>(c.texWidth * c.texHeight));
            for (uint32_t& texel : texels)
                texel = next();
            d3d8::PixelState state;
            state.texture = {c.texWidth > 0 ? texels.data() : nullptr, c.texWidth, c.texHeight};
            state.color = state.alpha = d3d8::Source::Modulate;
            state.blend = c.blend;
            state.srcFactor = c.blend == kAlpha ? D3DBLEND_SRCALPHA : D3DBLEND_ONE;
            state.dstFactor = c.blend == kAlpha ? D3DBLEND_INVSRCALPHA
                              : c.blend == kAdd ? D3DBLEND_ONE
                                                : D3DBLEND_ZERO;
            state.depthTest = state.depthWrite = c.depth;
            state.cull = c.cull;
            std::vector<uint32_t> color[2];
            std::vector<float> depth[2];
            color[0].resize(size);
            depth[0].resize(size);
            for (size_t k = 0; k < size; ++k) {
                color[0][k] = next();
                depth[0][k] = static_cast<float>(next() >> 8) / 16777216.0f;
            }
            color[1] = color[0];
            depth[1] = depth[0];
            const BYTE* corners = reinterpret_cast<const BYTE*>(c.quad.data());
            d3d8::Pipeline pipeline;
            auto draw = [&](int n, const BYTE* vertices, D3DPRIMITIVETYPE type, UINT count,
                            UINT vertexCount) {
                const d3d8::RenderTarget target{color[n].data(), depth[n].data(), kTargetWidth, kTargetHeight,
                                                kPitch};
                pipeline.Draw(target, vertexState, state, vertices, sizeof(ScreenVertex),
                              {type, count, nullptr, 0, 0, vertexCount});
            };
            draw(0, corners, D3DPT_TRIANGLESTRIP, 2, 4);
            const ScreenVertex second[3] = {c.quad[2], c.quad[1], c.quad[3]};
            draw(1, corners, D3DPT_TRIANGLELIST, 1, 3);
            draw(1, reinterpret_cast<const BYTE*>(second), D3DPT_TRIANGLELIST, 1, 3);
            for (size_t k = 0; k < size; ++k) {
                const uint32_t z[2] = {std::bit_cast<uint32_t>(depth[0][k]),
                                       std::bit_cast<uint32_t>(depth[1][k])};
                if (color[0][k] != color[1][k] || z[0] != z[1]) {
                    ADD_FAILURE() << "at " << k % kPitch << ", " << k / kPitch << std::hex << ": colour "
                                  << color[0][k] << " for " << color[1][k] << ", depth " << z[0] << " for "
                                  << z[1];
                    break;
                }
            }
        }
    }
    d3d8::UseVectorPath(d3d8::BestVectorPath());
}

TEST_F(DeviceTest, ALockThatFailsGivesNoPointer) {
    IDirect3DTexture8* texture = MakeTexture(4, 4, [](int, int) { return 0u; });
    IDirect3DSurface8* surface = nullptr;
    texture->GetSurfaceLevel(0, &surface);
    headless::FailNext("LockRect");
    D3DLOCKED_RECT locked{16, &locked};
    EXPECT_TRUE(FAILED(surface->LockRect(&locked, nullptr, 0)));
    EXPECT_EQ(locked.pBits, nullptr);
    surface->Release();
    texture->Release();
}

TEST_F(DeviceTest, TheCreationFunctionsFailWhenTheHostSaysSo) {
    IDirect3DTexture8* texture = nullptr;
    IDirect3DVertexBuffer8* vb = nullptr;
    IDirect3DIndexBuffer8* ib = nullptr;
    headless::FailNext("CreateTexture");
    EXPECT_TRUE(FAILED(m_Device->CreateTexture(4, 4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture)));
    headless::FailNext("CreateVertexBuffer");
    EXPECT_TRUE(
        FAILED(m_Device->CreateVertexBuffer(36, D3DUSAGE_DYNAMIC, test::kLitFvf, D3DPOOL_DEFAULT, &vb)));
    headless::FailNext("CreateIndexBuffer");
    EXPECT_TRUE(
        FAILED(m_Device->CreateIndexBuffer(6, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &ib)));
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(vb, nullptr);
    EXPECT_EQ(ib, nullptr);
}

// The resources and the D3DX objects may be released after the device, as the game's stores are.
TEST_F(DeviceTest, ResourcesAndD3dxObjectsCanBeReleasedAfterTheDevice) {
    IDirect3DTexture8* texture = MakeTexture(4, 4, [](int, int) { return 0xFFFFFFFFu; });
    IDirect3DVertexBuffer8* vb = nullptr;
    IDirect3DIndexBuffer8* ib = nullptr;
    m_Device->CreateVertexBuffer(36, D3DUSAGE_DYNAMIC, test::kLitFvf, D3DPOOL_DEFAULT, &vb);
    m_Device->CreateIndexBuffer(6, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &ib);
    m_Device->SetTexture(0, texture);
    m_Device->SetStreamSource(0, vb, 36);
    m_Device->SetIndices(ib, 0);
    ID3DXSprite* sprite = nullptr;
    ASSERT_EQ(D3DXCreateSprite(m_Device, &sprite), S_OK);
    HFONT gdiFont = CreateFontA(16, 0, 0, 0, 600, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN, nullptr);
    ID3DXFont* font = nullptr;
    ASSERT_EQ(D3DXCreateFont(m_Device, gdiFont, &font), S_OK);
    m_Device->Release();
    m_Device = nullptr;
    m_D3D->Release();
    m_D3D = nullptr;
    // The sprite keeps what it draws with alive.
    EXPECT_EQ(sprite->Draw(texture, nullptr, nullptr, nullptr, 0.0f, nullptr, 0xFFFFFFFF), S_OK);
    sprite->Release();
    font->Release();
    DeleteObject(gdiFont);
    texture->Release();
    vb->Release();
    ib->Release();
}

TEST(Direct3D, AFullScreenDeviceTurnsTheHostToFullScreen) {
    for (BOOL windowed : {TRUE, FALSE}) {
        headless::Reset();
        IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = kWidth;
        p.BackBufferHeight = kHeight;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.Windowed = windowed;
        IDirect3DDevice8* device = nullptr;
        ASSERT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                    D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, &device),
                  S_OK);
        EXPECT_EQ(headless::Fullscreen(), !windowed);
        device->Release();
        d3d->Release();
    }
}

} // namespace
