// An application object in a fresh working directory on the headless host, with helpers to read the log
// lines written since the set-up, the boxes shown, and the frame drawn.
#pragma once

#include "engine/app/application.h"
#include "engine/image/texture.h"
#include "platform/host/headless/headless.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Message boxes are recorded in UTF-8; the system's texts are Shift-JIS literals.
inline std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class GraphicsTest : public testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        m_App = std::make_unique<tpCApplication>();
        g_App = m_App.get();
        m_LogStart = ReadFile("log.txt").size();
    }

    void TearDown() override {
        m_App.reset();
        g_App = nullptr;
    }

    tpCDirectGraphics& Graphics() { return *m_App; }

    // The device as the program makes it (windowed).
    void CreateDevice() {
        HWND window = nullptr;
        ASSERT_TRUE(Graphics().Initialize(&window, 640, 480, 1));
        m_LogStart = ReadFile("log.txt").size();
    }

    // The lines written to "log.txt" since the set-up (or the device), without their CR LF.
    std::vector<std::string> NewLogLines() const {
        const std::string log = ReadFile("log.txt").substr(m_LogStart);
        std::vector<std::string> lines;
        for (size_t at = 0; at < log.size();) {
            size_t end = log.find("\r\n", at);
            if (end == std::string::npos) end = log.size();
            lines.push_back(log.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    // The texts of the boxes shown, in order.
    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const headless::Box& box : headless::Boxes()) {
            EXPECT_EQ(box.caption, "Marchwind");
            texts.push_back(box.text);
        }
        return texts;
    }

    // The frame drawn so far in the current scene, presented and read back; the scene goes on.
    const std::vector<uint32_t>& Frame() {
        IDirect3DDevice8* device = Graphics().m_Device;
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        device->BeginScene();
        return headless::LastFrame().pixels;
    }
    uint32_t Pixel(int x, int y) { return Frame()[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF; }

    // A texture object holding a one-level A8R8G8B8 texture filled by texel(x, y).
    void FillTexture(tpCTexture& texture, int width, int height,
                     const std::function<uint32_t(int, int)>& texel) {
        IDirect3DTexture8* t = nullptr;
        ASSERT_EQ(
            Graphics().m_Device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t),
            S_OK);
        IDirect3DSurface8* surface = nullptr;
        t->GetSurfaceLevel(0, &surface);
        D3DLOCKED_RECT locked;
        surface->LockRect(&locked, nullptr, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                reinterpret_cast<uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x] =
                    texel(x, y);
        surface->UnlockRect();
        surface->Release();
        texture.m_Texture = t;
    }

    TempDir m_Dir;
    std::unique_ptr<tpCApplication> m_App;
    size_t m_LogStart = 0;
};

} // namespace test
