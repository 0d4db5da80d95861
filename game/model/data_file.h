// Reading the game's data files: a binary file is read whole and its counts are checked against its length
// before any table is allocated; info-text files are read line by line into fixed 60-byte fields.
#pragma once

#include "engine/file/file.h"
#include "game/model/records.h"

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

// Why a table could not be loaded. The callers turn it into their own box or log line.
enum class TableStatus {
    Ok,
    CannotOpen,
    BadCount,        // a count is negative or above what the game's arrays can index
    TooShort,        // the file ends before the records its counts announce
    BadRecord,       // a record holds a value outside its range
    NoMemory,        // the record table could not be allocated
    NoCommandMemory, // the command table could not be allocated
};

// A zero-initialised array of n records, or null when it cannot be allocated.
template <class T>
std::unique_ptr<T[]> AllocTable(size_t n) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[n]());
}

// Reads the rest of an open file, at most limit bytes.
std::vector<uint8_t> ReadAll(tpCFile& file, size_t limit = SIZE_MAX);

// True when bytes hold count records of size bytes from offset on.
bool HoldsRecords(const std::vector<uint8_t>& bytes, size_t offset, int64_t count, size_t size);

// The two 32-bit counts a skill file or an event script starts with: Ok, TooShort when the file is shorter
// than them, BadCount when one is negative.
TableStatus ReadTwoCounts(const std::vector<uint8_t>& bytes, int32_t& first, int32_t& second);

// Writes the log line of a failed table (nothing for CannotOpen and the memory faults, whose lines and boxes
// belong to each loader).
void LogTableFault(TableStatus status, const char* path);

// Shows a warning box of the game model (caption "Marchwind", no owner window).
void ShowWarningBox(const char* text);

// Loads a file of a count byte and that many records of T into count + 1 zeroed records (the last one is
// spare). More than maxCount records are refused. The old table is released first, so a failure leaves no
// table and a count of 0.
template <class T>
TableStatus LoadCountedTable(tpCFile& file, const char* path, int maxCount, std::unique_ptr<T[]>& table,
                             uint8_t& count) {
    table.reset();
    count = 0;
    if (!file.Open(path, "rb")) return TableStatus::CannotOpen;
    std::vector<uint8_t> bytes =
        ReadAll(file, 1 + T::kSize * UINT8_MAX); // nothing behind 255 records is read
    file.Close();
    if (bytes.empty()) return TableStatus::TooShort;
    const int n = bytes[0];
    if (n > maxCount) return TableStatus::BadCount;
    if (!HoldsRecords(bytes, 1, n, T::kSize)) return TableStatus::TooShort;
    table = AllocTable<T>(n + 1);
    if (!table) return TableStatus::NoMemory;
    for (int i = 0; i < n; ++i)
        Decode(bytes.data() + 1 + T::kSize * i, table[i]);
    count = static_cast<uint8_t>(n);
    return TableStatus::Ok;
}

// Copies a line into a 60-byte field, cut byte for byte to 59 bytes.
void CopyInfoLine(char (&field)[kInfoLineSize], const char* line);

// The reading rule of every info file: entries of Lines consecutive lines from the start of the file, at most
// entries of them. Reading stops at the end of the file; a line the file no longer supplies stays empty.
template <int Lines>
void ReadInfoEntries(tpCFile& file, InfoText<Lines>* table, int entries) {
    for (int e = 0; e < entries; ++e) {
        for (int l = 0; l < Lines; ++l) {
            const char* line = file.ReadLine();
            if (!line) return;
            CopyInfoLine(table[e].line[l], line);
        }
    }
}

// Opens an info file in mode ("rt" or "rb"), allocates tableSize empty entries and reads up to entries of
// them: Ok, CannotOpen or NoMemory. On failure the table is null.
template <int Lines>
TableStatus LoadInfoFile(tpCFile& file, const char* path, const char* mode, int tableSize, int entries,
                         std::unique_ptr<InfoText<Lines>[]>& table) {
    table.reset();
    if (!file.Open(path, mode)) return TableStatus::CannotOpen;
    table = AllocTable<InfoText<Lines>>(tableSize);
    if (table) ReadInfoEntries(file, table.get(), entries);
    file.Close();
    return table ? TableStatus::Ok : TableStatus::NoMemory;
}
