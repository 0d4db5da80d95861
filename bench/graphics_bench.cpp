// The cost of drawing: a battle-like frame at 640 x 480 through the device (goal: under 2 ms on one core),
// and its sprite and billboard pass beside the same blits done by SDL2's software renderer (goal: no slower).
// The frame's two parts, the field and the units, are measured on their own as well.
#include "engine/app/frame_tasks.h"
#include "engine/graphics/camera.h"
#include "platform/d3d8/rasterizer.h"
#include "tests/support/battle_scene.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using battle::Scene;

Scene& TheBattle() {
    [[maybe_unused]] static const bool inTemp = [] {
        std::filesystem::current_path(std::filesystem::temp_directory_path()); // the log goes there
        return true;
    }();
    static Scene scene;
    return scene;
}

// A battle's frames differ one from the next (something always moves), while the device does not draw again
// a frame that repeats the last one. So that every frame here is drawn, the target is cleared a second time
// in a colour that changes from frame to frame (a clear of the whole target costs next to nothing).
void BM_BattleFrame(benchmark::State& state) {
    Scene& b = TheBattle();
    SetCameraPosition(1100, 400, 0);
    IDirect3DDevice8* device = b.app->m_Device;
    D3DCOLOR background = 0;
    for (auto _ : state) {
        BeginFrameTask(nullptr);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, background ^= 1, 1.0f, 0);
        battle::DrawField(b);
        battle::DrawUnits(b);
        battle::DrawSpritesAndBillboards(b);
        EndFrameTask(nullptr);
    }
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

// Parts of the frame: the scene begun and cleared, then only the field or only the units.
template <void (*Part)(Scene&)>
void BM_BattleFramePart(benchmark::State& state) {
    Scene& b = TheBattle();
    SetCameraPosition(1100, 400, 0);
    for (auto _ : state) {
        BeginFrameTask(nullptr);
        Part(b);
        b.app->m_Device->EndScene();
    }
}
BENCHMARK(BM_BattleFramePart<battle::DrawField>)->Name("BM_BattleFrameField")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFramePart<battle::DrawUnits>)->Name("BM_BattleFrameUnits")->Unit(benchmark::kMicrosecond);

// The sprite and billboard pass alone, over a cleared target.
void DrawSpritePass(Scene& b) {
    b.app->m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
    battle::DrawSpritesAndBillboards(b);
}

void BM_SpritePass(benchmark::State& state) {
    Scene& b = TheBattle();
    IDirect3DDevice8* device = b.app->m_Device;
    device->BeginScene();
    for (auto _ : state)
        DrawSpritePass(b);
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
void DrawSdlPass(Scene& b, SDL_Renderer* renderer, SDL_Texture* sprite, SDL_Texture* particle) {
    SDL_SetRenderDrawColor(renderer, 0x20, 0x40, 0x60, 0xFF);
    SDL_RenderClear(renderer);
    for (const battle::Position& p : b.sprites) {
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
    Scene& b = TheBattle();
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

// The scene is built before the first benchmark runs, so that no measurement includes it. --sse2 measures the
// four-pixel kernels on a processor that would use the eight-pixel ones.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sse2") != 0) continue;
        d3d8::UseVectorPath(d3d8::VectorPath::Sse2);
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        break;
    }
    TheBattle();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
