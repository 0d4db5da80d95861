// Reads every pixel the records of an archive say they hold, so that the sanitizers see a buffer that is
// short.
#pragma once

#include "engine/image/tpk.h"

inline void ReadEveryPixel(const tpCTPKArchive& archive) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < archive.m_Count; ++i) {
        const tpCTPKImage& image = archive.m_Images[i];
        for (uint64_t p = 0; p < uint64_t{image.m_Width} * image.m_Height; ++p)
            sum += image.m_Pixels[p];
    }
    volatile uint32_t seen = sum;
    (void)seen;
}
