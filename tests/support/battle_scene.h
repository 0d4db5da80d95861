// A battle-like frame at 640 x 480 on the headless host, as the benchmarks measure it and the tests pin it
// down: a textured ground of two large quads, 18 lit meshes of 300 triangles, 40 alpha-blended sprites of
// 64 x 16 and 200 additive 32 x 32 billboards.
#pragma once

#include "engine/app/application.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/quad.h"
#include "engine/graphics/screen_quad.h"
#include "engine/image/texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace battle {

constexpr int kSprites = 40;     // 64 x 16, blended by their alpha
constexpr int kBillboards = 200; // 32 x 32, additive
constexpr int kUnits = 18;       // meshes of 300 triangles

struct Position {
    float x, y;
};

// Everything the frame draws, made once: the application and its device (which becomes g_App), textures,
// quads and meshes. The log is written to the working directory.
struct Scene {
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::unique_ptr<tpCApplication> app;
    tpCTexture ground, sprite, particle;
    std::vector<uint32_t> spriteTexels, billboardTexels;
    tpCQuad groundQuad, edgeQuad;
    tpCMesh unit;
    std::vector<Position> sprites;
    std::vector<tpCScreenQuad> billboards;
};

// The parts of the frame, each inside a scene already begun.
void DrawField(Scene& scene);
void DrawUnits(Scene& scene);
void DrawSpritesAndBillboards(Scene& scene);

// One whole tick's picture: the frame tasks around the field, the units, the panels and the effects.
void DrawFrame(Scene& scene);

} // namespace battle
