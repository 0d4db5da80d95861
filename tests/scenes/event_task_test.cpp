// The event task on the scene harness: the campaign day driven by small scripts that each test writes.
#include "engine/app/frame_tasks.h"
#include "engine/sound/mp3_player.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"
#include "platform/host/headless/headless.h"
#include "tests/scenes/event_support.h"
#include "tests/support/scene_harness.h"
#include "tools/datawriter/datawriter.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

using datawriter::ScriptRecord;
using events::Sprite;

const char kDayStartScript[] = "data/event/event.esc";
const char kAreaScript[] = "data/event/event_mis.esc";
const char kEndScript[] = "data/event/event_end.esc";
const char kWaitScript[] = "data/event/event_wait.esc";
const char kInfoScript[] = "data/event/event_info.esc";

// Script opcodes.
enum : int32_t { kFinish = 11, kRequestBattle = 18, kRequestTitle = 27, kMusic = 36, kRequestCredits = 49 };

EventCommand Cmd(int32_t opcode, std::initializer_list<int32_t> operands = {}) {
    EventCommand command = {opcode, {}};
    std::copy(operands.begin(), operands.end(), command.operands);
    return command;
}

ScriptRecord Text(const std::string& line, uint8_t face = 0, std::vector<EventCommand> commands = {}) {
    return {face, {line}, std::move(commands)};
}

ScriptRecord Last(const std::string& line, std::vector<EventCommand> commands = {}) {
    commands.push_back(Cmd(kFinish));
    return Text(line, 0, std::move(commands));
}

std::string Indexed(const char* member, int index) {
    return std::string(member) + "[" + std::to_string(index) + "]";
}

// The message window of a script record or a help text, with face n (0: none).
std::vector<Sprite> Window(int face) {
    std::vector<Sprite> sprites;
    if (face) sprites.push_back({Indexed("g_TexFace", face - 1), 20, 370});
    sprites.push_back({"g_TexWindow0", 14, 364});
    sprites.push_back({"g_TexWindow1", 130, 390, 1, 1.3f});
    sprites.push_back({"g_TexHelpText", 135, 400});
    return sprites;
}

// The name of known area a on the map, over its red backing.
std::vector<Sprite> AreaName(int a) {
    const float x = g_AreaX[a - 1], y = g_AreaY[a - 1];
    return {{"g_TexSqRed", x, y, 4, 1.1f}, {Indexed("g_NameTexArea", a - 1), x, y}};
}

// The label of party p standing in area a, 20 above the area's name.
std::vector<Sprite> PartyMark(int p, int a) {
    const float x = g_AreaX[a - 1], y = g_AreaY[a - 1] - 20;
    return {{"g_TexSqBlue", x, y, 4, 1.1f}, {Indexed("g_NameTexUnit", p - 1), x, y}};
}

