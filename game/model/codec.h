// RecordCodec: moves the fields of a record between memory and a little-endian byte buffer at the record's
// documented offsets. One codec type serves both directions, so every record and the save file have a single
// field list (see Sync in records.h) that decodes and encodes alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class RecordCodec {
public:
    // A reader decodes bytes into fields; a writer encodes fields into bytes.
    static RecordCodec Reader(const uint8_t* bytes) { return RecordCodec(bytes, nullptr); }
    static RecordCodec Writer(uint8_t* bytes) { return RecordCodec(nullptr, bytes); }

    // The same codec moved to a nested record that starts at offset.
    RecordCodec At(size_t offset) const {
        return RecordCodec(m_In ? m_In + offset : nullptr, m_Out ? m_Out + offset : nullptr);
    }

    void U8(size_t offset, uint8_t& value) {
        if (m_Out)
            m_Out[offset] = value;
        else
            value = m_In[offset];
    }

    void I32(size_t offset, int32_t& value) {
        if (m_Out) {
            uint32_t v = static_cast<uint32_t>(value);
            for (int i = 0; i < 4; ++i)
                m_Out[offset + i] = static_cast<uint8_t>(v >> (8 * i));
        } else {
            uint32_t v = 0;
            for (int i = 0; i < 4; ++i)
                v |= static_cast<uint32_t>(m_In[offset + i]) << (8 * i);
            value = static_cast<int32_t>(v);
        }
    }

    template <size_t N>
    void U8s(size_t offset, uint8_t (&values)[N]) {
        if (m_Out)
            std::memcpy(m_Out + offset, values, N);
        else
            std::memcpy(values, m_In + offset, N);
    }

    template <size_t N>
    void I32s(size_t offset, int32_t (&values)[N]) {
        for (size_t i = 0; i < N; ++i)
            I32(offset + 4 * i, values[i]);
    }

    // A zero-terminated text in a field of N bytes. Decoding always terminates the text inside its field.
    template <size_t N>
    void Text(size_t offset, char (&text)[N]) {
        if (m_Out) {
            std::memcpy(m_Out + offset, text, N);
        } else {
            std::memcpy(text, m_In + offset, N);
            text[N - 1] = '\0';
        }
    }

private:
    RecordCodec(const uint8_t* in, uint8_t* out) : m_In(in), m_Out(out) {}

    const uint8_t* m_In;
    uint8_t* m_Out;
};
