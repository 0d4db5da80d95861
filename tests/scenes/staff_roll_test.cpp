// The staff roll, run on the scene harness after the opening has loaded its pictures.
#include "engine/app/frame_tasks.h"
#include "game/app/game_app.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"
#include "tests/scenes/event_support.h"
#include "tests/scenes/phase_support.h"
#include "tests/support/files.h"
#include "tests/support/scene_harness.h"
#include "tools/datawriter/datawriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using phases::Append;
using phases::Describe;
using phases::kFadeInSquares;
using phases::Phase;

// The seven cards: strips of g_TexCrews as "g_TexCrews[left,top,right,bottom]@x,y", the logo as its member.
const char* const kCards[7] = {
    "g_TexCrews[0,0,128,32]@260,175",
    "g_TexCrews[0,32,128,64]@220,150 g_TexCrews[0,64,128,96]@320,200",
    "g_TexCrews[0,96,128,128]@220,150 g_TexCrews[0,128,128,160]@320,200",
    "g_TexCrews[0,96,128,128]@220,150 g_TexCrews[0,160,128,192]@320,200",
    "g_TexCrews[0,96,128,128]@220,150 g_TexCrews[0,192,128,224]@320,200",
    "g_TexCrews[0,224,128,256]@220,150 g_TexCrews[0,256,128,288]@320,200",
    "g_TexCrews[0,288,128,320]@260,150 g_TexLogoFernwick@250,200",
};

class StaffRollTest : public phases::PhaseTest {
protected:
    // The program after the title: the opening has loaded the pictures and the game is loaded.
    void StartGame() {
        StartProgram();
        Tick(5);
        Press("Z");
        scene::RemoveTasks(TitleMenuTask);
        ASSERT_TRUE(LoadGame());
    }
    // The program as the event task leaves it when a script asks for the roll: the state is 0 and the roll
    // is added at level 2.
    void StartRoll() {
        StartGame();
        g_GameState = 0;
        g_GameData.m_CreditsRequested = 1;
        AddTask(2, CreditsTask);
    }
    // Ticks while the roll exists: what each tick drew, and the fade squares in order.
    std::vector<Phase> RunRoll(std::vector<int>* squares) {
        std::vector<Phase> phases;
        for (int n = 0; n < 3000 && TaskPresent(CreditsTask); ++n) {
            Tick();
            for (const scene::SpriteDraw& d : Sprites())
                if (Describe(d) == "fade") squares->push_back(std::stoi(d.texture.substr(10)));
            Append(phases, Phase{phases::DescribeAll(Sprites()), 1});
        }
        return phases;
    }
    // The roll started and run to its end.
    void StartRollAtItsEnd() {
        StartRoll();
        JumpToTheEnd();
    }
    // The roll's first tick, then a jump to its end: the cards themselves are another test's.
    void JumpToTheEnd() {
        Tick();
        tpCTaskManager& tasks = g_GameApp.m_TaskManager;
        for (int i = 0; i < tpCTaskManager::kPoolSize; ++i)
            if (tasks.m_Pool[i].callback == CreditsTask) tasks.m_Pool[i].step = 5;
    }
    static void WriteDayStart(const std::vector<datawriter::ScriptRecord>& records) {
        test::WriteFile("data/event/event.esc", datawriter::ScriptFile(records));
    }
};

// Seven cards of 276 ticks: 32 fading in, 180 held, 32 fading out, 32 black; no key shortens it.
TEST_F(StaffRollTest, SevenCardsIn1932TicksThatNoKeySkips) {
    // Without a day-start script the roll ends into the opening, which draws nothing on its first tick.
    std::filesystem::remove("data/event/event.esc");
    StartRoll();
    Hold("Z");
    Hold("X");
    std::vector<int> squares;
    const std::vector<Phase> phases = RunRoll(&squares);
    std::vector<Phase> expected = {{"", 1}};
    for (const char* card : kCards) {
        const std::string fading = std::string(card) + " fade";
        for (const Phase& p : std::vector<Phase>{{fading, 32}, {card, 180}, {fading, 32}, {"", 32}})
            Append(expected, p);
    }
    // The end's tick draws nothing either.
    Append(expected, Phase{"", 1});
    EXPECT_EQ(phases, expected);
    int ticks = 0;
    for (const Phase& p : phases)
        ticks += p.ticks;
    EXPECT_EQ(ticks, 1 + 1932 + 1);

    ASSERT_EQ(squares.size(), 7u * 64u);
    for (int c = 0; c < 32; ++c) {
        EXPECT_EQ(squares[c], kFadeInSquares[c]) << "fade-in tick " << c + 1;
        EXPECT_EQ(squares[32 + c], 7 - kFadeInSquares[c]) << "fade-out tick " << c + 1;
    }
}

