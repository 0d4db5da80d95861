#include "platform/dmusic/segment.h"

#include "platform/dmusic/performance.h"
#include "platform/dmusic/wave.h"

#include <algorithm>
#include <cstring>

namespace dmusic {

namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

bool StartsWithMidiHeader(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "MThd", 4) == 0;
}

// A standard MIDI file: its header chunk ("MThd", a length of at least six, the track count), then chunks
// that each fit in the file, among them at least as many track chunks ("MTrk") as the header counts. A file
// cut short or with a chunk length past its end is refused, not played as silence.
bool IsWholeMidi(const std::vector<uint8_t>& bytes) {
    if (!StartsWithMidiHeader(bytes) || bytes.size() < 14) return false;
    uint32_t headerLength = BigEndian32(&bytes[4]);
    if (headerLength < 6 || headerLength > bytes.size() - 8) return false;
    unsigned tracks = static_cast<unsigned>(bytes[10] << 8 | bytes[11]);
    if (tracks == 0) return false;
    unsigned found = 0;
    for (size_t at = 8 + size_t{headerLength}; at < bytes.size();) {
        if (bytes.size() - at < 8) return false;
        uint32_t length = BigEndian32(&bytes[at + 4]);
        if (length > bytes.size() - at - 8) return false;
        if (std::memcmp(&bytes[at], "MTrk", 4) == 0) ++found;
        at += 8 + size_t{length};
    }
    return found >= tracks;
}

} // namespace

Segment* Segment::FromFile(const std::vector<uint8_t>& bytes, HRESULT* result) {
    auto* segment = new Segment;
    if (IsWholeMidi(bytes)) {
        segment->m_Midi = bytes;
    } else if (StartsWithMidiHeader(bytes) || !DecodeWave(bytes.data(), bytes.size(), &segment->m_Wave)) {
        segment->Release();
        *result = DMUS_E_UNSUPPORTED_STREAM;
        return nullptr;
    }
    *result = S_OK;
    return segment;
}

Segment* Segment::From(IUnknown* object) { return dynamic_cast<Segment*>(object); }

HRESULT Segment::QueryInterface(REFIID iid, void** object) {
    return QueryOwnInterface<IDirectMusicSegment8>(this, IID_IDirectMusicSegment8, iid, object);
}

HRESULT Segment::Download(IUnknown* target) {
    Performance* performance = Performance::From(target);
    if (!performance) return E_INVALIDARG;
    if (IsMidi()) {
        HRESULT hr = performance->PrepareMidi();
        if (FAILED(hr)) return hr;
    }
    if (std::find(m_DownloadedTo.begin(), m_DownloadedTo.end(), performance) == m_DownloadedTo.end())
        m_DownloadedTo.push_back(performance);
    return S_OK;
}

HRESULT Segment::Unload(IUnknown* target) {
    Performance* performance = Performance::From(target);
    if (!performance) return E_INVALIDARG;
    return std::erase(m_DownloadedTo, static_cast<const void*>(performance)) ? S_OK : S_FALSE;
}

HRESULT Segment::SetParam(REFGUID type, DWORD, DWORD, MUSIC_TIME, void*) {
    if (type != GUID_StandardMIDIFile) return DMUS_E_TYPE_UNSUPPORTED;
    return IsMidi() ? S_OK : DMUS_E_TRACK_NOT_FOUND;
}

} // namespace dmusic
