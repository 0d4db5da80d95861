// A frame that repeats the last one is not drawn again: after two equal frames the next one's commands are
// held back and, when they turn out the same, the host is told the picture is a repeat. Whatever changes
// between frames (vertices, states, texels, the draws themselves) must end the repeat and show; a texture
// rewritten or released in the middle of a held frame must not change what was drawn before. The headless
// host checks every repeat against the frame before and ends the run when they differ.
#include "tests/platform/device_fixture.h"

#include <cstring>
#include <functional>

namespace {

constexpr uint32_t kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kRed = 0xFFFF0000, kWhite = 0xFFFFFFFF;

uint32_t Rgb(uint32_t color) { return color & 0xFFFFFF; }

class RepeatedFrameTest : public test::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        m_Green = Solid(kGreen);
        m_Red = Solid(kRed);
        // The fixture's own frame ends here.
        m_Device->EndScene();
        m_Device->Present(nullptr, nullptr, nullptr, nullptr);
        m_Device->BeginScene();
    }
    void TearDown() override {
        m_Device->SetTexture(0, nullptr);
        m_Device->SetStreamSource(0, nullptr, 0);
        m_Device->SetIndices(nullptr, 0);
        for (IUnknown* object : {static_cast<IUnknown*>(m_Green), static_cast<IUnknown*>(m_Red),
                                 static_cast<IUnknown*>(m_Vertices), static_cast<IUnknown*>(m_Indices)})
            if (object) object->Release();
        DeviceTest::TearDown();
    }

    IDirect3DTexture8* Solid(uint32_t texel) {
        return MakeTexture(1, 1, [=](int, int) { return texel; });
    }

    // One frame: the buffers cleared, the draws, the present; the picture as the host took it.
    const headless::Frame& DrawFrame(const std::function<void()>& draw,
                                     DWORD clear = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER) {
        m_Device->Clear(0, nullptr, clear, test::kBackground, 1.0f, 0);
        draw();
        m_Device->EndScene();
        m_Device->Present(nullptr, nullptr, nullptr, nullptr);
        m_Device->BeginScene();
        return headless::LastFrame();
    }

    static uint32_t At(const headless::Frame& frame, int x, int y) {
        return Rgb(frame.pixels[static_cast<size_t>(y) * test::kWidth + x]);
    }

    // The rectangle from (x0, 10) to (x0 + 20, 30), the texture (or none) under the stage's colour operation
    // with the vertices' colour.
    void Quad(IDirect3DTexture8* texture, D3DCOLOR color = kWhite, DWORD op = D3DTOP_MODULATE,
              float x0 = 10) {
        m_Device->SetTexture(0, texture);
        m_Device->SetTextureStageState(0, D3DTSS_COLOROP, op);
        DrawScreenRect(x0, 10, x0 + 20, 30, color);
    }

    void Rewrite(IDirect3DTexture8* texture, uint32_t texel) {
        IDirect3DSurface8* surface = nullptr;
        ASSERT_EQ(texture->GetSurfaceLevel(0, &surface), S_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), S_OK);
        *static_cast<uint32_t*>(locked.pBits) = texel;
        surface->UnlockRect();
        surface->Release();
    }

    // The vertex buffer's rectangle at 10..30 in a colour, with its index buffer made the first time.
    void WriteBuffers(D3DCOLOR color) {
        if (!m_Vertices) {
            ASSERT_EQ(m_Device->CreateVertexBuffer(4 * sizeof(test::ScreenVertex), 0, test::kScreenFvf,
                                                   D3DPOOL_DEFAULT, &m_Vertices),
                      S_OK);
            ASSERT_EQ(m_Device->CreateIndexBuffer(6 * 2, 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &m_Indices),
                      S_OK);
            BYTE* indices = nullptr;
            ASSERT_EQ(m_Indices->Lock(0, 0, &indices, 0), S_OK);
            const uint16_t list[6] = {0, 1, 2, 2, 1, 3};
            std::memcpy(indices, list, sizeof list);
            m_Indices->Unlock();
        }
        BYTE* vertices = nullptr;
        ASSERT_EQ(m_Vertices->Lock(0, 0, &vertices, 0), S_OK);
        const test::ScreenVertex quad[4] = {{10, 10, 0.5f, 1, color, 0, 0},
                                            {30, 10, 0.5f, 1, color, 0, 0},
                                            {10, 30, 0.5f, 1, color, 0, 0},
                                            {30, 30, 0.5f, 1, color, 0, 0}};
        std::memcpy(vertices, quad, sizeof quad);
        m_Vertices->Unlock();
    }
    void DrawBuffers() {
        m_Device->SetTexture(0, nullptr);
        m_Device->SetVertexShader(test::kScreenFvf);
        m_Device->SetStreamSource(0, m_Vertices, sizeof(test::ScreenVertex));
        m_Device->SetIndices(m_Indices, 0);
        ASSERT_EQ(m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), S_OK);
    }

    // Draws the same frame three times, the last of them held back and found a repeat.
    void DrawThrice(const std::function<void()>& draw, uint32_t expected) {
        for (int n = 0; n < 3; ++n) {
            const headless::Frame& frame = DrawFrame(draw);
            EXPECT_EQ(At(frame, 20, 20), Rgb(expected)) << "frame " << n;
            if (n == 2) {
                EXPECT_TRUE(frame.repeat);
            }
        }
    }

    IDirect3DTexture8* m_Green = nullptr;
    IDirect3DTexture8* m_Red = nullptr;
    IDirect3DVertexBuffer8* m_Vertices = nullptr;
    IDirect3DIndexBuffer8* m_Indices = nullptr;
};

