// The program's main loop and its set-up and shut-down, run whole on the headless host.
#include "tests/e2e/program_run.h"
#include "tests/sampledata/sample_fixture.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

constexpr uint32_t kStart = 5'000'000; // the headless clock's start value

struct Tick {
    uint32_t time;
    bool active;
    unsigned z; // the key byte g_KeyZ
};

// Each run works in a fresh copy of the sample data set, so the scenes it reaches find their files.
class MainLoop : public testing::Test {
protected:
    void SetUp() override { test::CopyGeneratedSet(); }

    // Runs the headless program on the scenario lines; a close event at closeAt ends it.
    test::RunResult Run(const std::string& scenario) {
        test::WriteFile("scenario.txt", scenario);
        return test::RunProgram(WARBAND_HEADLESS, {"scenario.txt"});
    }
    std::vector<Tick> Ticks() {
        std::vector<Tick> ticks;
        std::istringstream in(test::ReadFile("ticks.txt"));
        std::string line;
        while (std::getline(in, line)) {
            Tick t{};
            unsigned active = 0;
            if (std::sscanf(line.c_str(), "%u active=%u z=%u", &t.time, &active, &t.z) == 3) {
                t.active = active != 0;
                ticks.push_back(t);
            }
        }
        return ticks;
    }
    static std::string Close(uint32_t at) { return "event " + std::to_string(at) + " close\n"; }

    test::TempDir dir;
};

TEST_F(MainLoop, TicksAtOnceThenEvery16Milliseconds) {
    test::RunResult r = Run(Close(kStart + 100));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<Tick> ticks = Ticks();
    ASSERT_GE(ticks.size(), 6u);
    EXPECT_EQ(ticks[0].time, kStart); // the first idle pass ticks at once
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i].time - ticks[i - 1].time, 16u) << i;
}

// The paint message of the window's creation comes before the device exists and runs no tick (none at the
// start time); a paint once the device exists runs one at once, and the loop's own pace stays as it was.
TEST_F(MainLoop, APaintAfterTheDeviceExistsRunsATickAtOnce) {
    test::RunResult r = Run("event 5000040 expose\n" + Close(kStart + 100));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<Tick> ticks = Ticks();
    ASSERT_GE(ticks.size(), 6u);
    std::vector<uint32_t> times;
    for (const Tick& t : ticks)
        times.push_back(t.time - kStart);
    EXPECT_EQ(std::vector<uint32_t>(times.begin(), times.begin() + 6),
              (std::vector<uint32_t>{0, 16, 32, 40, 48, 64}));
}

TEST_F(MainLoop, ALateTickIsNotCaughtUp) {
    test::RunResult r = Run("work 3 40\n" + Close(kStart + 200));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<Tick> ticks = Ticks();
    ASSERT_GE(ticks.size(), 6u);
    EXPECT_EQ(ticks[3].time - ticks[2].time, 40u); // the 40 ms tick, then the next idle pass at once
    EXPECT_EQ(ticks[4].time - ticks[3].time, 16u); // 16 ms after the late tick began, not sooner
}

TEST_F(MainLoop, TicksKeepTheirPaceAcrossTheTimerWrap) {
    test::RunResult r = Run("clock 4294967200\n" + Close(100));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<Tick> ticks = Ticks();
    ASSERT_GE(ticks.size(), 10u);
    EXPECT_GT(ticks.front().time, ticks.back().time); // the clock did wrap during the run
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_EQ(static_cast<uint32_t>(ticks[i].time - ticks[i - 1].time), 16u) << i;
}

TEST_F(MainLoop, AnInactiveWindowStillTicks) {
    test::RunResult r = Run("event 5000050 deactivate\nevent 5000100 activate\n" + Close(kStart + 150));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<Tick> ticks = Ticks();
    ASSERT_GE(ticks.size(), 9u);
    EXPECT_TRUE(ticks[2].active);  // 5000033
    EXPECT_FALSE(ticks[4].active); // 5000065
    EXPECT_FALSE(ticks[6].active); // 5000097
    EXPECT_TRUE(ticks[7].active);  // 5000113
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i].time - ticks[i - 1].time, 16u) << i;
}

