// A 640 x 480 device with a depth buffer on the headless host, inside a scene, cleared to a background
// colour; Pixel presents the frame and reads it back.
#pragma once

#include "platform/d3d8.h"
#include "platform/host/headless/headless.h"

#include <functional>
#include <gtest/gtest.h>

namespace test {

constexpr D3DCOLOR kBackground = 0xFF102030;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The lit vertex (position, normal, colour, texture coordinates) and the transformed vertex.
struct LitVertex {
    float x, y, z, nx, ny, nz;
    D3DCOLOR color;
    float u, v;
};
constexpr DWORD kLitFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct ScreenVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};
constexpr DWORD kScreenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

class DeviceTest : public testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        m_D3D = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(m_D3D, nullptr);
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = kWidth;
        p.BackBufferHeight = kHeight;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.BackBufferCount = 1;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = TRUE;
        p.EnableAutoDepthStencil = TRUE;
        p.AutoDepthStencilFormat = D3DFMT_D16;
        ASSERT_EQ(m_D3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                      D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &m_Device),
                  S_OK);
        m_Device->BeginScene();
        m_Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
    }

    void TearDown() override {
        if (m_Device) m_Device->Release();
        if (m_D3D) m_D3D->Release();
    }

    // The frame so far, presented and read back; the scene goes on.
    const std::vector<uint32_t>& Frame() {
        m_Device->EndScene();
        m_Device->Present(nullptr, nullptr, nullptr, nullptr);
        m_Device->BeginScene();
        return headless::LastFrame().pixels;
    }
    // Red, green and blue of one pixel (the back buffer's alpha is not part of the picture).
    uint32_t Pixel(int x, int y) { return Frame()[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF; }

    // An A8R8G8B8 texture of one level filled by texel(x, y); the caller releases it.
    IDirect3DTexture8* MakeTexture(int width, int height, const std::function<uint32_t(int, int)>& texel) {
        IDirect3DTexture8* texture = nullptr;
        EXPECT_EQ(m_Device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
                  S_OK);
        IDirect3DSurface8* surface = nullptr;
        texture->GetSurfaceLevel(0, &surface);
        D3DLOCKED_RECT locked;
        EXPECT_EQ(surface->LockRect(&locked, nullptr, 0), S_OK);
        for (int y = 0; y < height; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
            for (int x = 0; x < width; ++x)
                row[x] = texel(x, y);
        }
        surface->UnlockRect();
        surface->Release();
        return texture;
    }

    // A screen-space rectangle as a strip, texture coordinates 0..1 unless given.
    void DrawScreenRect(float x0, float y0, float x1, float y1, D3DCOLOR color, float z = 0.5f,
                        float u1 = 1.0f, float v1 = 1.0f) {
        const ScreenVertex quad[4] = {{x0, y0, z, 1.0f, color, 0.0f, 0.0f},
                                      {x1, y0, z, 1.0f, color, u1, 0.0f},
                                      {x0, y1, z, 1.0f, color, 0.0f, v1},
                                      {x1, y1, z, 1.0f, color, u1, v1}};
        m_Device->SetVertexShader(kScreenFvf);
        ASSERT_EQ(m_Device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex)), S_OK);
    }

    IDirect3D8* m_D3D = nullptr;
    IDirect3DDevice8* m_Device = nullptr;
};

} // namespace test