TEST_F(RepeatedFrameTest, AFrameRepeatedIsPresentedAsARepeatFromTheThirdOn) {
    const bool repeats[] = {false, false, true, true, true};
    for (size_t n = 0; n < std::size(repeats); ++n) {
        SCOPED_TRACE(n);
        const headless::Frame& frame = DrawFrame([&] { Quad(m_Green); });
        EXPECT_EQ(frame.repeat, repeats[n]);
        EXPECT_EQ(At(frame, 20, 20), Rgb(kGreen));
        EXPECT_EQ(At(frame, 40, 40), Rgb(test::kBackground));
    }
}

struct ChangeCase {
    const char* name;
    std::function<void(bool changed)> draw;
    uint32_t before, after; // the pixel (20, 20)
};

// Each case's frame is drawn three times as it was, then once changed: the change shows, in a frame that is
// not a repeat.
TEST_F(RepeatedFrameTest, AnythingChangedEndsTheRepeat) {
    IDirect3DTexture8* rewritten = Solid(kGreen);
    const ChangeCase cases[] = {
        {"the colour of vertices in user memory",
         [&](bool changed) { Quad(nullptr, changed ? kRed : kWhite); }, kWhite, kRed},
        {"a texture stage state",
         [&](bool changed) { Quad(m_Green, kWhite, changed ? D3DTOP_SELECTARG2 : D3DTOP_MODULATE); }, kGreen,
         kWhite},
        {"the texture bound", [&](bool changed) { Quad(changed ? m_Red : m_Green); }, kGreen, kRed},
        {"the texels of the texture bound",
         [&](bool changed) {
             if (changed) Rewrite(rewritten, kBlue);
             Quad(rewritten);
         },
         kGreen, kBlue},
        {"a draw left out",
         [&](bool changed) {
             if (!changed) Quad(m_Green);
         },
         kGreen, test::kBackground},
        {"a draw more",
         [&](bool changed) {
             if (changed) Quad(m_Green);
         },
         test::kBackground, kGreen},
        {"the vertices of a vertex buffer",
         [&](bool changed) {
             if (changed || !m_Vertices) WriteBuffers(changed ? kRed : kWhite);
             DrawBuffers();
         },
         kWhite, kRed},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawThrice([&] { c.draw(false); }, c.before);
        const headless::Frame& frame = DrawFrame([&] { c.draw(true); });
        EXPECT_FALSE(frame.repeat);
        EXPECT_EQ(At(frame, 20, 20), Rgb(c.after));
    }
    rewritten->Release();
}

// A held draw is drawn with the texels it was given, before the texture is rewritten, and with its texture
// kept alive when the program lets go of it.
TEST_F(RepeatedFrameTest, HeldDrawsSeeTheirTexturesAsTheyWere) {
    IDirect3DTexture8* texture = Solid(kRed);
    DrawThrice([&] { Quad(texture); }, kRed);
    // Only the clear is held when the texture is rewritten.
    const headless::Frame& afterClear = DrawFrame([&] {
        Rewrite(texture, kGreen);
        Quad(texture);
    });
    EXPECT_FALSE(afterClear.repeat);
    EXPECT_EQ(At(afterClear, 20, 20), Rgb(kGreen));

    DrawThrice([&] { Quad(texture); }, kGreen);
    const headless::Frame& rewritten = DrawFrame([&] {
        Quad(texture);
        Rewrite(texture, kBlue);
        Quad(texture, kWhite, D3DTOP_MODULATE, 40);
    });
    EXPECT_FALSE(rewritten.repeat);
    EXPECT_EQ(At(rewritten, 20, 20), Rgb(kGreen));
    EXPECT_EQ(At(rewritten, 50, 20), Rgb(kBlue));

    DrawThrice([&] { Quad(texture); }, kBlue);
    const headless::Frame& released = DrawFrame([&] {
        Quad(texture);
        m_Device->SetTexture(0, nullptr);
        texture->Release(); // the held draw keeps it
        Quad(m_Red, kWhite, D3DTOP_MODULATE, 40);
    });
    EXPECT_FALSE(released.repeat);
    EXPECT_EQ(At(released, 20, 20), Rgb(kBlue));
    EXPECT_EQ(At(released, 50, 20), Rgb(kRed));
}

// Without a clear of the whole target first, a frame adds to the one before, so it is drawn every time.
TEST_F(RepeatedFrameTest, AFrameThatDrawsOverTheLastIsNeverARepeat) {
    m_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_Device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    m_Device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    for (uint32_t n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const headless::Frame& frame = DrawFrame([&] { Quad(nullptr, 0xFF101010); }, D3DCLEAR_ZBUFFER);
        EXPECT_FALSE(frame.repeat);
        EXPECT_EQ(At(frame, 20, 20), Rgb(test::kBackground + n * 0x101010));
    }
}

} // namespace
