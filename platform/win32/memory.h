// Kernel global memory: movable blocks, as the bitmap classes hold their pixels. A block is plain heap
// memory; "movable" blocks never move, so a lock always yields the same address.
#pragma once

#include "platform/win32/types.h"

WARBAND_DECLARE_HANDLE(HGLOBAL);

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040

// A block of bytes; null when it cannot be had. Every block starts zero-filled (Windows promises that only
// for GMEM_ZEROINIT), so a bitmap that is not filled completely still shows the same bytes on every run.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's address, counting one lock more; null for a null handle.
LPVOID GlobalLock(HGLOBAL memory);
// Counts one lock less; TRUE while the block is still locked.
BOOL GlobalUnlock(HGLOBAL memory);
// Null when the block was freed; the handle itself when it could not be.
HGLOBAL GlobalFree(HGLOBAL memory);
// The size the block was allocated with; 0 for a null handle.
SIZE_T GlobalSize(HGLOBAL memory);
