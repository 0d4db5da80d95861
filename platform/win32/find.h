// File search of the kernel and the shell's extension helper, as the archive builder walks its folder.
#pragma once

#include "platform/win32/types.h"

#define MAX_PATH 260
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAA* LPWIN32_FIND_DATAA;

// The entries of one folder whose names match the pattern's last component ('*' any run of characters, '?'
// one character, letters in either case), "." and ".." included, in the order an NTFS folder lists them:
// by name, letters compared without case. Directories carry FILE_ATTRIBUTE_DIRECTORY, files
// FILE_ATTRIBUTE_ARCHIVE and their size; the times are not kept. INVALID_HANDLE_VALUE when the folder cannot
// be read or nothing matches.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
// The next entry; FALSE at the end of the search.
BOOL FindNextFileA(HANDLE search, LPWIN32_FIND_DATAA data);
BOOL FindClose(HANDLE search);

// The extension of the path's last component, from its last dot, dot included; the end of the text when the
// component has no dot.
LPSTR PathFindExtensionA(LPCSTR path);
