/*
 * Checks the Win32 window and message calls against the headless host, using a window whose
 * procedure records what it receives. Messages reach g_Seen either sent straight to the procedure
 * or dispatched from the queue, while Drain lists only what the queue gave, so comparing the two
 * shows which way a message came. The fixture resets the host and the record before creating the
 * window, which makes WM_CREATE entry 0 in each test.
 */
#include "platform/host/headless/headless.h"
#include "platform/win32.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> g_Seen;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    g_Seen.push_back({msg, wParam, lParam});
    if (msg == WM_DESTROY) PostQuitMessage(7);
    // BeginPaint validates the window. Without it WM_PAINT would stay pending and a loop that
    // peeks until the queue is empty, such as Drain, would not end.
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
    }
    // The default handling destroys the window, so WM_DESTROY is recorded by a nested call before
    // this one returns.
    if (msg == WM_CLOSE) return DefWindowProcA(hwnd, msg, wParam, lParam);
    return 0;
}

class Window : public testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        // Must come before CreateWindowExA, which sends WM_CREATE during the call.
        g_Seen.clear();
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "Test";
        RegisterClassExA(&wc);
        hwnd = CreateWindowExA(0, "Test", nullptr, WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480,
                               nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
    }
    void TearDown() override {
        DestroyWindow(hwnd);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        } // drop the quit message
    }
    // Runs the queue until it is empty; returns the messages dispatched, in order.
    std::vector<UINT> Drain() {
        std::vector<UINT> taken;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            taken.push_back(msg.message);
            // PeekMessageA returns TRUE for WM_QUIT too, so it is listed like the others, but it
            // belongs to no window and has nowhere to be dispatched.
            if (msg.message != WM_QUIT) DispatchMessageA(&msg);
        }
        return taken;
    }
    HWND hwnd = nullptr;
};

TEST_F(Window, ShowAndUpdateSendActivateAndPaintAtOnce) {
    ASSERT_EQ(g_Seen.size(), 1u);
    EXPECT_EQ(g_Seen[0].message, static_cast<UINT>(WM_CREATE));
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    ASSERT_EQ(g_Seen.size(), 3u);
    EXPECT_EQ(g_Seen[1].message, static_cast<UINT>(WM_ACTIVATE));
    EXPECT_EQ(g_Seen[1].wParam, static_cast<WPARAM>(WA_ACTIVE));
    EXPECT_EQ(g_Seen[2].message, static_cast<UINT>(WM_PAINT));
    EXPECT_TRUE(Drain().empty()); // painted: no WM_PAINT left
}

TEST_F(Window, KeyEventsBecomeKeyMessagesWithScanCodeAndExtendedBit) {
    // Takes the first paint out of the way, so Drain returns the keys alone and they land at
    // entries 2 and 3.
    UpdateWindow(hwnd);
    uint32_t now = headless::Clock();
    headless::ScheduleKey(now, "Up", true);
    headless::ScheduleKey(now, "Z", false);
    EXPECT_EQ(Drain(), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    ASSERT_EQ(g_Seen.size(), 4u); // created, painted, then the two keys
    EXPECT_EQ(g_Seen[2].wParam, static_cast<WPARAM>(VK_UP));
    EXPECT_EQ((g_Seen[2].lParam >> 16) & 0x1FF, 0x148); // scan 0x48, extended
    EXPECT_EQ(g_Seen[3].wParam, static_cast<WPARAM>('Z'));
    EXPECT_EQ((static_cast<uint32_t>(g_Seen[3].lParam) >> 30) & 3u, 3u); // up: previous state and transition
    // 0xC8 is scan code 0x48 with 0x80 added for an extended key. Up still counts as down because
    // only Z was released.
    EXPECT_EQ(headless::KeyStateDown(0xC8), true);
}

TEST_F(Window, FocusAndExposeArriveAsActivateAndPaint) {
    UpdateWindow(hwnd);
    uint32_t now = headless::Clock();
    headless::ScheduleEvent(now, host::EventKind::Deactivate);
    headless::ScheduleEvent(now, host::EventKind::Expose);
    EXPECT_EQ(Drain(), (std::vector<UINT>{WM_ACTIVATE, WM_PAINT}));
    ASSERT_EQ(g_Seen.size(), 4u);
    EXPECT_EQ(g_Seen[2].message, static_cast<UINT>(WM_ACTIVATE));
    EXPECT_EQ(g_Seen[2].wParam, static_cast<WPARAM>(WA_INACTIVE));
}

TEST_F(Window, CloseDestroysTheWindowInsideTheCallAndQuitComesLast) {
    UpdateWindow(hwnd);
    headless::ScheduleEvent(headless::Clock(), host::EventKind::Close);
    // Posted after the close was scheduled, yet the first peek returns it.
    PostMessageA(hwnd, 0x0400, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)); // posted first, then the close
    EXPECT_EQ(msg.message, static_cast<UINT>(0x0400));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
    // WM_CLOSE is recorded on entry and WM_DESTROY inside it, so the latter is the last entry; its
    // PostQuitMessage(7) supplies the wParam checked below.
    DispatchMessageA(&msg);
    EXPECT_EQ(g_Seen.back().message, static_cast<UINT>(WM_DESTROY));
    EXPECT_FALSE(headless::WindowOpen());
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}

// The idle wait of the message loop: an empty peek returns at once; the wait ends at the first message (a
// posted one at once, a key when it comes) or after its time.
TEST_F(Window, PeekReturnsAtOnceAndTheWaitEndsAtTheFirstMessage) {
    UpdateWindow(hwnd);
    const uint32_t start = headless::Clock();
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(headless::Clock(), start);

    // With nothing due, the wait moves the host's clock by the full timeout, which is why exact
    // times can be compared.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 16, QS_ALLINPUT), WAIT_TIMEOUT);
    EXPECT_EQ(headless::Clock() - start, 16u);

    ASSERT_TRUE(headless::ScheduleKey(headless::Clock() + 5, "Z", true));
    // With no handles, WAIT_OBJECT_0 plus the count of 0 means that input arrived. The clock stops
    // at the key: 16 + 5 = 21, not 32.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 16, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(headless::Clock() - start, 21u);
    // Removes the key, so that the last wait can only end because of the posted message.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));

    PostMessageA(hwnd, 0x0400, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 16, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(headless::Clock() - start, 21u);
}

} // namespace
