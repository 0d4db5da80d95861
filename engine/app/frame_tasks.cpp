#include "engine/app/frame_tasks.h"

#include "engine/app/application.h"
#include "engine/graphics/quad.h"
#include "engine/input/direct_input.h"

int32_t g_KeyWait = 0;
uint8_t g_KeyWaitHeld = 0;

void BeginFrameTask(tpTask*) {
    IDirect3DDevice8* device = g_App->m_Device;
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetVertexShader(kLitVertexFormat);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    D3DLIGHT8& light = g_App->m_Light;
    light.Diffuse.r = 1.0f;
    light.Diffuse.g = 1.0f;
    light.Diffuse.b = 1.0f;
    device->SetLight(0, &light);
}

void EndFrameTask(tpTask*) {
    IDirect3DDevice8* device = g_App->m_Device;
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    // A handled key locks the keys for its count; after that the lock holds at 1 while Z or X stays down,
    // so one press makes one decision. g_KeyWaitHeld tells that hold from the last tick of a count.
    g_KeyWaitHeld = 0;
    if (g_KeyWait != 0) {
        --g_KeyWait;
        if (g_KeyWait != 0) return;
    }
    if (g_KeyZ || g_KeyX) {
        g_KeyWait = 1;
        g_KeyWaitHeld = 1;
    }
}
