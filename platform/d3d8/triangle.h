// A triangle as the set-up hands it to the pixel kernels, and the kernel tables of the vector paths. Plain
// data only: the kernels are compiled once per instruction set (triangle_kernels.inc), and nothing they
// share with the set-up may be code.
#pragma once

#include "platform/d3d8/rasterizer.h"

#include <cstddef>
#include <cstdint>

namespace d3d8::raster {

typedef float F4 __attribute__((vector_size(16)));
typedef double D2 __attribute__((vector_size(16))); // texel coordinates u and v

constexpr int kSubpixelBits = 8; // positions are snapped to 1/256 pixel
constexpr int64_t kSubpixel = 1 << kSubpixelBits;
constexpr int64_t kHalfPixel = kSubpixel / 2;
constexpr double kFixedOne = 65536.0;

// The interpolated values: z, 1/w, texel coordinates and colour channels (the last six divided by w when the
// triangle is drawn with perspective correction).
enum Attribute { kZ, kOow, kU, kV, kR, kG, kB, kA, kAttributes };

enum class DepthMode { Off, Test, TestWrite };
// Where the fragment comes from: the diffuse colour alone, the texel alone, their product, or channels of
// either and of their product.
enum class Combiner { Diffuse, Texture, Modulate, Mixed };
enum class WrapMode { Pow2, Any };

// An edge from its upper to its lower end in subpixel units, walked down row by row. On each row it gives the
// first pixel whose centre lies on or to the right of the edge, decided exactly with the integer edge
// function E(i) = (centre x - x0) * dy - (centre y - y0) * dx: the first i with E(i) >= 0.
struct Edge {
    int64_t x0, y0, dx, dy;
    int64_t pixelStep;    // change of E from one pixel to the next
    double slope;         // dx / dy
    int64_t pixelsPerRow; // floor(dx / dy)
    int64_t rowStep;      // change of E from one row to the next after the whole pixels
};

// What the pixels of a triangle need of it. The kernel works on its own copy, so that writing pixels cannot
// be taken for changing it.
struct Shading {
    const uint32_t* texels;
    int32_t texWidth;
    int32_t texHeight;
    int32_t widthShift;   // log2 of the width of a power-of-two texture
    uint32_t takeTexture; // channel masks of the three sources of a mixed fragment
    uint32_t takeDiffuse;
    uint32_t takeModulate;
    uint32_t flatColor; // the diffuse colour when it is the same at every vertex
    D3DBLEND srcFactor;
    D3DBLEND dstFactor;
    // Texel coordinates in 16.16 fixed point, stepped per pixel. They are stepped in unsigned lanes, which
    // wrap where a step goes past the end of a row, beyond the pixels drawn.
    uint32_t duFixed, dvFixed;
    bool unitStep;  // fixed-point texel coordinates step one texel to the right per pixel
    bool magnified; // they step at most one texel to the right per pixel, on one row of the texture
};

// One triangle ready to be drawn.
struct Triangle {
    uint32_t* color;
    float* depth;
    ClearedRows* colorRows;
    ClearedRows* depthRows;
    size_t pitch;
    int64_t width;

    // Rows [firstRow, midRow) lie between the long edge and the upper edge, [midRow, endRow) between the long
    // edge and the lower edge.
    Edge longEdge, upperEdge, lowerEdge;
    bool longOnLeft;
    int64_t firstRow, midRow, endRow;

    // A small triangle is walked over its bounding box instead: the three edge functions, each turned so that
    // a pixel is inside when all three are at least 0, at the centre of column firstColumn of the first row,
    // and their change per pixel and per row. They fit 32 bits within a small box.
    int32_t edgeAt[3], edgeStepX[3], edgeStepY[3];
    int64_t firstColumn, lastColumn;

    Shading shading;
    // The attributes as planes over the screen, in two groups of four (z, 1/w, u, v and r, g, b, a): value at
    // pixel 0 of the first row and change per row; unused attributes are zero. None is -0: each is summed
    // with +0 when it is made.
    F4 base[2];
    F4 dy[2];
    F4 dx[2]; // change per pixel
    // Texel coordinates u and v of an affine texture, for 16.16 fixed point: the planes in double precision
    // from the same pixel.
    D2 fixedBase, fixedDx, fixedDy;
};

typedef void (*TriangleFunction)(Triangle& t);

// The two walks of one combination of states; small is null where only the row walk serves (texel
// coordinates in fixed point start at the first pixel of each row).
struct KernelPair {
    TriangleFunction rows;
    TriangleFunction small;
};

constexpr int kDepthModes = 3, kCombiners = 4, kWrapModes = 2, kBlendModes = 4;
constexpr int kKernelCount = kDepthModes * 2 * 2 * kCombiners * kWrapModes * kBlendModes;

constexpr int KernelIndex(DepthMode z, bool perspective, bool gouraud, Combiner c, WrapMode w, BlendMode b) {
    int index = static_cast<int>(z);
    index = index * 2 + perspective;
    index = index * 2 + gouraud;
    index = index * kCombiners + static_cast<int>(c);
    index = index * kWrapModes + static_cast<int>(w);
    return index * kBlendModes + static_cast<int>(b);
}

// The kernel tables of the vector paths, kKernelCount entries each. Each path's kernels are compiled in
// kKernelSlices files side by side: slice s holds the entries from s * kSliceEntries on.
constexpr int kKernelSlices = 4, kSliceEntries = kKernelCount / kKernelSlices;
static_assert(kKernelCount % kKernelSlices == 0);
template <int Slice>
const KernelPair* Sse2KernelSlice();
const KernelPair* Sse2Kernels();
#if defined(__x86_64__)
template <int Slice>
const KernelPair* Avx2KernelSlice();
const KernelPair* Avx2Kernels();
#endif

} // namespace d3d8::raster
