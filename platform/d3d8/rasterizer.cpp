#include "platform/d3d8/rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace d3d8 {

namespace {

constexpr int kSubpixelBits = 8; // positions are snapped to 1/256 pixel
constexpr int64_t kSubpixel = 1 << kSubpixelBits;
constexpr int64_t kHalfPixel = kSubpixel / 2;

// ---- Channel arithmetic on packed 0xAARRGGBB pixels ----

// round(x * y / 255) for x, y in 0..255.
inline uint32_t MulDiv255(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Two 16-bit lanes of products (each at most 255 * 255), each divided by 255 with rounding.
inline uint32_t LanesDiv255(uint32_t t) {
    t += 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline uint32_t Modulate(uint32_t x, uint32_t y) {
    return MulDiv255(x >> 24, y >> 24) << 24 | MulDiv255((x >> 16) & 0xFF, (y >> 16) & 0xFF) << 16 |
           MulDiv255((x >> 8) & 0xFF, (y >> 8) & 0xFF) << 8 | MulDiv255(x & 0xFF, y & 0xFF);
}

// src * alpha + dst * (1 - alpha), alpha the source's.
inline uint32_t BlendAlpha(uint32_t src, uint32_t dst) {
    uint32_t a = src >> 24;
    uint32_t na = 255 - a;
    uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * na;
    uint32_t ag = ((src >> 8) & 0x00FF00FFu) * a + ((dst >> 8) & 0x00FF00FFu) * na;
    return LanesDiv255(rb) | LanesDiv255(ag) << 8;
}

// src + dst, each channel saturating at 255.
inline uint32_t BlendAdd(uint32_t src, uint32_t dst) {
    uint32_t rb = (src & 0x00FF00FFu) + (dst & 0x00FF00FFu);
    uint32_t ag = ((src >> 8) & 0x00FF00FFu) + ((dst >> 8) & 0x00FF00FFu);
    rb |= 0x01000100u - ((rb >> 8) & 0x00010001u); // a carry out of a lane fills the lane
    ag |= 0x01000100u - ((ag >> 8) & 0x00010001u);
    return (rb & 0x00FF00FFu) | (ag & 0x00FF00FFu) << 8;
}

// Factor of one channel: c is the channel's own value, a the source alpha.
inline uint32_t Factor(D3DBLEND factor, uint32_t c, uint32_t a) {
    switch (factor) {
    case D3DBLEND_ZERO:
        return 0;
    case D3DBLEND_SRCCOLOR:
        return c;
    case D3DBLEND_INVSRCCOLOR:
        return 255 - c;
    case D3DBLEND_SRCALPHA:
        return a;
    case D3DBLEND_INVSRCALPHA:
        return 255 - a;
    case D3DBLEND_ONE:
    default:
        return 255;
    }
}

inline uint32_t BlendFactors(uint32_t src, uint32_t dst, D3DBLEND srcFactor, D3DBLEND dstFactor) {
    uint32_t a = src >> 24;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t s = (src >> shift) & 0xFF;
        uint32_t d = (dst >> shift) & 0xFF;
        uint32_t v = MulDiv255(s, Factor(srcFactor, s, a)) + MulDiv255(d, Factor(dstFactor, s, a));
        out |= std::min(v, 255u) << shift;
    }
    return out;
}

// A channel value in 0..255 as a byte, rounded; NaN gives 0.
inline uint32_t ToByte(float x) {
    x = x > 0.0f ? x : 0.0f;
    x = x < 255.0f ? x : 255.0f;
    return static_cast<uint32_t>(x + 0.5f);
}

inline uint32_t Pack(float r, float g, float b, float a) {
    return ToByte(a) << 24 | ToByte(r) << 16 | ToByte(g) << 8 | ToByte(b);
}

// floor(x) as an integer, for texel addresses; huge values and NaN are pinned to a finite range first.
inline int32_t FloorToInt(float x) {
    x = x > -1.0e9f ? x : -1.0e9f;
    x = x < 1.0e9f ? x : 1.0e9f;
    int32_t i = static_cast<int32_t>(x);
    return i - (x < static_cast<float>(i) ? 1 : 0);
}

// ---- Span kernels ----

enum class DepthMode { Off, Test, TestWrite };
enum class TexMode { None, Pow2, Any };

// What every span of one triangle shares.
struct SpanSetup {
    const uint32_t* texels;
    int32_t texWidth;
    int32_t texHeight;
    uint32_t takeTexture; // channel masks of the three sources of the fragment
    uint32_t takeDiffuse;
    uint32_t takeModulate;
    uint32_t flatColor; // the diffuse colour when it is the same at every vertex
    D3DBLEND srcFactor;
    D3DBLEND dstFactor;
    float dz, doow, du, dv, dr, dg, db, da; // change per pixel along a row
};

// The interpolated values at a span's first pixel: z, 1/w and the attributes (divided by w when the triangle
// is drawn with perspective correction).
struct SpanValues {
    float z, oow, u, v, r, g, b, a;
};

typedef void (*SpanFunction)(const SpanSetup& s, SpanValues v, uint32_t* color, float* depth, int count);

inline int32_t Wrap(int32_t i, int32_t size) {
    if (static_cast<uint32_t>(i) < static_cast<uint32_t>(size)) return i;
    int32_t m = i % size;
    return m < 0 ? m + size : m;
}

template <TexMode T>
inline uint32_t Sample(const SpanSetup& s, float u, float v) {
    int32_t x = FloorToInt(u);
    int32_t y = FloorToInt(v);
    if constexpr (T == TexMode::Pow2) {
        x &= s.texWidth - 1;
        y &= s.texHeight - 1;
    } else {
        x = Wrap(x, s.texWidth);
        y = Wrap(y, s.texHeight);
    }
    return s.texels[static_cast<size_t>(y) * static_cast<size_t>(s.texWidth) + static_cast<size_t>(x)];
}

template <DepthMode Z, bool Perspective, bool Gouraud, TexMode T, BlendMode B>
void Span(const SpanSetup& s, SpanValues v, uint32_t* color, float* depth, int count) {
    for (int i = 0; i < count; ++i) {
        bool visible = true;
        if constexpr (Z != DepthMode::Off) {
            visible = v.z <= depth[i];
            if constexpr (Z == DepthMode::TestWrite) {
                if (visible) depth[i] = v.z;
            }
        }
        if (visible) {
            float w = 1.0f;
            if constexpr (Perspective) w = 1.0f / v.oow;
            uint32_t diffuse = s.flatColor;
            if constexpr (Gouraud) diffuse = Pack(v.r * w, v.g * w, v.b * w, v.a * w);
            uint32_t fragment = diffuse;
            if constexpr (T != TexMode::None) {
                uint32_t texel = Sample<T>(s, v.u * w, v.v * w);
                fragment = (texel & s.takeTexture) | (diffuse & s.takeDiffuse) |
                           (Modulate(texel, diffuse) & s.takeModulate);
            }
            if constexpr (B == BlendMode::Off)
                color[i] = fragment;
            else if constexpr (B == BlendMode::Alpha)
                color[i] = BlendAlpha(fragment, color[i]);
            else if constexpr (B == BlendMode::Add)
                color[i] = BlendAdd(fragment, color[i]);
            else
                color[i] = BlendFactors(fragment, color[i], s.srcFactor, s.dstFactor);
        }
        v.z += s.dz;
        if constexpr (Perspective) v.oow += s.doow;
        if constexpr (T != TexMode::None) {
            v.u += s.du;
            v.v += s.dv;
        }
        if constexpr (Gouraud) {
            v.r += s.dr;
            v.g += s.dg;
            v.b += s.db;
            v.a += s.da;
        }
    }
}

// The kernel table, indexed by KernelIndex.
constexpr int kDepthModes = 3, kTexModes = 3, kBlendModes = 4;

constexpr int KernelIndex(DepthMode z, bool perspective, bool gouraud, TexMode t, BlendMode b) {
    return (((static_cast<int>(z) * 2 + perspective) * 2 + gouraud) * kTexModes + static_cast<int>(t)) *
               kBlendModes +
           static_cast<int>(b);
}

template <int Index>
constexpr SpanFunction KernelAt() {
    constexpr BlendMode b = static_cast<BlendMode>(Index % kBlendModes);
    constexpr TexMode t = static_cast<TexMode>(Index / kBlendModes % kTexModes);
    constexpr bool gouraud = Index / (kBlendModes * kTexModes) % 2;
    constexpr bool perspective = Index / (kBlendModes * kTexModes * 2) % 2;
    constexpr DepthMode z = static_cast<DepthMode>(Index / (kBlendModes * kTexModes * 4));
    return &Span<z, perspective, gouraud, t, b>;
}

template <size_t... I>
constexpr std::array<SpanFunction, sizeof...(I)> MakeKernels(std::index_sequence<I...>) {
    return {KernelAt<static_cast<int>(I)>()...};
}

constexpr auto kKernels =
    MakeKernels(std::make_index_sequence<kDepthModes * 2 * 2 * kTexModes * kBlendModes>());

// ---- Triangle set-up ----

constexpr int kAttributes = 8; // z, 1/w, u, v, r, g, b, a

// One interpolated quantity as a plane over the screen: value at vertex 0 and change per pixel in x and y.
struct Plane {
    double origin, dx, dy;
    double At(double x, double y, double x0, double y0) const {
        return origin + dx * (x - x0) + dy * (y - y0);
    }
};

// An edge from its upper to its lower end, in subpixel units. Coverage of a row is decided exactly with the
// integer edge function; the floating-point slope only gives the first guess.
struct Edge {
    int64_t x0, y0, dx, dy; // dy > 0
    double slope;           // dx / dy

    Edge(int64_t ax, int64_t ay, int64_t bx, int64_t by)
        : x0(ax), y0(ay), dx(bx - ax), dy(by - ay),
          slope(dy ? static_cast<double>(bx - ax) / (by - ay) : 0.0) {}

    // The first pixel of row j whose centre lies on or to the right of the edge.
    int64_t FirstPixelRightOf(int64_t j) const {
        const int64_t sy = j * kSubpixel + kHalfPixel;
        const int64_t g = (sy - y0) * dx;
        // Covered from pixel i on when (centre x - x0) * dy >= (sy - y0) * dx.
        auto inside = [&](int64_t i) { return (i * kSubpixel + kHalfPixel - x0) * dy - g >= 0; };
        double x = static_cast<double>(x0) + static_cast<double>(sy - y0) * slope;
        int64_t i = static_cast<int64_t>(std::ceil((x - kHalfPixel) / kSubpixel));
        while (!inside(i))
            ++i;
        while (inside(i - 1))
            --i;
        return i;
    }
};

// First row whose centre lies at or below y (subpixel units).
inline int64_t FirstRowAtOrBelow(int64_t y) {
    return (y - kHalfPixel + kSubpixel - 1) >> kSubpixelBits;
}

inline int64_t Snap(float v) {
    return static_cast<int64_t>(std::floor(static_cast<double>(v) * kSubpixel + 0.5));
}

inline float Attribute(const ScreenVertex& v, int k, bool perspective) {
    switch (k) {
    case 0:
        return v.z;
    case 1:
        return v.oow;
    case 2:
        return perspective ? v.u * v.oow : v.u;
    case 3:
        return perspective ? v.v * v.oow : v.v;
    case 4:
        return perspective ? v.r * v.oow : v.r;
    case 5:
        return perspective ? v.g * v.oow : v.g;
    case 6:
        return perspective ? v.b * v.oow : v.b;
    default:
        return perspective ? v.a * v.oow : v.a;
    }
}

void SetSources(const PixelState& state, SpanSetup& s) {
    s.takeTexture = s.takeDiffuse = s.takeModulate = 0;
    auto take = [&](Source source, uint32_t channels) {
        if (source == Source::Texture)
            s.takeTexture |= channels;
        else if (source == Source::Diffuse)
            s.takeDiffuse |= channels;
        else
            s.takeModulate |= channels;
    };
    take(state.color, 0x00FFFFFFu);
    take(state.alpha, 0xFF000000u);
}

TexMode TextureMode(const TextureView& t) {
    if (!t.texels || t.width <= 0 || t.height <= 0) return TexMode::None;
    bool pow2 = (t.width & (t.width - 1)) == 0 && (t.height & (t.height - 1)) == 0;
    return pow2 ? TexMode::Pow2 : TexMode::Any;
}

DepthMode DepthModeOf(const RenderTarget& target, const PixelState& state) {
    if (!target.depth || !state.depthTest) return DepthMode::Off;
    return state.depthWrite ? DepthMode::TestWrite : DepthMode::Test;
}

} // namespace

void DrawTriangle(const RenderTarget& target, const PixelState& state, const ScreenVertex& a,
                  const ScreenVertex& b, const ScreenVertex& c) {
    const ScreenVertex* v[3] = {&a, &b, &c};
    int64_t X[3], Y[3];
    for (int k = 0; k < 3; ++k) {
        X[k] = Snap(v[k]->x);
        Y[k] = Snap(v[k]->y);
    }
    const int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area == 0) return;
    if (state.cull == D3DCULL_CCW && area < 0) return;
    if (state.cull == D3DCULL_CW && area > 0) return;

