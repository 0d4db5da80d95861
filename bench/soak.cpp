// The soak: the automatic player loops the sample campaign on the headless host, title to staff roll and
// back, for 1,000,000 ticks (--ticks=N) with a fixed seed (--seed=N), and reports the resident memory after
// the first day and at the end (goal: the same within 1 MB), the scheduler's peak task count and the ticks
// per second. It runs as one test of the play fixture, so that the scene harness sets the program up.
#include "tests/e2e/play_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int64_t g_Ticks = 1000000;
unsigned g_Seed = 1;
constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr double kGoalMegabytes = 1.0;

class SoakRun : public play::PlayTest {
protected:
    unsigned Seed() const override { return g_Seed; }
};

TEST_F(SoakRun, CampaignLoop) {
    StartProgram();
    const play::SoakFigures f = Soak(g_Ticks);
    const play::PlayRecord& r = Record();
    const double grown = (f.residentAtEnd - r.residentAfterFirstDay) / kMegabyte;
    std::printf("soak: %lld ticks, seed %u\n", static_cast<long long>(f.ticks), g_Seed);
    std::printf("  campaigns won to the staff roll: %d; days: %d; battles won %d, lost %d\n", r.staffRolls,
                r.daysEnded, r.battlesWon, r.battlesLost);
    std::printf(
        "  resident memory: %.2f MB after the first day, %.2f MB at the end (%+.2f MB; goal within %.0f MB: "
        "%s)\n",
        r.residentAfterFirstDay / kMegabyte, f.residentAtEnd / kMegabyte, grown, kGoalMegabytes,
        grown <= kGoalMegabytes && grown >= -kGoalMegabytes ? "met" : "missed");
    std::printf("  peak task count: %d\n", r.peakTasks);
    std::printf("  ticks per second: %.0f\n", f.ticksPerSecond);
    EXPECT_GE(f.ticks, g_Ticks);
    EXPECT_GT(r.staffRolls, 0);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    EXPECT_TRUE(BoxTexts().empty());
}

// The value of an option "--name=value", or null.
const char* Option(const char* arg, const char* name) {
    const size_t length = std::strlen(name);
    return std::strncmp(arg, name, length) == 0 && arg[length] == '=' ? arg + length + 1 : nullptr;
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (const char* value = Option(argv[i], "--ticks")) {
            g_Ticks = std::atoll(value);
        } else if (const char* seed = Option(argv[i], "--seed")) {
            g_Seed = static_cast<unsigned>(std::strtoul(seed, nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: soak [--ticks=N] [--seed=N]\n");
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
