/*
 * Checks the D3DX maths against results worked out by hand, and the sprite against pixels read
 * back from the headless device. The maths tests build a matrix or quaternion and push points
 * through it, with row vectors in a left-handed system. The sprite tests draw a texture whose
 * texels encode their own column and row, so a pixel tells which texel it came from. Frame and
 * Pixel present the picture and reopen the scene, which lets a test go on drawing after a check.
 */
#include "platform/d3dx8.h"
#include "tests/platform/device_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using test::kBackground;
using test::kWidth;

constexpr float kPi = 3.14159265f;

// Treats the point as having w = 1 and divides the result by its w, which is what turns a
// projected z into a depth.
D3DXVECTOR3 Transform(const D3DXVECTOR3& v, const D3DXMATRIX& m) {
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &v, &m);
    return out;
}

void ExpectNear(const D3DXVECTOR3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

TEST(D3dxMath, LookAtPutsTheTargetOnTheViewAxisAtItsDistance) {
    const D3DXVECTOR3 eye(0, 0, -10), at(0, 0, 0), up(0, 1, 0);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    // The eye stands 10 behind the target, so the target lands on the view axis at z = 10.
    ExpectNear(Transform(at, view), 0, 0, 10);
    ExpectNear(Transform(D3DXVECTOR3(1, 2, 0), view), 1, 2, 10);
    // From the side: +z of the world lies to the right of a camera on +x looking at the origin.
    const D3DXVECTOR3 side(1100, 0, 0);
    D3DXMatrixLookAtLH(&view, &side, &at, &up);
    // Floats near 1100 lie about 0.00012 apart, so the 1e-5 tolerance accepts only exactly 1100
    // for the depth.
    ExpectNear(Transform(D3DXVECTOR3(0, 0, 1), view), 1, 0, 1100);
}

// No direction to look in: the axes are zero vectors, so the view keeps nothing of a point but its w.
TEST(D3dxMath, LookAtWithTheEyeOnTheTargetGivesNoNaN) {
    const D3DXVECTOR3 up(0, 1, 0);
    // The second eye is away from the origin: the translation row is made of dot products of the
    // eye with the axes, so it too must come out zero.
    for (const D3DXVECTOR3& eye : {D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(3, -4, 5)}) {
        SCOPED_TRACE(testing::Message() << eye.x << "," << eye.y << "," << eye.z);
        D3DXMATRIX view;
        D3DXMatrixLookAtLH(&view, &eye, &eye, &up);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                EXPECT_TRUE(std::isfinite(view.m[i][j]));
                EXPECT_EQ(view.m[i][j], i == 3 && j == 3 ? 1.0f : 0.0f) << i << ", " << j;
            }
    }
}

TEST(D3dxMath, PerspectiveFovScalesByTheCotangentOfHalfTheView) {
    D3DXMATRIX p;
    D3DXMatrixPerspectiveFovLH(&p, kPi / 4, 4.0f / 3.0f, 100.0f, 3000.0f);
    const float cot = 1.0f / std::tan(kPi / 8);
    // cot is about 2.414; dividing by the 4:3 aspect gives 1.811, so a wider picture shrinks x and
    // leaves y alone.
    EXPECT_FLOAT_EQ(p._11, cot * 0.75f);
    EXPECT_FLOAT_EQ(p._22, cot);
    // Depth is (z * _33 + _43) / z. At z = 100 that is 103.45 - 103.45 = 0, and at z = 3000 it is
    // (3103.45 - 103.45) / 3000 = 1.
    EXPECT_FLOAT_EQ(p._33, 3000.0f / 2900.0f);
    EXPECT_FLOAT_EQ(p._34, 1.0f);
    EXPECT_FLOAT_EQ(p._43, -100.0f * 3000.0f / 2900.0f);
    EXPECT_EQ(p._44, 0.0f);
    // The near plane maps to depth 0 and the far plane to 1.
    EXPECT_NEAR(Transform(D3DXVECTOR3(0, 0, 100), p).z, 0.0f, 1e-6f);
    EXPECT_NEAR(Transform(D3DXVECTOR3(0, 0, 3000), p).z, 1.0f, 1e-6f);
    D3DXVECTOR4 w;
    const D3DXVECTOR3 point(0, 0, 500);
    // Unlike Transform this does not divide, so w can be seen to carry the view-space z.
    D3DXVec3Transform(&w, &point, &p);
    EXPECT_FLOAT_EQ(w.w, 500.0f);
}

