// The opening, the title menu, the music and the backdrop, run on the scene harness.
#include "engine/app/frame_tasks.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/quad.h"
#include "game/app/game_app.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"
#include "platform/host/headless/headless.h"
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

const char kResourceBox[] = "リソースの初期化に失敗しました！";
const char kGameDataBox[] = "ゲームデータの初期化に失敗しました！";

const char kLogo[] = "g_TexLogoQk@220,120";
const char kLogoFading[] = "g_TexLogoQk@220,120 fade";
const char kText[] = "g_TexInfoText@140,150";
const char kTextFading[] = "g_TexInfoText@140,150 fade";
const char kTitleFading[] = "g_TexLogoLowmarsh@40,50 g_TexTitle@195,180 fade";
// The title's last fade tick: the title menu takes the opening's task record and runs at level 2 of the same
// tick, so the title screen shows without a frame between.
const char kTitleArrives[] = "g_TexLogoLowmarsh@40,50 g_TexTitle@195,180 fade g_TexLogoLowmarsh@40,50 "
                             "g_TexTitle@195,180 g_TexMenu@190,260 g_TexLogoTallbow@170,400 "
                             "g_TexLogoFernwick@340,400 g_TexNotice@80,450";

std::vector<Phase> Card(const char* fading, const char* held) {
    return {{fading, 32}, {held, 180}, {fading, 32}, {"", 32}};
}

struct OpeningRun {
    std::vector<Phase> phases;
    std::vector<std::vector<uint32_t>> cardFrames; // the first held frame of each text card
};

class OpeningTest : public phases::PhaseTest {
protected:
    static void WriteOpening(const std::vector<std::string>& lines) {
        test::WriteFile("data/event/opening.dat", datawriter::TextFile(lines));
    }
    static std::vector<std::string> Lines(int first, int last) {
        std::vector<std::string> lines;
        for (int n = first; n <= last; ++n)
            lines.push_back("opening line " + std::to_string(n));
        return lines;
    }

    std::string DescribeTick() const { return phases::DescribeAll(Sprites()); }

    // Ticks while the opening task exists (at most limit ticks).
    OpeningRun RunOpening(int limit = 5000) {
        OpeningRun run;
        for (int n = 0; n < limit && TaskPresent(OpeningTask); ++n) {
            Tick();
            const std::string draws = DescribeTick();
            if (draws == kText && run.phases.back().draws != kText)
                run.cardFrames.push_back(headless::LastFrame().pixels);
            Append(run.phases, Phase{draws, 1});
        }
        return run;
    }

    // The opening from WinMain up to the first tick of the logo card.
    void StartToLogoCard() {
        StartProgram();
        Tick(5);
    }
    // The opening skipped with Z as soon as it can be, and the title's lock-out waited out.
    void StartToTitle() {
        StartToLogoCard();
        Press("Z");
        ASSERT_TRUE(TaskPresent(TitleMenuTask));
        ASSERT_TRUE(WaitUntil([] { return g_KeyWait == 0; }, "the lock-out ends"));
    }
    // Z on the title: the game starts.
    void ConfirmTitle() {
        Press("Z");
        Tick();
        ASSERT_EQ(g_GameState, 12);
    }
    // What the event task does on its way back to the title: it removes itself (the load menu is gone long
    // before), sets the state to 0 and adds the opening at level 2.
    void ReturnToTitle() {
        scene::RemoveTasks(EventTask);
        scene::RemoveTasks(LoadMenuTask);
        g_GameState = 0;
        AddTask(2, OpeningTask);
    }
    bool Contains(const std::vector<std::string>& lines, const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The Direct3D textures of every member the opening fills.
    static std::vector<IDirect3DTexture8*> OpeningTextures() {
        std::vector<IDirect3DTexture8*> textures;
        CResourceStore& s = g_ResourceStore;
        for (tpCTexture* texture :
             {&s.g_TexLogoLowmarsh, &s.g_TexLogoQk, &s.g_TexLogoTallbow, &s.g_TexLogoFernwick, &s.g_TexNotice,
              &s.g_TexMenu, &s.g_TexTitle, &s.g_TexCrews, &s.g_TexInfoText})
            textures.push_back(texture->m_Texture);
        for (tpCTexture& texture : s.g_TexFade)
            textures.push_back(texture.m_Texture);
        return textures;
    }
    bool Quit() const { return g_GameApp.m_TaskManager.m_Stop == 1 && !headless::WindowOpen(); }
};

std::vector<Phase> OpeningStart() {
    std::vector<Phase> phases = {{"", 5}};
    Append(phases, Card(kLogoFading, kLogo));
    return phases;
}

TEST_F(OpeningTest, AFadeStepTakesItsSquareFromTheTickCounter) {
    StartToLogoCard();
    const std::vector<scene::SpriteDraw> logo = {{"g_TexLogoQk", 0, 0, 256, 256, 220, 120, 1, 1, 0xFFFFFFFF}};
    auto expectFade = [&](int tick, int square) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        Tick();
        ASSERT_EQ(Sprites().size(), 2u);
        EXPECT_EQ(Describe(Sprites()[0]), kLogo);
        EXPECT_EQ(Sprites()[1].texture, "g_TexFade[" + std::to_string(square) + "]");
        EXPECT_EQ(Describe(Sprites()[1]), "fade");
    };
    for (int c = 0; c < 32; ++c)
        expectFade(c + 1, kFadeInSquares[c]);
    for (int c = 0; c < 180; ++c) {
        Tick();
        ASSERT_EQ(DescribeTick(), kLogo) << "hold tick " << c + 1;
    }
    for (int c = 0; c < 32; ++c)
        expectFade(c + 1, 7 - kFadeInSquares[c]);
    Tick();
    EXPECT_EQ(DescribeTick(), "");
}

