/*
 * Feeds key and controller events to the application's input part through the headless platform
 * and checks the global key bytes. A key passes through three steps: it is scheduled, the event
 * queue is drained, and PollInput updates the bytes. The fixture points g_App at a new application
 * before each test and clears it afterwards. Other tests make one set-up or reading step fail and
 * check what is logged, kept or released.
 */
#include "engine/app/application.h"
#include "platform/host/headless/headless.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// An application object for g_App to reach, in a fresh directory (it writes log.txt).
class DirectInput : public testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        m_App = std::make_unique<tpCApplication>();
        g_App = m_App.get();
        // These bytes are globals and outlive the fixture, so a key left down by one test would
        // still count in the next.
        g_KeyUp = g_KeyDown = g_KeyLeft = g_KeyRight = g_KeyZ = g_KeyX = g_KeyCtrl = 0;
    }
    // The application is destroyed while g_App still points to it; the pointer is cleared after
    // that.
    void TearDown() override {
        m_App.reset();
        g_App = nullptr;
    }

    bool Initialize() {
        // Static, so that the pointer stored in args stays valid after this function returns.
        static char commandLine[] = "";
        tpWinMainArgs args{GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL};
        // The qualified name selects the input part's own Initialize, whatever the application
        // declares under that name.
        return m_App->tpCDirectInput::Initialize(&args);
    }
    tpCDirectInput& Input() { return *m_App; }

    // The key goes down or up now and the message queue takes the event; then the idle pass polls.
    static void Key(const char* name, bool down) {
        // A failed assertion leaves this helper only; the calling test goes on.
        ASSERT_TRUE(headless::ScheduleKey(headless::Clock(), name, down));
        host::Event e;
        while (host::PollEvent(&e)) {
        }
        PollInput();
    }

    // Built before SetUp runs, so the directory is in place when the application writes its log
    // there.
    test::TempDir m_Dir;
    std::unique_ptr<tpCApplication> m_App;
};

struct KeyByte {
    const char* key;
    uint8_t* byte; // null: no key byte follows this key
};

TEST_F(DirectInput, EachKeyByteFollowsItsKeyAndRightControlSetsNone) {
    ASSERT_TRUE(Initialize());
    const KeyByte cases[] = {{"Up", &g_KeyUp},         {"Down", &g_KeyDown},   {"Left", &g_KeyLeft},
                             {"Right", &g_KeyRight},   {"Z", &g_KeyZ},         {"X", &g_KeyX},
                             {"LeftCtrl", &g_KeyCtrl}, {"RightCtrl", nullptr}, {"Return", nullptr}};
    uint8_t* bytes[] = {&g_KeyUp, &g_KeyDown, &g_KeyLeft, &g_KeyRight, &g_KeyZ, &g_KeyX, &g_KeyCtrl};
    for (const KeyByte& c : cases) {
        SCOPED_TRACE(c.key);
        Key(c.key, true);
        // A row with a null byte matches none of the seven, so all of them must stay 0.
        for (uint8_t* byte : bytes)
            EXPECT_EQ(*byte, byte == c.byte ? 1 : 0);
        Key(c.key, false);
        for (uint8_t* byte : bytes)
            EXPECT_EQ(*byte, 0);
    }
}

// The failure hits the poll that follows the release of Z, so the byte keeps its old 1. The next
// poll needs no new event to see the key up.
TEST_F(DirectInput, LostInputKeepsThePreviousStateForOnePoll) {
    ASSERT_TRUE(Initialize());
    Key("Z", true);
    EXPECT_EQ(g_KeyZ, 1);
    headless::FailNext("Keyboard.GetDeviceState");
    Key("Z", false);
    EXPECT_EQ(g_KeyZ, 1); // lost: the keyboard is acquired again, the state not read
    PollInput();
    EXPECT_EQ(g_KeyZ, 0);
}

TEST_F(DirectInput, OnlyAFailedDirectInput8CreateIsLogged) {
    const char* faults[] = {"DirectInput8Create", "Keyboard.CreateDevice", "Keyboard.SetDataFormat",
                            "Keyboard.SetCooperativeLevel"};
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        tpCLog log; // a fresh log.txt
        headless::FailNext(fault);
        EXPECT_FALSE(Initialize());
        bool logged =
            test::ReadFile("log.txt").find("!-ERROR-! DirectInput8Create.\r\n") != std::string::npos;
        // Comparing the pointers is enough, since fault is a copy of an element of the array.
        EXPECT_EQ(logged, fault == faults[0]);
        // Drops whatever the failed set-up had created, so the next step's failure meets an empty
        // object.
        Input().Release();
    }
}

TEST_F(DirectInput, WithoutControllerOnlyTheKeyboardIsRead) {
    ASSERT_TRUE(Initialize());
    EXPECT_EQ(Input().m_Joystick, nullptr);
    Key("X", true);
    EXPECT_EQ(g_KeyX, 1);
}

TEST_F(DirectInput, AControllerThatRefusesItsSetUpIsDroppedAndTheSetUpGoesOn) {
    for (const char* fault : {"Joystick.SetDataFormat", "Joystick.SetCooperativeLevel"}) {
        SCOPED_TRACE(fault);
        headless::Reset();
        headless::AttachJoystick("Pad", 2, 4, 0);
        headless::FailNext(fault);
        // A controller is optional: its failure costs the controller but not the result, and the
        // keyboard must still work.
        EXPECT_TRUE(Initialize());
        EXPECT_EQ(Input().m_Joystick, nullptr);
        EXPECT_EQ(headless::OpenJoystickCount(), 0);
        Key("Z", true);
        EXPECT_EQ(g_KeyZ, 1);
        Key("Z", false);
        Input().Release();
    }
}

// The first controller's capabilities cannot be read, so the enumeration goes on and the second
// takes its place. Three axes identify the one that is kept, and an open count of 1 shows that the
// first was released.
TEST_F(DirectInput, TheEnumerationReleasesAControllerItReplaces) {
    headless::AttachJoystick("No capabilities", 2, 2, 0);
    headless::AttachJoystick("Pad", 3, 10, 1);
    headless::FailNext("Joystick.GetCapabilities");
    ASSERT_TRUE(Initialize());
    ASSERT_NE(Input().m_Joystick, nullptr);
    EXPECT_EQ(headless::OpenJoystickCount(), 1);
    EXPECT_EQ(Input().m_JoystickCaps.dwAxes, 3u);
    PollInput();
    EXPECT_EQ(Input().m_JoystickState.lX, 0); // centred in the game's range -1000..1000
    EXPECT_EQ(Input().m_JoystickState.lZ, 0);
    Input().Release();
    EXPECT_EQ(Input().m_Joystick, nullptr);
    EXPECT_EQ(Input().m_Keyboard, nullptr);
    EXPECT_EQ(Input().m_DirectInput, nullptr);
    EXPECT_EQ(headless::OpenJoystickCount(), 0);
}

} // namespace
