/*
 * Builds the three transform matrices in globals and hands each to the device, so the device must
 * exist first. The setters keep global and device in step; a direct change to a global reaches the
 * device only with the next setter that uses it.
 */
#include "engine/graphics/camera.h"

#include "engine/app/application.h"

D3DXMATRIX g_ViewMatrix;
D3DXMATRIX g_WorldMatrix;
D3DXMATRIX g_ProjMatrix;
D3DXVECTOR3 g_WorldOffset(0.0f, 0.0f, 0.0f);
float g_ProjScaleX = 0.0f;
float g_ProjScaleY = 0.0f;

namespace {

const D3DXVECTOR3 kOrigin(0.0f, 0.0f, 0.0f);
const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

constexpr float kFieldOfView = 0.7853981f; // pi / 4
constexpr float kAspect = 4.0f / 3.0f;
constexpr float kNear = 100.0f;
constexpr float kFar = 3000.0f;

} // namespace

// For a perspective matrix, transforming (1, 1, 1) leaves the x and y scales in v. With pi / 4 and
// 4 : 3 these are about 1.81 and 2.41, so a 640 x 480 viewport gives about 579 for both. Run it
// again when the viewport or projection changes.
void ComputeProjectionScale(tpCDirectGraphics* graphics, const D3DXMATRIX* projection) {
    D3DVIEWPORT8 viewport;
    graphics->m_Device->GetViewport(&viewport);
    const D3DXVECTOR3 one(1.0f, 1.0f, 1.0f);
    D3DXVECTOR4 v;
    D3DXVec3Transform(&v, &one, projection);
    g_ProjScaleX = static_cast<float>(viewport.Width) * v.x * 0.5f;
    g_ProjScaleY = static_cast<float>(viewport.Height) * v.y * 0.5f;
}

void SetupCamera() {
    IDirect3DDevice8* device = g_App->m_Device;
    D3DXMatrixLookAtLH(&g_ViewMatrix, &kOrigin, &kOrigin, &kUp);
    device->SetTransform(D3DTS_VIEW, &g_ViewMatrix);
    D3DXMatrixRotationY(&g_WorldMatrix, 0.0f);
    device->SetTransform(D3DTS_WORLD, &g_WorldMatrix);
    D3DXMatrixPerspectiveFovLH(&g_ProjMatrix, kFieldOfView, kAspect, kNear, kFar);
    device->SetTransform(D3DTS_PROJECTION, &g_ProjMatrix);
}

void SetCameraPosition(float x, float y, float z) {
    const D3DXVECTOR3 eye(x, y, z);
    D3DXMatrixLookAtLH(&g_ViewMatrix, &eye, &kOrigin, &kUp);
    g_App->m_Device->SetTransform(D3DTS_VIEW, &g_ViewMatrix);
}

void SetWorldTransform(float x, float y, float z, float yaw, float pitch, float roll) {
    D3DXQUATERNION rotation;
    D3DXQuaternionRotationYawPitchRoll(&rotation, yaw, pitch, roll);
    D3DXMatrixAffineTransformation(&g_WorldMatrix, 1.0f, nullptr, &rotation, nullptr);
    // The matrix so far holds only the rotation; row four is the translation. An offset of 10 and
    // an x of 5 give 15.
    g_WorldMatrix._41 = g_WorldOffset.x + x;
    g_WorldMatrix._42 = g_WorldOffset.y + y;
    g_WorldMatrix._43 = g_WorldOffset.z + z;
    g_App->m_Device->SetTransform(D3DTS_WORLD, &g_WorldMatrix);
}
