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

namespace raster {
struct Triangle;
}

// Both buffers hold kTargetSlack more pixels after their last row: the rasterizer works on groups of up to
// eight pixels and may read and write back (unchanged) up to seven pixels past the end of a row.
constexpr int kTargetSlack = 8;

// A buffer cleared row by row when it is drawn on: a clear of the whole buffer only marks every row stale,
// and the rasterizer fills a stale row with the clear value the first time it draws on it, so a clear costs
// nothing more than the rows drawn after it (the owner fills the others before the buffer is read).
struct ClearedRows {
    uint64_t* stale = nullptr; // one bit per row, row y in bit y % 64 of word y / 64
    uint32_t value = 0;        // the clear value: a colour, or the bits of a depth
    bool Stale(int64_t y) const { return (stale[y >> 6] >> (y & 63)) & 1; }
    void Settle(int64_t y) { stale[y >> 6] &= ~(uint64_t{1} << (y & 63)); }
    // Whether any of the rows [from, to) is stale (from < to); most spans of rows lie in one word.
    bool AnyStale(int64_t from, int64_t to) const {
        const int64_t first = from >> 6, last = (to - 1) >> 6;
        const uint64_t head = ~uint64_t{0} << (from & 63), tail = ~uint64_t{0} >> (63 - ((to - 1) & 63));
        if (first == last) return (stale[first] & head & tail) != 0;
        if (stale[first] & head) return true;
        for (int64_t word = first + 1; word < last; ++word)
            if (stale[word]) return true;
        return (stale[last] & tail) != 0;
    }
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

// A vertex made ready once for all the triangles that share it (TriangleDrawer::Prepare): its position on
// the subpixel grid, and the attributes that perspective-correct triangles interpolate (divided by w).
struct PreparedVertex {
    ScreenVertex screen;
    int64_t x, y;
    float first[4];  // z, 1/w, and u and v in texels
    float colors[4]; // r, g, b, a
};

// Four screen vertices, one to a lane of each field.
typedef float VertexLanes __attribute__((vector_size(16)));
struct ScreenLanes {
    VertexLanes x, y, z, oow, u, v, r, g, b, a;
};

// Four fields of four vertices turned over: lane k of field j becomes lane j of lanes[k], so that each holds
// the four fields of one vertex, to be stored at once.
inline void Transpose(VertexLanes lanes[4]) {
    const VertexLanes low01 = __builtin_shufflevector(lanes[0], lanes[1], 0, 4, 1, 5),
                      high01 = __builtin_shufflevector(lanes[0], lanes[1], 2, 6, 3, 7),
                      low23 = __builtin_shufflevector(lanes[2], lanes[3], 0, 4, 1, 5),
                      high23 = __builtin_shufflevector(lanes[2], lanes[3], 2, 6, 3, 7);
    lanes[0] = __builtin_shufflevector(low01, low23, 0, 1, 4, 5);
    lanes[1] = __builtin_shufflevector(low01, low23, 2, 3, 6, 7);
    lanes[2] = __builtin_shufflevector(high01, high23, 0, 1, 4, 5);
    lanes[3] = __builtin_shufflevector(high01, high23, 2, 3, 6, 7);
}

// Triangles drawn one after another on the same target with the same state: what their set-up takes from
// the target and the state alone is worked out once. Clockwise on screen (y downward) is the front of a
// triangle: D3DCULL_CCW drops the others.
class TriangleDrawer {
public:
    TriangleDrawer() = default;
    TriangleDrawer(const RenderTarget& target, const PixelState& state);
    void Draw(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) const;
    void Prepare(const ScreenVertex& v, PreparedVertex& out) const;
    // Four vertices at once, each as Prepare makes it.
    void PrepareFour(const ScreenLanes& v, PreparedVertex* const out[4]) const;
    // The same triangle as Draw of the screen vertices gives.
    void Draw(const PreparedVertex& a, const PreparedVertex& b, const PreparedVertex& c) const;
    // The triangles a, b, c and c, b, d (a strip of two): the same pixels as Draw of one after the other.
    void DrawQuad(const PreparedVertex& a, const PreparedVertex& b, const PreparedVertex& c,
                  const PreparedVertex& d) const;

private:
    struct Walk;
    // The triangle made ready for its kernel, and the kernel's walk that draws it.
    Walk SetUp(const ScreenVertex* const v[3], const int64_t X[3], const int64_t Y[3],
               const PreparedVertex* const prepared[3], raster::Triangle& t) const;
    void DrawSnapped(const ScreenVertex* const v[3], const int64_t X[3], const int64_t Y[3],
                     const PreparedVertex* const prepared[3]) const;
    bool DrawSmall(const PreparedVertex& a, const PreparedVertex& b, const PreparedVertex& c) const;
    int ColorKindOf(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                    uint32_t& flatColor) const;

    // The fragment's sources for each kind of vertex colour: Gouraud-shaded, flat white, flat opaque, flat.
    enum ColorKind { kGouraud, kFlatWhite, kFlatOpaque, kFlatTranslucent, kColorKinds };
    struct Sources {
        uint32_t texture, diffuse, modulate; // channel masks
        int combiner;
    };
    // A triangle's target, and the fields of its shading that come from the state and the sources.
    void SetTargetAndShading(raster::Triangle& t, const Sources& sources, uint32_t flatColor) const;

    RenderTarget m_Target;
    PixelState m_State;
    bool m_Textured = false; // a texture is bound
    bool m_Pow2 = false;     // of power-of-two sides
    int m_WidthShift = 0;
    int m_DepthMode = 0;
    Sources m_Sources[kColorKinds] = {};
};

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
