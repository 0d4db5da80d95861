#include "platform/d3d8/rasterizer.h"

#include "platform/d3d8/triangle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace d3d8 {

using namespace raster;

namespace {

typedef int32_t I4 __attribute__((vector_size(16)));
typedef int64_t L2 __attribute__((vector_size(16)));

constexpr double kFixedLimit = 16384.0; // texel coordinates beyond this are not drawn in fixed point
// Triangles whose bounding box is at most this many pixels on each side are walked over the box; their edge
// functions then fit 32 bits (the box may be up to 64 pixels for that).
constexpr int64_t kSmallSide = 16;

// A path's table, joined from its slices.
struct KernelTable {
    KernelPair entries[kKernelCount];
};
static_assert(kKernelSlices == 4);
KernelTable Join(const KernelPair* const slices[kKernelSlices]) {
    KernelTable table;
    for (int s = 0; s < kKernelSlices; ++s)
        std::copy(slices[s], slices[s] + kSliceEntries, table.entries + s * kSliceEntries);
    return table;
}

const KernelPair* BestKernels() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) return Avx2Kernels();
#endif
    return Sse2Kernels();
}

const KernelPair* g_Kernels = BestKernels();

// Whether every lane of a comparison's result is set.
inline bool AllLanes(I4 mask) {
#if defined(__SSE2__)
    return _mm_movemask_ps((__m128)mask) == 0xF;
#else
    return mask[0] & mask[1] & mask[2] & mask[3];
#endif
}

// x rounded to the nearest integer, ties to even, by the addition of 1.5 * 2^52; exact for |x| < 2^51, which
// every position inside the guard band and every fixed-point texel coordinate is.
constexpr double kMagic = 6755399441055744.0;
inline int64_t RoundToInt(double x) {
    return std::bit_cast<int64_t>(x + kMagic) - std::bit_cast<int64_t>(kMagic);
}
inline L2 RoundToInt(D2 x) { return (L2)(x + kMagic) - std::bit_cast<int64_t>(kMagic); }

// First row whose centre lies at or below y (subpixel units).
inline int64_t FirstRowAtOrBelow(int64_t y) { return (y - kHalfPixel + kSubpixel - 1) >> kSubpixelBits; }

// The vertices from top to bottom, and whether sorting them turned the triangle over (each exchange does).
struct RowOrder {
    int top, mid, bottom;
    bool turned;
};
inline RowOrder SortByRow(const int64_t Y[3]) {
    RowOrder o{0, 1, 2, false};
    auto order = [&Y, &o](int& upper, int& lower) { // by selection rather than by a hard branch
        const bool swap = Y[lower] < Y[upper];
        const int first = swap ? lower : upper, second = swap ? upper : lower;
        upper = first;
        lower = second;
        o.turned ^= swap;
    };
    order(o.top, o.mid);
    order(o.mid, o.bottom);
    order(o.top, o.mid);
    return o;
}

// What the attribute planes are solved with: the snapped edges from the first vertex, in pixels, and the
// inverse of the determinant. Differences of snapped positions are exact in single precision.
struct PlaneBasis {
    float ex1, ey1, ex2, ey2, inverseDet;
};
inline PlaneBasis BasisOf(const int64_t X[3], const int64_t Y[3], int64_t area) {
    return {static_cast<float>(X[1] - X[0]) / kSubpixel, static_cast<float>(Y[1] - Y[0]) / kSubpixel,
            static_cast<float>(X[2] - X[0]) / kSubpixel, static_cast<float>(Y[2] - Y[0]) / kSubpixel,
            static_cast<float>(kSubpixel * kSubpixel) / static_cast<float>(area)};
}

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

