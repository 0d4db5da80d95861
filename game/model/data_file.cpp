/*
 * Turns an open file into a byte vector that loaders then test with HoldsRecords or ReadTwoCounts
 * before decoding. A failed test comes back as a value, and logging it is a separate call, so no
 * state is kept here.
 */
#include "game/model/data_file.h"

#include "engine/file/log.h"
#include "platform/win32.h"

#include <algorithm>
#include <cstring>

std::vector<uint8_t> ReadAll(tpCFile& file, size_t limit) {
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    while (bytes.size() < limit) {
        // With a limit of 5000 the reads ask for 4096 and then 904 bytes.
        size_t want = std::min(sizeof chunk, limit - bytes.size());
        unsigned got = file.Read(chunk, static_cast<unsigned>(want));
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < want) break;
    }
    return bytes;
}

bool HoldsRecords(const std::vector<uint8_t>& bytes, size_t offset, int64_t count, size_t size) {
    // Checking offset first keeps the unsigned subtraction below from wrapping.
    if (count < 0 || offset > bytes.size()) return false;
    // Dividing avoids an overflowing count * size: 100 bytes from offset 1 hold 99 / 33 = 3
    // records. The size must not be 0.
    return static_cast<uint64_t>(count) <= (bytes.size() - offset) / size;
}

TableStatus ReadTwoCounts(const std::vector<uint8_t>& bytes, int32_t& first, int32_t& second) {
    if (bytes.size() < 8) return TableStatus::TooShort;
    RecordCodec header = RecordCodec::Reader(bytes.data());
    header.I32(0, first);
    header.I32(4, second);
    // On BadCount both outputs already hold the values read; TooShort leaves them untouched.
    return first < 0 || second < 0 ? TableStatus::BadCount : TableStatus::Ok;
}

void LogTableFault(TableStatus status, const char* path) {
    switch (status) {
    case TableStatus::BadCount:
        tpCLog::WriteFormat("＞ERROR!! FileCount[%s]\n", path);
        break;
    case TableStatus::TooShort:
        tpCLog::WriteFormat("＞ERROR!! FileSize[%s]\n", path);
        break;
    case TableStatus::BadRecord:
        tpCLog::WriteFormat("＞ERROR!! FileData[%s]\n", path);
        break;
    default:
        break;
    }
}

void ShowWarningBox(const char* text) { MessageBoxA(nullptr, text, "Marchwind", MB_ICONWARNING); }

void CopyInfoLine(char (&field)[kInfoLineSize], const char* line) {
    // Stopping at kInfoLineSize - 1 leaves room for the terminator.
    size_t length = strnlen(line, kInfoLineSize - 1);
    std::memcpy(field, line, length);
    field[length] = '\0';
}
