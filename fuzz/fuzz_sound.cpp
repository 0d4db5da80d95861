// The sound files the loader reads: a segment is made from any bytes, or refused.
#include "platform/dmusic/segment.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HRESULT hr;
    dmusic::Segment* segment = dmusic::Segment::FromFile(std::vector<uint8_t>(data, data + size), &hr);
    if (segment) segment->Release();
    return 0;
}
