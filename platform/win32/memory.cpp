/*
 * Hands out heap blocks through a separately allocated header holding address, size and lock
 * count; freeing releases both, so the handle is dead afterwards.
 */
#include "platform/win32/memory.h"

#include "platform/host/host.h"

#include <cstdlib>

struct HGLOBAL__ {
    void* data;
    SIZE_T size;
    int locks;
};

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
    if (host::FaultInjected("GlobalAlloc")) return nullptr;
    // One byte at least, so that an empty block still has an address of its own.
    void* data = std::calloc(bytes ? bytes : 1, 1);
    if (!data) return nullptr;
    // Keeps the requested size, so an empty block reports 0 despite its one byte.
    return new HGLOBAL__{data, bytes, 0};
}

LPVOID GlobalLock(HGLOBAL memory) {
    if (!memory || host::FaultInjected("GlobalLock")) return nullptr;
    ++memory->locks;
    return memory->data;
}

BOOL GlobalUnlock(HGLOBAL memory) {
    // The count stops at 0: after two locks, unlocking returns TRUE, then FALSE from there on.
    if (!memory || memory->locks == 0) return FALSE;
    --memory->locks;
    return memory->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    if (!memory) return nullptr;
    if (host::FaultInjected("GlobalFree")) return memory;
    std::free(memory->data);
    delete memory;
    return nullptr;
}

SIZE_T GlobalSize(HGLOBAL memory) {
    return memory ? memory->size : 0;
}