TEST_F(MainLoop, AnInactiveWindowKeepsTheKeyBytesOfItsLastPoll) {
    test::RunResult r = Run("key 5000020 Z down\nevent 5000040 deactivate\nkey 5000050 Z up\n"
                            "event 5000090 activate\n" +
                            Close(kStart + 130));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<Tick> ticks = Ticks();
    ASSERT_GE(ticks.size(), 8u);
    EXPECT_EQ(ticks[0].z, 0u); // 5000001
    EXPECT_EQ(ticks[2].z, 1u); // 5000033: Z is down
    EXPECT_EQ(ticks[4].z, 1u); // 5000065: Z is up, but the window is inactive: no poll
    EXPECT_EQ(ticks[6].z, 0u); // 5000097: active again, polled
}

// The working directory reaches the sound players' loaders as the host names it: set-up goes on in a folder
// of any name, and fails at the first player only when the folder's path does not fit the platform's.
TEST_F(MainLoop, SetUpTakesAWorkingDirectoryOfAnyNameUpToTheFullPathLength) {
    const struct {
        const char* name;
        std::string folder; // entered depth times below the test's directory
        int depth;
        int exitCode;
    } cases[] = {
        {"Japanese", reinterpret_cast<const char*>(u8"日本語のフォルダ"), 1, 0},
        {"AccentedLatin", reinterpret_cast<const char*>(u8"Café"), 1, 0},
        {"LongerThan1000Bytes", std::string(200, 'd'), 5, 0},
        {"LongerThan4096Bytes", std::string(200, 'd'), 21, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.depth; ++i) {
            std::filesystem::create_directory(c.folder);
            std::filesystem::current_path(c.folder);
        }
        test::RunResult r = Run(Close(kStart + 50));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        std::string log = test::ReadFile("log.txt");
        EXPECT_EQ(log.find(">>ERROR!! CreateAudio!!\r\n") != std::string::npos, c.exitCode != 0) << log;
        EXPECT_NE(log.find("--- LOG END ---\r\n"), std::string::npos);
        std::filesystem::current_path(dir.Path());
    }
}

// Every set-up step, failed in turn: the program ends with 1 before its first tick, the log holds the step's
// own failure line (and no other step's), and the log is whole.
TEST_F(MainLoop, AFailedSetUpStepEndsWithOneItsLogLineAndAFullLog) {
    const struct {
        const char* step;
        const char* function; // the platform function that fails
        int count;            // calls that fail
        int after;            // calls that pass first
        const char* line;     // the step's failure line; null: it writes none
    } cases[] = {
        {"window", "CreateWindowExA", 1, 0, nullptr},
        {"Direct3D", "Direct3DCreate8", 1, 0, "!-ERROR-! Direct3DCreate8"},
        {"display mode", "GetAdapterDisplayMode", 1, 0, "!-ERROR-! GetAdapterDisplayMode"},
        {"device, both vertex processing modes", "CreateDevice", 2, 0, "!-ERROR-! CreateDevice"},
        {"DirectInput", "DirectInput8Create", 1, 0, "!-ERROR-! DirectInput8Create."},
        {"keyboard", "Keyboard.CreateDevice", 1, 0, nullptr},
        {"keyboard format", "Keyboard.SetDataFormat", 1, 0, nullptr},
        {"keyboard cooperation", "Keyboard.SetCooperativeLevel", 1, 0, nullptr},
        {"font", "D3DXCreateFont", 1, 0, "!-ERROR-! D3DXCreateFont"},
        {"sprite", "D3DXCreateSprite", 1, 0, "!-ERROR-! D3DXCreateSprite"},
        {"sound player: COM", "CoInitialize", 1, 0, ">>ERROR!! CreateAudio!!"},
        {"sound player: performance", "CoCreateInstance", 1, 0, ">>ERROR!! CreateAudio!!"},
        {"sound player: audio", "InitAudio", 1, 0, ">>ERROR!! CreateAudio!!"},
        {"sound player: loader", "CoCreateInstance", 1, 1, ">>ERROR!! CreateAudio!!"},
        {"sound player: search directory", "SetSearchDirectory", 1, 0, ">>ERROR!! CreateAudio!!"},
        {"sound path", "CreateStandardAudioPath", 1, 0, ">>ERROR!! CreateStandardPath!!"},
        {"MIDI player: COM", "CoInitialize", 1, 1, ">>ERROR!! CreateAudio(midi)!!"},
        {"MIDI player: performance", "CoCreateInstance", 1, 2, ">>ERROR!! CreateAudio(midi)!!"},
        {"MIDI player: audio", "InitAudio", 1, 1, ">>ERROR!! CreateAudio(midi)!!"},
        {"MIDI player: loader", "CoCreateInstance", 1, 3, ">>ERROR!! CreateAudio(midi)!!"},
        {"MIDI player: search directory", "SetSearchDirectory", 1, 1, ">>ERROR!! CreateAudio(midi)!!"},
        {"MIDI path", "CreateStandardAudioPath", 1, 1, ">>ERROR!! CreateStandardPath(midi)!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        test::RunResult r = Run(std::string("fail ") + c.function + " " + std::to_string(c.count) + " " +
                                std::to_string(c.after) + "\n" + Close(kStart + 50));
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_TRUE(Ticks().empty());
        const std::string log = test::ReadFile("log.txt");
        EXPECT_EQ(log.rfind("--- LOG START ---\r\n", 0), 0u);
        EXPECT_NE(log.find("--- LOG END ---\r\n"), std::string::npos);
        for (const auto& other : cases) {
            if (!other.line) continue;
            const bool own = c.line && std::string(c.line) == other.line;
            EXPECT_EQ(log.find(std::string(other.line) + "\r\n") != std::string::npos, own)
                << other.line << "\n"
                << log;
        }
        if (!c.line) {
            EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
        }
    }
}

