// The C runtime as the system expects it from its Windows library.
//
// Every file the system opens goes through crt::fopen: `\` separators become `/`, each path component that
// does not exist as written is matched case-insensitively, and the text modes ("rt", "wt", "at", or any mode
// without "b") behave as on Windows: CRLF reads as LF, 0x1A ends the file, LF is written as CRLF.
//
// crt::_getch waits for one key press, as on the Windows console, only when standard input is a terminal.
//
// crt::rand is the Windows 15-bit generator (x = x * 214013 + 2531011; result (x >> 16) & 0x7FFF), so every
// range and sequence is the same on every machine.
#pragma once

#include <cstdio>
#include <string>

namespace crt {

FILE* fopen(const char* path, const char* mode);

// The host path that crt::fopen would open for path (separators mapped, existing components matched).
std::string MapPath(const char* path);

// File-system calls on paths mapped as crt::fopen maps them; 0 on success, -1 on failure with errno set.
// rename replaces an existing file at to in one step; it fails when the test host injects a "rename" fault.
int rename(const char* from, const char* to);
int remove(const char* path);
// Creates one folder (its parent must exist).
int mkdir(const char* path);
// Durable writing: fsync writes what a binary stream still buffers and waits until its file's data is on the
// disk; fsyncdir waits until a folder's entries (a file just renamed into it) are, and succeeds on a file
// system that cannot sync folders. They fail when the test host injects an "fsync" or "fsyncdir" fault.
int fsync(FILE* stream);
int fsyncdir(const char* path);

// The key's character, read without echo; EOF at once when standard input is not a terminal (a script, CI).
int _getch();

int rand();
void srand(unsigned seed);

// For tests: while a source is set, crt::rand returns its values instead of the generator's (and the
// generator's state stays as it was). Null restores the generator.
using RandSource = int (*)();
void SetRandSource(RandSource source);

} // namespace crt
