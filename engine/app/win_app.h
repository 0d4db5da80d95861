// tpCWinApp: the window of the application, its window procedure and the task scheduler.
#pragma once

#include "engine/app/task_manager.h"
#include "platform/win32.h"

#include <cstdint>

// WinMain's four arguments, handed to the set-up steps that need the instance.
struct tpWinMainArgs {
    HINSTANCE instance;
    HINSTANCE previous;
    LPSTR commandLine;
    int showCommand;
};

class tpCWinApp {
public:
    tpCWinApp();
    virtual ~tpCWinApp() = default;

    // The sixteen operations that window messages and the main loop reach, in slot order.
    virtual void RunFrame(bool force) {}
    virtual bool CreateMainWindow(tpWinMainArgs* args);
    virtual void PreCreateWindow() {}
    virtual void OnCreate() {}
    virtual void OnPaint() {}
    virtual void OnTimer() {}
    virtual void OnDestroy() {}
    virtual void OnKeyDown(WPARAM wParam, LPARAM lParam) {}
    virtual void OnKeyUp(WPARAM wParam, LPARAM lParam) {}
    virtual void OnMouseMove(int x, int y) {}
    virtual void OnLButtonDown(int x, int y) {}
    virtual void OnButtonUp(int x, int y) {}
    virtual void OnRButtonDown(int x, int y) {}
    virtual void OnExtra(DWORD a, DWORD b) {}
    virtual void OnMciNotify(WPARAM wParam) {}
    virtual void OnActivate(WPARAM wParam) {}

    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    tpCTaskManager m_TaskManager;
    uint32_t m_FrameInterval; // ms; 0 until WinMain sets it
    uint32_t m_LastFrameTime; // start of the latest tick that RunFrame ran
    HDC m_PaintDC;            // the DC of the paint message being handled
    uint32_t m_LastKeyDown;   // virtual-key code of the last WM_KEYDOWN; never cleared
    uint8_t m_FrameRan;       // set after every tick RunFrame runs; cleared by WM_KEYDOWN
    uint8_t m_KeyReleased;    // set by WM_KEYUP; cleared by WM_KEYDOWN
    HINSTANCE m_Instance;
    int32_t m_Width;
    int32_t m_Height;
    WNDCLASSEXA m_WindowClass;
    DWORD m_Style;
    const char* m_Title;
    HWND m_Window;
};
