/*
 * Builds one fixed, repeatable scene and draws it with the engine's own calls. The constructor
 * sets up the application, device, light, textures, mesh and positions once; the draw functions
 * then only read the scene and change device state. DrawFrame runs them as field, units, then
 * sprites and billboards, and they depend on the blend and depth states left by the one before.
 * The application is also published through g_App, so a second scene alive at the same time takes
 * that global over.
 */
#include "tests/support/battle_scene.h"

#include "engine/app/frame_tasks.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/direct_graphics.h"
#include "platform/host/headless/headless.h"

#include <cmath>
#include <cstring>

namespace battle {

namespace {

// A texture's texels: a pattern with the colour key's transparent texels and the given alpha elsewhere.
std::vector<uint32_t> Pattern(int width, int height, uint32_t alpha) {
    std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Texels on every seventh diagonal are fully zero, such as (0, 0), (7, 0) and (3, 4).
            // With alpha 0x99 the texel at (1, 0) is 0x99250040.
            const bool keyed = (x + y) % 7 == 0;
            texels[y * width + x] =
                keyed ? 0 : alpha << 24 | (x * 37 & 0xFF) << 16 | (y * 53 & 0xFF) << 8 | 0x40;
        }
    return texels;
}

void Fill(IDirect3DDevice8* device, tpCTexture& texture, int width, int height,
          const std::vector<uint32_t>& texels) {
    device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture.m_Texture);
    IDirect3DSurface8* surface = nullptr;
    texture.m_Texture->GetSurfaceLevel(0, &surface);
    D3DLOCKED_RECT locked;
    surface->LockRect(&locked, nullptr, 0);
    // Copied row by row because the locked surface's pitch may be larger than width * 4 bytes.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch,
                    &texels[static_cast<size_t>(y) * width], static_cast<size_t>(width) * 4);
    surface->UnlockRect();
    // GetSurfaceLevel added a reference; the texture itself stays with texture.m_Texture.
    surface->Release();
}

// A unit: a closed band of 15 x 10 quads around the vertical axis, 300 triangles as one list.
void MakeUnitMesh(tpCDirectGraphics* graphics, tpCMesh& mesh) {
    constexpr int kSegments = 15, kRings = 10;
    std::vector<tpVertex> vertices;
    // Both loops include their end, giving 11 rings of 16 vertices, 176 in all. The vertex at s =
    // 15 repeats the place of s = 0 and closes the band.
    for (int r = 0; r <= kRings; ++r)
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 6.2831853f * s / kSegments;
            const float radius = 30.0f + 10.0f * std::sin(r * 0.6f);
            vertices.push_back({radius * std::cos(a), 15.0f * r, radius * std::sin(a), std::cos(a), 0.3f,
                                std::sin(a), 0xFFC0A080, 0, 0});
        }
    std::vector<uint16_t> indices;
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // For r = 0 and s = 0 the corners are 0, 1, 16 and 17, giving the triangles 0, 1, 16
            // and 1, 17, 16. The 150 quads make 900 indices, the largest being 175.
            const uint16_t a = static_cast<uint16_t>(r * (kSegments + 1) + s),
                           b = static_cast<uint16_t>(a + 1);
            const uint16_t c = static_cast<uint16_t>(a + kSegments + 1), d = static_cast<uint16_t>(c + 1);
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
    mesh.m_VertexType = 0;
    mesh.Create(graphics, sizeof(tpVertex), static_cast<int32_t>(vertices.size()), vertices.data());
    mesh.m_Subsets = new tpMeshSubset[1]();
    mesh.m_SubsetCount = 1;
    mesh.CreateSubset(graphics, &mesh.m_Subsets[0], 1, 0, static_cast<int32_t>(indices.size()),
                      indices.data());
}

void DrawQuad(IDirect3DDevice8* device, const tpCQuad& quad) {
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.m_Vertex, sizeof(tpVertex));
}

} // namespace

