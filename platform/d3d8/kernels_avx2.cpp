// The eight-pixel kernels, built for AVX2 (without fused multiply-add, so that every product is rounded as in
// the four-pixel kernels); the rasterizer uses them only on a processor that has AVX2. Compiled once per
// slice of their table; the build defines KERNEL_SLICE.
#define KERNEL_LANES 8
#define KERNEL_TABLE Avx2KernelSlice
#include "platform/d3d8/triangle_kernels.inc"