// The edges of a small triangle, each from a vertex to the next, as functions that are at least 0 inside,
// taken at the centre of the first column of the first row: a centre on a left edge is inside, on a right
// edge outside. Each edge is turned to run with the inside on its right (against its direction when the
// vertices turn clockwise, area > 0); it is then a right edge when it runs up the screen. A horizontal edge
// is left to the rows. Within a small box every value fits 32 bits.
inline void SetSmallEdges(Triangle& t, const int64_t X[3], const int64_t Y[3], int64_t area) {
    const int32_t cx = static_cast<int32_t>(t.firstColumn * kSubpixel + kHalfPixel);
    const int32_t cy = static_cast<int32_t>(t.firstRow * kSubpixel + kHalfPixel);
    const int32_t turn = area > 0 ? -1 : 0; // negates by (x ^ turn) - turn
    auto edge = [&](int k, int64_t px, int64_t py, int64_t qx, int64_t qy) {
        const int32_t dx = (static_cast<int32_t>(qx - px) ^ turn) - turn;
        const int32_t dy = (static_cast<int32_t>(qy - py) ^ turn) - turn;
        const int32_t e =
            (cx - static_cast<int32_t>(px)) * dy - (cy - static_cast<int32_t>(py)) * dx - (dy < 0);
        t.edgeAt[k] = dy == 0 ? 0 : e;
        t.edgeStepX[k] = static_cast<int32_t>(kSubpixel) * dy;
        t.edgeStepY[k] = dy == 0 ? 0 : -static_cast<int32_t>(kSubpixel) * dx;
    };
    edge(0, X[0], Y[0], X[1], Y[1]);
    edge(1, X[1], Y[1], X[2], Y[2]);
    edge(2, X[2], Y[2], X[0], Y[0]);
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

// The least and the greatest of three positions, by selection: a branch on the order of a triangle's vertices
// goes either way from one triangle to the next.
inline int64_t Least(const int64_t v[3]) {
    const int64_t m = v[1] < v[0] ? v[1] : v[0];
    return v[2] < m ? v[2] : m;
}
inline int64_t Greatest(const int64_t v[3]) {
    const int64_t m = v[0] < v[1] ? v[1] : v[0];
    return m < v[2] ? v[2] : m;
}

// A small triangle is walked over the columns of its box that can hold a covered centre (minX and maxX are
// the box's sides), with its edges.
inline void SetSmallWalk(Triangle& t, const int64_t X[3], const int64_t Y[3], int64_t minX, int64_t maxX,
                         int64_t area) {
    t.firstColumn = std::max<int64_t>((minX - kHalfPixel + kSubpixel - 1) >> kSubpixelBits, 0);
    t.lastColumn = std::min<int64_t>((maxX - kHalfPixel) >> kSubpixelBits, t.width - 1);
    SetSmallEdges(t, X, Y, area);
}

// The small walk of a triangle within a small box; false for any other.
bool SetSmallBox(Triangle& t, const int64_t X[3], const int64_t Y[3], int64_t area) {
    const int64_t minX = Least(X), maxX = Greatest(X), minY = Least(Y), maxY = Greatest(Y);
    if (maxX - minX > kSmallSide * kSubpixel || maxY - minY > kSmallSide * kSubpixel) return false;
    SetSmallWalk(t, X, Y, minX, maxX, area);
    return true;
}

} // namespace

namespace raster {

const KernelPair* Sse2Kernels() {
    static const KernelPair* const slices[] = {Sse2KernelSlice<0>(), Sse2KernelSlice<1>(),
                                               Sse2KernelSlice<2>(), Sse2KernelSlice<3>()};
    static const KernelTable table = Join(slices);
    return table.entries;
}

#if defined(__x86_64__)
const KernelPair* Avx2Kernels() {
    static const KernelPair* const slices[] = {Avx2KernelSlice<0>(), Avx2KernelSlice<1>(),
                                               Avx2KernelSlice<2>(), Avx2KernelSlice<3>()};
    static const KernelTable table = Join(slices);
    return table.entries;
}
#endif

} // namespace raster