Scene::Scene() {
    headless::Reset();
    app = std::make_unique<tpCApplication>();
    // Set before Initialize, so that engine code reading g_App during the set-up finds this
    // application.
    g_App = app.get();
    HWND window = nullptr;
    tpCDirectGraphics& graphics = *app;
    graphics.Initialize(&window, 640, 480, 1);
    graphics.CreateSpriteObject();
    IDirect3DDevice8* device = graphics.m_Device;
    D3DLIGHT8& light = app->m_Light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Direction = {-200.0f, -400.0f, 0.0f};
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    SetupCamera();
    ComputeProjectionScale(&graphics, &g_ProjMatrix);

    spriteTexels = Pattern(64, 16, 0x99);
    billboardTexels = Pattern(32, 32, 0xFF);
    Fill(device, ground, 128, 128, Pattern(128, 128, 0xFF));
    Fill(device, sprite, 64, 16, spriteTexels);
    Fill(device, particle, 32, 32, billboardTexels);
    groundQuad.SetQuadXZ(50, -1000, -1000, 1000, -210, 0, 0, 6, 6, 0xFFFFFFFF);
    edgeQuad.SetQuadYZ(-210, -800, -360, 800, 50, 0, 0, 1, 6, 0xFFFFFFFF);
    edgeQuad.SetNormal(0, 0.5f, 0);
    MakeUnitMesh(&graphics, unit);
    // Eight columns and five rows: the last sprite, i = 39, lies at (552, 442), and 64 x 16 more
    // still fits 640 x 480.
    for (int i = 0; i < kSprites; ++i)
        sprites.push_back({static_cast<float>(20 + (i % 8) * 76), static_cast<float>(330 + (i / 8) * 28)});
    // Particles over the two grids, where the effects play.
    SetCameraPosition(1100, 400, 0);
    // The first 100 lie on the negative z side and the rest on the positive one. For i = 100 the
    // position is (-50, -48, 595).
    for (int i = 0; i < kBillboards; ++i) {
        tpCScreenQuad quad;
        // Computed once with the matrices as they are now, so a later camera change does not move
        // the billboards.
        quad.SetBillboard(&g_ProjMatrix, &g_ViewMatrix, -50.0f - 6.0f * (i % 100), -120.0f + (i % 13) * 8.0f,
                          (i < 100 ? -1 : 1) * (220.0f + (i % 17) * 25.0f), 32, 32);
        billboards.push_back(quad);
    }
}

// The textures and the mesh, declared after the application, go before its device.
Scene::~Scene() {
    // Cleared only while it still names this application, so that a scene made later keeps its
    // own.
    if (g_App == app.get()) g_App = nullptr;
}

void DrawField(Scene& scene) {
    IDirect3DDevice8* device = scene.app->m_Device;
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // The quads are already in world coordinates; this also drops the transform that DrawUnits
    // left from the frame before.
    SetWorldTransform(0, 0, 0, 0, 0, 0);
    device->SetTexture(0, scene.ground.m_Texture);
    DrawQuad(device, scene.groundQuad);
    DrawQuad(device, scene.edgeQuad);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}

void DrawUnits(Scene& scene) {
    tpCDirectGraphics& graphics = *scene.app;
    // Takes off the ground texture that DrawField left on stage 0.
    graphics.m_Device->SetTexture(0, nullptr);
    for (int i = 0; i < kUnits; ++i) {
        // Each side is a 3 x 3 grid. Unit 13 is an enemy in cell 4, column 1 and row 1, so it
        // stands at x = -350, z = 420, turned by half a circle to face the other side.
        const int cell = i % 9, column = cell % 3, row = cell / 3;
        const bool enemy = i >= 9;
        SetWorldTransform(-50.0f - 300.0f * column, -210,
                          enemy ? 220.0f + 200.0f * row : -220.0f - 200.0f * row, enemy ? 3.14159265f : 0.0f,
                          0, 0);
        graphics.DrawMesh(&scene.unit);
    }
}

void DrawSpritesAndBillboards(Scene& scene) {
    tpCDirectGraphics& graphics = *scene.app;
    IDirect3DDevice8* device = graphics.m_Device;
    for (const Position& p : scene.sprites)
        graphics.DrawSprite(&scene.sprite, p.x, p.y, 1, 1);
    device->SetVertexShader(kScreenVertexFormat);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // Without the depth test the units cannot hide the effects, and the quads do not hide one
    // another.
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    // One plus one adds the texel to the picture, so the zero texels of the pattern leave it
    // unchanged.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->SetTexture(0, scene.particle.m_Texture);
    for (const tpCScreenQuad& quad : scene.billboards)
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.m_Vertex, sizeof(tpScreenVertex));
    // DrawField switches blending on but does not choose the factors, so without this restoring
    // the next frame's ground would be added instead of blended by alpha.
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

void DrawFrame(Scene& scene) {
    BeginFrameTask(nullptr);
    DrawField(scene);
    DrawUnits(scene);
    DrawSpritesAndBillboards(scene);
    EndFrameTask(nullptr);
}

} // namespace battle