    const TexMode texMode = TextureMode(state.texture);
    const bool perspective = !(a.oow == b.oow && b.oow == c.oow);
    const bool gouraud = !(a.r == b.r && b.r == c.r && a.g == b.g && b.g == c.g && a.b == b.b && b.b == c.b &&
                           a.a == b.a && b.a == c.a);
    const DepthMode depthMode = DepthModeOf(target, state);
    const SpanFunction span = kKernels[KernelIndex(depthMode, perspective, gouraud, texMode, state.blend)];

    // Planes of the attributes over the snapped positions; texture coordinates in texels.
    const double x0 = static_cast<double>(X[0]) / kSubpixel, y0 = static_cast<double>(Y[0]) / kSubpixel;
    const double ex1 = static_cast<double>(X[1] - X[0]) / kSubpixel,
                 ey1 = static_cast<double>(Y[1] - Y[0]) / kSubpixel;
    const double ex2 = static_cast<double>(X[2] - X[0]) / kSubpixel,
                 ey2 = static_cast<double>(Y[2] - Y[0]) / kSubpixel;
    const double det = static_cast<double>(area) / (kSubpixel * kSubpixel);
    Plane planes[kAttributes];
    for (int k = 0; k < kAttributes; ++k) {
        double scale = 1.0;
        if (k == 2) scale = state.texture.width;
        if (k == 3) scale = state.texture.height;
        const double a0 = Attribute(a, k, perspective) * scale;
        const double d1 = Attribute(b, k, perspective) * scale - a0;
        const double d2 = Attribute(c, k, perspective) * scale - a0;
        planes[k] = {a0, (d1 * ey2 - d2 * ey1) / det, (d2 * ex1 - d1 * ex2) / det};
    }

