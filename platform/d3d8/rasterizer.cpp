#include "platform/d3d8/rasterizer.h"

#include "platform/d3d8/triangle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace d3d8 {

using namespace raster;

namespace {

typedef int32_t I4 __attribute__((vector_size(16)));
typedef int64_t L2 __attribute__((vector_size(16)));

constexpr double kFixedLimit = 16384.0; // texel coordinates beyond this are not drawn in fixed point
// Triangles whose bounding box is at most this many pixels on each side are walked over the box; their edge
// functions then fit 32 bits (the box may be up to 64 pixels for that).
constexpr int64_t kSmallSide = 16;

const KernelPair* BestKernels() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) return Avx2Kernels();
#endif
    return Sse2Kernels();
}

const KernelPair* g_Kernels = BestKernels();

// x rounded to the nearest integer, ties to even, by the addition of 1.5 * 2^52; exact for |x| < 2^51, which
// every position inside the guard band and every fixed-point texel coordinate is.
constexpr double kMagic = 6755399441055744.0;
inline int64_t RoundToInt(double x) {
    return std::bit_cast<int64_t>(x + kMagic) - std::bit_cast<int64_t>(kMagic);
}
inline L2 RoundToInt(D2 x) { return (L2)(x + kMagic) - std::bit_cast<int64_t>(kMagic); }

// First row whose centre lies at or below y (subpixel units).
inline int64_t FirstRowAtOrBelow(int64_t y) { return (y - kHalfPixel + kSubpixel - 1) >> kSubpixelBits; }

Edge MakeEdge(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    Edge e{ax, ay, bx - ax, by - ay, kSubpixel * (by - ay), 0.0, 0, 0};
    if (e.dy == 0) return e;
    e.slope = static_cast<double>(e.dx) / static_cast<double>(e.dy);
    // Whole pixels per row, floor(dx / dy), from the slope corrected in integers.
    int64_t q = static_cast<int64_t>(e.slope);
    q -= q * e.dy > e.dx;
    q += (q + 1) * e.dy <= e.dx;
    e.pixelsPerRow = q;
    e.rowStep = kSubpixel * (q * e.dy - e.dx); // in (-pixelStep, 0]
    return e;
}

// Edge k of a small triangle, from vertex a down to vertex b, as a function that is at least 0 inside: on a
// left edge a centre on the edge is inside, on a right edge outside. A horizontal edge is left to the rows.
void SetSmallEdge(Triangle& t, int k, int64_t ax, int64_t ay, int64_t bx, int64_t by, bool left) {
    const int64_t dx = bx - ax, dy = by - ay;
    if (dy == 0) {
        t.edgeAt[k] = t.edgeStepX[k] = t.edgeStepY[k] = 0;
        return;
    }
    const int64_t cx = t.firstColumn * kSubpixel + kHalfPixel, cy = t.firstRow * kSubpixel + kHalfPixel;
    int64_t e = (cx - ax) * dy - (cy - ay) * dx, stepX = kSubpixel * dy, stepY = -kSubpixel * dx;
    if (!left) {
        e = -e - 1;
        stepX = -stepX;
        stepY = -stepY;
    }
    t.edgeAt[k] = static_cast<int32_t>(e);
    t.edgeStepX[k] = static_cast<int32_t>(stepX);
    t.edgeStepY[k] = static_cast<int32_t>(stepY);
}

DepthMode DepthModeOf(const RenderTarget& target, const PixelState& state) {
    if (!target.depth || !state.depthTest) return DepthMode::Off;
    return state.depthWrite ? DepthMode::TestWrite : DepthMode::Test;
}

