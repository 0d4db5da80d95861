// The archive builder's list reader on arbitrary lists, next to one good bitmap pair: whatever it accepts, it
// holds the count it printed, each record with width x height pixels.
#include "engine/image/tpk.h"
#include "fuzz/archive_pixels.h"
#include "fuzz/fuzz_file.h"
#include "fuzz/tiny_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = std::freopen("/dev/null", "w", stdout) && std::freopen("/dev/null", "r", stdin);
    if (!quiet) std::abort();
    FuzzInputFile(kTinyBitmap, sizeof kTinyBitmap, "p.bmp");
    tpCTPKArchive archive;
    if (!archive.LoadList(FuzzInputFile(data, size, "list.txt"))) return 0;
    ReadEveryPixel(archive);
    return 0;
}