std::vector<Sprite> Join(std::initializer_list<std::vector<Sprite>> parts) {
    std::vector<Sprite> all;
    for (const std::vector<Sprite>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class EventTaskTest : public scene::SceneTest {
protected:
    // A new game with one party in area 3, where a mission lies (area slot 2); areas 3 and 5 are known. The
    // day-start script finishes at once, so the day's events lead to the camp.
    void SetUp() override {
        SceneTest::SetUp();
        events::ResetMessageState();
        g_MessageFast = 0;
        g_CurParty = 1;
        g_CampInfoSel = 0;
        ASSERT_TRUE(LoadGame());
        CGameData& g = g_GameData;
        g.m_Parties[0].area = 3;
        std::fill(std::begin(g.m_AreaSlot), std::end(g.m_AreaSlot), 1);
        g.m_AreaSlot[2] = 2;
        std::fill(std::begin(g.m_AreaKnown), std::end(g.m_AreaKnown), 0);
        g.m_AreaKnown[2] = g.m_AreaKnown[4] = 1;
        WriteScript(kDayStartScript, {Last("")});
    }

    void WriteScript(const char* path, const std::vector<ScriptRecord>& records) {
        ASSERT_TRUE(datawriter::WriteFile(path, datawriter::ScriptFile(records)));
    }

    // The day-start script of texts "record 1" to "record n - 1", then its last record.
    void WriteDayOfRecords(int n) {
        std::vector<ScriptRecord> records;
        for (int r = 1; r < n; ++r)
            records.push_back(Text("record " + std::to_string(r)));
        records.push_back(Last("end"));
        WriteScript(kDayStartScript, records);
    }

    // The event task added in a state, and its first tick.
    void Start(int32_t gameState) {
        g_GameState = gameState;
        AddTask(7, EventTask);
        Tick();
    }

    // The sprites of the last tick, the first count of them at most.
    std::vector<Sprite> Drawn(size_t count = SIZE_MAX) const {
        std::vector<Sprite> sprites;
        for (const scene::SpriteDraw& d : Sprites())
            if (sprites.size() < count) sprites.push_back({d.texture, d.x, d.y, d.sx, d.sy});
        return sprites;
    }

    bool WindowShown() const { return !SpritesOf("g_TexWindow0").empty(); }
    bool MapShown() const { return !SpritesOf("g_TexMap").empty(); }
    int32_t Shown() const { return g_GameData.m_CurrentEvent; }
};

// --- Messages -------------------------------------------------------------------------------------------

TEST_F(EventTaskTest, FastModeStepsARecordEveryFiveTicks) {
    WriteDayOfRecords(12);
    Start(5);
    ASSERT_EQ(Shown(), 1);

    Press("LeftCtrl"); // toggles without stepping
    EXPECT_EQ(g_MessageFast, 1);
    EXPECT_EQ(Shown(), 1);

    ASSERT_TRUE(WaitUntil([&] { return Shown() == 2; }, "record 2", 50));
    int at = TickCount();
    ASSERT_TRUE(WaitUntil([&] { return Shown() == 3; }, "record 3", 50));
    EXPECT_EQ(TickCount() - at, 5);
    at = TickCount();
    ASSERT_TRUE(WaitUntil([&] { return Shown() == 4; }, "record 4", 50));
    EXPECT_EQ(TickCount() - at, 5);

    Press("LeftCtrl");
    EXPECT_EQ(g_MessageFast, 0);
    const int32_t shown = Shown();
    Tick(40);
    EXPECT_EQ(Shown(), shown);
}

// A held Z does not stop the fast mode, which keeps stepping every 5 ticks while Z is down and after it is
// released; in the normal mode a held Z is one press and steps once.
TEST_F(EventTaskTest, HeldZNeitherStopsTheFastModeNorRepeatsInTheNormalMode) {
    WriteDayOfRecords(40);
    Start(5);
    Press("LeftCtrl");
    ASSERT_EQ(g_MessageFast, 1);
    ASSERT_TRUE(WaitUntil([&] { return Shown() == 2; }, "record 2", 50));

    // Shown() stands at record - 1 when the wait for record starts.
    auto expectPace = [&](int32_t last) {
        for (int32_t record = Shown() + 1; record <= last; ++record) {
            SCOPED_TRACE("record " + std::to_string(record));
            const int at = TickCount();
            ASSERT_TRUE(WaitUntil([&] { return Shown() == record; }, "the next record", 50));
            EXPECT_EQ(TickCount() - at, 5);
        }
    };
    Hold("Z");
    expectPace(8);
    Release("Z");
    expectPace(10);

    Press("LeftCtrl");
    ASSERT_EQ(g_MessageFast, 0);
    ASSERT_TRUE(WaitUntil([] { return g_KeyWait == 0; }, "the lock-out ends"));
    const int32_t shown = Shown();
    Hold("Z");
    Tick(40);
    EXPECT_EQ(Shown(), shown + 1);
    Release("Z");
}

// A script whose last record finishes it and one without a finishing command end alike: the last record
// is shown once, the next Z hides the window but keeps the map, and the Z after that ends the day.
struct LastRecordCase {
    const char* name;
    bool finishing;
};
void PrintTo(const LastRecordCase& c, std::ostream* os) { *os << c.name; }

class LastRecord : public EventTaskTest, public ::testing::WithParamInterface<LastRecordCase> {};

TEST_P(LastRecord, IsHiddenThenTheDayGoesOn) {
    WriteScript(kAreaScript, {Text("first", 6), GetParam().finishing ? Last("second") : Text("second")});
    Start(6);
    ASSERT_EQ(Shown(), 1);
    EXPECT_TRUE(WindowShown());

    Press("Z");
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(g_HelpMessage, 2);
    EXPECT_EQ(g_HelpMessageDrawn, 2);
    EXPECT_EQ(Drawn(), Join({{{"g_TexMap", 65, 5}}, AreaName(3), AreaName(5), PartyMark(1, 3), Window(6)}));

    Press("Z");
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(g_HelpMessage, 2); // the last text is not shown a second time
    EXPECT_EQ(g_MessageHold, 1);
    EXPECT_FALSE(WindowShown());
    EXPECT_TRUE(MapShown());
    EXPECT_EQ(g_GameState, 6);

    Press("Z"); // the last party's events are over: the next day starts, and its events lead to the camp
    EXPECT_EQ(g_GameData.m_Turn, 2);
    EXPECT_EQ(g_GameState, 1);
    EXPECT_EQ(g_SubState, 0);
    EXPECT_EQ(g_MessageHold, 0);
    EXPECT_EQ(TaskLevel(CampTask), 2);
    EXPECT_TRUE(TaskPresent(EventTask));
}

INSTANTIATE_TEST_SUITE_P(Scripts, LastRecord,
                         ::testing::Values(LastRecordCase{"Finishing", true},
                                           LastRecordCase{"WithoutFinishingCommand", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EventTaskTest, DayStartScriptRunsAgainUntilItFinishesInItsFirstRecord) {
    // Record 1 finishes the script once mission flag 1 is set, and sets it otherwise.
    WriteScript(kDayStartScript,
                {Text("morning", 0, {Cmd(1, {5, 1}), Cmd(kFinish), Cmd(9), Cmd(3, {1}), Cmd(kMusic, {4})}),
                 Last("news")});
    Start(5);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(g_SubState, 4);
    Press("Z");
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(g_Mp3Track, 4); // asked for on every tick of the day's states

    Press("Z"); // opened again on the next tick
    EXPECT_EQ(g_GameState, 5);
    EXPECT_EQ(g_SubState, 0);
    EXPECT_EQ(g_HelpMessage, 0);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_FALSE(TaskPresent(CampTask));

    Tick();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(int{g_GameData.m_EventFinished}, 1);
    EXPECT_EQ(g_GameState, 1);
    EXPECT_EQ(TaskLevel(CampTask), 2);
    EXPECT_FALSE(WindowShown());
}

TEST_F(EventTaskTest, AreaWithoutMissionIsFollowedByTheWaitEventInTheSameTick) {
    g_GameData.m_AreaSlot[2] = 1;
    WriteScript(kAreaScript, {Text("arrival"), Last("nothing here")});
    WriteScript(kWaitScript, {Text("waiting", 7), Last("still waiting")});
    Start(6);
    Press("Z");
    Press("Z");
    EXPECT_EQ(g_MessageHold, 1);

    Press("Z");
    EXPECT_EQ(g_GameState, 9);
    EXPECT_EQ(g_SubState, 4);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(g_HelpMessage, 1);
    EXPECT_EQ(Drawn(), Join({{{"g_TexMap", 65, 5}}, AreaName(3), AreaName(5), PartyMark(1, 3), Window(7)}));
}

// A script of one record without a finishing command ends with the message counter at 1, where the next
// script starts it again: the next script's first record must still be drawn, not the last one's text.
TEST_F(EventTaskTest, NextScriptShowsItsOwnFirstRecordAfterAOneRecordScript) {
    g_GameData.m_AreaSlot[2] = 1;
    WriteScript(kAreaScript, {Text("arrival")});
    WriteScript(kWaitScript, {Text("waiting"), Last("still waiting")});
    Start(6);
    const std::vector<uint32_t> arrival = scene::Texels(g_ResourceStore.g_TexHelpText);
    ASSERT_FALSE(arrival.empty());
    Press("Z"); // the step past the record finishes the script and hides its text
    Press("Z");
    ASSERT_EQ(g_GameState, 9);
    ASSERT_EQ(g_HelpMessage, 1);
    EXPECT_NE(scene::Texels(g_ResourceStore.g_TexHelpText), arrival);
}

// The day ends with the last party's events; every third day the income is granted and the wages paid as
// the message is made, once, and the message stays until Z.
TEST_F(EventTaskTest, IncomeMessageFollowsEveryThirdDay) {
    CGameData& g = g_GameData;
    g.m_Income = 100;
    g.m_Funds = 500;
    WriteScript(kDayStartScript, {Text("morning"), Last("")});
    WriteScript(kAreaScript, {Text("arrival"), Last("")});
    const std::vector<Sprite> income = {{"g_TexFace[0]", 20, 370},
                                        {"g_TexWindow0", 14, 364},
                                        {"g_TexWindow1", 130, 400},
                                        {"g_TexHelpText", 135, 400}};
    AddTask(7, EventTask);
    for (int32_t turn = 2; turn <= 10; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        g_SubState = 0; // the orders send the first party
        g_CurParty = 1;
        g_GameState = 6;
        Tick();
        Press("Z");
        Press("Z");
        const int32_t funds = g.m_Funds;
        Press("Z");
        EXPECT_EQ(g.m_Turn, turn);
        EXPECT_EQ(g_GameState, 5);
        if (turn % 3 == 0) {
            EXPECT_EQ(g_IncomeMessageOn, 1);
            EXPECT_EQ(g.m_Funds, funds + 100);
            EXPECT_EQ(Drawn(), income);
            Tick(20);
            EXPECT_EQ(Drawn(), income);
            Press("Z");
            EXPECT_EQ(g_IncomeMessageOn, 0);
            Tick();
        } else {
            EXPECT_EQ(g_IncomeMessageOn, 0);
            EXPECT_EQ(g.m_Funds, funds);
        }
        EXPECT_EQ(g.m_Funds, funds + (turn % 3 == 0 ? 100 : 0));
        EXPECT_EQ(g_SubState, 4); // the day-start script shows its first record
        EXPECT_EQ(Shown(), 1);
    }
    EXPECT_EQ(g.m_Funds, 800);
}

TEST_F(EventTaskTest, IncomeMessageWithoutItsTextureIsShownAndPaidOnce) {
    CGameData& g = g_GameData;
    g.m_Turn = 2;
    g.m_Income = 100;
    WriteScript(kDayStartScript, {Text("morning"), Last("")});
    WriteScript(kAreaScript, {Text("arrival"), Last("")});
    Start(6);
    Press("Z");
    Press("Z");
    headless::FailNext("LockRect"); // the income text cannot be made
    Press("Z");
    EXPECT_EQ(g.m_Turn, 3);
    EXPECT_EQ(g.m_Funds, 100);
    EXPECT_EQ(g_IncomeMessageOn, 1);
    EXPECT_EQ(g_GameState, 5);
    EXPECT_EQ(g_SubState, 0);
    EXPECT_EQ(SpritesOf("g_TexWindow0").size(), 1u);
    Press("Z");
    EXPECT_EQ(g_IncomeMessageOn, 0);
    Tick();
    EXPECT_EQ(g.m_Turn, 3);
    EXPECT_EQ(g.m_Funds, 100);
    EXPECT_EQ(g_SubState, 4); // the day's events begin
}

// --- The window's faces and texts -------------------------------------------------------------------------

struct HelpCase {
    int32_t subState;
    int32_t help;
    int face;
};
void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << "sub-state " << c.subState << ", help " << c.help << ", face " << c.face;
}

class HelpFace : public EventTaskTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpFace, IsChosenByTheHelpNumber) {
    g_SubState = GetParam().subState;
    g_HelpMessage = GetParam().help;
    Start(13);
    EXPECT_EQ(Drawn(), Window(GetParam().face));
    EXPECT_EQ(g_HelpMessageDrawn, GetParam().help);
}

// Numbers 30 to 34 show face 4, also as mission texts; numbers outside their tables show an empty text.
INSTANTIATE_TEST_SUITE_P(Numbers, HelpFace,
                         ::testing::Values(HelpCase{0, 1, 1}, HelpCase{0, 29, 1}, HelpCase{0, 30, 4},
                                           HelpCase{0, 34, 4}, HelpCase{0, 35, 1},
                                           HelpCase{0, kHelpTexts + 1, 1}, HelpCase{0, -3, 1},
                                           HelpCase{5, 30, 4}, HelpCase{5, kMissionTexts + 1, 4}));

TEST_F(EventTaskTest, RecordsShowTheirOwnFace) {
    // Face 0 keeps the face before; 250 and a face outside the 30 faces show none.
    WriteScript(kDayStartScript,
                {Text("a", 12), Text("b", 0), Text("c", kNoFace), Text("d", 3), Text("e", 31), Last("f")});
    const int expected[] = {12, 12, 0, 3, 0, 0};
    Start(5);
    for (int face : expected) {
        SCOPED_TRACE("record " + std::to_string(Shown()));
        std::vector<Sprite> window = Drawn();
        ASSERT_GE(window.size(), 5u);
        window.erase(window.begin(), window.begin() + 1 + 2 * 2); // the map
        EXPECT_EQ(window, Window(face));
        Press("Z");
    }
}

TEST_F(EventTaskTest, AreasOutsideTheMapAreNotDrawn) {
    CGameData& g = g_GameData;
    g.m_Parties[0].area = 15; // mission areas reach 20; the map shows 1 to 11
    g.m_AreaSlot[14] = 2;
    g.m_AreaKnown[14] = g.m_AreaKnown[19] = 1;
    WriteScript(kAreaScript, {Text("far away", 2), Last("")});
    Start(6);
    EXPECT_EQ(Drawn(), Join({{{"g_TexMap", 65, 5}}, AreaName(3), AreaName(5), Window(2)}));
}

// --- Hand-overs
// ---------------------------------------------------------------------------------------------

struct HandOverCase {
    const char* name;
    int32_t gameState;
    const char* script;
    int32_t request; // opcode of the last record, 0 none
    tpTaskProc next;
    int level;
    int32_t stateAfter;
    int32_t helpAfter;
    bool eventTaskStays;
};
void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class HandOver : public EventTaskTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOver, StartsTheNextScene) {
    const HandOverCase& c = GetParam();
    std::vector<EventCommand> request;
    if (c.request) request.push_back(Cmd(c.request));
    WriteScript(c.script, {Text("before"), Last("after", request)});
    Start(c.gameState);
    Press("Z");
    ASSERT_EQ(Shown(), 2);
    Press("Z");
    EXPECT_EQ(TaskLevel(c.next), c.level);
    EXPECT_EQ(g_GameState, c.stateAfter);
    EXPECT_EQ(g_SubState, 0);
    EXPECT_EQ(g_HelpMessage, c.helpAfter);
    EXPECT_EQ(TaskPresent(EventTask), c.eventTaskStays);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, HandOver,
    ::testing::Values(HandOverCase{"Title", 6, kAreaScript, kRequestTitle, OpeningTask, 2, 0, 0, false},
                      HandOverCase{"Credits", 7, kEndScript, kRequestCredits, CreditsTask, 2, 0, 0, false},
                      HandOverCase{"Battle", 6, kAreaScript, kRequestBattle, BattleSceneTask, 3, 6, 2, true},
                      HandOverCase{"InfoEvent", 8, kInfoScript, 0, CampTask, 2, 1, 0, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(EventTaskTest, BattleIsSetUpForTheCurrentParty) {
    g_GameData.m_ActiveMission[1] = 1; // the sample's first mission, in slot 2 of area 3
    WriteScript(kAreaScript, {Text("enemies"), Last("fight", {Cmd(kRequestBattle)})});
    Start(6);
    Press("Z");
    g_GameData.m_CurrentSlot = 0;
    Press("Z");
    EXPECT_EQ(int{g_GameData.m_CurrentSlot}, 2);
    EXPECT_TRUE(TaskPresent(BattleSceneTask));
}

TEST_F(EventTaskTest, ScriptThatCannotBeOpenedStartsTheCamp) {
    std::filesystem::remove(kWaitScript);
    Start(9);
    EXPECT_EQ(g_GameState, 1);
    EXPECT_EQ(TaskLevel(CampTask), 2);
    const std::vector<std::string> log = LogLines();
    const auto line = std::find(log.begin(), log.end(), ">ERROR!! OpenEventFile!");
    ASSERT_NE(line, log.end());
    EXPECT_NE(std::find(log.begin(), line, "＞ERROR!! FileOpen[data\\event\\event_wait.esc]"), line);
}

// --- Prompt and battle rounds
// --------------------------------------------------------------------------------

TEST_F(EventTaskTest, PromptKeepsItsCursorAndPlaysNoSound) {
    g_PromptChoice = 2; // NO from the last prompt
    g_HelpMessage = 14;
    g_SubState = 1;
    Start(12);
    EXPECT_EQ(Drawn(), Join({{{"g_TexBox", 550, 400, 1, 1.1f},
                              {"g_TexBoxB", 550, 430, 1, 1.1f},
                              {"g_NameTexYesNo[0]", 550, 400},
                              {"g_NameTexYesNo[1]", 550, 430}},
                             Window(1)}));
    ClearSounds();
    Press("Down"); // the wait is set even when the choice stays
    EXPECT_EQ(g_PromptChoice, 2);
    EXPECT_GT(g_KeyWait, 0);
    Press("Up");
    EXPECT_EQ(g_PromptChoice, 1);
    Tick(); // the prompt is drawn before its keys are read
    const std::vector<Sprite> boxes = {{"g_TexBoxB", 550, 400, 1, 1.1f}, {"g_TexBox", 550, 430, 1, 1.1f}};
    EXPECT_EQ(Drawn(2), boxes);
    Press("Z");
    EXPECT_EQ(g_SubState, 2);
    EXPECT_EQ(g_PromptYes, 1);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(EventTaskTest, BattleRoundsDrawNothing) {
    g_HelpMessage = 7;
    g_SubState = 1;
    Start(15);
    for (int32_t state = 15; state <= 18; ++state) {
        g_GameState = state;
        Tick();
        EXPECT_TRUE(Drawn().empty()) << state;
    }
    g_GameState = 13;
    Tick();
    EXPECT_TRUE(WindowShown());
}

} // namespace