// The fragment's sources for the triangle. A flat white diffuse colour leaves a product with the texel as the
// texel, so the common textured case needs no multiplication.
Combiner SetSources(const PixelState& state, bool textured, bool gouraud, uint32_t flatColor, Shading& sh) {
    uint32_t texture = 0, diffuse = 0, modulate = 0;
    auto take = [&](Source source, uint32_t channels) {
        if (!textured || source == Source::Diffuse)
            diffuse |= channels;
        else if (source == Source::Texture || (!gouraud && flatColor == 0xFFFFFFFFu))
            texture |= channels;
        else
            modulate |= channels;
    };
    take(state.color, 0x00FFFFFFu);
    take(state.alpha, 0xFF000000u);
    // Against a flat opaque diffuse colour the product's alpha is the texel's: the texel's alpha beside a
    // product of colours is the product of both.
    if (modulate == 0x00FFFFFFu && texture == 0xFF000000u && flatColor >> 24 == 0xFFu) {
        modulate = 0xFFFFFFFFu;
        texture = 0;
    }
    sh.takeTexture = texture;
    sh.takeDiffuse = diffuse;
    sh.takeModulate = modulate;
    sh.flatColor = flatColor;
    if (diffuse == 0xFFFFFFFFu) return Combiner::Diffuse;
    if (texture == 0xFFFFFFFFu) return Combiner::Texture;
    if (modulate == 0xFFFFFFFFu) return Combiner::Modulate;
    return Combiner::Mixed;
}

// A channel value in 0..255 as a byte, rounded, as the kernels make it (NaN gives 0).
inline uint32_t ToByte(float x) {
    x = x > 0.0f ? x : 0.0f;
    x = x < 255.0f ? x : 255.0f;
    return static_cast<uint32_t>(x + 0.5f);
}

// The vertex's colour as the kernels pack it.
inline uint32_t PackVertexColor(const ScreenVertex& v) {
    return ToByte(v.a) << 24 | ToByte(v.r) << 16 | ToByte(v.g) << 8 | ToByte(v.b);
}

// A triangle within a small box is walked over its columns that can hold a covered centre.
bool SetSmallBox(Triangle& t, const int64_t X[3], const int64_t Y[3], int top, int mid, int bottom) {
    const int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    if (maxX - minX > kSmallSide * kSubpixel || Y[bottom] - Y[top] > kSmallSide * kSubpixel) return false;
    t.firstColumn = std::max<int64_t>((minX - kHalfPixel + kSubpixel - 1) >> kSubpixelBits, 0);
    t.lastColumn = std::min<int64_t>((maxX - kHalfPixel) >> kSubpixelBits, t.width - 1);
    SetSmallEdge(t, 0, X[top], Y[top], X[bottom], Y[bottom], t.longOnLeft);
    SetSmallEdge(t, 1, X[top], Y[top], X[mid], Y[mid], !t.longOnLeft);
    SetSmallEdge(t, 2, X[mid], Y[mid], X[bottom], Y[bottom], !t.longOnLeft);
    return true;
}

} // namespace

