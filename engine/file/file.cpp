/*
 * Wraps a C stream for raw and line-wise access, splits comma-separated text and walks a directory
 * search. Stream calls on a closed object do nothing and return a plain result, so callers can
 * test that result alone. The directory search has its own handle and flag and runs independently
 * of the stream; EndFind must come between two searches.
 */
#include "engine/file/file.h"

#include "platform/crt.h"
#include "platform/win32.h"

#include <climits>
#include <cstdlib>
#include <cstring>

tpCFile::tpCFile()
    : m_Stream(nullptr), m_LineBuffer(new char[kLineBufferSize]), m_FirstSearch(true),
      m_Search(INVALID_HANDLE_VALUE) {
    m_LineBuffer[0] = '\0';
}

tpCFile::tpCFile(const char* path, const char* mode) : tpCFile() {
    Open(path, mode);
}

tpCFile::~tpCFile() {
    delete[] m_LineBuffer;
    m_LineBuffer = nullptr;
    Close();
    EndFind();
}

bool tpCFile::Open(const char* path, const char* mode) {
    Close();
    m_Stream = crt::fopen(path, mode);
    return m_Stream != nullptr;
}

bool tpCFile::Close() {
    if (!m_Stream) return true;
    bool closed = std::fclose(m_Stream) == 0;
    // Cleared even if fclose fails, since the stream may not be used afterwards in either case.
    m_Stream = nullptr;
    return closed;
}

unsigned tpCFile::Read(void* buffer, unsigned size) {
    if (!m_Stream) return 0;
    return static_cast<unsigned>(std::fread(buffer, 1, size, m_Stream));
}

unsigned tpCFile::Write(const void* buffer, unsigned size) {
    if (!m_Stream) return 0;
    return static_cast<unsigned>(std::fwrite(buffer, 1, size, m_Stream));
}

// A long line comes in pieces: 150 characters arrive as 99, then 51. An empty line gives an empty
// text, not null.
char* tpCFile::ReadLine() {
    if (!m_Stream || !std::fgets(m_LineBuffer, kLineReadLimit, m_Stream)) return nullptr;
    size_t length = std::strlen(m_LineBuffer);
    if (length > 0 && m_LineBuffer[length - 1] == '\n') m_LineBuffer[length - 1] = '\0';
    return m_LineBuffer;
}

bool tpCFile::WriteLine(const char* text) {
    if (!m_Stream) return false;
    return std::fputs(text, m_Stream) >= 0 && std::fputs("\n", m_Stream) >= 0;
}

int tpCFile::Seek(long offset, int origin) {
    if (!m_Stream) return 0;
    return std::fseek(m_Stream, offset, origin);
}

// Measures by seeking to the end and back, so the position is unchanged afterwards: at byte 18 of
// a 100-byte file the result is 82.
uint64_t tpCFile::RemainingBytes() {
    if (!m_Stream) return 0;
    long position = std::ftell(m_Stream);
    if (position < 0 || std::fseek(m_Stream, 0, SEEK_END) != 0) return 0;
    long end = std::ftell(m_Stream);
    std::fseek(m_Stream, position, SEEK_SET);
    return end > position ? static_cast<uint64_t>(end - position) : 0;
}

// strtok writes terminators into text, so it must be writable, and it skips empty fields: "1,,2"
// gives "1", then "2".
char* tpCFile::GetToken(char* text) {
    if (!m_Stream) return nullptr;
    return std::strtok(text, ",");
}

int tpCFile::GetInt(char* text) {
    const char* token = GetToken(text);
    if (!token) return 0;
    long value = std::strtol(token, nullptr, 10);
    // These limits matter where long has 64 bits: "3000000000" becomes 2147483647.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

const char* tpCFile::FindFile(const char* pattern, const char* extension) {
    WIN32_FIND_DATAA entry;
    if (m_FirstSearch) {
        m_Search = FindFirstFileA(pattern, &entry);
        m_FirstSearch = false;
        // The flag is already false here, so further calls return null without the box until
        // EndFind.
        if (m_Search == INVALID_HANDLE_VALUE) {
            MessageBoxA(nullptr, "検索に失敗しました！", "OFIND", MB_ICONWARNING);
            return nullptr;
        }
    } else if (!FindNextFileA(m_Search, &entry)) {
        return nullptr;
    }
    // PathFindExtensionA points at the dot, so extension must include it, as in ".txt".
    while ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
           std::strcmp(PathFindExtensionA(entry.cFileName), extension) != 0) {
        if (!FindNextFileA(m_Search, &entry)) return nullptr;
    }
    // entry is a local, so the name is copied to outlive the call.
    m_FoundName = entry.cFileName;
    return m_FoundName.c_str();
}

void tpCFile::EndFind() {
    if (m_Search != INVALID_HANDLE_VALUE) FindClose(m_Search);
    m_Search = INVALID_HANDLE_VALUE;
    m_FirstSearch = true;
}
