// The sound files the loader reads: a segment is made from any bytes, or refused. A segment that is made is
// played on a performance, as the game plays its sounds, and mixed for a moment: a wave from its samples, a
// MIDI tune through the synthesizer, which reads the tune as it renders it.
#include "platform/dmusic.h"
#include "platform/dmusic/segment.h"
#include "platform/host/headless/headless.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fluidsynth.h>
#include <vector>

namespace {

constexpr uint32_t kRenderMs = 100;

IDirectMusicPerformance8* g_Performance = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every broken tune would print the synthesizer's complaint.
    fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
    if (CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC, IID_IDirectMusicPerformance8,
                         reinterpret_cast<void**>(&g_Performance)) != S_OK ||
        g_Performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_SHARED_STEREOPLUSREVERB, 64,
                                 DMUS_AUDIOF_ALL, nullptr) != S_OK)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HRESULT hr;
    dmusic::Segment* segment = dmusic::Segment::FromFile(std::vector<uint8_t>(data, data + size), &hr);
    if (!segment) return 0;
    if (SUCCEEDED(segment->Download(g_Performance)) &&
        SUCCEEDED(g_Performance->PlaySegmentEx(segment, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr)))
        headless::AdvanceClock(kRenderMs);
    g_Performance->Stop(nullptr, nullptr, 0, 0);
    segment->Unload(g_Performance);
    segment->Release();
    return 0;
}
