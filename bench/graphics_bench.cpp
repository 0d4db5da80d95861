// The cost of drawing: a battle-like frame at 640 x 480 through the device (goal: under 2 ms on one core),
// and its sprite and billboard pass beside the same blits done by SDL2's software renderer (goal: no slower).
// The frame's two parts, the field and the units, are measured on their own as well.
#include "engine/app/application.h"
#include "engine/app/frame_tasks.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/direct_graphics.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/quad.h"
#include "engine/graphics/screen_quad.h"
#include "engine/image/texture.h"
#include "platform/host/headless/headless.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kSprites = 40;     // 64 x 16, blended by their alpha
constexpr int kBillboards = 200; // 32 x 32, additive
constexpr int kUnits = 18;       // meshes of 300 triangles

// A texture's texels: a pattern with the colour key's transparent texels and the given alpha elsewhere.
std::vector<uint32_t> Pattern(int width, int height, uint32_t alpha) {
    std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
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
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch,
                    &texels[static_cast<size_t>(y) * width], static_cast<size_t>(width) * 4);
    surface->UnlockRect();
    surface->Release();
}

// A unit: a closed band of 15 x 10 quads around the vertical axis, 300 triangles as one list.
void MakeUnitMesh(tpCDirectGraphics* graphics, tpCMesh& mesh) {
    constexpr int kSegments = 15, kRings = 10;
    std::vector<tpVertex> vertices;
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

struct Position {
    float x, y;
};

// Everything the frame draws, made once: the device on the headless host, textures, quads and meshes.
struct Battle {
    Battle() {
        std::filesystem::current_path(std::filesystem::temp_directory_path()); // the log goes there
        headless::Reset();
        app = std::make_unique<tpCApplication>();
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
        for (int i = 0; i < kSprites; ++i)
            sprites.push_back(
                {static_cast<float>(20 + (i % 8) * 76), static_cast<float>(330 + (i / 8) * 28)});
        // Particles over the two grids, where the effects play.
        SetCameraPosition(1100, 400, 0);
        for (int i = 0; i < kBillboards; ++i) {
            tpCScreenQuad quad;
            quad.SetBillboard(&g_ProjMatrix, &g_ViewMatrix, -50.0f - 6.0f * (i % 100),
                              -120.0f + (i % 13) * 8.0f, (i < 100 ? -1 : 1) * (220.0f + (i % 17) * 25.0f), 32,
                              32);
            billboards.push_back(quad);
        }
    }

    std::unique_ptr<tpCApplication> app;
    tpCTexture ground, sprite, particle;
    std::vector<uint32_t> spriteTexels, billboardTexels;
    tpCQuad groundQuad, edgeQuad;
    tpCMesh unit;
    std::vector<Position> sprites;
    std::vector<tpCScreenQuad> billboards;
};

Battle& TheBattle() {
    static Battle battle;
    return battle;
}

void DrawQuad(IDirect3DDevice8* device, const tpCQuad& quad) {
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.m_Vertex, sizeof(tpVertex));
}

void DrawField(Battle& b, IDirect3DDevice8* device) {
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    SetWorldTransform(0, 0, 0, 0, 0, 0);
    device->SetTexture(0, b.ground.m_Texture);
    DrawQuad(device, b.groundQuad);
    DrawQuad(device, b.edgeQuad);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}

void DrawUnits(Battle& b, tpCDirectGraphics& graphics) {
    graphics.m_Device->SetTexture(0, nullptr);
    for (int i = 0; i < kUnits; ++i) {
        const int cell = i % 9, column = cell % 3, row = cell / 3;
        const bool enemy = i >= 9;
        SetWorldTransform(-50.0f - 300.0f * column, -210,
                          enemy ? 220.0f + 200.0f * row : -220.0f - 200.0f * row, enemy ? 3.14159265f : 0.0f,
                          0, 0);
        graphics.DrawMesh(&b.unit);
    }
}

void DrawSpritesAndBillboards(Battle& b, tpCDirectGraphics& graphics) {
    IDirect3DDevice8* device = graphics.m_Device;
    for (const Position& p : b.sprites)
        graphics.DrawSprite(&b.sprite, p.x, p.y, 1, 1);
    device->SetVertexShader(kScreenVertexFormat);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->SetTexture(0, b.particle.m_Texture);
    for (const tpCScreenQuad& quad : b.billboards)
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.m_Vertex, sizeof(tpScreenVertex));
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

