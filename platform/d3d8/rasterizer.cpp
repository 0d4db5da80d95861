#include "platform/d3d8/rasterizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace d3d8 {

namespace {

// ---- Four pixels at a time ----
//
// The kernels work on groups of four pixels in the compiler's generic vector types (SSE2 on x86-64, NEON on
// ARM). Channels are handled two to a 32-bit lane as 16-bit values, so every product of two channels fits its
// lane. Every value of a pixel is computed from the triangle's planes at that pixel, never accumulated along
// a row, so a pixel's result does not depend on how pixels are grouped.

typedef float F4 __attribute__((vector_size(16)));
typedef int32_t I4 __attribute__((vector_size(16)));
typedef uint32_t U4 __attribute__((vector_size(16)));
typedef uint16_t U16 __attribute__((vector_size(16))); // eight 16-bit lanes
typedef uint8_t U8 __attribute__((vector_size(16)));   // the sixteen channels of four pixels
typedef double D2 __attribute__((vector_size(16)));    // texel coordinates u and v
typedef int64_t L2 __attribute__((vector_size(16)));

// The helpers of the kernels are always inlined: a call would pass every vector through memory.
#define KERNEL_INLINE inline __attribute__((always_inline))

constexpr F4 kLaneF = {0.0f, 1.0f, 2.0f, 3.0f};
constexpr I4 kLaneI = {0, 1, 2, 3};
constexpr U4 kLaneU = {0, 1, 2, 3};

KERNEL_INLINE U4 LoadU4(const uint32_t* p) {
    U4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
KERNEL_INLINE void StoreU4(uint32_t* p, U4 v) { std::memcpy(p, &v, sizeof v); }
KERNEL_INLINE F4 LoadF4(const float* p) {
    F4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
KERNEL_INLINE void StoreF4(float* p, F4 v) { std::memcpy(p, &v, sizeof v); }

KERNEL_INLINE U4 Select(I4 mask, U4 a, U4 b) { return (a & (U4)mask) | (b & ~(U4)mask); }
KERNEL_INLINE F4 Select(I4 mask, F4 a, F4 b) { return (F4)Select(mask, (U4)a, (U4)b); }

// A few operations have a direct SSE2 instruction that the generic code does not map to; both forms give the
// same result for every input (NaN included: the maximum and minimum return their second operand for it).
#if defined(__SSE2__)
KERNEL_INLINE int LaneBits(I4 mask) { return _mm_movemask_ps((__m128)mask); }
KERNEL_INLINE U8 AddSaturated(U8 a, U8 b) { return (U8)_mm_adds_epu8((__m128i)a, (__m128i)b); }
KERNEL_INLINE F4 Max(F4 x, F4 bound) { return (F4)_mm_max_ps((__m128)x, (__m128)bound); }
KERNEL_INLINE F4 Min(F4 x, F4 bound) { return (F4)_mm_min_ps((__m128)x, (__m128)bound); }
#else
KERNEL_INLINE int LaneBits(I4 mask) {
    return (mask[0] < 0 ? 1 : 0) | (mask[1] < 0 ? 2 : 0) | (mask[2] < 0 ? 4 : 0) | (mask[3] < 0 ? 8 : 0);
}
KERNEL_INLINE U8 AddSaturated(U8 a, U8 b) {
    const U8 sum = a + b;
    return sum | (U8)(sum < a);
}
KERNEL_INLINE F4 Max(F4 x, F4 bound) { return x > bound ? x : bound; }
KERNEL_INLINE F4 Min(F4 x, F4 bound) { return x < bound ? x : bound; }
#endif

KERNEL_INLINE bool AnyLane(I4 mask) { return LaneBits(mask) != 0; }
KERNEL_INLINE bool AllLanes(I4 mask) { return LaneBits(mask) == 0xF; }

// ---- Channel arithmetic ----

// round(t / 255) in each lane, for t up to 255 * 255.
KERNEL_INLINE U16 Div255(U16 t) {
    t += 128;
    return (t + (t >> 8)) >> 8;
}
// Blue and red, and green and alpha, each channel in a 16-bit lane.
KERNEL_INLINE U16 EvenChannels(U4 x) { return (U16)(x & 0x00FF00FFu); }
KERNEL_INLINE U16 OddChannels(U4 x) { return (U16)((x >> 8) & 0x00FF00FFu); }
KERNEL_INLINE U4 JoinChannels(U16 even, U16 odd) { return (U4)even | (U4)odd << 8; }

KERNEL_INLINE U4 Modulate(U4 x, U4 y) {
    return JoinChannels(Div255(EvenChannels(x) * EvenChannels(y)), Div255(OddChannels(x) * OddChannels(y)));
}

// src * alpha + dst * (1 - alpha), alpha the source's. Groups whose fragments are each opaque or clear need
// no arithmetic: the formula gives src or dst exactly for them.
KERNEL_INLINE U4 BlendAlpha(U4 src, U4 dst) {
    const U4 a = src >> 24;
    const I4 opaque = (I4)(a == 255);
    if (AllLanes(opaque | (I4)(a == 0))) return Select(opaque, src, dst);
    const U16 alpha = (U16)(a | a << 16);
    const U16 inverse = 255 - alpha;
    return JoinChannels(Div255(EvenChannels(src) * alpha + EvenChannels(dst) * inverse),
                        Div255(OddChannels(src) * alpha + OddChannels(dst) * inverse));
}

// src + dst, each channel saturating at 255.
KERNEL_INLINE U4 BlendAdd(U4 src, U4 dst) { return (U4)AddSaturated((U8)src, (U8)dst); }

// One factor of one channel: c is the channel's own source value, a the source alpha.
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

inline uint32_t MulDiv255(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Any other pair of factors, channel by channel.
U4 BlendFactors(U4 src, U4 dst, D3DBLEND srcFactor, D3DBLEND dstFactor) {
    U4 out;
    for (int k = 0; k < 4; ++k) {
        const uint32_t a = src[k] >> 24;
        uint32_t pixel = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t s = (src[k] >> shift) & 0xFF, d = (dst[k] >> shift) & 0xFF;
            const uint32_t v = MulDiv255(s, Factor(srcFactor, s, a)) + MulDiv255(d, Factor(dstFactor, s, a));
            pixel |= std::min(v, 255u) << shift;
        }
        out[k] = pixel;
    }
    return out;
}

// Channel values in 0..255 as bytes, rounded; NaN gives 0.
KERNEL_INLINE I4 ToBytes(F4 x) {
    x = Min(Max(x, F4{} + 0.0f), F4{} + 255.0f);
    return __builtin_convertvector(x + 0.5f, I4);
}

KERNEL_INLINE U4 Pack(F4 r, F4 g, F4 b, F4 a) {
    return (U4)(ToBytes(a) << 24 | ToBytes(r) << 16 | ToBytes(g) << 8 | ToBytes(b));
}

// floor(x) as integers; huge values and NaN are pinned to a finite range first.
KERNEL_INLINE I4 FloorToInt(F4 x) {
    x = Min(Max(x, F4{} - 1.0e9f), F4{} + 1.0e9f);
    const I4 i = __builtin_convertvector(x, I4);
    return i + (I4)(x < __builtin_convertvector(i, F4));
}

inline int32_t Wrap(int32_t i, int32_t size) {
    if (static_cast<uint32_t>(i) < static_cast<uint32_t>(size)) return i;
    const int32_t m = i % size;
    return m < 0 ? m + size : m;
}

// ---- Triangles ----

constexpr int kSubpixelBits = 8; // positions are snapped to 1/256 pixel
constexpr int64_t kSubpixel = 1 << kSubpixelBits;
constexpr int64_t kHalfPixel = kSubpixel / 2;
constexpr double kFixedOne = 65536.0;
constexpr double kFixedLimit = 16384.0; // texel coordinates beyond this are not drawn in fixed point

// x rounded to the nearest integer, ties to even, by the addition of 1.5 * 2^52; exact for |x| < 2^51, which
// every position inside the guard band and every fixed-point texel coordinate is.
constexpr double kMagic = 6755399441055744.0;
inline int64_t RoundToInt(double x) {
    return std::bit_cast<int64_t>(x + kMagic) - std::bit_cast<int64_t>(kMagic);
}
KERNEL_INLINE L2 RoundToInt(D2 x) { return (L2)(x + kMagic) - std::bit_cast<int64_t>(kMagic); }

// First row whose centre lies at or below y (subpixel units).
inline int64_t FirstRowAtOrBelow(int64_t y) { return (y - kHalfPixel + kSubpixel - 1) >> kSubpixelBits; }

// An edge from its upper to its lower end in subpixel units, walked down row by row. On each row it gives the
// first pixel whose centre lies on or to the right of the edge, decided exactly with the integer edge
// function E(i) = (centre x - x0) * dy - (centre y - y0) * dx: the first i with E(i) >= 0.
class EdgeWalker {
public:
    EdgeWalker() = default;
    EdgeWalker(int64_t ax, int64_t ay, int64_t bx, int64_t by)
        : m_X0(ax), m_Y0(ay), m_Dx(bx - ax), m_Dy(by - ay), m_PixelStep(kSubpixel * m_Dy), m_Slope(0.0),
          m_PixelsPerRow(0), m_RowStep(0), m_I(0), m_E(0) {
        if (m_Dy == 0) return;
        m_Slope = static_cast<double>(m_Dx) / static_cast<double>(m_Dy);
        // Whole pixels per row, floor(dx / dy), from the slope corrected in integers.
        int64_t q = static_cast<int64_t>(m_Slope);
        q -= q * m_Dy > m_Dx;
        q += (q + 1) * m_Dy <= m_Dx;
        m_PixelsPerRow = q;
        m_RowStep = kSubpixel * (q * m_Dy - m_Dx); // in (-m_PixelStep, 0]
    }

    int64_t Dx() const { return m_Dx; }
    int64_t Dy() const { return m_Dy; }
    int64_t Pixel() const { return m_I; }

    // Puts the walker on row j; only for an edge with dy > 0.
    void Start(int64_t j) {
        const int64_t sy = j * kSubpixel + kHalfPixel;
        const double x = static_cast<double>(m_X0 - kHalfPixel) + static_cast<double>(sy - m_Y0) * m_Slope;
        m_I = static_cast<int64_t>(x * (1.0 / kSubpixel));
        m_E = (m_I * kSubpixel + kHalfPixel - m_X0) * m_Dy - (sy - m_Y0) * m_Dx;
        while (m_E < 0) {
            ++m_I;
            m_E += m_PixelStep;
        }
        while (m_E >= m_PixelStep) {
            --m_I;
            m_E -= m_PixelStep;
        }
    }

    // To the next row: the whole pixels, then at most one more (without a branch: which way it goes depends
    // on the row).
    void Next() {
        m_I += m_PixelsPerRow;
        m_E += m_RowStep;
        const int64_t behind = m_E >> 63; // -1 when E fell below 0
        m_I -= behind;
        m_E += m_PixelStep & behind;
    }

private:
    // Set by the constructor (and Start): a default-made walker is only a place for one.
    int64_t m_X0, m_Y0, m_Dx, m_Dy;
    int64_t m_PixelStep;    // change of E from one pixel to the next
    double m_Slope;         // dx / dy
    int64_t m_PixelsPerRow; // floor(dx / dy)
    int64_t m_RowStep;      // change of E from one row to the next after the whole pixels
    int64_t m_I, m_E;
};

// The interpolated values: z, 1/w, texel coordinates and colour channels (the last six divided by w when the
// triangle is drawn with perspective correction).
enum Attribute { kZ, kOow, kU, kV, kR, kG, kB, kA, kAttributes };

enum class DepthMode { Off, Test, TestWrite };
// Where the fragment comes from: the diffuse colour alone, the texel alone, their product, or channels of
// either and of their product.
enum class Combiner { Diffuse, Texture, Modulate, Mixed };
enum class WrapMode { Pow2, Any };

// What the pixels of a triangle need of it. The kernel works on its own copy, so that writing pixels cannot
// be taken for changing it.
struct Shading {
    const uint32_t* texels;
    int32_t texWidth;
    int32_t texHeight;
    int32_t widthShift; // log2 of the width of a power-of-two texture
    U4 takeTexture;     // channel masks of the three sources of a mixed fragment
    U4 takeDiffuse;
    U4 takeModulate;
    U4 flatColor; // the diffuse colour when it is the same at every vertex
    D3DBLEND srcFactor;
    D3DBLEND dstFactor;
    // The same for texel coordinates in 16.16 fixed point. They are stepped in unsigned lanes, which wrap
    // where a step goes past the end of a row, beyond the pixels drawn.
    uint32_t duFixed, dvFixed;
    bool unitStep; // fixed-point texel coordinates step one texel to the right per pixel
};

// One triangle ready to be drawn.
struct Triangle {
    uint32_t* color;
    float* depth;
    size_t pitch;
    int64_t width;

    // Rows [firstRow, midRow) lie between the long edge and the upper edge, [midRow, endRow) between the long
    // edge and the lower edge.
    EdgeWalker longEdge, upperEdge, lowerEdge;
    bool longOnLeft;
    int64_t firstRow, midRow, endRow;

    Shading shading;
    // The attributes as planes over the screen, in two groups of four (z, 1/w, u, v and r, g, b, a): value at
    // pixel 0 of the first row and change per row; unused attributes are zero.
    F4 base[2];
    F4 dy[2];
    F4 dx[2]; // change per pixel
    // Texel coordinates u and v of an affine texture, for 16.16 fixed point: the planes in double precision
    // from the same pixel.
    D2 fixedBase, fixedDx, fixedDy;
};

typedef void (*TriangleFunction)(Triangle& t);

// A texel coordinate wrapped into 0 .. size - 1.
template <WrapMode W>
KERNEL_INLINE int32_t WrapTexel(int32_t i, int32_t size) {
    if constexpr (W == WrapMode::Pow2)
        return i & (size - 1);
    else
        return Wrap(i, size);
}

template <WrapMode W>
KERNEL_INLINE U4 Fetch(const Shading& t, I4 x, I4 y) {
    U4 index; // unsigned, so that each lane indexes without a sign extension
    if constexpr (W == WrapMode::Pow2) {
        index = (U4)(((y & (t.texHeight - 1)) << t.widthShift) | (x & (t.texWidth - 1)));
    } else {
        for (int k = 0; k < 4; ++k)
            index[k] = static_cast<uint32_t>(Wrap(y[k], t.texHeight) * t.texWidth + Wrap(x[k], t.texWidth));
    }
    const uint32_t* texels = t.texels;
    return U4{texels[index[0]], texels[index[1]], texels[index[2]], texels[index[3]]};
}

// The texels of four pixels that step one texel to the right each, on one row of the texture: a single load
// while they lie side by side without wrapping.
template <WrapMode W>
KERNEL_INLINE U4 FetchAcross(const Shading& t, I4 x, I4 y) {
    const int32_t x0 = WrapTexel<W>(x[0], t.texWidth);
    if (x0 > t.texWidth - 4) return Fetch<W>(t, x, y);
    const int32_t y0 = WrapTexel<W>(y[0], t.texHeight);
    return LoadU4(t.texels + static_cast<size_t>(y0) * static_cast<size_t>(t.texWidth) + x0);
}

template <BlendMode B>
KERNEL_INLINE U4 Blend(const Shading& t, U4 fragment, U4 dst) {
    if constexpr (B == BlendMode::Off)
        return fragment;
    else if constexpr (B == BlendMode::Alpha)
        return BlendAlpha(fragment, dst);
    else if constexpr (B == BlendMode::Add)
        return BlendAdd(fragment, dst);
    else
        return BlendFactors(fragment, dst, t.srcFactor, t.dstFactor);
}

// The kernel of one combination of states: the pixel work of a group of four pixels, and the two ways of
// walking a triangle's pixels in such groups. The last group of a row may reach up to three pixels past the
// pixels drawn: it leaves them as they were, and the buffers have room for them after their last row.
template <DepthMode Z, bool Perspective, bool Gouraud, Combiner C, WrapMode W, BlendMode B>
struct Kernel {
    static constexpr bool kTextured = C != Combiner::Diffuse;
    static constexpr bool kDivide = Perspective && (kTextured || Gouraud);

    // Each attribute the kernel reads, from the two groups of four, in all four lanes.
    struct Attributes {
        F4 of[kAttributes];
    };
    static KERNEL_INLINE Attributes Spread(const F4 groups[2]) {
        Attributes out{};
        auto spread = [](F4 values, int k) { return F4{values[k], values[k], values[k], values[k]}; };
        for (int k = 0; k < 4; ++k) {
            if constexpr (Z != DepthMode::Off || kDivide || (kTextured && Perspective))
                out.of[kZ + k] = spread(groups[0], k);
            if constexpr (Gouraud) out.of[kR + k] = spread(groups[1], k);
        }
        return out;
    }

    // What a row of the triangle shares: the attributes at its pixel 0 and its buffers.
    struct Row {
        Attributes base;
        uint32_t* color;
        float* depth;
    };

    static KERNEL_INLINE Row StartRow(const Triangle& t, int64_t j) {
        Row r{};
        const float row = static_cast<float>(j - t.firstRow);
        const F4 groups[2] = {F4{} + (t.base[0] + t.dy[0] * row), F4{} + (t.base[1] + t.dy[1] * row)};
        r.base = Spread(groups);
        r.color = t.color + static_cast<size_t>(j) * t.pitch;
        r.depth = Z != DepthMode::Off ? t.depth + static_cast<size_t>(j) * t.pitch : nullptr;
        return r;
    }

    // Fixed-point texel coordinates of the four pixels from pixel i of row j.
    static KERNEL_INLINE void StartFixed(const Triangle& t, const Shading& sh, int64_t j, int64_t i, U4& u,
                                         U4& v) {
        if constexpr (kTextured && !Perspective) {
            const double x = static_cast<double>(i), y = static_cast<double>(j - t.firstRow);
            const L2 start = RoundToInt((t.fixedBase + t.fixedDx * x + t.fixedDy * y) * kFixedOne);
            u = static_cast<uint32_t>(start[0]) + kLaneU * sh.duFixed;
            v = static_cast<uint32_t>(start[1]) + kLaneU * sh.dvFixed;
        }
    }

    // The pixels i to i + 3 of a row whose lanes are set in pass.
    static KERNEL_INLINE void Shade(const Shading& sh, const Attributes& dx, const Row& r, int64_t i, I4 pass,
                                    U4 uFixed, U4 vFixed) {
        const F4 x = static_cast<float>(i) + kLaneF;
        auto at = [&](Attribute k) { return r.base.of[k] + x * dx.of[k]; };
        uint32_t* c = r.color + i;
        if constexpr (Z != DepthMode::Off) {
            float* d = r.depth + i;
            const F4 z = at(kZ), stored = LoadF4(d);
            pass &= (I4)(z <= stored);
            if (!AnyLane(pass)) return;
            if constexpr (Z == DepthMode::TestWrite) StoreF4(d, Select(pass, z, stored));
        }
        F4 w = F4{} + 1.0f;
        if constexpr (kDivide) w = 1.0f / at(kOow);
        U4 diffuse = sh.flatColor;
        if constexpr (Gouraud) diffuse = Pack(at(kR) * w, at(kG) * w, at(kB) * w, at(kA) * w);
        U4 fragment = diffuse;
        if constexpr (kTextured) {
            I4 tx, ty;
            if constexpr (Perspective) {
                tx = FloorToInt(at(kU) * w);
                ty = FloorToInt(at(kV) * w);
            } else {
                tx = (I4)uFixed >> 16;
                ty = (I4)vFixed >> 16;
            }
            U4 texel;
            if constexpr (Perspective)
                texel = Fetch<W>(sh, tx, ty);
            else
                texel = sh.unitStep ? FetchAcross<W>(sh, tx, ty) : Fetch<W>(sh, tx, ty);
            if constexpr (C == Combiner::Texture)
                fragment = texel;
            else if constexpr (C == Combiner::Modulate)
                fragment = Modulate(texel, diffuse);
            else
                fragment = (texel & sh.takeTexture) | (diffuse & sh.takeDiffuse) |
                           (Modulate(texel, diffuse) & sh.takeModulate);
        }
        const U4 dst = LoadU4(c);
        StoreU4(c, Select(pass, Blend<B>(sh, fragment, dst), dst));
    }

    // The triangle row by row between its long edge and its upper, then its lower edge. The triangle's values
    // and edges are copied into variables of the kernel's own, which the pixels written cannot alias.
    static void Rasterize(Triangle& t) {
        const Shading sh = t.shading;
        const Attributes dx = Spread(t.dx);
        EdgeWalker longEdge = t.longEdge;
        const EdgeWalker shortEdges[2] = {t.upperEdge, t.lowerEdge};
        const bool longOnLeft = t.longOnLeft;
        const int64_t width = t.width;
        const int64_t from[2] = {t.firstRow, t.midRow}, to[2] = {std::min(t.midRow, t.endRow), t.endRow};
        longEdge.Start(t.firstRow);
        for (int half = 0; half < 2; ++half) {
            if (from[half] >= to[half]) continue;
            EdgeWalker shortEdge = shortEdges[half];
            shortEdge.Start(from[half]);
            for (int64_t j = from[half]; j < to[half]; ++j) {
                const int64_t a = longEdge.Pixel(), b = shortEdge.Pixel();
                const int64_t i0 = std::max<int64_t>(longOnLeft ? a : b, 0);
                const int64_t i1 = std::min<int64_t>(longOnLeft ? b : a, width);
                if (i0 < i1) {
                    const Row r = StartRow(t, j);
                    U4 u = {}, v = {};
                    StartFixed(t, sh, j, i0, u, v);
                    const U4 du = U4{} + 4 * sh.duFixed, dv = U4{} + 4 * sh.dvFixed;
                    for (int64_t i = i0; i < i1; i += 4, u += du, v += dv)
                        Shade(sh, dx, r, i, (I4)(kLaneI < static_cast<int32_t>(i1 - i)), u, v);
                }
                longEdge.Next();
                shortEdge.Next();
            }
        }
    }
};

// The kernel table, indexed by KernelIndex.
constexpr int kDepthModes = 3, kCombiners = 4, kWrapModes = 2, kBlendModes = 4;

constexpr int KernelIndex(DepthMode z, bool perspective, bool gouraud, Combiner c, WrapMode w, BlendMode b) {
    int index = static_cast<int>(z);
    index = index * 2 + perspective;
    index = index * 2 + gouraud;
    index = index * kCombiners + static_cast<int>(c);
    index = index * kWrapModes + static_cast<int>(w);
    return index * kBlendModes + static_cast<int>(b);
}

template <int Index>
constexpr TriangleFunction KernelAt() {
    constexpr BlendMode b = static_cast<BlendMode>(Index % kBlendModes);
    constexpr WrapMode w = static_cast<WrapMode>(Index / kBlendModes % kWrapModes);
    constexpr Combiner c = static_cast<Combiner>(Index / (kBlendModes * kWrapModes) % kCombiners);
    constexpr int rest = Index / (kBlendModes * kWrapModes * kCombiners);
    constexpr bool gouraud = rest % 2;
    constexpr bool perspective = rest / 2 % 2;
    constexpr DepthMode z = static_cast<DepthMode>(rest / 4);
    // Without a texture the wrap mode means nothing: one kernel serves both.
    if constexpr (c == Combiner::Diffuse)
        return &Kernel<z, perspective, gouraud, c, WrapMode::Pow2, b>::Rasterize;
    else
        return &Kernel<z, perspective, gouraud, c, w, b>::Rasterize;
}

template <size_t... I>
constexpr std::array<TriangleFunction, sizeof...(I)> MakeKernels(std::index_sequence<I...>) {
    return {KernelAt<static_cast<int>(I)>()...};
}

constexpr auto kKernels =
    MakeKernels(std::make_index_sequence<kDepthModes * 2 * 2 * kCombiners * kWrapModes * kBlendModes>());

DepthMode DepthModeOf(const RenderTarget& target, const PixelState& state) {
    if (!target.depth || !state.depthTest) return DepthMode::Off;
    return state.depthWrite ? DepthMode::TestWrite : DepthMode::Test;
}

int Log2(int32_t v) {
    int shift = 0;
    while ((1 << shift) < v)
        ++shift;
    return shift;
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
    sh.takeTexture = U4{} + texture;
    sh.takeDiffuse = U4{} + diffuse;
    sh.takeModulate = U4{} + modulate;
    sh.flatColor = U4{} + flatColor;
    if (diffuse == 0xFFFFFFFFu) return Combiner::Diffuse;
    if (texture == 0xFFFFFFFFu) return Combiner::Texture;
    if (modulate == 0xFFFFFFFFu) return Combiner::Modulate;
    return Combiner::Mixed;
}

// The vertex's colour as the kernels pack it.
inline uint32_t PackVertexColor(const ScreenVertex& v) {
    const I4 bytes = ToBytes(F4{v.a, v.r, v.g, v.b});
    return static_cast<uint32_t>(bytes[0] << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3]);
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
    t.longEdge = EdgeWalker(X[top], Y[top], X[bottom], Y[bottom]);
    t.upperEdge = EdgeWalker(X[top], Y[top], X[mid], Y[mid]);
    t.lowerEdge = EdgeWalker(X[mid], Y[mid], X[bottom], Y[bottom]);
    // The middle vertex to the right of the long edge puts the long edge on the left.
    t.longOnLeft = (X[mid] - X[top]) * t.longEdge.Dy() - (Y[mid] - Y[top]) * t.longEdge.Dx() > 0;
    t.color = target.color;
    t.depth = target.depth;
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
    const bool gouraud = !AllLanes((I4)(colorA == colorB) & (I4)(colorB == colorC));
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
    sh.widthShift = Log2(texture.width);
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
    sh.unitStep = false;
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
    }

    const bool pow2 =
        (texture.width & (texture.width - 1)) == 0 && (texture.height & (texture.height - 1)) == 0;
    kKernels[KernelIndex(DepthModeOf(target, state), perspective, gouraud, combiner,
                         pow2 ? WrapMode::Pow2 : WrapMode::Any, state.blend)](t);
}

#undef KERNEL_INLINE

} // namespace d3d8
