/*
 * Checks the path a point takes from the world to the screen: SetCameraPosition fills the view
 * matrix, the projection matrix and g_ProjScaleX/Y turn view coordinates into pixels, and
 * SetBillboard writes the result into four screen vertices. The matrices, the scale and
 * g_WorldOffset are globals, so the fixture sets them up in order before a test and clears the
 * offset and the scale afterwards. The quad tests at the end need no device or camera and check
 * only corner order, colours, texture coordinates and rotation.
 */
#include "engine/graphics/camera.h"

#include "engine/graphics/direct_graphics.h"
#include "engine/graphics/quad.h"
#include "engine/graphics/screen_quad.h"
#include "tests/engine/graphics_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr float kPi = 3.14159265f;

class CameraTest : public test::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        CreateDevice();
        g_WorldOffset = D3DXVECTOR3(0, 0, 0);
        SetupCamera();
        // Comes after SetupCamera because the scale is computed from the projection matrix that
        // call fills.
        ComputeProjectionScale(&Graphics(), &g_ProjMatrix);
    }
    void TearDown() override {
        g_WorldOffset = D3DXVECTOR3(0, 0, 0);
        // These globals outlive the fixture, so a scale left here would reach whichever test runs
        // next.
        g_ProjScaleX = g_ProjScaleY = 0.0f;
        GraphicsTest::TearDown();
    }
};

TEST_F(CameraTest, TheProjectionScaleIsHalfTheViewportTimesTheFocalScale) {
    // The field of view is 45 degrees, so cot(22.5°) is about 2.4142. Both scales come to about
    // 579.4, because 320 / (4/3) is 240: a unit is as wide as it is high on the screen.
    const float cot = 1.0f / std::tan(0.7853981f / 2);
    EXPECT_FLOAT_EQ(g_ProjScaleX, 320.0f * cot / (4.0f / 3.0f));
    EXPECT_FLOAT_EQ(g_ProjScaleY, 240.0f * cot);
    EXPECT_NEAR(g_ProjScaleX, 579.4f, 0.05f);
}

TEST_F(CameraTest, SetupCameraSetsAnIdentityWorldAndTheGamesPerspective) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(g_WorldMatrix.m[i][j], i == j ? 1.0f : 0.0f);
            // With eye and target in one place the view direction has length zero, and a plain
            // normalisation would give NaN. The axes come out as zeros instead, so the view matrix
            // is of no use until SetCameraPosition is called.
            EXPECT_TRUE(std::isfinite(g_ViewMatrix.m[i][j])) << "the eye sits on the target";
            EXPECT_EQ(g_ViewMatrix.m[i][j], i == 3 && j == 3 ? 1.0f : 0.0f) << "no direction to look in";
        }
    D3DXMATRIX expected;
    // The near plane at 100 and the far plane at 3000 are also the limits that the hidden
    // billboard cases step over.
    D3DXMatrixPerspectiveFovLH(&expected, 0.7853981f, 4.0f / 3.0f, 100.0f, 3000.0f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(g_ProjMatrix.m[i][j], expected.m[i][j]);
}

TEST_F(CameraTest, SetCameraPositionLooksAtTheOrigin) {
    SetCameraPosition(1100, 400, 0);
    D3DXVECTOR3 origin(0, 0, 0), s;
    D3DXVec3TransformCoord(&s, &origin, &g_ViewMatrix);
    EXPECT_NEAR(s.x, 0.0f, 1e-3f);
    EXPECT_NEAR(s.y, 0.0f, 1e-3f);
    // The view is left-handed, so a point in front of the eye has a positive z equal to its
    // distance, here about 1170.5.
    EXPECT_NEAR(s.z, std::sqrt(1100.0f * 1100.0f + 400.0f * 400.0f), 1e-2f);
}