// One whole tick's picture: the frame tasks around the field, the units, the panels and the effects.
void DrawBattleFrame(Battle& b, tpCDirectGraphics& graphics) {
    BeginFrameTask(nullptr);
    DrawField(b, graphics.m_Device);
    DrawUnits(b, graphics);
    DrawSpritesAndBillboards(b, graphics);
    EndFrameTask(nullptr);
}

void BM_BattleFrame(benchmark::State& state) {
    Battle& b = TheBattle();
    SetCameraPosition(1100, 400, 0);
    for (auto _ : state)
        DrawBattleFrame(b, *b.app);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

// Parts of the frame: the scene begun and cleared, then only the field or only the units.
template <void (*Part)(Battle&, tpCDirectGraphics&)>
void BM_BattleFramePart(benchmark::State& state) {
    Battle& b = TheBattle();
    SetCameraPosition(1100, 400, 0);
    for (auto _ : state) {
        BeginFrameTask(nullptr);
        Part(b, *b.app);
        b.app->m_Device->EndScene();
    }
}
void Field(Battle& b, tpCDirectGraphics& graphics) { DrawField(b, graphics.m_Device); }
BENCHMARK(BM_BattleFramePart<Field>)->Name("BM_BattleFrameField")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFramePart<DrawUnits>)->Name("BM_BattleFrameUnits")->Unit(benchmark::kMicrosecond);

// The sprite and billboard pass alone, over a cleared target.
void DrawSpritePass(Battle& b, tpCDirectGraphics& graphics) {
    graphics.m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
    DrawSpritesAndBillboards(b, graphics);
}

void BM_SpritePass(benchmark::State& state) {
    Battle& b = TheBattle();
    IDirect3DDevice8* device = b.app->m_Device;
    device->BeginScene();
    for (auto _ : state)
        DrawSpritePass(b, *b.app);
    device->EndScene();
}
BENCHMARK(BM_SpritePass)->Unit(benchmark::kMicrosecond);

SDL_Texture* MakeSdlTexture(SDL_Renderer* renderer, int width, int height,
                            const std::vector<uint32_t>& texels, SDL_BlendMode mode) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    SDL_UpdateTexture(texture, nullptr, texels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, mode);
    return texture;
}

// The same blits through SDL2's software renderer on a 640 x 480 surface.
void DrawSdlPass(Battle& b, SDL_Renderer* renderer, SDL_Texture* sprite, SDL_Texture* particle) {
    SDL_SetRenderDrawColor(renderer, 0x20, 0x40, 0x60, 0xFF);
    SDL_RenderClear(renderer);
    for (const Position& p : b.sprites) {
        const SDL_Rect dest{static_cast<int>(p.x), static_cast<int>(p.y), 64, 16};
        SDL_RenderCopy(renderer, sprite, nullptr, &dest);
    }
    for (const tpCScreenQuad& quad : b.billboards) {
        const SDL_Rect dest{static_cast<int>(quad.m_Vertex[0].m_X), static_cast<int>(quad.m_Vertex[0].m_Y),
                            32, 32};
        SDL_RenderCopy(renderer, particle, nullptr, &dest);
    }
    SDL_RenderPresent(renderer);
}

void BM_SpritePassSdl(benchmark::State& state) {
    Battle& b = TheBattle();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        SDL_FreeSurface(surface);
        return;
    }
    SDL_Texture* sprite = MakeSdlTexture(renderer, 64, 16, b.spriteTexels, SDL_BLENDMODE_BLEND);
    SDL_Texture* particle = MakeSdlTexture(renderer, 32, 32, b.billboardTexels, SDL_BLENDMODE_ADD);
    for (auto _ : state)
        DrawSdlPass(b, renderer, sprite, particle);
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(particle);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SpritePassSdl)->Unit(benchmark::kMicrosecond);

} // namespace

// The scene is built before the first benchmark runs, so that no measurement includes it.
int main(int argc, char** argv) {
    TheBattle();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