struct RotationCase {
    const char* name;
    float yaw, pitch, roll;
    D3DXVECTOR3 in, out;
};

TEST(D3dxMath, YawPitchRollTurnsRollFirstThenPitchThenYaw) {
    // The last two cases settle the order. Pitch takes y to z and yaw then takes z to x; with yaw
    // first, y would stay put and end at z. Likewise roll takes x to y and pitch takes y to z,
    // where the opposite order would end at y.
    const RotationCase cases[] = {
        {"yaw turns z towards x", kPi / 2, 0, 0, {0, 0, 1}, {1, 0, 0}},
        {"pitch turns y towards z", 0, kPi / 2, 0, {0, 1, 0}, {0, 0, 1}},
        {"roll turns x towards y", 0, 0, kPi / 2, {1, 0, 0}, {0, 1, 0}},
        {"pitch before yaw", kPi / 2, kPi / 2, 0, {0, 1, 0}, {1, 0, 0}},
        {"roll before pitch", 0, kPi / 2, kPi / 2, {1, 0, 0}, {0, 0, 1}},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        D3DXQUATERNION q;
        D3DXQuaternionRotationYawPitchRoll(&q, c.yaw, c.pitch, c.roll);
        D3DXMATRIX m;
        // Scale 1 with no centre and no translation leaves the bare rotation of the quaternion.
        D3DXMatrixAffineTransformation(&m, 1.0f, nullptr, &q, nullptr);
        ExpectNear(Transform(c.in, m), c.out.x, c.out.y, c.out.z);
    }
}