TriangleDrawer::TriangleDrawer(const RenderTarget& target, const PixelState& state)
    : m_Target(target), m_State(state) {
    const TextureView& texture = state.texture;
    m_Textured = texture.texels && texture.width > 0 && texture.height > 0;
    m_Pow2 = (texture.width & (texture.width - 1)) == 0 && (texture.height & (texture.height - 1)) == 0;
    m_WidthShift = std::bit_width(static_cast<uint32_t>(std::max(texture.width, 1) - 1));
    const DepthMode depth = !target.depth || !state.depthTest ? DepthMode::Off
                            : state.depthWrite                ? DepthMode::TestWrite
                                                              : DepthMode::Test;
    m_DepthMode = static_cast<int>(depth);
    // A flat white diffuse colour leaves a product with the texel as the texel, so the common textured case
    // needs no multiplication.
    for (int kind = 0; kind < kColorKinds; ++kind) {
        uint32_t textureMask = 0, diffuse = 0, modulate = 0;
        auto take = [&](Source source, uint32_t channels) {
            if (!m_Textured || source == Source::Diffuse)
                diffuse |= channels;
            else if (source == Source::Texture || kind == kFlatWhite)
                textureMask |= channels;
            else
                modulate |= channels;
        };
        take(state.color, 0x00FFFFFFu);
        take(state.alpha, 0xFF000000u);
        // Against a flat opaque diffuse colour the product's alpha is the texel's: the texel's alpha beside a
        // product of colours is the product of both.
        if (modulate == 0x00FFFFFFu && textureMask == 0xFF000000u &&
            (kind == kFlatWhite || kind == kFlatOpaque)) {
            modulate = 0xFFFFFFFFu;
            textureMask = 0;
        }
        const Combiner combiner = diffuse == 0xFFFFFFFFu       ? Combiner::Diffuse
                                  : textureMask == 0xFFFFFFFFu ? Combiner::Texture
                                  : modulate == 0xFFFFFFFFu    ? Combiner::Modulate
                                                               : Combiner::Mixed;
        m_Sources[kind] = {textureMask, diffuse, modulate, static_cast<int>(combiner)};
    }
}

// The position on the subpixel grid.
inline int64_t Snap(float x) { return RoundToInt(static_cast<double>(x) * kSubpixel); }

// The texel coordinates' scale and the fields z, 1/w, u, v and r, g, b, a of a vertex as two groups of four.
static_assert(offsetof(ScreenVertex, v) == offsetof(ScreenVertex, z) + 12 &&
              offsetof(ScreenVertex, a) == offsetof(ScreenVertex, r) + 12);
inline F4 Fields(const ScreenVertex& p, int group) {
    F4 f;
    std::memcpy(&f, group == 0 ? &p.z : &p.r, sizeof f);
    return f;
}

void TriangleDrawer::Draw(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) const {
    const ScreenVertex* const v[3] = {&a, &b, &c};
    const int64_t X[3] = {Snap(a.x), Snap(b.x), Snap(c.x)}, Y[3] = {Snap(a.y), Snap(b.y), Snap(c.y)};
    const PreparedVertex* const none[3] = {};
    DrawSnapped(v, X, Y, none);
}

// As DrawSnapped makes them for a perspective-correct triangle.
void TriangleDrawer::Prepare(const ScreenVertex& v, PreparedVertex& out) const {
    out.screen = v;
    out.x = Snap(v.x);
    out.y = Snap(v.y);
    const TextureView& texture = m_State.texture;
    const F4 scale = {1.0f, 1.0f, static_cast<float>(texture.width), static_cast<float>(texture.height)};
    const F4 first = Fields(v, 0) * scale * F4{1.0f, 1.0f, v.oow, v.oow}, colors = Fields(v, 1) * v.oow;
    std::memcpy(out.first, &first, sizeof first);
    std::memcpy(out.colors, &colors, sizeof colors);
}

void TriangleDrawer::PrepareFour(const ScreenLanes& v, PreparedVertex* const out[4]) const {
    const TextureView& texture = m_State.texture;
    F4 first[4] = {v.z, v.oow, v.u * static_cast<float>(texture.width) * v.oow,
                   v.v * static_cast<float>(texture.height) * v.oow};
    F4 colors[4] = {v.r * v.oow, v.g * v.oow, v.b * v.oow, v.a * v.oow};
    auto snap = [](F4 x, int half) {
        const D2 pair = {x[2 * half], x[2 * half + 1]};
        return RoundToInt(pair * static_cast<double>(kSubpixel));
    };
    const L2 X[2] = {snap(v.x, 0), snap(v.x, 1)}, Y[2] = {snap(v.y, 0), snap(v.y, 1)};
    // Each vertex's fields in groups of four, as ScreenVertex and PreparedVertex lay them out.
    static_assert(offsetof(ScreenVertex, u) == 16 && offsetof(ScreenVertex, b) == 32);
    F4 position[4] = {v.x, v.y, v.z, v.oow}, fields[4] = {v.u, v.v, v.r, v.g},
       last[4] = {v.b, v.a, F4{}, F4{}};
    for (F4* lanes : {position, fields, last, first, colors})
        Transpose(lanes);
    for (int k = 0; k < 4; ++k) {
        PreparedVertex& o = *out[k];
        std::memcpy(&o.screen.x, &position[k], sizeof position[k]);
        std::memcpy(&o.screen.u, &fields[k], sizeof fields[k]);
        std::memcpy(&o.screen.b, &last[k], 2 * sizeof(float));
        o.x = X[k / 2][k % 2];
        o.y = Y[k / 2][k % 2];
        std::memcpy(o.first, &first[k], sizeof first[k]);
        std::memcpy(o.colors, &colors[k], sizeof colors[k]);
    }
}

