// Window classes, the one top-level window, painting, icons and the cursor.
#include "platform/host/host.h"
#include "platform/win32/objects.h"
#include "platform/win32/user.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// A local static is built on first use, so classes and icons can be registered during static
// initialisation, whatever the order of the source files.
std::map<std::string, WNDCLASSEXA>& Classes() {
    static std::map<std::string, WNDCLASSEXA> classes;
    return classes;
}

std::map<WORD, HICON__>& Icons() {
    static std::map<WORD, HICON__> icons;
    return icons;
}

HICON__ g_StockIcon;   // IDI_APPLICATION
HICON__ g_StockCursor; // IDC_ARROW
// The one window's storage, reused by each new window: the handle's address stays the same, and
// g_WindowExists tells whether it is valid.
HWND__ g_Window;
bool g_WindowExists = false;
int g_CursorCount = 0; // shown while 0 or more, as the Windows display counter

// The largest image of an icon: the one a window shows in its frame.
const IconImage* LargestImage(HICON icon) {
    const IconImage* best = nullptr;
    if (!icon) return best;
    // Of images with equal width the first wins. A null icon or one without images gives null.
    for (const IconImage& image : icon->images)
        if (!best || image.width > best->width) best = &image;
    return best;
}

bool IsWindowHandle(HWND hwnd) { return g_WindowExists && hwnd == &g_Window; }

} // namespace

namespace win32 {
HWND MainWindow() { return g_WindowExists ? &g_Window : nullptr; }
} // namespace win32

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || !wc->lpszClassName || wc->cbSize != sizeof(WNDCLASSEXA)) return 0;
    // The name is copied into the key, and registering it again replaces the earlier class.
    Classes()[wc->lpszClassName] = *wc;
    return static_cast<ATOM>(0xC000 + Classes().size());
}

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR, DWORD, int, int, int width, int height, HWND, HMENU,
                     HINSTANCE, LPVOID) {
    auto it = Classes().find(className ? className : "");
    if (it == Classes().end() || g_WindowExists || host::FaultInjected("CreateWindowExA")) return nullptr;
    // The width and height given are those of the client area: the picture the game draws.
    if (!host::OpenWindow(width, height)) return nullptr;
    // Clears what an earlier window left, such as its destroyed and shown flags.
    g_Window = HWND__{};
    g_Window.proc = it->second.lpfnWndProc;
    g_Window.width = width;
    g_Window.height = height;
    g_Window.dc.window = &g_Window;
    g_WindowExists = true;
    if (const IconImage* image = LargestImage(it->second.hIcon))
        host::SetWindowIcon(image->pixels, image->width, image->height);
    // Sent only after the window is marked as existing, so the procedure can already pass its
    // handle to the functions here.
    if (g_Window.proc) g_Window.proc(&g_Window, WM_CREATE, 0, 0);
    return &g_Window;
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
    if (!IsWindowHandle(hwnd)) return FALSE;
    BOOL wasShown = hwnd->shown;
    if (cmdShow == SW_HIDE) return wasShown;
    host::ShowWindow();
    if (!wasShown) {
        // A new top-level window comes up active.
        hwnd->shown = true;
        // The shown flag is set first, so a ShowWindow call from inside this handler does not
        // activate the window again.
        hwnd->proc(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    }
    return wasShown;
}

BOOL UpdateWindow(HWND hwnd) {
    if (!IsWindowHandle(hwnd)) return FALSE;
    // Calls the procedure directly, past the message queue. BeginPaint clears the flag; a handler
    // that skips it leaves the window due for painting.
    if (hwnd->needsPaint) hwnd->proc(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    if (!IsWindowHandle(hwnd)) return FALSE;
    hwnd->needsPaint = true;
    return TRUE;
}

BOOL DestroyWindow(HWND hwnd) {
    if (!IsWindowHandle(hwnd) || hwnd->destroyed) return FALSE;
    // Set before the message, so a nested DestroyWindow from the handler returns FALSE instead of
    // recursing. The handle stays valid until the handler returns, and messages are discarded
    // after it.
    hwnd->destroyed = true;
    hwnd->proc(hwnd, WM_DESTROY, 0, 0); // sent: it runs inside this call
    win32::DiscardMessages(hwnd);
    host::CloseWindow();
    g_WindowExists = false;
    return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    if (!IsWindowHandle(hwnd) || !paint) return nullptr;
    std::memset(paint, 0, sizeof *paint);
    paint->hdc = &hwnd->dc;
    paint->rcPaint = RECT{0, 0, hwnd->width, hwnd->height};
    hwnd->needsPaint = false;
    return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT*) { return TRUE; }

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    switch (msg) {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Even with nothing to draw, this pair must run: BeginPaint is what clears needsPaint.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return 0;
    }
}

int ShowCursor(BOOL show) {
    g_CursorCount += show ? 1 : -1;
    // Calls nest: two hides take the count from 0 to -2, and it needs two shows to make the cursor
    // visible again.
    host::SetCursorVisible(g_CursorCount >= 0);
    return g_CursorCount;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    if (!instance) return name == IDI_APPLICATION ? &g_StockIcon : nullptr;
    auto it = Icons().find(static_cast<WORD>(reinterpret_cast<uintptr_t>(name)));
    // Map nodes do not move when others are added, so a handle stays valid while more icons are
    // registered.
    return it == Icons().end() ? nullptr : &it->second;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    return !instance && name == IDC_ARROW ? &g_StockCursor : nullptr;
}

void RegisterIconResource(WORD id, const IconImage* images, int count) {
    // Copies the image entries but not the pixels they point to, so the pixel arrays must outlive
    // the icon.
    Icons()[id].images.assign(images, images + count);
}
