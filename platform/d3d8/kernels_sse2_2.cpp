// The four-pixel kernels, slice 2 of their table: SSE2 on x86-64, the base of every x86-64 processor, and
// NEON on ARM.
#define KERNEL_LANES 4
#define KERNEL_SLICE 2
#define KERNEL_TABLE Sse2KernelSlice
#include "platform/d3d8/triangle_kernels.inc"