    SpanSetup s;
    s.texels = state.texture.texels;
    s.texWidth = state.texture.width;
    s.texHeight = state.texture.height;
    SetSources(state, s);
    s.flatColor = Pack(a.r, a.g, a.b, a.a);
    s.srcFactor = state.srcFactor;
    s.dstFactor = state.dstFactor;
    s.dz = static_cast<float>(planes[0].dx);
    s.doow = static_cast<float>(planes[1].dx);
    s.du = static_cast<float>(planes[2].dx);
    s.dv = static_cast<float>(planes[3].dx);
    s.dr = static_cast<float>(planes[4].dx);
    s.dg = static_cast<float>(planes[5].dx);
    s.db = static_cast<float>(planes[6].dx);
    s.da = static_cast<float>(planes[7].dx);

    // Vertices from top to bottom; the long edge runs from the first to the last.
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int p, int q) { return Y[p] < Y[q]; });
    const int top = order[0], mid = order[1], bottom = order[2];
    const Edge longEdge(X[top], Y[top], X[bottom], Y[bottom]);
    const Edge upperEdge(X[top], Y[top], X[mid], Y[mid]);
    const Edge lowerEdge(X[mid], Y[mid], X[bottom], Y[bottom]);
    // The middle vertex to the right of the long edge puts the long edge on the left.
    const bool longOnLeft = (X[mid] - X[top]) * longEdge.dy - (Y[mid] - Y[top]) * longEdge.dx > 0;

    const int64_t firstRow = std::max<int64_t>(FirstRowAtOrBelow(Y[top]), 0);
    const int64_t midRow = FirstRowAtOrBelow(Y[mid]);
    const int64_t endRow = std::min<int64_t>(FirstRowAtOrBelow(Y[bottom]), target.height);
    for (int64_t j = firstRow; j < endRow; ++j) {
        const Edge& shortEdge = j < midRow ? upperEdge : lowerEdge;
        const Edge& left = longOnLeft ? longEdge : shortEdge;
        const Edge& right = longOnLeft ? shortEdge : longEdge;
        const int64_t i0 = std::max<int64_t>(left.FirstPixelRightOf(j), 0);
        const int64_t i1 = std::min<int64_t>(right.FirstPixelRightOf(j), target.width);
        if (i0 >= i1) continue;
        const double xs = static_cast<double>(i0) + 0.5, ys = static_cast<double>(j) + 0.5;
        SpanValues start;
        float* values[kAttributes] = {&start.z, &start.oow, &start.u, &start.v,
                                      &start.r, &start.g,   &start.b, &start.a};
        for (int k = 0; k < kAttributes; ++k)
            *values[k] = static_cast<float>(planes[k].At(xs, ys, x0, y0));
        const size_t row =
            static_cast<size_t>(j) * static_cast<size_t>(target.pitch) + static_cast<size_t>(i0);
        span(s, start, target.color + row, target.depth ? target.depth + row : nullptr,
             static_cast<int>(i1 - i0));
    }
}

} // namespace d3d8