TEST_F(CameraTest, SetWorldTransformAddsTheWorldOffsetToItsTranslation) {
    g_WorldOffset = D3DXVECTOR3(10, 0, 0);
    SetWorldTransform(1, 2, 3, 0, 0, 0);
    // Vectors are rows, so the translation stands in the fourth row, and its x is 1 + 10 = 11.
    const float expected[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {11, 2, 3, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(g_WorldMatrix.m[i][j], expected[i][j]);
    // A yaw of pi turns the model to face the other way, around its own position.
    SetWorldTransform(0, 0, 0, kPi, 0, 0);
    D3DXVECTOR3 front(0, 0, 1), s;
    D3DXVec3TransformCoord(&s, &front, &g_WorldMatrix);
    // The offset is added after the turn. Were it turned with the model, x would be -10.
    EXPECT_NEAR(s.x, 10.0f, 1e-5f);
    EXPECT_NEAR(s.z, -1.0f, 1e-5f);
}

// The billboard of a point at the world origin seen from (1100, 0, 0): the screen centre at view depth 1100.
TEST_F(CameraTest, ABillboardIsCentredOnItsPointAtThePointsDepth) {
    SetCameraPosition(1100, 0, 0);
    tpCScreenQuad quad;
    // A colour other than white, so that the check for white below proves that SetBillboard
    // overwrites it.
    quad.SetColor(0x12345678);
    quad.SetBillboard(&g_ProjMatrix, &g_ViewMatrix, 0, 0, 0, 70, 20);
    // The projected z divided by the view depth, about 0.940 here. The vertices are already in
    // screen space, so they carry this depth and the reciprocal of the view depth themselves.
    const float depth = (1100.0f * g_ProjMatrix._33 + g_ProjMatrix._43) / 1100.0f;
    // A 70 x 20 rectangle around (320, 240): 35 pixels to either side and 10 above and below, with
    // the corners ordered top left, top right, bottom left, bottom right.
    const float xs[4] = {285, 355, 285, 355}, ys[4] = {230, 230, 250, 250};
    const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const tpScreenVertex& v = quad.m_Vertex[i];
        EXPECT_NEAR(v.m_X, xs[i], 1e-3f);
        EXPECT_NEAR(v.m_Y, ys[i], 1e-3f);
        EXPECT_FLOAT_EQ(v.m_Z, depth);
        EXPECT_FLOAT_EQ(v.m_Rhw, 1.0f / 1100.0f);
        EXPECT_EQ(v.m_U, us[i]);
        EXPECT_EQ(v.m_V, vs[i]);
        EXPECT_EQ(v.m_Color, 0xFFFFFFFFu);
    }
    // A point 100 units to the right (+z) moves right by the projection scale times 100 / 1100.
    quad.SetBillboard(&g_ProjMatrix, &g_ViewMatrix, 0, 0, 100, 70, 20);
    // The shift is about 579.4 * 100 / 1100 = 52.7 pixels, which puts the left edge near 337.7.
    EXPECT_NEAR(quad.m_Vertex[0].m_X, 285 + g_ProjScaleX * 100 / 1100, 1e-3f);
}

struct HiddenCase {
    const char* name;
    // Used as the view depth of the point: the camera stays at x = 1100 and the point is put at
    // 1100 - cameraX. A value of 50 gives a point at 1050, and 5000 gives one at -3900.
    float cameraX; // the camera on the x axis looks at the origin, where the point is
};

TEST_F(CameraTest, ABillboardOutsideTheClippingRangeKeepsItsCornersButResetsUvAndColour) {
    const HiddenCase cases[] = {
        {"nearer than the near plane", 50},
        {"farther than the far plane", 5000},
        {"at the eye", 0},
    };
    for (const HiddenCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetCameraPosition(1100, 0, 0);
        tpCScreenQuad quad;
        quad.SetBillboard(&g_ProjMatrix, &g_ViewMatrix, 0, 0, 0, 70, 20);
        const tpCScreenQuad before = quad;
        // Colour and texture coordinates are changed after the copy, so their return to the
        // earlier values can only come from the refused call.
        quad.SetColor(0x00FFFFFF);
        quad.SetUV(0.25f, 0.25f, 0.5f, 0.5f);
        SetCameraPosition(1100, 0, 0);
        // Another place and size than the first billboard, so any write to the corners would show.
        quad.SetBillboard(&g_ProjMatrix, &g_ViewMatrix, 1100 - c.cameraX, 0, 0, 10, 10);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(quad.m_Vertex[i].m_X, before.m_Vertex[i].m_X);
            EXPECT_EQ(quad.m_Vertex[i].m_Y, before.m_Vertex[i].m_Y);
            EXPECT_EQ(quad.m_Vertex[i].m_Z, before.m_Vertex[i].m_Z);
            EXPECT_EQ(quad.m_Vertex[i].m_Rhw, before.m_Vertex[i].m_Rhw);
            EXPECT_EQ(quad.m_Vertex[i].m_U, before.m_Vertex[i].m_U);
            EXPECT_EQ(quad.m_Vertex[i].m_Color, 0xFFFFFFFFu);
        }
    }
}

