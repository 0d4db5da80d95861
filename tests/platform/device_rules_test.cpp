// Rules of the device that a scene can run into by mistake: drawing outside a scene, the stream that drawing
// from user memory leaves unset, and a font object without a GDI font.
#include "platform/d3dx8.h"
#include "tests/platform/device_fixture.h"

#include <cstring>

namespace {

// Adds one draw to the shared device fixture, which supplies m_Device and the Pixel read-back used
// below.
class DeviceRulesTest : public test::DeviceTest {
protected:
    // A white screen-space triangle over the pixel (20, 20).
    HRESULT DrawTriangle() {
        // The slanted edge runs along x + y = 64, so (20, 20) with its sum of 40 lies well inside.
        const test::ScreenVertex triangle[3] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                                {64, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                                {0, 64, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
        // Set again on each call, so the draw does not depend on the vertex format a test left
        // behind.
        m_Device->SetVertexShader(test::kScreenFvf);
        return m_Device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof(test::ScreenVertex));
    }
};

TEST_F(DeviceRulesTest, DrawsOutsideASceneFailAndLeaveTheFrameAlone) {
    // Closes the scene first, so the next draw falls outside one.
    m_Device->EndScene();
    EXPECT_NE(DrawTriangle(), S_OK);
    m_Device->BeginScene();
    // The mask drops the alpha byte, because Pixel is compared as a 24-bit colour.
    EXPECT_EQ(Pixel(20, 20), test::kBackground & 0xFFFFFF);
    EXPECT_EQ(DrawTriangle(), S_OK);
    EXPECT_EQ(Pixel(20, 20), 0xFFFFFFu);
}

TEST_F(DeviceRulesTest, DrawingFromUserMemoryUnbindsStreamZero) {
    IDirect3DVertexBuffer8* vertices = nullptr;
    IDirect3DIndexBuffer8* indices = nullptr;
    ASSERT_EQ(m_Device->CreateVertexBuffer(3 * sizeof(test::ScreenVertex), 0, test::kScreenFvf,
                                           D3DPOOL_MANAGED, &vertices),
              S_OK);
    ASSERT_EQ(m_Device->CreateIndexBuffer(6, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), S_OK);
    BYTE* bytes = nullptr;
    ASSERT_EQ(indices->Lock(0, 6, &bytes, 0), S_OK);
    const uint16_t order[3] = {0, 1, 2};
    std::memcpy(bytes, order, sizeof(order));
    indices->Unlock();
    m_Device->SetVertexShader(test::kScreenFvf);
    m_Device->SetStreamSource(0, vertices, sizeof(test::ScreenVertex));
    m_Device->SetIndices(indices, 0);
    // Has to succeed here, so that the failure of the same call further down can be blamed on the
    // draw in between.
    EXPECT_EQ(m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), S_OK);

    EXPECT_EQ(DrawTriangle(), S_OK);
    EXPECT_EQ(m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), D3DERR_INVALIDCALL)
        << "the stream must be set again after a draw from user memory";
    indices->Release();
    vertices->Release();
}

TEST_F(DeviceRulesTest, AFontNeedsAGdiFont) {
    // A non-null start value proves that the failed call itself cleared the pointer.
    ID3DXFont* font = reinterpret_cast<ID3DXFont*>(1);
    EXPECT_EQ(D3DXCreateFont(m_Device, nullptr, &font), D3DERR_INVALIDCALL);
    EXPECT_EQ(font, nullptr);
}

} // namespace
