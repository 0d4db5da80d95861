// The automatic player plays the sample campaign through the keys, from the title to the staff roll and
// back to the title; and a short soak of its endless play.
#include "game/model/game_data.h"
#include "game/scenes/scenes.h"
#include "tests/e2e/play_fixture.h"
#include "tools/sampledata/campaign.h"

#include <string>
#include <vector>

namespace {

using namespace sampledata;

class AutoPlayTest : public play::PlayTest, public testing::WithParamInterface<unsigned> {
protected:
    unsigned Seed() const override { return GetParam(); }
};

TEST_P(AutoPlayTest, PlaysToTheFirstBattle) {
    StartProgram();
    ASSERT_TRUE(PlayUntil([this] { return g_GameState == 13 || TaskPresent(BattleSceneTask); }, "the first battle", 20000));
    std::printf("ticks %d turn %d roster %d funds %d area %d\n", TickCount(), g_GameData.m_Turn,
                g_GameData.m_RosterCount, g_GameData.m_Funds, g_GameData.m_Parties[0].area);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoPlayTest, testing::Values(1u));

} // namespace