TEST(D3dxMath, AffineTransformationScalesTurnsAboutTheCentreAndMoves) {
    D3DXQUATERNION q;
    D3DXQuaternionRotationYawPitchRoll(&q, 0, 0, kPi / 2);
    const D3DXVECTOR3 centre(1, 0, 0), move(0, 0, 5);
    D3DXMATRIX m;
    // Only the turn uses the centre; the scaling is about the origin. Scaled about the centre, the
    // point would end at (1, 2, 5) instead.
    D3DXMatrixAffineTransformation(&m, 2.0f, &centre, &q, &move);
    // (2, 0, 0) scaled to (4, 0, 0), turned about (1, 0, 0) to (1, 3, 0), moved to (1, 3, 5).
    ExpectNear(Transform(D3DXVECTOR3(2, 0, 0), m), 1, 3, 5);
    D3DXMATRIX yaw, rotationY;
    D3DXQuaternionRotationYawPitchRoll(&q, 0.3f, 0, 0);
    D3DXMatrixAffineTransformation(&yaw, 1.0f, nullptr, &q, nullptr);
    D3DXMatrixRotationY(&rotationY, 0.3f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(yaw.m[i][j], rotationY.m[i][j], 1e-6f);
}

TEST(D3dxMath, VertexSizesOfTheFormatsInUse) {
    // A size is the sum of the parts the flags name. 0x152 is kLitFvf: position 12, normal 12,
    // colour 4 and one texture coordinate pair 8, together 36. 0x010 names a normal without a
    // position and has to give 0.
    const struct {
        DWORD fvf;
        UINT size;
    } cases[] = {{0x152, 36}, {0x144, 28}, {0x1D2, 40}, {0x115C, 52}, {0x2D2, 48}, {0x12DC, 64}, {0x010, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(D3DXGetFVFVertexSize(c.fvf), c.size) << std::hex << c.fvf;
}

class SpriteTest : public test::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        ASSERT_EQ(D3DXCreateSprite(m_Device, &m_Sprite), S_OK);
        // Every texel of the 64 x 16 texture is different: its column in green, its row in blue.
        m_Texture = MakeTexture(64, 16, [](int x, int y) { return 0xFF000000u | x << 8 | y; });
    }
    void TearDown() override {
        // The texture and the sprite belong to the device, so they go before the base class
        // releases it.
        m_Texture->Release();
        m_Sprite->Release();
        DeviceTest::TearDown();
    }
    ID3DXSprite* m_Sprite = nullptr;
    IDirect3DTexture8* m_Texture = nullptr;
};

struct SpriteCase {
    float x, y, scaleX, scaleY;
    RECT source; // right 0: the whole texture
};

TEST_F(SpriteTest, MapsTexelsToPixelsByItsScale) {
    // The third case draws only part of the texture, and the last stretches 64 x 16 by 10 and 30
    // to fill all 640 x 480 pixels.
    const SpriteCase cases[] = {
        {100, 50, 1, 1, {0, 0, 0, 0}},
        {10, 300, 2, 3, {0, 0, 0, 0}},
        {200, 200, 1, 1, {8, 4, 24, 12}},
        {0, 0, 10, 30, {0, 0, 64, 16}},
    };
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " x" << c.scaleX << "," << c.scaleY);
        // Wipes the previous case's sprite, since pixels outside the new one must show the
        // background.
        m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0);
        const bool whole = c.source.right == 0;
        const RECT r = whole ? RECT{0, 0, 64, 16} : c.source;
        const D3DXVECTOR2 scaling(c.scaleX, c.scaleY), translation(c.x, c.y);
        ASSERT_EQ(m_Sprite->Draw(m_Texture, whole ? nullptr : &c.source, &scaling, nullptr, 0.0f,
                                 &translation, 0xFFFFFFFF),
                  S_OK);
        const std::vector<uint32_t>& frame = Frame();
        const int width = static_cast<int>((r.right - r.left) * c.scaleX);
        const int height = static_cast<int>((r.bottom - r.top) * c.scaleY);
        for (int y = 0; y < test::kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Dividing the distance from the corner by the scale and cutting the fraction
                // gives the texel. At x = 15 in the second case dx is 5, and 5 / 2 is column 2; in
                // the third, the corner pixel shows column 8, row 4.
                const int dx = x - static_cast<int>(c.x), dy = y - static_cast<int>(c.y);
                uint32_t expected = kBackground & 0xFFFFFF;
                if (dx >= 0 && dx < width && dy >= 0 && dy < height)
                    expected = static_cast<uint32_t>(r.left + static_cast<int>(dx / c.scaleX)) << 8 |
                               static_cast<uint32_t>(r.top + static_cast<int>(dy / c.scaleY));
                // ASSERT ends the test at the first wrong pixel; EXPECT could report hundreds of
                // thousands.
                ASSERT_EQ(frame[y * kWidth + x] & 0xFFFFFF, expected) << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(SpriteTest, IgnoresDepthAndLeavesTheDeviceStateAsItWas) {
    m_Device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.0f, 0); // everything that tests depth is hidden
    const D3DXVECTOR2 at(10, 10);
    m_Sprite->Draw(m_Texture, nullptr, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFF);
    // Pixel (15, 12) is 5 across and 2 down from the corner at (10, 10), so it shows texel (5, 2):
    // green 5, blue 2.
    EXPECT_EQ(Pixel(15, 12), 0x000502u);
    // The rectangle lies at z = 0.5, behind the cleared depth of 0, so it stays hidden unless the
    // sprite left depth testing off.
    DrawScreenRect(10, 10, 20, 20, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(15, 12), 0x000502u) << "depth is still tested";
    m_Device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    // With depth back at 1 the rectangle passes. Its half alpha would mix with the sprite below if
    // blending had stayed on, so pure white shows it is off.
    DrawScreenRect(10, 10, 20, 20, 0x80FFFFFF);
    EXPECT_EQ(Pixel(15, 12), 0xFFFFFFu) << "blending is still off and no texture is bound";
}

TEST_F(SpriteTest, ModulatesTheTexelsByItsColourAndBlendsByTheirAlpha) {
    IDirect3DTexture8* half = MakeTexture(4, 4, [](int, int) { return 0x80FFFFFFu; });
    m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    const D3DXVECTOR2 at(0, 0);
    m_Sprite->Draw(half, nullptr, nullptr, nullptr, 0.0f, &at, 0xFFFF8000);
    // The colour turns the white texel into FF, 80, 00 with alpha 0x80. Over black, about half of
    // each remains: 80, 40, 00.
    EXPECT_EQ(Pixel(1, 1), 0x804000u);
    half->Release();
}

TEST_F(SpriteTest, DrawsNothingWithoutATexture) {
    const D3DXVECTOR2 at(0, 0);
    EXPECT_TRUE(FAILED(m_Sprite->Draw(nullptr, nullptr, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFF)));
    // SetUp cleared the frame to the background, so a failed draw must leave that colour in place.
    EXPECT_EQ(Pixel(0, 0), kBackground & 0xFFFFFF);
}

} // namespace
