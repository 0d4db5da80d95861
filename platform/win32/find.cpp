/*
 * Runs a Windows-style file search over a Linux folder. FindFirstFileA reads the whole folder at
 * once, keeps the matching entries sorted in a heap-allocated search, and returns its address as
 * the handle. FindNextFileA then steps through that snapshot, so later changes to the folder do
 * not show, and FindClose must be called to free it. The extension helper works on the path text
 * alone.
 */
#include "platform/win32/find.h"

#include "platform/crt.h"
#include "platform/host/host.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    bool directory;
    uint64_t size;
};

// A search handle: the folder's matching entries, taken when the search began.
struct Search {
    std::vector<Entry> entries;
    // Index of the entry the next call hands out; it equals the size once the search is exhausted.
    size_t next = 0;
};

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// '*' and '?' wildcards, letters in either case.
bool Matches(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    // A star first tries to match nothing, then takes one more character of the name and tries
    // again. With "*.txt" and "A.TXT" it takes the "A", and the rest matches letter by letter.
    if (*pattern == '*') return Matches(pattern + 1, name) || (*name && Matches(pattern, name + 1));
    if (*name == '\0') return false;
    if (*pattern != '?' && Upper(*pattern) != Upper(*name)) return false;
    return Matches(pattern + 1, name + 1);
}

// The order of an NTFS folder: names compared by their upper-case bytes. Names that differ only in case (a
// Linux folder can hold both) keep a fixed order.
bool NtfsBefore(const Entry& a, const Entry& b) {
    // Compared as unsigned bytes, so the bytes of non-ASCII names sort after ASCII letters,
    // whether or not char is signed.
    auto upper = [](unsigned char c) { return static_cast<unsigned char>(Upper(static_cast<char>(c))); };
    auto less = [&](char x, char y) { return upper(x) < upper(y); };
    if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), less))
        return true;
    if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(), less))
        return false;
    return a.name < b.name;
}

void Fill(const Entry& entry, LPWIN32_FIND_DATAA data) {
    std::memset(data, 0, sizeof *data);
    data->dwFileAttributes = entry.directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // The 64-bit size is split in two: 0x100000005 bytes gives a high part of 1 and a low part of
    // 5.
    data->nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(entry.size);
    // Linux names are at most 255 bytes, so they always fit.
    std::strncpy(data->cFileName, entry.name.c_str(), MAX_PATH - 1);
}

} // namespace

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
    if (!pattern || !data || host::FaultInjected("FindFirstFileA")) return INVALID_HANDLE_VALUE;
    std::string text(pattern);
    size_t split = text.find_last_of("\\/");
    // The separator stays with the folder part, so "\*" still names the root and not an empty
    // path. A pattern without a separator searches the current folder.
    std::string folder = split == std::string::npos ? "." : crt::MapPath(text.substr(0, split + 1).c_str());
    std::string namePattern = split == std::string::npos ? text : text.substr(split + 1);
    if (namePattern.empty()) return INVALID_HANDLE_VALUE;

    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return INVALID_HANDLE_VALUE;
    auto* search = new Search;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) break;
        std::string name = it->path().filename().string();
        if (!Matches(namePattern.c_str(), name.c_str())) continue;
        std::error_code ignored;
        bool directory = it->is_directory(ignored);
        uint64_t size = directory ? 0 : it->file_size(ignored);
        // file_size returns the largest value when it fails, for example on a dangling link; such
        // an entry stays listed with size 0.
        search->entries.push_back({name, directory, size == static_cast<uint64_t>(-1) ? 0 : size});
    }
    std::sort(search->entries.begin(), search->entries.end(), NtfsBefore);
    // An NTFS folder lists itself and its parent first.
    for (const char* dots : {"..", "."})
        if (Matches(namePattern.c_str(), dots))
            search->entries.insert(search->entries.begin(), {dots, true, 0});
    if (search->entries.empty()) {
        delete search;
        return INVALID_HANDLE_VALUE;
    }
    // Hands out the first entry and moves the index past it, so the caller's next call gets the
    // second.
    FindNextFileA(search, data);
    return search;
}

BOOL FindNextFileA(HANDLE handle, LPWIN32_FIND_DATAA data) {
    if (!handle || handle == INVALID_HANDLE_VALUE || !data) return FALSE;
    auto* search = static_cast<Search*>(handle);
    if (search->next >= search->entries.size()) return FALSE;
    Fill(search->entries[search->next++], data);
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    if (!handle || handle == INVALID_HANDLE_VALUE) return FALSE;
    delete static_cast<Search*>(handle);
    return TRUE;
}

LPSTR PathFindExtensionA(LPCSTR path) {
    if (!path) return nullptr;
    const char* extension = nullptr;
    const char* p = path;
    for (; *p; ++p) {
        // A separator discards any dot seen so far: "a.b/c" has no extension, and the result
        // points at its terminating zero.
        if (*p == '\\' || *p == '/')
            extension = nullptr;
        else if (*p == '.')
            extension = p;
    }
    return const_cast<LPSTR>(extension ? extension : p);
}
