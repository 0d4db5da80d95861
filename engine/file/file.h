// tpCFile: the one file class of the system, a C stream with a line buffer. The archive builder also walks
// its folder with it and reads the comma-separated numbers of its lists.
#pragma once

#include "platform/win32/types.h"

#include <cstdint>
#include <cstdio>
#include <string>

class tpCFile {
public:
    tpCFile();
    // As the plain constructor, then Open (path, mode); a failed open leaves the object closed.
    tpCFile(const char* path, const char* mode);
    ~tpCFile();
    tpCFile(const tpCFile&) = delete;
    tpCFile& operator=(const tpCFile&) = delete;

    // Closes a stream that is still open, then opens path ("rt", "rb", "wb", "wt", "at", ...).
    bool Open(const char* path, const char* mode);
    // False when the stream could not be closed cleanly (what it still buffered was not written).
    bool Close();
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

    // The next comma-separated token: strtok (text, ","), a null text going on with the previous text. Null
    // when no stream is open or no token is left.
    char* GetToken(char* text);
    // The first token as a decimal number (held to 32 bits, as the Windows library does); 0 when no stream is
    // open or there is no token.
    int GetInt(char* text);

    // The name of the next entry of the search pattern that is no directory and whose extension (from its
    // last dot) is extension, compared case-sensitively; null at the end. The first call begins the search
    // (a failure shows the "OFIND" box). The name stays valid until the next call.
    const char* FindFile(const char* pattern, const char* extension);
    // Closes the search; the next FindFile begins a new one.
    void EndFind();

protected:
    static constexpr int kLineBufferSize = 255;
    static constexpr int kLineReadLimit = 100; // fgets limit: 99 characters and the terminator

    FILE* m_Stream;
    char* m_LineBuffer;
    bool m_FirstSearch; // FindFile begins a new search; 1 from construction
    HANDLE m_Search;    // the directory search of FindFile
    std::string m_FoundName;
};
