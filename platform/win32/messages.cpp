// The message queue of the program's one thread. Host events become window messages here; WM_QUIT and
// WM_PAINT come, as on Windows, only when no posted or input message is waiting.
#include "platform/host/host.h"
#include "platform/win32/objects.h"
#include "platform/win32/user.h"

#include <deque>

namespace {

std::deque<MSG> g_Posted;
bool g_QuitPosted = false;
int g_QuitCode = 0;

// lParam of a key message: repeat count 1, scan code, extended flag, previous state and transition bits.
LPARAM KeyLParam(const host::Event& e, bool down) {
    uint32_t l = 1u | (static_cast<uint32_t>(e.scan) << 16);
    if (e.extended) l |= 1u << 24;
    if (!down || e.repeat) l |= 1u << 30;
    if (!down) l |= 1u << 31;
    return static_cast<LPARAM>(l);
}

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    g_Posted.push_back(MSG{hwnd, message, wParam, lParam, host::Milliseconds(), {0, 0}});
}

// Moves every pending host event into the queue as the message Windows would send.
void PumpHost() {
    host::Event e;
    while (host::PollEvent(&e)) {
        HWND hwnd = win32::MainWindow();
        if (!hwnd) continue;
        switch (e.kind) {
        case host::EventKind::KeyDown:
        case host::EventKind::KeyUp: {
            bool down = e.kind == host::EventKind::KeyDown;
            bool sys = e.vk == VK_MENU || e.vk == VK_F1 + 9; // Alt and F10 make system key messages
            UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
            Post(hwnd, message, e.vk, KeyLParam(e, down));
            break;
        }
        case host::EventKind::Activate:
            Post(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
            break;
        case host::EventKind::Deactivate:
            Post(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
            break;
        case host::EventKind::Expose:
            InvalidateRect(hwnd, nullptr, FALSE);
            break;
        case host::EventKind::Close:
            Post(hwnd, WM_CLOSE, 0, 0);
            break;
        }
    }
}

bool TakeMessage(LPMSG msg, UINT removeMsg) {
    if (!g_Posted.empty()) {
        *msg = g_Posted.front();
        if (removeMsg & PM_REMOVE) g_Posted.pop_front();
        return true;
    }
    if (g_QuitPosted) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_QuitCode), 0, host::Milliseconds(), {0, 0}};
        if (removeMsg & PM_REMOVE) g_QuitPosted = false;
        return true;
    }
    HWND hwnd = win32::MainWindow();
    if (hwnd && hwnd->needsPaint) { // stays until the window procedure validates the window
        *msg = MSG{hwnd, WM_PAINT, 0, 0, host::Milliseconds(), {0, 0}};
        return true;
    }
    return false;
}

} // namespace

namespace win32 {
void DiscardMessages(HWND hwnd) {
    std::erase_if(g_Posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}
} // namespace win32

BOOL PeekMessageA(LPMSG msg, HWND, UINT, UINT, UINT removeMsg) {
    PumpHost();
    return TakeMessage(msg, removeMsg) ? TRUE : FALSE;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD ms, DWORD) {
    MSG msg;
    PumpHost();
    if (!TakeMessage(&msg, PM_NOREMOVE)) {
        host::WaitForEvent(ms);
        PumpHost();
    }
    return TakeMessage(&msg, PM_NOREMOVE) ? WAIT_OBJECT_0 + count : WAIT_TIMEOUT;
}

BOOL TranslateMessage(const MSG*) { return FALSE; } // the system reads no character messages

LRESULT DispatchMessageA(const MSG* msg) {
    HWND hwnd = win32::MainWindow();
    if (!msg || !msg->hwnd || msg->hwnd != hwnd || !hwnd->proc) return 0;
    return hwnd->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Post(hwnd, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    g_QuitPosted = true;
    g_QuitCode = exitCode;
}
