/*
 * Creates the main window and turns its messages into calls on the one application object.
 * CreateMainWindow registers the class that the constructor prepared, then creates and shows the
 * window; Windows calls the static WndProc, which reaches the virtual handlers through g_App.
 * g_App must therefore be set before CreateMainWindow is called.
 */
#include "engine/app/win_app.h"

#include "engine/app/application.h"

#include <cstring>

tpCWinApp::tpCWinApp()
    : m_FrameInterval(0), m_LastFrameTime(0), m_PaintDC(nullptr), m_LastKeyDown(0), m_FrameRan(0),
      m_KeyReleased(0), m_Instance(nullptr), m_Width(640), m_Height(480), m_Style(WS_OVERLAPPEDWINDOW),
      m_Title(nullptr), m_Window(nullptr) {
    std::memset(&m_WindowClass, 0, sizeof m_WindowClass);
    m_WindowClass.cbSize = sizeof m_WindowClass;
    m_WindowClass.style = CS_HREDRAW | CS_VREDRAW;
    m_WindowClass.lpfnWndProc = WndProc;
    m_WindowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    m_WindowClass.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
    m_WindowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour stands in for a class brush as its index plus one, so that index 0 is not
    // taken for no brush.
    m_WindowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    m_WindowClass.lpszClassName = "WinApp";
}

bool tpCWinApp::CreateMainWindow(tpWinMainArgs* args) {
    m_Instance = args->instance;
    m_WindowClass.hInstance = args->instance;
    // The last point at which an override can change the title, size, style or class and still
    // affect the window.
    g_App->PreCreateWindow();
    RegisterClassExA(&m_WindowClass);
    m_Window = CreateWindowExA(0, "WinApp", m_Title, m_Style, CW_USEDEFAULT, CW_USEDEFAULT, m_Width, m_Height,
                               nullptr, nullptr, m_Instance, nullptr);
    if (!m_Window) return false;
    ShowWindow(m_Window, SW_SHOWNORMAL);
    // Sends WM_PAINT straight to WndProc, so OnPaint can run before the OnCreate below.
    UpdateWindow(m_Window);
    g_App->OnCreate();
    return true;
}

LRESULT CALLBACK tpCWinApp::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    tpCWinApp* app = g_App; // whatever the window handle: the one application object
    switch (msg) {
    case WM_DESTROY:
        app->OnDestroy();
        ShowCursor(TRUE);
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATE:
        app->OnActivate(wParam);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also validates the area; without it Windows would keep sending WM_PAINT. The
        // DC is good only until EndPaint, though the member keeps its value.
        app->m_PaintDC = BeginPaint(app->m_Window, &paint);
        app->OnPaint();
        EndPaint(app->m_Window, &paint);
        return 0;
    }
    case WM_KEYDOWN:
        // Both flags are cleared before the handler runs, and again at each auto-repeat of a held
        // key.
        app->m_FrameRan = 0;
        app->m_KeyReleased = 0;
        app->m_LastKeyDown = static_cast<uint32_t>(wParam);
        app->OnKeyDown(wParam, lParam);
        return 0;
    case WM_KEYUP:
        app->OnKeyUp(wParam, lParam);
        // Set after the handler, so OnKeyUp still sees the earlier value.
        app->m_KeyReleased = 1;
        return 0;
    case WM_TIMER:
        app->OnTimer();
        return 0;
    case WM_MOUSEMOVE:
        app->OnMouseMove(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        app->OnLButtonDown(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        app->OnButtonUp(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_RBUTTONDOWN:
        app->OnRButtonDown(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case MM_MCINOTIFY:
        app->OnMciNotify(wParam);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}
