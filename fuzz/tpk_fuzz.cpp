// The archive reader on arbitrary files: an archive it loads holds width x height pixels in every record.
#include "engine/image/tpk.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tpCTPKArchive archive;
    if (!archive.LoadArchive(FuzzInputFile(data, size, "input.tpk"))) return 0;
    uint32_t sum = 0;
    for (uint32_t i = 0; i < archive.m_Count; ++i) {
        const tpCTPKImage& image = archive.m_Images[i];
        for (uint64_t p = 0; p < uint64_t{image.m_Width} * image.m_Height; ++p)
            sum += image.m_Pixels[p];
    }
    volatile uint32_t seen = sum;
    (void)seen;
    return 0;
}
