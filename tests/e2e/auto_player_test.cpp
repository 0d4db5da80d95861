// The automatic player plays the sample campaign through the keys, from the title to the staff roll and
// back to the title, and then on: the short run of the soak, whose figures it prints.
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
constexpr int kSoakTicks = 20000;

class AutoPlayTest : public play::PlayTest, public testing::WithParamInterface<unsigned> {
protected:
    unsigned Seed() const override { return GetParam(); }

    int TitleMenus() const {
        const std::vector<tpTaskProc> tasks = TasksAt(2);
        return static_cast<int>(std::count(tasks.begin(), tasks.end(), TitleMenuTask));
    }
};

// The campaign from the title to the staff roll and back to the title; then the campaign played on and on to
// 20,000 ticks in all, the soak's short run: the next campaign starts from the title, wins its battles, and
// the task pool never fills.
TEST_P(AutoPlayTest, PlaysTheCampaignToTheStaffRollAndBackThenOnAndOn) {
    const CGameData& g = g_GameData;
    StartProgram();
    ASSERT_TRUE(PlayUntil([this] { return TaskPresent(CreditsTask); }, "the staff roll", kSoakTicks));
    EXPECT_EQ(g.m_Progress, kCampaignWon);
    EXPECT_GE(Record().battlesWon, 4) << "the east gate, the goblin hunt twice and the final assault";
    EXPECT_LE(Record().battlesLost, 2);
    EXPECT_GE(Record().growthEditors, 1) << "a unit that gained a level spends its points";
    EXPECT_GE(g.m_RosterCount, 3);
    EXPECT_EQ(g.m_Turn, Record().daysEnded + 1);
    // The shop opened on the last morning: the topics bought, each with its info event.
    EXPECT_EQ(g.m_TopicState[kMayorsRequest - 1], 2);
    EXPECT_GE(Record().infoEvents, 1);
    const play::PlayRecord campaign = Record();

    // After the roll the opening, the title and its file list again, beside the first title's task.
    ASSERT_TRUE(PlayUntil([this] { return g_GameState == kStateFileChoice && TaskPresent(LoadMenuTask); },
                          "the title's file list again", 3000));
    EXPECT_EQ(Record().staffRolls, 1);
    EXPECT_EQ(TitleMenus(), 2);
    const int campaignTicks = TickCount();

    const play::SoakFigures f = Soak(kSoakTicks);
    EXPECT_GE(TickCount(), kSoakTicks);
    EXPECT_GT(Record().daysEnded, campaign.daysEnded) << "the next campaign goes on from day to day";
    EXPECT_GT(Record().battlesWon, campaign.battlesWon);
    EXPECT_LT(Record().peakTasks, tpCTaskManager::kPoolSize);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    EXPECT_TRUE(BoxTexts().empty());
    std::printf(
        "seed %u: the campaign in %d ticks: %d days, %d battles won, %d lost, %d level-ups, %d info events\n",
        GetParam(), campaignTicks, campaign.daysEnded, campaign.battlesWon, campaign.battlesLost,
        campaign.growthEditors, campaign.infoEvents);
    std::printf(
        "%d ticks in all: resident %.1f MB after the first day, %.1f MB at the end, at most %d tasks, "
        "%.0f ticks a second\n",
        TickCount(), Record().residentAfterFirstDay / 1048576.0, f.residentAtEnd / 1048576.0,
        Record().peakTasks, f.ticksPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoPlayTest, testing::Values(1u));

} // namespace
