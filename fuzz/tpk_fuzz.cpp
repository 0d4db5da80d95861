// The archive reader on arbitrary files: an archive it loads holds width x height pixels in every record.
#include "engine/image/tpk.h"
#include "fuzz/archive_pixels.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tpCTPKArchive archive;
    if (!archive.LoadArchive(FuzzInputFile(data, size, "input.tpk"))) return 0;
    ReadEveryPixel(archive);
    return 0;
}
