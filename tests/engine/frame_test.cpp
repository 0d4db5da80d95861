#include "engine/app/frame_tasks.h"
#include "engine/graphics/direct_graphics.h"
#include "tests/engine/graphics_fixture.h"

#include <gtest/gtest.h>

namespace {

// A task between the frame tasks that draws a white square at the top left.
void DrawSquareTask(tpTask*) {
    struct {
        float x, y, z, rhw;
        D3DCOLOR color;
        float u, v;
    } quad[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                 {8, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                 {0, 8, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                 {8, 8, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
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
    EXPECT_EQ(last.pixels[7 * 640 + 7] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(last.pixels[8 * 640 + 8] & 0xFFFFFF, 0u);
    EXPECT_EQ(test::ReadFile("tick2.png").substr(0, 8), "\x89PNG\r\n\x1A\n");
}

} // namespace