TEST_F(MainLoop, ClosingTheWindowQuitsWithZeroAndLeavesTheWholeLog) {
    test::RunResult r = Run(Close(kStart + 50));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The headless wall clock stands at 2004/3/7 9:05:12; the graphics release lines follow the end lines.
    const std::string expected = "--- LOG START ---\r\n"
                                 "\x81\xA1 2004/3/7 9:5:12\r\n"
                                 " \r\n"
                                 "--- Initialize DirectGraphics ---\r\n"
                                 "  \x81\xA1 Complete-Direct3DCretae8.\r\n"
                                 "  \x81\xA1 Complete-GetAdapterDisplayMode.\r\n"
                                 "    \x81\x84[ X8R8G8B8 ]\r\n"
                                 "  \x81\xA1 Complete-CreateDevice : Mode - D3DDEVTYPE_HAL / "
                                 "D3DCREATE_HARDWARE_VERTEXPROCESSING\r\n\r\n"
                                 "\x81\x40\x81\xA1 Complete-D3DXCreateFont.\r\n\r\n"
                                 "---CreateSpriteObject---\r\n"
                                 "  \x81\xA1 Complete-D3DXCreateSprite.\r\n\r\n"
                                 "--- LOG END ---\r\n"
                                 "\x81\xA1 2004/3/7 9:5:12 \r\n\r\n"
                                 "---ReleaseDirectXObject---\r\n"
                                 "  \x81\xA1 Complete.\r\n\r\n";
    EXPECT_EQ(test::ReadFile("log.txt"), expected);
    // No tick runs once the window is gone: the last tick began before the close.
    std::vector<Tick> ticks = Ticks();
    ASSERT_FALSE(ticks.empty());
    EXPECT_LT(ticks.back().time, kStart + 50);
}

// The real program on SDL's dummy drivers, in the sample set so that its start goes on: a terminal's Ctrl+C
// or a SIGTERM shuts it down in order.
TEST(Program, SigtermShutsTheWindowedBuildDownInOrder) {
    test::TempDir dir;
    test::CopyGeneratedSet();
    test::RunResult r = test::RunProgram(WARBAND_WINDOWED_PROGRAM, {},
                                         {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, 1000, SIGTERM);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string log = test::ReadFile("log.txt");
    EXPECT_EQ(log.rfind("--- LOG START ---\r\n", 0), 0u);
    const std::string end = "---ReleaseDirectXObject---\r\n  \x81\xA1 Complete.\r\n\r\n";
    ASSERT_GE(log.size(), end.size());
    EXPECT_EQ(log.substr(log.size() - end.size()), end);
    EXPECT_NE(log.find("--- LOG END ---\r\n"), std::string::npos);
}

} // namespace