// Gouraud-shaded, or flat and of which colour (flatColor is 0 for a Gouraud-shaded triangle).
inline int TriangleDrawer::ColorKindOf(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                                       uint32_t& flatColor) const {
    const F4 colorA = Fields(a, 1), colorB = Fields(b, 1), colorC = Fields(c, 1);
    const I4 same = (I4)(colorA == colorB) & (I4)(colorB == colorC);
    if (!AllLanes(same)) {
        flatColor = 0;
        return kGouraud;
    }
    flatColor = PackVertexColor(a);
    return flatColor == 0xFFFFFFFFu ? kFlatWhite : flatColor >> 24 == 0xFFu ? kFlatOpaque : kFlatTranslucent;
}

inline void TriangleDrawer::SetTargetAndShading(Triangle& t, const Sources& sources,
                                                uint32_t flatColor) const {
    t.color = m_Target.color;
    t.depth = m_Target.depth;
    t.colorRows = m_Target.colorRows;
    t.depthRows = m_Target.depthRows;
    t.pitch = static_cast<size_t>(m_Target.pitch);
    t.width = m_Target.width;
    Shading& sh = t.shading;
    sh.texels = m_State.texture.texels;
    sh.texWidth = m_State.texture.width;
    sh.texHeight = m_State.texture.height;
    sh.widthShift = m_WidthShift;
    sh.takeTexture = sources.texture;
    sh.takeDiffuse = sources.diffuse;
    sh.takeModulate = sources.modulate;
    sh.flatColor = flatColor;
    sh.srcFactor = m_State.srcFactor;
    sh.dstFactor = m_State.dstFactor;
}

// A perspective-correct triangle within a small box, the common triangle of a mesh: the same set-up as
// DrawSnapped's for it, without what the small walk does not read. False, with nothing done, for any other.
// Made part of Draw, which mostly draws these.
inline __attribute__((always_inline)) bool
TriangleDrawer::DrawSmall(const PreparedVertex& a, const PreparedVertex& b, const PreparedVertex& c) const {
    if (a.screen.oow == b.screen.oow && b.screen.oow == c.screen.oow) return false;
    const int64_t X[3] = {a.x, b.x, c.x}, Y[3] = {a.y, b.y, c.y};
    const int64_t minX = Least(X), maxX = Greatest(X), minY = Least(Y), maxY = Greatest(Y);
    if (maxX - minX > kSmallSide * kSubpixel || maxY - minY > kSmallSide * kSubpixel) return false;
    const int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area == 0) return true;
    const PixelState& state = m_State;
    if (state.cull == D3DCULL_CCW && area < 0) return true;
    if (state.cull == D3DCULL_CW && area > 0) return true;
    Triangle t;
    t.firstRow = std::max<int64_t>(FirstRowAtOrBelow(minY), 0);
    t.endRow = std::min<int64_t>(FirstRowAtOrBelow(maxY), m_Target.height);
    if (t.firstRow >= t.endRow) return true;

    uint32_t flatColor = 0;
    const int kind = ColorKindOf(a.screen, b.screen, c.screen, flatColor);
    const bool gouraud = kind == kGouraud;
    const Sources& sources = m_Sources[kind];
    const Combiner combiner = static_cast<Combiner>(sources.combiner);
    SetTargetAndShading(t, sources, flatColor);

    // Planes from the prepared attributes, as DrawSnapped computes them.
    const PlaneBasis basis = BasisOf(X, Y, area);
    // Exact in single precision: inside the guard band these have at most 21 significant bits.
    const float px = 0.5f - static_cast<float>(X[0]) / kSubpixel;
    const float py = static_cast<float>(t.firstRow) + 0.5f - static_cast<float>(Y[0]) / kSubpixel;
    auto plane = [&](int h, const float* pa, const float* pb, const float* pc) {
        F4 va, vb, vc;
        std::memcpy(&va, pa, sizeof va);
        std::memcpy(&vb, pb, sizeof vb);
        std::memcpy(&vc, pc, sizeof vc);
        const F4 d1 = vb - va, d2 = vc - va;
        const F4 dx = (d1 * basis.ey2 - d2 * basis.ey1) * basis.inverseDet,
                 dy = (d2 * basis.ex1 - d1 * basis.ex2) * basis.inverseDet;
        t.base[h] = va + dx * px + dy * py + 0.0f;
        t.dy[h] = dy + 0.0f;
        t.dx[h] = dx + 0.0f;
    };
    plane(0, a.first, b.first, c.first);
    if (gouraud)
        plane(1, a.colors, b.colors, c.colors);
    else
        t.base[1] = t.dy[1] = t.dx[1] = F4{};

    SetSmallWalk(t, X, Y, minX, maxX, area);
    g_Kernels[KernelIndex(static_cast<DepthMode>(m_DepthMode), true, gouraud, combiner,
                          m_Pow2 ? WrapMode::Pow2 : WrapMode::Any, state.blend)]
        .small(t);
    return true;
}

