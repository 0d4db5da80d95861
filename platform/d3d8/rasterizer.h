// The triangle rasterizer behind the device: screen-space triangles into a 32-bit colour buffer and a float
// depth buffer.
//
// Rules: pixel centres lie at +0.5; positions are snapped to 1/256 pixel and coverage is exact on that grid
// with the top-left fill rule (a centre on a left or top edge is inside, on a right or bottom edge outside),
// so triangles that share an edge never both draw a pixel of it. Depth is z/w interpolated in screen space
// and tested with less-or-equal; colour and texture coordinates are perspective-correct. Texture sampling is
// point sampling of level 0 with wrapping. Everything is integer or IEEE float arithmetic in a fixed order,
// so a frame is the same to the bit on every run.
#pragma once

#include "platform/d3d8.h"

#include <cstdint>

namespace d3d8 {

// Both buffers hold kTargetSlack more pixels after their last row: the rasterizer works on groups of up to
// eight pixels and may read and write back (unchanged) up to seven pixels past the end of a row.
constexpr int kTargetSlack = 8;

// A buffer cleared by generations: a clear of the whole buffer only starts a new generation, and the
// rasterizer fills a row with the clear value the first time it draws on that row, so a clear costs nothing
// more than the rows drawn after it (and the owner fills the others before the buffer is read).
struct ClearedRows {
    uint32_t* tags = nullptr; // per row: the generation whose values it holds
    uint32_t current = 0;     // the generation of the last clear
    uint32_t value = 0;       // its value: a colour, or the bits of a depth
};

struct RenderTarget {
    uint32_t* color = nullptr; // 0xAARRGGBB, rows from the top
    float* depth = nullptr;    // null when the device has no depth buffer
    int width = 0;
    int height = 0;
    int pitch = 0; // pixels per row of both buffers
    // Null: every row of that buffer holds current values.
    ClearedRows* colorRows = nullptr;
    ClearedRows* depthRows = nullptr;
};

// A vertex in screen space: pixels, z/w in 0..1, 1/w, texture coordinates, colour channels in 0..255.
struct ScreenVertex {
    float x, y, z, oow;
    float u, v;
    float r, g, b, a;
};

enum class BlendMode {
    Off,     // the fragment replaces the pixel
    Alpha,   // SRCALPHA, INVSRCALPHA
    Add,     // ONE, ONE, saturating
    Factors, // any other pair of factors
};

// Where a channel of the fragment comes from: the diffuse colour, the texel, or their product.
enum class Source { Diffuse, Texture, Modulate };

struct TextureView {
    const uint32_t* texels = nullptr; // level 0, rows of width texels; null when no texture is bound
    int width = 0;
    int height = 0;
};

struct PixelState {
    TextureView texture;
    Source color = Source::Modulate;
    Source alpha = Source::Texture;
    BlendMode blend = BlendMode::Off;
    D3DBLEND srcFactor = D3DBLEND_ONE; // used by BlendMode::Factors
    D3DBLEND dstFactor = D3DBLEND_ZERO;
    bool depthTest = false;
    bool depthWrite = false;
    D3DCULL cull = D3DCULL_NONE;
};

// Screen positions within this distance of the target's edges are rasterized directly (the guard band);
// the caller clips anything beyond it.
constexpr float kGuardBand = 2048.0f;

// Clockwise on screen (y downward) is the front of a triangle: D3DCULL_CCW drops the others.
void DrawTriangle(const RenderTarget& target, const PixelState& state, const ScreenVertex& a,
                  const ScreenVertex& b, const ScreenVertex& c);

// The pixel kernels exist for groups of four pixels (SSE2) and, on x86-64, of eight (AVX2); both draw the
// same bytes. The widest the processor has is used unless another is chosen.
enum class VectorPath { Sse2, Avx2 };
bool HasVectorPath(VectorPath path);
// Chooses the path the next triangles use; false (and no change) when the processor lacks it.
bool UseVectorPath(VectorPath path);
VectorPath BestVectorPath();

} // namespace d3d8
