// The four-pixel kernels: SSE2 on x86-64, the base of every x86-64 processor, and NEON on ARM. Compiled once
// per slice of their table; the build defines KERNEL_SLICE.
#define KERNEL_LANES 4
#define KERNEL_TABLE Sse2KernelSlice
#include "platform/d3d8/triangle_kernels.inc"
