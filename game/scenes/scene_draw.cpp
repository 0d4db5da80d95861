// The two quad draws that the camp, the character screen and the battle share.
#include "engine/app/application.h"
#include "engine/graphics/quad.h"
#include "engine/graphics/screen_quad.h"
#include "game/scenes/scenes.h"

void DrawWorldQuad(const tpCQuad& quad) {
    IDirect3DDevice8* device = g_App->m_Device;
    device->SetVertexShader(kLitVertexFormat);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.m_Vertex, sizeof(tpVertex));
}

void DrawScreenQuad(const tpCScreenQuad& quad) {
    IDirect3DDevice8* device = g_App->m_Device;
    device->SetVertexShader(kScreenVertexFormat);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.m_Vertex, sizeof(tpScreenVertex));
}