TEST_F(CameraTest, ProjectToScreenRefusesAPointThatIsNotInFrontOfTheEye) {
    SetCameraPosition(1100, 0, 0);
    D3DXVECTOR3 behind(2000, 0, 0), at(1100, 0, 0), out;
    EXPECT_FALSE(tpCScreenQuad::ProjectToScreen(&out, &behind, &g_ViewMatrix));
    // The depth is written even on refusal: the point lies 900 units behind the eye.
    EXPECT_LT(out.z, 0.0f);
    EXPECT_FALSE(tpCScreenQuad::ProjectToScreen(&out, &at, &g_ViewMatrix));
    // At the eye the depth is zero, and dividing by it would leave infinities or NaN in x and y.
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y));
}

TEST_F(CameraTest, BillboardsPlacedBeforeTheProjectionScaleCollapseOntoTheCentre) {
    g_ProjScaleX = g_ProjScaleY = 0.0f;
    SetCameraPosition(1100, 0, 0);
    tpCScreenQuad quad;
    // A zero scale cancels the point's offset from the centre, and a zero size puts all four
    // corners together. ComputeProjectionScale therefore has to run before billboards are placed.
    quad.SetBillboard(&g_ProjMatrix, &g_ViewMatrix, 0, 300, 300, 0, 0);
    for (const tpScreenVertex& v : quad.m_Vertex) {
        EXPECT_EQ(v.m_X, 320.0f);
        EXPECT_EQ(v.m_Y, 240.0f);
    }
}

