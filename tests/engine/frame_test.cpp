#include "engine/app/frame_tasks.h"
#include "engine/graphics/direct_graphics.h"
#include "engine/input/direct_input.h"
#include "tests/engine/graphics_fixture.h"

#include "tests/support/image_files.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A task between the frame tasks that draws a square at the top left, red 0x40, green 0x80, blue 0xC0.
void DrawSquareTask(tpTask*) {
    struct {
        float x, y, z, rhw;
        D3DCOLOR color;
        float u, v;
    } quad[4] = {{0, 0, 0.5f, 1, 0xFF4080C0, 0, 0},
                 {8, 0, 0.5f, 1, 0xFF4080C0, 0, 0},
                 {0, 8, 0.5f, 1, 0xFF4080C0, 0, 0},
                 {8, 8, 0.5f, 1, 0xFF4080C0, 0, 0}};
    IDirect3DDevice8* device = g_App->m_Device;
    device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    device->SetTexture(0, nullptr);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
}

using FrameTest = test::GraphicsTest;

TEST_F(FrameTest, EveryTickPresentsItsFrameAndTheHostCanSaveItAsPng) {
    CreateDevice();
    tpCTaskManager& tasks = m_App->m_TaskManager;
    tasks.AddTask(0, BeginFrameTask);
    tasks.AddTask(1, DrawSquareTask);
    tasks.AddTask(9, EndFrameTask);
    headless::SetFrameHook([](int index, const headless::Frame& frame) {
        if (index == 2) {
            EXPECT_TRUE(headless::SavePng(frame, "tick2.png"));
        }
    });
    for (int tick = 0; tick < 3; ++tick)
        tasks.RunTasks();
    headless::SetFrameHook(nullptr);
    EXPECT_EQ(headless::FrameCount(), 3);
    const headless::Frame& last = headless::LastFrame();
    EXPECT_EQ(last.pixels[7 * 640 + 7] & 0xFFFFFF, 0x4080C0u);
    EXPECT_EQ(last.pixels[8 * 640 + 8] & 0xFFFFFF, 0u);
    EXPECT_EQ(test::ReadFile("tick2.png").substr(0, 8), "\x89PNG\r\n\x1A\n");
    // The picture itself: the square over black, pixel for pixel, channels in their order.
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(test::ReadPng("tick2.png", &width, &height, &pixels));
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * 640 + x];
            const bool square = x < 8 && y < 8;
            ASSERT_EQ((p >> 16) & 0xFF, square ? 0x40u : 0u) << "red at " << x << ", " << y;
            ASSERT_EQ((p >> 8) & 0xFF, square ? 0x80u : 0u) << "green at " << x << ", " << y;
            ASSERT_EQ(p & 0xFF, square ? 0xC0u : 0u) << "blue at " << x << ", " << y;
        }
}

// The key lock-out after each frame end: the count a task set runs down; then Z or X held keeps it at 1 until
// both are released, while the arrows and Ctrl do not hold it.
TEST_F(FrameTest, TheKeyLockOutCountsDownAndHoldsWhileZOrXIsDown) {
    struct Tick {
        int setWait; // -1: no task sets the lock in this tick
        uint8_t z, x, up, ctrl;
        int32_t waitAfter;
    };
    const struct {
        const char* name;
        std::vector<Tick> ticks;
    } cases[] = {
        {"a count of 3 with no key down runs out",
         {{3, 0, 0, 0, 0, 2}, {-1, 0, 0, 0, 0, 1}, {-1, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0}}},
        {"Z held through the count holds the lock at 1 until it is released",
         {{3, 1, 0, 0, 0, 2},
          {-1, 1, 0, 0, 0, 1},
          {-1, 1, 0, 0, 0, 1},
          {-1, 1, 0, 0, 0, 1},
          {-1, 0, 0, 0, 0, 0}}},
        {"X holds the lock as Z does", {{1, 0, 1, 0, 0, 1}, {-1, 0, 1, 0, 0, 1}, {-1, 0, 0, 0, 0, 0}}},
        {"an arrow or Ctrl held does not hold it", {{2, 0, 0, 1, 1, 1}, {-1, 0, 0, 1, 1, 0}}},
        {"a Z press that no task takes locks the keys until it is released",
         {{-1, 1, 0, 0, 0, 1}, {-1, 1, 0, 0, 0, 1}, {-1, 0, 0, 0, 0, 0}}},
    };
    CreateDevice();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_KeyWait = 0;
        for (size_t t = 0; t < c.ticks.size(); ++t) {
            const Tick& tick = c.ticks[t];
            g_KeyZ = tick.z, g_KeyX = tick.x, g_KeyUp = tick.up, g_KeyCtrl = tick.ctrl;
            if (tick.setWait >= 0) g_KeyWait = tick.setWait;
            BeginFrameTask(nullptr);
            EndFrameTask(nullptr);
            EXPECT_EQ(g_KeyWait, tick.waitAfter) << "tick " << t;
        }
    }
    g_KeyWait = 0;
    g_KeyZ = g_KeyX = g_KeyUp = g_KeyCtrl = 0;
}

} // namespace
