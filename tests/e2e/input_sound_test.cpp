// The keyboard and the sound set-up in the whole program on the headless host.
#include "tests/e2e/program_run.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

// Runs the headless program as a child on a scenario written here and judges it by what it leaves
// behind: the exit code, the tick trace for the keyboard and log.txt for the sound set-up.
// KeyTicks turns the trace into records and ZAt looks one up by clock time.
struct KeyTick {
    uint32_t time;
    unsigned active, z;
};

std::vector<KeyTick> KeyTicks() {
    std::vector<KeyTick> ticks;
    std::istringstream in(test::ReadFile("ticks.txt"));
    std::string line;
    while (std::getline(in, line)) {
        KeyTick t{};
        // Only a line that yields all three fields counts; the x field after them is left unread.
        if (std::sscanf(line.c_str(), "%u active=%u z=%u", &t.time, &t.active, &t.z) == 3) ticks.push_back(t);
    }
    return ticks;
}

// The key byte of the tick that began at or after ms.
unsigned ZAt(const std::vector<KeyTick>& ticks, uint32_t ms) {
    for (const KeyTick& t : ticks)
        if (t.time >= ms) return t.z;
    ADD_FAILURE() << "no tick at " << ms;
    // Neither 0 nor 1, so the caller's comparison fails too.
    return 2;
}

TEST(ProgramInput, AnInactiveWindowKeepsTheKeyBytesOfItsLastPoll) {
    test::TempDir dir;
    // Z goes up at 5000050, inside the inactive span from 5000040 to 5000090, so a poll there
    // would show as 0.
    test::WriteFile("scenario.txt", "key 5000020 Z down\n"
                                    "event 5000040 deactivate\n"
                                    "key 5000050 Z up\n"
                                    "event 5000090 activate\n"
                                    "event 5000130 close\n");
    test::RunResult r = test::RunProgram(WARBAND_HEADLESS, {"scenario.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<KeyTick> ticks = KeyTicks();
    EXPECT_EQ(ZAt(ticks, 5000001), 0u);
    EXPECT_EQ(ZAt(ticks, 5000021), 1u);
    EXPECT_EQ(ZAt(ticks, 5000060), 1u); // the key is up, but the window is inactive: no poll
    EXPECT_EQ(ZAt(ticks, 5000091), 0u); // active again: the next poll reads it
}

struct AudioFailure {
    const char* fault;
    const char* line;
};

TEST(ProgramSound, AFailedAudioStepEndsTheSetUpWithItsLogLine) {
    const AudioFailure cases[] = {{"InitAudio", ">>ERROR!! CreateAudio!!\r\n"},
                                  {"CreateStandardAudioPath", ">>ERROR!! CreateStandardPath!!\r\n"}};
    for (const AudioFailure& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh directory for each case, so the log of the one before cannot satisfy the checks.
        test::TempDir dir;
        test::WriteFile("scenario.txt", std::string("fail ") + c.fault + " 1\nevent 5000050 close\n");
        test::RunResult r = test::RunProgram(WARBAND_HEADLESS, {"scenario.txt"});
        // A run ended by the close event alone returns 0, as in the keyboard test.
        EXPECT_EQ(r.exitCode, 1) << r.output;
        std::string log = test::ReadFile("log.txt");
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        EXPECT_NE(log.find("--- LOG END ---\r\n"), std::string::npos);
    }
}

} // namespace
