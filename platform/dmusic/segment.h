// A segment: the sound of one file, a decoded wave or the bytes of a standard MIDI file.
#pragma once

#include "platform/dmusic.h"

#include <vector>

namespace dmusic {

class Segment : public ComObject<IDirectMusicSegment8> {
public:
    // A segment made from a file's bytes; null (with *result set) when they are neither a PCM wave nor MIDI.
    static Segment* FromFile(const std::vector<uint8_t>& bytes, HRESULT* result);
    // The segment behind an interface pointer, or null when it is not one of the layer's segments.
    static Segment* From(IUnknown* object);

    bool IsMidi() const { return !m_Midi.empty(); }
    const std::vector<float>& Wave() const { return m_Wave; } // interleaved stereo at the host's rate
    const std::vector<uint8_t>& Midi() const { return m_Midi; }

    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT Download(IUnknown* performance) override;
    HRESULT Unload(IUnknown* performance) override;
    HRESULT SetParam(REFGUID type, DWORD group, DWORD index, MUSIC_TIME time, void* data) override;

private:
    std::vector<float> m_Wave;
    std::vector<uint8_t> m_Midi;
    std::vector<const void*> m_DownloadedTo; // the performances, only compared
};

} // namespace dmusic
