/*
 * Runs one pass of the scheduler's tasks when the frame interval has passed or the caller forces
 * it, and answers the window's creation, paint, destroy and activation events.
 */
#include "game/app/game_app.h"

#include "game/scenes/resource_store.h"

void CGameApp::RunFrame(bool force) {
    if (!force) {
        if (m_FrameInterval == 0) return;
        // The unsigned difference stays right when the millisecond timer wraps to 0.
        if (static_cast<uint32_t>(timeGetTime() - m_LastFrameTime) < m_FrameInterval) return;
    }
    m_LastFrameTime = timeGetTime();
    m_TaskManager.RunTasks();
    m_FrameRan = 1;
}

void CGameApp::PreCreateWindow() {
    m_Width = 640;
    m_Height = 480;
    m_WindowClass.hIcon = LoadIconA(m_Instance, MAKEINTRESOURCEA(kIconResource));
    m_WindowClass.hIconSm = LoadIconA(m_Instance, MAKEINTRESOURCEA(kIconResource));
    m_Style = WS_CAPTION;
}

void CGameApp::OnPaint() {
    if (m_Device) RunFrame(true);
}

void CGameApp::OnDestroy() {
    m_TaskManager.m_Stop = 1;
    ReleaseResource();
}

void CGameApp::OnActivate(WPARAM wParam) { g_AppActive = LOWORD(wParam) != WA_INACTIVE ? 1 : 0; }
