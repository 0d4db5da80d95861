#include "platform/dmusic/segment.h"

#include "platform/dmusic/performance.h"
#include "platform/dmusic/wave.h"

#include <algorithm>
#include <cstring>

namespace dmusic {

namespace {

// A standard MIDI file starts with its header chunk, "MThd" and a length of at least six.
bool LooksLikeMidi(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 14 || std::memcmp(bytes.data(), "MThd", 4) != 0) return false;
    uint32_t length = static_cast<uint32_t>(bytes[4] << 24 | bytes[5] << 16 | bytes[6] << 8 | bytes[7]);
    return length >= 6 && length <= bytes.size() - 8;
}

} // namespace

Segment* Segment::FromFile(const std::vector<uint8_t>& bytes, HRESULT* result) {
    auto* segment = new Segment;
    if (LooksLikeMidi(bytes)) {
        segment->m_Midi = bytes;
    } else if (!DecodeWave(bytes.data(), bytes.size(), &segment->m_Wave)) {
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