void TriangleDrawer::Draw(const PreparedVertex& a, const PreparedVertex& b, const PreparedVertex& c) const {
    if (DrawSmall(a, b, c)) return;
    const ScreenVertex* const v[3] = {&a.screen, &b.screen, &c.screen};
    const int64_t X[3] = {a.x, b.x, c.x}, Y[3] = {a.y, b.y, c.y};
    const PreparedVertex* const prepared[3] = {&a, &b, &c};
    DrawSnapped(v, X, Y, prepared);
}

// A triangle's walk: the kernel's function that draws it, null when it draws nothing, and whether its texel
// coordinates are stepped in fixed point.
struct TriangleDrawer::Walk {
    TriangleFunction draw;
    bool fixedPoint;
};

TriangleDrawer::Walk TriangleDrawer::SetUp(const ScreenVertex* const v[3], const int64_t X[3],
                                           const int64_t Y[3], const PreparedVertex* const prepared[3],
                                           Triangle& t) const {
    const ScreenVertex &a = *v[0], &b = *v[1], &c = *v[2];
    const int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area == 0) return {};
    const PixelState& state = m_State;
    if (state.cull == D3DCULL_CCW && area < 0) return {};
    if (state.cull == D3DCULL_CW && area > 0) return {};

    // Vertices from top to bottom; the long edge runs from the first to the last.
    const auto [top, mid, bottom, turned] = SortByRow(Y);
    t.firstRow = std::max<int64_t>(FirstRowAtOrBelow(Y[top]), 0);
    t.midRow = std::max(FirstRowAtOrBelow(Y[mid]), t.firstRow);
    t.endRow = std::min<int64_t>(FirstRowAtOrBelow(Y[bottom]), m_Target.height);
    if (t.firstRow >= t.endRow) return {};
    // The middle vertex to the right of the long edge puts the long edge on the left: the sorted triangle
    // turns clockwise.
    t.longOnLeft = (area > 0) != turned;

    bool perspective = !(a.oow == b.oow && b.oow == c.oow);
    uint32_t flatColor = 0;
    const int kind = ColorKindOf(a, b, c, flatColor);
    const bool gouraud = kind == kGouraud;
    const Sources& sources = m_Sources[kind];
    const Combiner combiner = static_cast<Combiner>(sources.combiner);
    SetTargetAndShading(t, sources, flatColor);
    Shading& sh = t.shading;
    const bool textured = combiner != Combiner::Diffuse;
    const TextureView& texture = state.texture;
    // Affine texel coordinates are stepped in fixed point while they stay well inside its range.
    const double texW = textured ? texture.width : 0.0, texH = textured ? texture.height : 0.0;
    bool fixedPoint = textured && !perspective;
    for (int k = 0; k < 3 && fixedPoint; ++k)
        fixedPoint = std::abs(v[k]->u * texW) < kFixedLimit && std::abs(v[k]->v * texH) < kFixedLimit;
    if (textured && !fixedPoint) perspective = true;

    // Planes of the attributes over the snapped positions, from pixel 0 of the first row, four at once (the
    // colour channels only where they differ).
    const PlaneBasis basis = BasisOf(X, Y, area);
    const double px = 0.5 - static_cast<double>(X[0]) / kSubpixel;
    const double py = static_cast<double>(t.firstRow) + 0.5 - static_cast<double>(Y[0]) / kSubpixel;
    // The attributes of a vertex as they are interpolated: divided by w for perspective correction (except z
    // and 1/w), texel coordinates in texels, zero where the kernel does not read them.
    const float texWf = static_cast<float>(texW), texHf = static_cast<float>(texH);
    const F4 scale = {1.0f, perspective ? 1.0f : 0.0f, texWf, texHf};
    auto plane = [&](int h, const F4 va, const F4 vb, const F4 vc) {
        const F4 d1 = vb - va, d2 = vc - va;
        const F4 dx = (d1 * basis.ey2 - d2 * basis.ey1) * basis.inverseDet,
                 dy = (d2 * basis.ex1 - d1 * basis.ex2) * basis.inverseDet;
        t.base[h] = va + dx * static_cast<float>(px) + dy * static_cast<float>(py) + 0.0f;
        t.dy[h] = dy + 0.0f;
        t.dx[h] = dx + 0.0f;
    };
    // The attributes of perspective-correct triangles may have been made for their vertices already: the
    // texel coordinates of a texture that the fragment does not read are left as they are.
    auto load = [](const float* p) {
        F4 f;
        std::memcpy(&f, p, sizeof f);
        return f;
    };
    auto q = [perspective](const ScreenVertex& p) { return perspective ? p.oow : 1.0f; };
    auto first = [&](int k) {
        if (perspective && prepared[k]) return load(prepared[k]->first);
        return Fields(*v[k], 0) * scale * F4{1.0f, 1.0f, q(*v[k]), q(*v[k])};
    };
    auto colors = [&](int k, F4 color) {
        return perspective && prepared[k] ? load(prepared[k]->colors) : color * q(*v[k]);
    };
    plane(0, first(0), first(1), first(2));
    if (gouraud)
        plane(1, colors(0, Fields(a, 1)), colors(1, Fields(b, 1)), colors(2, Fields(c, 1)));
    else
        t.base[1] = t.dy[1] = t.dx[1] = F4{};
    // Fixed-point texel coordinates come from planes in double precision, so that a sprite maps texels to
    // pixels exactly.
    t.fixedBase = t.fixedDx = t.fixedDy = D2{};
    sh.duFixed = sh.dvFixed = 0;
    sh.unitStep = sh.magnified = false;
    if (fixedPoint) {
        const double dex1 = basis.ex1, dey1 = basis.ey1, dex2 = basis.ex2, dey2 = basis.ey2;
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

    const KernelPair& kernel =
        g_Kernels[KernelIndex(static_cast<DepthMode>(m_DepthMode), perspective, gouraud, combiner,
                              m_Pow2 ? WrapMode::Pow2 : WrapMode::Any, state.blend)];
    if (kernel.small && SetSmallBox(t, X, Y, area)) return {kernel.small, fixedPoint};
    t.longEdge = MakeEdge(X[top], Y[top], X[bottom], Y[bottom]);
    t.upperEdge = MakeEdge(X[top], Y[top], X[mid], Y[mid]);
    t.lowerEdge = MakeEdge(X[mid], Y[mid], X[bottom], Y[bottom]);
    return {kernel.rows, fixedPoint};
}