TEST(Quad, TheRectangleSettersPlaceTheCornersInStripOrder) {
    tpCQuad quad;
    // Two opposite corners come first, then the fixed coordinate, here y = 5. The first axis
    // changes between vertices 0 and 1, the second between 0 and 2, as a triangle strip needs.
    quad.SetQuadXZ(-10, -20, 10, 20, 5, 0, 0, 1, 1, 0xFFFFFFFF);
    const float expected[4][5] = {
        {-10, 5, -20, 0, 0}, {10, 5, -20, 1, 0}, {-10, 5, 20, 0, 1}, {10, 5, 20, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        const tpVertex& v = quad.m_Vertex[i];
        EXPECT_EQ(v.m_X, expected[i][0]);
        EXPECT_EQ(v.m_Y, expected[i][1]);
        EXPECT_EQ(v.m_Z, expected[i][2]);
        EXPECT_EQ(v.m_U, expected[i][3]);
        EXPECT_EQ(v.m_V, expected[i][4]);
        EXPECT_EQ(v.m_NX, 0.0f);
        EXPECT_EQ(v.m_NY, 1.0f);
        EXPECT_EQ(v.m_NZ, 0.0f);
        EXPECT_EQ(v.m_Color, 0xFFFFFFFFu);
    }
    quad.SetQuadXY(1, 2, 3, 4, 9, 0, 0, 1, 1, 0xFF000000);
    EXPECT_EQ(quad.m_Vertex[1].m_X, 3.0f);
    EXPECT_EQ(quad.m_Vertex[2].m_Y, 4.0f);
    EXPECT_EQ(quad.m_Vertex[3].m_Z, 9.0f);
    // Here y runs downwards from -210 to -360: the setter keeps the corners in the order given and
    // does not sort them.
    quad.SetQuadYZ(-210, -800, -360, 0, 50, 0, 0, 5, 10, 0xFFFFFFFF);
    EXPECT_EQ(quad.m_Vertex[1].m_Y, -360.0f);
    EXPECT_EQ(quad.m_Vertex[2].m_Z, 0.0f);
    EXPECT_EQ(quad.m_Vertex[3].m_X, 50.0f);
    // The normal is stored as given, without being brought to unit length.
    quad.SetNormal(0, 0.5f, 0);
    for (const tpVertex& v : quad.m_Vertex)
        EXPECT_EQ(v.m_NY, 0.5f);
}

struct RotateCase {
    const char* name;
    float scaleX, scaleY, angle;
    float x1, y1; // where vertex 1, one pixel right of vertex 0 at (100, 50), goes
};

TEST(ScreenQuad, RotateScaleTurnsAndScalesAboutVertexZero) {
    // In the last case the offset (1, 0) is scaled to (2, 0) and then turned to (0, 2), giving
    // (100, 52). Turning first would give (100, 50.5). Screen y grows downwards, which makes a
    // positive angle clockwise.
    const RotateCase cases[] = {
        {"scale 2 doubles the distance", 2, 2, 0, 102, 50},
        {"a quarter turn is clockwise on the screen", 1, 1, kPi / 2, 100, 51},
        {"scale before the turn", 2, 0.5f, kPi / 2, 100, 52},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(c.name);
        tpCScreenQuad quad;
        const float xs[4] = {100, 101, 100, 101}, ys[4] = {50, 50, 51, 51};
        for (int i = 0; i < 4; ++i)
            quad.m_Vertex[i] = {xs[i], ys[i], 0.5f, 0.25f, 0xFF00FF00, 0.0f, 1.0f};
        quad.RotateScale(c.scaleX, c.scaleY, c.angle);
        EXPECT_EQ(quad.m_Vertex[0].m_X, 100.0f);
        EXPECT_EQ(quad.m_Vertex[0].m_Y, 50.0f);
        EXPECT_NEAR(quad.m_Vertex[1].m_X, c.x1, 1e-5f);
        EXPECT_NEAR(quad.m_Vertex[1].m_Y, c.y1, 1e-5f);
        // Only x and y may change; depth, reciprocal depth, colour and texture coordinates stay as
        // they were.
        EXPECT_EQ(quad.m_Vertex[3].m_Z, 0.5f);
        EXPECT_EQ(quad.m_Vertex[3].m_Rhw, 0.25f);
        EXPECT_EQ(quad.m_Vertex[3].m_Color, 0xFF00FF00u);
        EXPECT_EQ(quad.m_Vertex[3].m_V, 1.0f);
    }
}

TEST(ScreenQuad, ColoursAndTextureCoordinatesFollowTheCornerOrder) {
    tpCScreenQuad quad;
    quad.SetColor(0x11223344);
    // The index counts from zero, so 2 is the lower left corner. This follows SetColor, which sets
    // all four vertices and would wipe it out.
    quad.SetVertexColor(0xFFFFFFFF, 2);
    quad.SetUV(0.1f, 0.2f, 0.3f, 0.4f);
    const D3DCOLOR colors[4] = {0x11223344, 0x11223344, 0xFFFFFFFF, 0x11223344};
    const float us[4] = {0.1f, 0.3f, 0.1f, 0.3f}, vs[4] = {0.2f, 0.2f, 0.4f, 0.4f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quad.m_Vertex[i].m_Color, colors[i]);
        EXPECT_EQ(quad.m_Vertex[i].m_U, us[i]);
        EXPECT_EQ(quad.m_Vertex[i].m_V, vs[i]);
    }
}

} // namespace