TEST_F(OpeningTest, AnEmptyFileShowsTheLogoCardSixteenGapsAndTheTitle) {
    WriteOpening({});
    StartProgram();
    OpeningRun run = RunOpening();
    std::vector<Phase> expected = OpeningStart();
    Append(expected, {{"", 15 * 32}, {kTitleFading, 31}, {kTitleArrives, 1}});
    EXPECT_EQ(run.phases, expected);
    EXPECT_TRUE(TaskPresent(TitleMenuTask));
    EXPECT_EQ(TaskLevel(TitleMenuTask), 2);
}

// The text comes in cards of four lines, at most fifteen of them; the card that the file ends in shows what
// is left. Each card is compared with the first card of a file holding only the lines it should show.
TEST_F(OpeningTest, TextCardsShowFourLinesEachAndNoMoreThanSixty) {
    const struct {
        const char* name;
        int lines;
        int textCards;
        int lastFirstLine; // the lines of the last card, from this one to the end (at most 60)
    } cases[] = {
        {"61 lines", 61, 15, 57},
        {"6 lines", 6, 2, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        WriteOpening(Lines(1, c.lines));
        StartProgram();
        OpeningRun run = RunOpening();
        std::vector<Phase> expected = OpeningStart();
        for (int card = 0; card < c.textCards; ++card)
            Append(expected, Card(kTextFading, kText));
        Append(expected, {{"", (15 - c.textCards) * 32}, {kTitleFading, 31}, {kTitleArrives, 1}});
        EXPECT_EQ(run.phases, expected);
        ASSERT_EQ(run.cardFrames.size(), static_cast<size_t>(c.textCards));

        // The same lines as the first card of a file of their own, in the opening run again.
        WriteOpening(Lines(c.lastFirstLine, std::min(c.lines, 60)));
        scene::RemoveTasks(TitleMenuTask);
        AddTask(2, OpeningTask);
        OpeningRun alone = RunOpening(5 + 276 + 32 + 1);
        ASSERT_EQ(alone.cardFrames.size(), 1u);
        EXPECT_TRUE(alone.cardFrames[0] == run.cardFrames.back()) << "the last card shows other lines";
        EXPECT_FALSE(alone.cardFrames[0] == run.cardFrames.front()) << "the cards do not differ";
    }
}

TEST_F(OpeningTest, ZSkipsFromTheFirstCardOnAndItsLockOutKeepsTheTitleFromTakingIt) {
    // Held through the empty ticks and the loading, Z does nothing.
    Hold("Z");
    StartProgram();
    Tick(5);
    Release("Z");
    Tick();
    EXPECT_TRUE(TaskPresent(OpeningTask));
    EXPECT_EQ(DescribeTick(), kLogoFading);

    // From the first card on it skips to the title menu.
    Hold("Z");
    Tick();
    EXPECT_FALSE(TaskPresent(OpeningTask));
    EXPECT_EQ(TaskLevel(TitleMenuTask), 2);
    // Still held for five more ticks, it is not taken as the title's confirmation.
    Tick(5);
    Release("Z");
    Tick();
    EXPECT_EQ(g_GameState, 0);
    EXPECT_FALSE(TaskPresent(EventTask));
    EXPECT_EQ(SpritesOf("g_TexMenu").size(), 1u);
}

TEST_F(OpeningTest, EscapeDuringTheOpeningQuitsOnTheTitlesFirstUnlockedTick) {
    const struct {
        const char* name;
        std::vector<const char*> keys; // pressed during the logo card
        bool quits;
    } cases[] = {
        {"Escape", {"Escape"}, true},
        {"Escape, then another key", {"Escape", "X"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        WriteOpening({});
        StartToLogoCard();
        for (const char* key : c.keys)
            Press(key);
        Tick();
        EXPECT_TRUE(TaskPresent(OpeningTask)) << "the opening went on";
        EXPECT_FALSE(Quit());
        RunOpening();
        EXPECT_EQ(g_KeyWait, 0);
        // The last tick of the opening ran the title menu's first tick.
        EXPECT_EQ(Quit(), c.quits);
        Tick();
        EXPECT_EQ(Quit(), c.quits);
        EXPECT_TRUE(BoxTexts().empty());
    }
}

TEST_F(OpeningTest, TheTitleScreenLayout) {
    StartToTitle();
    Tick();
    const std::vector<std::string> expected = {
        "g_TexLogoLowmarsh@40,50",  "g_TexTitle@195,180",        "g_TexMenu@190,260",
        "g_TexLogoTallbow@170,400", "g_TexLogoFernwick@340,400", "g_TexNotice@80,450",
    };
    std::vector<std::string> drawn;
    for (const scene::SpriteDraw& d : Sprites())
        drawn.push_back(Describe(d));
    EXPECT_EQ(drawn, expected);
}

// The title screen on the sample data, compared pixel by pixel with tests/scenes/golden/title.png.
TEST_F(OpeningTest, TheTitleScreenMatchesItsGoldenPicture) {
    StartToTitle();
    Tick();
    ExpectFrameMatchesGolden("title.png");
}

TEST_F(OpeningTest, ConfirmingTheTitleStartsTheGameAndItsTasks) {
    StartToTitle();
    g_ProjScaleX = 0;
    ConfirmTitle();
    EXPECT_EQ(TasksAt(2), (std::vector<tpTaskProc>{TitleMenuTask}));
    EXPECT_EQ(TasksAt(3), (std::vector<tpTaskProc>{BgmTask, BackdropTask}));
    EXPECT_EQ(TasksAt(4), (std::vector<tpTaskProc>{LoadMenuTask}));
    EXPECT_EQ(TasksAt(7), (std::vector<tpTaskProc>{EventTask}));
    EXPECT_NE(g_ProjScaleX, 0);
    EXPECT_TRUE(Contains(LogLines(), "■ Start -InitGame."));
    // The title task stays, drawing nothing.
    Tick();
    EXPECT_TRUE(SpritesOf("g_TexMenu").empty());
    EXPECT_EQ(TaskLevel(TitleMenuTask), 2);
}

// Every return to the title loads the opening again into the same objects and adds one more title task;
// Escape still ends the program.
TEST_F(OpeningTest, ReturnsToTheTitleReloadIntoTheSameObjectsAndEscapeStillQuits) {
    WriteOpening(Lines(1, 4));
    StartProgram();
    OpeningRun first = RunOpening(5 + 276 + 32 + 1);
    ASSERT_EQ(first.cardFrames.size(), 1u);
    const std::vector<IDirect3DTexture8*> textures = OpeningTextures();
    Press("Z");
    ASSERT_TRUE(WaitUntil([] { return g_KeyWait == 0; }, "the lock-out ends"));
    ConfirmTitle();

    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE("return " + std::to_string(n + 1));
        g_GameData.m_TitleRequested = 1;
        ReturnToTitle();
        Tick();
        EXPECT_EQ(g_GameData.m_TitleRequested, 0) << "the request was acted on";
        EXPECT_FALSE(TaskPresent(BgmTask));
        EXPECT_FALSE(TaskPresent(BackdropTask));
        OpeningRun again = RunOpening(6 + 276 + 32);
        ASSERT_EQ(again.cardFrames.size(), 1u);
        EXPECT_TRUE(again.cardFrames[0] == first.cardFrames[0]) << "the text was read from its start";
        EXPECT_EQ(OpeningTextures(), textures) << "the textures were refilled in place";
        Press("Z");
        ASSERT_TRUE(WaitUntil([] { return g_KeyWait == 0; }, "the lock-out ends"));
        ConfirmTitle();
    }
    const std::vector<tpTaskProc> titles(3, TitleMenuTask);
    EXPECT_EQ(TasksAt(2), titles);
    Press("Escape");
    EXPECT_TRUE(Quit());
}

// A failed step of the loading, or a card text that cannot become a texture, shows the box and names the
// step; the steps after it are not tried.
TEST_F(OpeningTest, AFailedLoadShowsTheBoxNamesTheStepAndTriesNothingAfter) {
    constexpr int kLoading = 5;         // the tick of the loading step
    constexpr int kFirstCard = 5 + 276; // the tick that makes the first text card
    const struct {
        const char* name;
        const char* missing; // a file removed before the start
        const char* fault;   // a platform function failing on the tick
        int tick;
        const char* line;
        const char* notTried; // a log line of a later step
    } cases[] = {
        {"the fade layer", nullptr, "GlobalAlloc", kLoading, ">>ERROR!! -OpeningTask CreateLayer fade layer!",
         ">Complete -LoadTexture(DIB) [resource\\texture\\lowmarsh.bmp]"},
        {"a fade square", nullptr, "LockRect", kLoading,
         ">>ERROR!! -OpeningTask CreateTextureFromBMP g_TexFade[0]!",
         ">Complete -LoadTexture(DIB) [resource\\texture\\lowmarsh.bmp]"},
        {"a title bitmap", "resource/texture/qk.bmp", nullptr, kLoading,
         ">>ERROR!! -OpeningTask LoadTexture resource\\texture\\qk.bmp!",
         ">Complete -LoadTexture(DIB) [resource\\texture\\tallbow.bmp]"},
        {"the wide text layer", nullptr, "CreateDIBSection", kLoading,
         ">>ERROR!! -OpeningTask CreateSurface g_TextLayerWide!", nullptr},
        {"the first card", nullptr, "LockRect", kFirstCard,
         ">>ERROR!! -OpeningTask CreateTextureFromBMP g_TexInfoText!", nullptr},
        {"the opening text", "data/event/opening.dat", nullptr, kLoading,
         ">>ERROR!! -OpeningTask Open data\\event\\opening.dat!", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        if (c.missing) std::filesystem::remove(c.missing);
        StartProgram();
        Tick(c.tick - 1);
        EXPECT_TRUE(BoxTexts().empty());
        if (c.fault) headless::FailNext(c.fault);
        Tick();
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kResourceBox});
        const std::vector<std::string> log = LogLines();
        EXPECT_TRUE(Contains(log, c.line));
        if (c.notTried) {
            EXPECT_FALSE(Contains(log, c.notTried));
        }
        EXPECT_TRUE(Quit());
    }
}

TEST_F(OpeningTest, AFailedStartOfTheGameShowsItsBoxAndNamesTheStep) {
    const struct {
        const char* name;
        const char* missing;
        const char* box;
        const char* line;
    } cases[] = {
        {"InitGame", "data/class.dat", kGameDataBox, ">>ERROR!! -TitleMenuTask InitGame!"},
        {"InitResource", "wave/bse_b7.wav", kResourceBox, ">>ERROR!! -TitleMenuTask InitResource!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The master data is read again, so that a missing file is noticed.
        g_GameData.m_Loaded = 0;
        std::filesystem::remove(c.missing);
        StartToTitle();
        Press("Z");
        Tick();
        // The loader's own box may come first.
        ASSERT_FALSE(BoxTexts().empty());
        EXPECT_EQ(BoxTexts().back(), c.box);
        EXPECT_TRUE(Contains(LogLines(), c.line));
        EXPECT_TRUE(Quit());
        EXPECT_NE(g_GameState, 12);
        EXPECT_FALSE(TaskPresent(EventTask));
    }
}

// The battle tune plays while the state is 13 to 18, the normal tune otherwise; the backdrop is drawn outside
// battles only.
TEST_F(OpeningTest, TheTuneAndTheBackdropFollowTheState) {
    // The tunes started since the sound log was cleared, and the backdrops drawn on the last tick.
    auto started = [this] {
        std::vector<std::string> tunes;
        for (const scene::SoundEvent& e : Sounds())
            if (e.started) tunes.push_back(e.player + " " + e.segment);
        ClearSounds();
        return tunes;
    };
    auto backdrops = [this] {
        std::vector<std::string> draws;
        for (const scene::PrimitiveDraw& p : Primitives())
            if (p.texture == "g_TexBackground")
                draws.push_back(std::to_string(p.fvf) + " " + std::to_string(p.primitiveType) + " " +
                                std::to_string(p.primitiveCount));
        return draws;
    };
    const std::vector<std::string> normal = {"g_SoundMidi g_BgmNormal"};
    const std::vector<std::string> battle = {"g_SoundMidi g_BgmBattle"};
    const std::vector<std::string> backdrop = {std::to_string(kLitVertexFormat) + " " +
                                               std::to_string(D3DPT_TRIANGLESTRIP) + " 2"};
    const std::vector<std::string> none;

    StartToTitle();
    ClearSounds();
    // The music and the backdrop begin on the confirmation's own tick.
    ConfirmTitle();
    EXPECT_EQ(started(), normal);
    EXPECT_EQ(backdrops(), backdrop);
    // Only the music and the backdrop see the states set here.
    scene::RemoveTasks(LoadMenuTask);
    scene::RemoveTasks(EventTask);
    const struct {
        int32_t state;
        const std::vector<std::string>& tune;
        const std::vector<std::string>& drawn;
    } steps[] = {{13, battle, none}, {18, none, none},      {3, normal, backdrop},
                 {15, battle, none}, {7, normal, backdrop}, {12, none, backdrop}};
    for (const auto& s : steps) {
        SCOPED_TRACE("state " + std::to_string(s.state));
        g_GameState = s.state;
        Tick();
        EXPECT_EQ(started(), s.tune);
        EXPECT_EQ(backdrops(), s.drawn);
        // The tune goes on: nothing is started again while it plays.
        Tick();
        EXPECT_EQ(started(), none);
    }
    g_GameState = 0;
    Tick();
    EXPECT_FALSE(TaskPresent(BgmTask));
    EXPECT_FALSE(TaskPresent(BackdropTask));
}

// The normal tune is heard: the MIDI player renders it into the mix.
TEST_F(OpeningTest, TheNormalTuneIsHeardAfterTheConfirmation) {
    StartToTitle();
    headless::StartAudioCapture();
    Tick(60);
    const std::vector<int16_t>& silence = headless::AudioCapture();
    EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](int16_t v) { return v == 0; }));
    headless::StartAudioCapture();
    ConfirmTitle();
    Tick(60);
    const std::vector<int16_t>& tune = headless::AudioCapture();
    EXPECT_GT(tune.size(), 44100u);
    EXPECT_TRUE(std::any_of(tune.begin(), tune.end(), [](int16_t v) { return v != 0; }));
}

// The backdrop keeps the blending that the earlier tasks of the tick left.
void AdditiveBlending(tpTask*) {
    IDirect3DDevice8* device = g_GameApp.m_Device;
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
}

TEST_F(OpeningTest, TheBackdropKeepsTheBlendingItFinds) {
    StartToTitle();
    ConfirmTitle();
    scene::RemoveTasks(LoadMenuTask);
    scene::RemoveTasks(EventTask);
    AddTask(2, AdditiveBlending);
    Tick();
    ASSERT_FALSE(Primitives().empty());
    const scene::PrimitiveDraw& backdrop = Primitives().front();
    EXPECT_EQ(backdrop.texture, "g_TexBackground");
    EXPECT_TRUE(backdrop.alphaBlend);
    EXPECT_EQ(backdrop.srcBlend, static_cast<uint32_t>(D3DBLEND_ONE));
    EXPECT_EQ(backdrop.destBlend, static_cast<uint32_t>(D3DBLEND_ONE));
}

} // namespace