void TriangleDrawer::DrawSnapped(const ScreenVertex* const v[3], const int64_t X[3], const int64_t Y[3],
                                 const PreparedVertex* const prepared[3]) const {
    Triangle t;
    if (const Walk walk = SetUp(v, X, Y, prepared, t); walk.draw) walk.draw(t);
}

namespace {

// The sides of a rectangle on the subpixel grid.
struct Box {
    int64_t left, right, top, bottom;
};

// Whether the corners of the triangles a, b, c and c, b, d, each of some area, are those of a rectangle along
// the rows and columns with b and c at the ends of a diagonal, and its sides. The triangles then lie on
// either side of the diagonal: on each row of the rectangle one covers the pixels from its left side up to
// the diagonal, the other those from there up to its right side (the first pixel on or right of an edge is
// exact).
bool RectangleOf(const PreparedVertex& a, const PreparedVertex& b, const PreparedVertex& c,
                 const PreparedVertex& d, Box& box) {
    box = {std::min(b.x, c.x), std::max(b.x, c.x), std::min(b.y, c.y), std::max(b.y, c.y)};
    return (a.x == b.x && a.y == c.y && d.x == c.x && d.y == b.y) ||
           (a.x == c.x && a.y == b.y && d.x == b.x && d.y == c.y);
}

// Whether two vectors of 16 bytes hold the same bits.
template <class V>
inline bool SameBits(V x, V y) {
    const L2 same = std::bit_cast<L2>(x) == std::bit_cast<L2>(y);
    return same[0] && same[1];
}

// Whether a fixed-point kernel reads the same values from two triangles: the planes of the texel coordinates
// (their steps and the flags of those are made from them), the colour, flat or its planes (zero when flat),
// and the plane of z when it tests depth. It reads no other plane, which may differ in its rounding.
bool SameForFixedKernel(const Triangle& s, const Triangle& t, bool depth) {
    auto sameZ = [](const F4* p, const F4* q) {
        return std::bit_cast<uint32_t>(p[0][kZ]) == std::bit_cast<uint32_t>(q[0][kZ]);
    };
    return SameBits(s.fixedBase, t.fixedBase) && SameBits(s.fixedDx, t.fixedDx) &&
           SameBits(s.fixedDy, t.fixedDy) && s.shading.flatColor == t.shading.flatColor &&
           SameBits(s.base[1], t.base[1]) && SameBits(s.dx[1], t.dx[1]) && SameBits(s.dy[1], t.dy[1]) &&
           (!depth || (sameZ(s.base, t.base) && sameZ(s.dx, t.dx) && sameZ(s.dy, t.dy)));
}

// Whether u and v of a plane of fixed-point texel coordinates are whole numbers of 1/65536 texel below 2^16
// texels. With columns and rows below 2^13, as inside the guard band, the kernel then works out the
// coordinates at each pixel without rounding, so that stepped along a row from any of its pixels they are
// those it works out at each pixel.
bool WholeFixed(D2 plane) {
    for (int k = 0; k < 2; ++k) {
        const double units = plane[k] * kFixedOne;
        if (!(std::abs(units) < 0x1p32) || static_cast<double>(RoundToInt(units)) != units) return false;
    }
    return true;
}

} // namespace

