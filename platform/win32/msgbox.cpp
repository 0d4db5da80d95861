/*
 * Converts caption and text from Shift-JIS to UTF-8, null counting as empty, logs them to stderr,
 * then shows the host's box; returns IDOK whatever the flags.
 */
#include "platform/host/host.h"
#include "platform/win32/codepage.h"
#include "platform/win32/user.h"

#include <cstdio>

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT) {
    std::string utf8Caption = win32::SjisToUtf8(caption ? caption : "");
    std::string utf8Text = win32::SjisToUtf8(text ? text : "");
    std::fprintf(stderr, "[%s] %s\n", utf8Caption.c_str(), utf8Text.c_str());
    host::ShowMessageBox(utf8Caption.c_str(), utf8Text.c_str());
    return IDOK;
}
