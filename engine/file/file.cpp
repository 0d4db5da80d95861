#include "engine/file/file.h"

#include "platform/crt.h"

#include <cstring>

tpCFile::tpCFile() : m_Stream(nullptr), m_LineBuffer(new char[kLineBufferSize]), m_Flag(true) {
    m_LineBuffer[0] = '\0';
}

tpCFile::~tpCFile() {
    delete[] m_LineBuffer;
    m_LineBuffer = nullptr;
    Close();
}

bool tpCFile::Open(const char* path, const char* mode) {
    Close();
    m_Stream = crt::fopen(path, mode);
    return m_Stream != nullptr;
}

void tpCFile::Close() {
    if (!m_Stream) return;
    std::fclose(m_Stream);
    m_Stream = nullptr;
}

unsigned tpCFile::Read(void* buffer, unsigned size) {
    if (!m_Stream) return 0;
    return static_cast<unsigned>(std::fread(buffer, 1, size, m_Stream));
}

unsigned tpCFile::Write(const void* buffer, unsigned size) {
    if (!m_Stream) return 0;
    return static_cast<unsigned>(std::fwrite(buffer, 1, size, m_Stream));
}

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

uint64_t tpCFile::RemainingBytes() {
    if (!m_Stream) return 0;
    long position = std::ftell(m_Stream);
    if (position < 0 || std::fseek(m_Stream, 0, SEEK_END) != 0) return 0;
    long end = std::ftell(m_Stream);
    std::fseek(m_Stream, position, SEEK_SET);
    return end > position ? static_cast<uint64_t>(end - position) : 0;
}
