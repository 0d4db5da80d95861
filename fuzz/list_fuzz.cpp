// The archive builder's list reader on arbitrary lists, next to one good bitmap pair: whatever it accepts, it
// holds the count it printed, each record with width x height pixels.
#include "engine/image/tpk.h"
#include "fuzz/archive_pixels.h"
#include "fuzz/fuzz_file.h"

namespace {

// A 1 x 1 24-bit BMP file.
const uint8_t kBitmap[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0,
                           0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,
                           0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 1,  2, 3, 0};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = std::freopen("/dev/null", "w", stdout) && std::freopen("/dev/null", "r", stdin);
    if (!quiet) std::abort();
    FuzzInputFile(kBitmap, sizeof kBitmap, "p.bmp");
    tpCTPKArchive archive;
    if (!archive.LoadList(FuzzInputFile(data, size, "list.txt"))) return 0;
    ReadEveryPixel(archive);
    return 0;
}
