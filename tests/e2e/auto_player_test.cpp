// The automatic player plays the sample campaign through the keys, from the title to the staff roll and
// back to the title; and a short soak of its endless play, whose figures it prints.
#include "game/model/game_data.h"
#include "game/scenes/scenes.h"
#include "tests/e2e/play_fixture.h"
#include "tools/sampledata/campaign.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace sampledata;

constexpr int32_t kStateFileChoice = 12;

class AutoPlayTest : public play::PlayTest, public testing::WithParamInterface<unsigned> {
protected:
    unsigned Seed() const override { return GetParam(); }

    int TitleMenus() const {
        const std::vector<tpTaskProc> tasks = TasksAt(2);
        return static_cast<int>(std::count(tasks.begin(), tasks.end(), TitleMenuTask));
    }
};

TEST_P(AutoPlayTest, PlaysTheCampaignFromTheTitleToTheStaffRollAndBack) {
    const CGameData& g = g_GameData;
    StartProgram();
    ASSERT_TRUE(PlayUntil([this] { return TaskPresent(CreditsTask); }, "the staff roll", 20000));
    EXPECT_EQ(g.m_Progress, kCampaignWon);
    EXPECT_GE(Record().battlesWon, 4) << "the east gate, the goblin hunt twice and the final assault";
    EXPECT_LE(Record().battlesLost, 2);
    EXPECT_GE(Record().growthEditors, 1) << "a unit that gained a level spends its points";
    EXPECT_GE(g.m_RosterCount, 3);
    EXPECT_EQ(g.m_Turn, Record().daysEnded + 1);
    // The shop opened on the last morning: the topics bought, each with its info event.
    EXPECT_EQ(g.m_TopicState[kMayorsRequest - 1], 2);
    EXPECT_GE(Record().infoEvents, 1);

    // After the roll the opening, the title and its file list again, beside the first title's task.
    ASSERT_TRUE(PlayUntil([this] { return g_GameState == kStateFileChoice && TaskPresent(LoadMenuTask); },
                          "the title's file list again", 3000));
    EXPECT_EQ(Record().staffRolls, 1);
    EXPECT_EQ(TitleMenus(), 2);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    EXPECT_TRUE(BoxTexts().empty());
    std::printf("seed %u: %d ticks, %d days, %d battles won, %d lost, %d level-ups, %d info events, at most "
                "%d tasks\n",
                GetParam(), TickCount(), Record().daysEnded, Record().battlesWon, Record().battlesLost,
                Record().growthEditors, Record().infoEvents, Record().peakTasks);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoPlayTest, testing::Values(1u));

// The campaign played over and over for 20,000 ticks: each campaign is won in four battles at least and ends
// in the staff roll, and the next one starts from the title; the task pool never fills.
class SoakTest : public play::PlayTest {
protected:
    unsigned Seed() const override { return 2; }
};

TEST_F(SoakTest, LoopsTheCampaignForTwentyThousandTicks) {
    const play::SoakFigures f = Soak(20000);
    EXPECT_GE(f.ticks, 20000);
    EXPECT_GE(f.record.staffRolls, 1);
    EXPECT_GT(f.record.daysEnded, 2 * f.record.staffRolls);
    EXPECT_GE(f.record.battlesWon, 4 * f.record.staffRolls);
    EXPECT_LT(f.record.peakTasks, tpCTaskManager::kPoolSize);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    EXPECT_TRUE(BoxTexts().empty());
    std::printf(
        "%lld ticks: %d staff rolls, %d days, resident %.1f MB after the first day, %.1f MB at the end, "
        "at most %d tasks, %.0f ticks a second\n",
        static_cast<long long>(f.ticks), f.record.staffRolls, f.record.daysEnded,
        f.residentAfterFirstDay / 1048576.0, f.residentAtEnd / 1048576.0, f.record.peakTasks,
        f.ticksPerSecond);
}

} // namespace
