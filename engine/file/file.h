// tpCFile: the one file class of the system, a C stream with a line buffer.
#pragma once

#include <cstdint>
#include <cstdio>

class tpCFile {
public:
    tpCFile();
    ~tpCFile();
    tpCFile(const tpCFile&) = delete;
    tpCFile& operator=(const tpCFile&) = delete;

    // Closes a stream that is still open, then opens path ("rt", "rb", "wb", "wt", "at", ...).
    bool Open(const char* path, const char* mode);
    void Close();
    // Raw bytes; the count read or written, 0 while no stream is open.
    unsigned Read(void* buffer, unsigned size);
    unsigned Write(const void* buffer, unsigned size);
    // At most 99 characters of the next line, one trailing line feed removed; null at the end of the file.
    // The text stays valid until the next call on this object.
    char* ReadLine();
    // Writes text and a line feed; false when no stream is open or the write fails.
    bool WriteLine(const char* text);

    bool IsOpen() const { return m_Stream != nullptr; }
    // fseek; 0 when no stream is open.
    int Seek(long offset, int origin);
    // The bytes from the position to the end of the file; 0 when no stream is open. Lets a reader check a
    // size read from the file before it allocates for it.
    uint64_t RemainingBytes();

protected:
    static constexpr int kLineBufferSize = 255;
    static constexpr int kLineReadLimit = 100; // fgets limit: 99 characters and the terminator

    FILE* m_Stream;
    char* m_LineBuffer;
    bool m_Flag; // 1 from construction; the archive builder gives it a meaning
};
