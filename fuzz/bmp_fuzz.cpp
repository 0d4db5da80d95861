// The BMP loader on arbitrary files: whatever it accepts, every byte of its rows lies inside its block.
#include "engine/image/dib.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tpCDIB dib;
    dib.LoadBMP(FuzzInputFile(data, size, "input.bmp"));
    if (!dib.m_Pixels) return 0;
    unsigned sum = 0;
    for (int32_t y = 0; y < dib.GetHeight(); ++y) {
        const uint8_t* row = dib.GetPixelAddress(0, y);
        for (int32_t i = 0; i < dib.m_Stride; ++i)
            sum += row[i];
    }
    volatile unsigned seen = sum;
    (void)seen;
    return 0;
}
