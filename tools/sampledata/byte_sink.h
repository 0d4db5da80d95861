// Bytes of a binary file appended field by field: little-endian for the mesh and wave files, big-endian for
// standard MIDI files.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace sampledata {

class ByteSink {
public:
    void U8(uint32_t v) { m_Bytes += static_cast<char>(v & 0xFF); }
    void U16(uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void BigU16(uint32_t v) {
        U8(v >> 8);
        U8(v);
    }
    void BigU32(uint32_t v) {
        BigU16(v >> 16);
        BigU16(v & 0xFFFF);
    }
    void Text(const std::string& text) { m_Bytes += text; }

    const std::string& Bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

} // namespace sampledata