// After the roll the day-start script is opened: when its first record finishes it (or it cannot be opened),
// the opening comes back; otherwise the day goes on, with its music and the event task at their levels.
TEST_F(StaffRollTest, TheDayStartScriptDecidesWhatFollows) {
    const struct {
        const char* name;
        bool missing;
        std::vector<datawriter::ScriptRecord> script;
        bool dayGoesOn;
    } cases[] = {
        {"no day-start script", true, {}, false},
        {"a script that finishes in its first record", false, {{0, {"the end"}, {{11, {}}}}}, false},
        {"a script with something to show", false, {{1, {"morning"}, {}}, {0, {"noon"}, {{11, {}}}}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        if (c.missing)
            std::filesystem::remove("data/event/event.esc");
        else
            WriteDayStart(c.script);
        ClearSounds();
        StartRollAtItsEnd();
        EXPECT_EQ(g_GameData.m_CreditsRequested, 0) << "the request was acted on when the roll started";
        Tick();
        EXPECT_FALSE(TaskPresent(CreditsTask));
        if (c.dayGoesOn) {
            EXPECT_EQ(g_GameState, 5);
            EXPECT_EQ(g_HelpMessage, 1);
            EXPECT_EQ(g_SubState, 4);
            EXPECT_EQ(g_GameData.m_CurrentEvent, 1);
            EXPECT_EQ(TasksAt(2), std::vector<tpTaskProc>{BackdropTask});
            EXPECT_EQ(TasksAt(3), std::vector<tpTaskProc>{BgmTask});
            EXPECT_EQ(TasksAt(7), std::vector<tpTaskProc>{EventTask});
            EXPECT_FALSE(TaskPresent(OpeningTask));
            // The day is not silent.
            Tick();
            const auto& sounds = Sounds();
            EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const scene::SoundEvent& e) {
                return e.started && e.player == "g_SoundMidi" && e.segment == "g_BgmNormal";
            }));
        } else {
            EXPECT_EQ(g_GameState, 0);
            EXPECT_EQ(TasksAt(2), std::vector<tpTaskProc>{OpeningTask});
            EXPECT_FALSE(TaskPresent(EventTask));
            EXPECT_FALSE(TaskPresent(BackdropTask));
        }
    }
}

// The script that asked for the roll left its record 1 in the message window; the day-start script that
// follows the roll shows its own record 1.
TEST_F(StaffRollTest, TheDayAfterTheRollShowsItsOwnFirstRecord) {
    StartGame();
    events::ResetMessageState();
    g_MessageFast = 0;
    g_CurParty = 1;
    g_GameState = 7;
    test::WriteFile("data/event/event_end.esc", datawriter::ScriptFile({{2, {"farewell"}, {{49, {}}}}}));
    WriteDayStart({{1, {"morning"}, {}}, {0, {"noon"}, {{11, {}}}}});
    AddTask(7, EventTask);
    Tick();
    ASSERT_EQ(g_SubState, 4);
    const std::vector<uint32_t> farewell = scene::Texels(g_ResourceStore.g_TexHelpText);
    ASSERT_FALSE(farewell.empty());
    Press("Z"); // the script ends with its one record and asks for the roll
    ASSERT_TRUE(TaskPresent(CreditsTask));
    JumpToTheEnd();
    Tick();
    ASSERT_EQ(g_GameState, 5);
    ASSERT_EQ(g_GameData.m_CurrentEvent, 1);
    EXPECT_EQ(SpritesOf("g_TexHelpText").size(), 1u);
    EXPECT_NE(scene::Texels(g_ResourceStore.g_TexHelpText), farewell);
}

// Once the roll has run, a day whose scripts ask for nothing plays on to the camp instead of rolling again.
TEST_F(StaffRollTest, AfterTheRollTheDayPlaysOnToTheCamp) {
    // The day-start script shows one text the first time and finishes in its first record afterwards.
    WriteDayStart(
        {{1, {"after the roll"}, {{1, {5, 90}}, {11, {}}, {9, {}}, {3, {90}}}}, {0, {"on"}, {{11, {}}}}});
    StartRollAtItsEnd();
    Tick();
    ASSERT_EQ(g_GameState, 5);
    EXPECT_TRUE(WaitUntil(
        [this] {
            if (g_GameState == 1 || TaskPresent(CreditsTask)) return true;
            if (g_KeyWait == 0) Hold("Z");
            Tick();
            Release("Z");
            return false;
        },
        "the camp or the roll", 3000));
    EXPECT_EQ(g_GameState, 1);
    EXPECT_FALSE(TaskPresent(CreditsTask));
}

} // namespace
