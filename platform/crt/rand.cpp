#include "platform/crt.h"

#include <cstdint>

namespace crt {

namespace {
uint32_t g_RandState = 1; // the C library's state before the first srand
RandSource g_RandSource = nullptr;
} // namespace

int rand() {
    if (g_RandSource) return g_RandSource();
    g_RandState = g_RandState * 214013u + 2531011u;
    return static_cast<int>((g_RandState >> 16) & 0x7FFF);
}

void srand(unsigned seed) { g_RandState = seed; }

void SetRandSource(RandSource source) { g_RandSource = source; }

} // namespace crt