void DrawTriangle(const RenderTarget& target, const PixelState& state, const ScreenVertex& a,
                  const ScreenVertex& b, const ScreenVertex& c) {
    const ScreenVertex* v[3] = {&a, &b, &c};
    int64_t X[3], Y[3];
    for (int k = 0; k < 3; ++k) {
        X[k] = RoundToInt(static_cast<double>(v[k]->x) * kSubpixel);
        Y[k] = RoundToInt(static_cast<double>(v[k]->y) * kSubpixel);
    }
    const int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area == 0) return;
    if (state.cull == D3DCULL_CCW && area < 0) return;
    if (state.cull == D3DCULL_CW && area > 0) return;

    // Vertices from top to bottom; the long edge runs from the first to the last.
    int top = 0, mid = 1, bottom = 2;
    auto order = [&Y](int& upper, int& lower) { // by selection rather than by a branch that is hard to guess
        const bool swap = Y[lower] < Y[upper];
        const int first = swap ? lower : upper, second = swap ? upper : lower;
        upper = first;
        lower = second;
    };
    order(top, mid);
    order(mid, bottom);
    order(top, mid);
    Triangle t;
    t.firstRow = std::max<int64_t>(FirstRowAtOrBelow(Y[top]), 0);
    t.midRow = std::max(FirstRowAtOrBelow(Y[mid]), t.firstRow);
    t.endRow = std::min<int64_t>(FirstRowAtOrBelow(Y[bottom]), target.height);
    if (t.firstRow >= t.endRow) return;
    // The middle vertex to the right of the long edge puts the long edge on the left.
    t.longOnLeft = (X[mid] - X[top]) * (Y[bottom] - Y[top]) - (Y[mid] - Y[top]) * (X[bottom] - X[top]) > 0;
    t.color = target.color;
    t.depth = target.depth;
    t.colorRows = target.colorRows;
    t.depthRows = target.depthRows;
    t.pitch = static_cast<size_t>(target.pitch);
    t.width = target.width;

    const TextureView& texture = state.texture;
    bool textured = texture.texels && texture.width > 0 && texture.height > 0;
    bool perspective = !(a.oow == b.oow && b.oow == c.oow);
    // The fields z, 1/w, u, v and r, g, b, a of a vertex as two groups of four.
    static_assert(offsetof(ScreenVertex, v) == offsetof(ScreenVertex, z) + 12 &&
                  offsetof(ScreenVertex, a) == offsetof(ScreenVertex, r) + 12);
    auto fields = [](const ScreenVertex& p, int group) {
        F4 f;
        std::memcpy(&f, group == 0 ? &p.z : &p.r, sizeof f);
        return f;
    };
    const F4 colorA = fields(a, 1), colorB = fields(b, 1), colorC = fields(c, 1);
    const I4 same = (I4)(colorA == colorB) & (I4)(colorB == colorC);
    const bool gouraud = !(same[0] & same[1] & same[2] & same[3]);
    Shading& sh = t.shading;
    // A Gouraud-shaded triangle has no flat colour.
    const Combiner combiner = SetSources(state, textured, gouraud, gouraud ? 0 : PackVertexColor(a), sh);
    textured = combiner != Combiner::Diffuse;
    // Affine texel coordinates are stepped in fixed point while they stay well inside its range.
    const double texW = textured ? texture.width : 0.0, texH = textured ? texture.height : 0.0;
    bool fixedPoint = textured && !perspective;
    for (int k = 0; k < 3 && fixedPoint; ++k)
        fixedPoint = std::abs(v[k]->u * texW) < kFixedLimit && std::abs(v[k]->v * texH) < kFixedLimit;
    if (textured && !fixedPoint) perspective = true;
    sh.texels = texture.texels;
    sh.texWidth = texture.width;
    sh.texHeight = texture.height;
    sh.widthShift = std::bit_width(static_cast<uint32_t>(std::max(texture.width, 1) - 1));
    sh.srcFactor = state.srcFactor;
    sh.dstFactor = state.dstFactor;

    // Planes of the attributes over the snapped positions, from pixel 0 of the first row, all eight at once.
    // Differences of snapped positions are exact in single precision.
    const float ex1 = static_cast<float>(X[1] - X[0]) / kSubpixel,
                ey1 = static_cast<float>(Y[1] - Y[0]) / kSubpixel;
    const float ex2 = static_cast<float>(X[2] - X[0]) / kSubpixel,
                ey2 = static_cast<float>(Y[2] - Y[0]) / kSubpixel;
    const float inverseDet = static_cast<float>(kSubpixel * kSubpixel) / static_cast<float>(area);
    const double px = 0.5 - static_cast<double>(X[0]) / kSubpixel;
    const double py = static_cast<double>(t.firstRow) + 0.5 - static_cast<double>(Y[0]) / kSubpixel;
    // The attributes of a vertex as they are interpolated: divided by w for perspective correction (except z
    // and 1/w), texel coordinates in texels, zero where the kernel does not read them.
    const float texWf = static_cast<float>(texW), texHf = static_cast<float>(texH);
    const F4 scale = {1.0f, perspective ? 1.0f : 0.0f, texWf, texHf};
    auto attributes = [&](const ScreenVertex& p, F4 out[2]) {
        const float q = perspective ? p.oow : 1.0f;
        out[0] = fields(p, 0) * scale * F4{1.0f, 1.0f, q, q};
        out[1] = fields(p, 1) * (gouraud ? q : 0.0f);
    };
    F4 va[2], vb[2], vc[2];
    attributes(a, va);
    attributes(b, vb);
    attributes(c, vc);
    for (int h = 0; h < 2; ++h) {
        const F4 d1 = vb[h] - va[h], d2 = vc[h] - va[h];
        const F4 dx = (d1 * ey2 - d2 * ey1) * inverseDet, dy = (d2 * ex1 - d1 * ex2) * inverseDet;
        const F4 base = va[h] + dx * static_cast<float>(px) + dy * static_cast<float>(py);
        t.base[h] = base;
        t.dy[h] = dy;
        t.dx[h] = F4{} + dx;
    }
    // Fixed-point texel coordinates come from planes in double precision, so that a sprite maps texels to
    // pixels exactly.
    t.fixedBase = t.fixedDx = t.fixedDy = D2{};
    sh.duFixed = sh.dvFixed = 0;
    sh.unitStep = sh.magnified = false;
    if (fixedPoint) {
        const double dex1 = ex1, dey1 = ey1, dex2 = ex2, dey2 = ey2;
        const double inverse = static_cast<double>(kSubpixel * kSubpixel) / static_cast<double>(area);
        const D2 size = {texW, texH};
        const D2 a0 = D2{a.u, a.v} * size, a1 = D2{b.u, b.v} * size, a2 = D2{c.u, c.v} * size;
        const D2 d1 = a1 - a0, d2 = a2 - a0;
        t.fixedDx = (d1 * dey2 - d2 * dey1) * inverse;
        t.fixedDy = (d2 * dex1 - d1 * dex2) * inverse;
        t.fixedBase = a0 + t.fixedDx * px + t.fixedDy * py;
        const L2 step = RoundToInt(t.fixedDx * kFixedOne);
        sh.duFixed = static_cast<uint32_t>(step[0]);
        sh.dvFixed = static_cast<uint32_t>(step[1]);
        sh.unitStep = sh.duFixed == 1u << 16 && sh.dvFixed == 0;
        sh.magnified = sh.duFixed <= 1u << 16 && sh.dvFixed == 0;
    }

    const bool pow2 =
        (texture.width & (texture.width - 1)) == 0 && (texture.height & (texture.height - 1)) == 0;
    const KernelPair& kernel =
        g_Kernels[KernelIndex(DepthModeOf(target, state), perspective, gouraud, combiner,
                              pow2 ? WrapMode::Pow2 : WrapMode::Any, state.blend)];
    if (kernel.small && SetSmallBox(t, X, Y, top, mid, bottom)) {
        kernel.small(t);
        return;
    }
    t.longEdge = MakeEdge(X[top], Y[top], X[bottom], Y[bottom]);
    t.upperEdge = MakeEdge(X[top], Y[top], X[mid], Y[mid]);
    t.lowerEdge = MakeEdge(X[mid], Y[mid], X[bottom], Y[bottom]);
    kernel.rows(t);
}

bool HasVectorPath(VectorPath path) {
#if defined(__x86_64__)
    if (path == VectorPath::Avx2) return __builtin_cpu_supports("avx2");
#endif
    return path == VectorPath::Sse2;
}

bool UseVectorPath(VectorPath path) {
    if (!HasVectorPath(path)) return false;
#if defined(__x86_64__)
    if (path == VectorPath::Avx2) {
        g_Kernels = Avx2Kernels();
        return true;
    }
#endif
    g_Kernels = Sse2Kernels();
    return true;
}

VectorPath BestVectorPath() { return HasVectorPath(VectorPath::Avx2) ? VectorPath::Avx2 : VectorPath::Sse2; }

} // namespace d3d8