void TriangleDrawer::DrawQuad(const PreparedVertex& a, const PreparedVertex& b, const PreparedVertex& c,
                              const PreparedVertex& d) const {
    // Perspective-correct triangles are drawn as Draw draws them, the small ones over their box.
    const float oow = a.screen.oow;
    if (!(b.screen.oow == oow && c.screen.oow == oow && d.screen.oow == oow)) {
        Draw(a, b, c);
        Draw(c, b, d);
        return;
    }
    const PreparedVertex* const corners[2][3] = {{&a, &b, &c}, {&c, &b, &d}};
    Triangle t[2];
    Walk walk[2];
    for (int k = 0; k < 2; ++k) {
        const PreparedVertex* const* p = corners[k];
        const ScreenVertex* const v[3] = {&p[0]->screen, &p[1]->screen, &p[2]->screen};
        const int64_t X[3] = {p[0]->x, p[1]->x, p[2]->x}, Y[3] = {p[0]->y, p[1]->y, p[2]->y};
        walk[k] = SetUp(v, X, Y, p, t[k]);
    }
    // A rectangle whose two halves one kernel draws from the same values, with texel coordinates that step
    // exactly along its rows, is drawn as one: each row from its left side to its right side, between the
    // long edge and the upper edge of a triangle whose rows all lie above its middle vertex. (Fixed-point
    // kernels have no small walk: the walk here is always the row walk, whose edges these are.)
    Box box;
    if (walk[0].draw && walk[0].draw == walk[1].draw && walk[0].fixedPoint && RectangleOf(a, b, c, d, box) &&
        SameForFixedKernel(t[0], t[1], m_DepthMode != static_cast<int>(DepthMode::Off)) &&
        WholeFixed(t[0].fixedBase) && WholeFixed(t[0].fixedDx) && WholeFixed(t[0].fixedDy)) {
        t[0].longEdge = MakeEdge(box.left, box.top, box.left, box.bottom);
        t[0].upperEdge = MakeEdge(box.right, box.top, box.right, box.bottom);
        t[0].longOnLeft = true;
        t[0].midRow = t[0].endRow;
        walk[0].draw(t[0]);
        return;
    }
    for (int k = 0; k < 2; ++k)
        if (walk[k].draw) walk[k].draw(t[k]);
}

void DrawTriangle(const RenderTarget& target, const PixelState& state, const ScreenVertex& a,
                  const ScreenVertex& b, const ScreenVertex& c) {
    TriangleDrawer(target, state).Draw(a, b, c);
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
