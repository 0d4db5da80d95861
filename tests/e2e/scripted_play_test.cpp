// The first two days of the sample campaign played through the keys alone, each step waiting on what the
// screens show: the opening skipped, a new game, the first day's messages, three units hired through the
// character screen and placed, the orders to the day's forced mission, its battle won with attacks, the
// growth, the end event and the next morning; then a save into slot 1, a fresh start of the program and the
// load of slot 1, which gives the same campaign back. The save file and the log are read as well.
#include "engine/app/frame_tasks.h"
#include "game/model/game_data.h"
#include "game/scenes/scenes.h"
#include "platform/host/headless/headless.h"
#include "tests/e2e/play_fixture.h"
#include "tests/support/files.h"
#include "tools/sampledata/campaign.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

extern int32_t g_OrderParty;
extern int32_t g_OrderArea;

namespace {

using namespace sampledata;

static_assert(sizeof(ServantRecord) == ServantRecord::kSize, "a roster entry is compared byte for byte");
static_assert(sizeof(Party) == Party::kSize, "a party is compared byte for byte");

constexpr int32_t kSaveEntry = 5; // "記録" while the shop is not open
constexpr int32_t kHelpSaved = 13;
constexpr int32_t kHelpBattleMenu = 45, kHelpBattleOver = 46;
constexpr int32_t kHelpRaiseRefused = 39;

// The campaign state a save holds, as named bytes, so that a difference names its field.
using NamedBytes = std::vector<std::pair<std::string, std::string>>;

template <typename T>
std::string Bytes(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

NamedBytes SavedState() {
    const CGameData& g = g_GameData;
    return {
        {"turn", Bytes(g.m_Turn)},
        {"funds", Bytes(g.m_Funds)},
        {"roster count", Bytes(g.m_RosterCount)},
        {"roster",
         std::string(reinterpret_cast<const char*>(g.m_Roster), sizeof(ServantRecord) * kRosterSize)},
        {"parties", Bytes(g.m_Parties)},
        {"party count", Bytes(g.m_PartyCount)},
        {"cost totals", Bytes(g.m_CostTotal)},
        {"cost limit", Bytes(g.m_CostLimit)},
        {"counter", Bytes(g.m_Counter)},
        {"income", Bytes(g.m_Income)},
        {"orders locked", Bytes(g.m_OrdersLocked)},
        {"progress", Bytes(g.m_Progress)},
        {"active missions", Bytes(g.m_ActiveMission)},
        {"spare slots", Bytes(g.m_SpareSlot)},
        {"run counts", Bytes(g.m_RunCount)},
        {"mission flags", Bytes(g.m_MissionFlags)},
        {"class offers", Bytes(g.m_ClassOffered)},
        {"race offers", Bytes(g.m_RaceOffered)},
        {"item states", Bytes(g.m_ItemState)},
        {"item holders", Bytes(g.m_ItemHolder)},
        {"topic states", Bytes(g.m_TopicState)},
        {"known areas", Bytes(g.m_AreaKnown)},
    };
}

int32_t Int32At(const std::string& file, size_t offset) {
    int32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value * 256 + static_cast<uint8_t>(file.at(offset + i));
    return value;
}

uint8_t ByteAt(const std::string& file, size_t offset) { return static_cast<uint8_t>(file.at(offset)); }

// The lines of a log that follow each other in the order given, each found after the one before.
bool InOrder(const std::vector<std::string>& log, const std::vector<std::string>& lines) {
    auto at = log.begin();
    for (const std::string& line : lines) {
        at = std::find(at, log.end(), line);
        if (at == log.end()) return false;
        ++at;
    }
    return true;
}

class ScriptedPlayTest : public play::PlayTest {
protected:
    int32_t ChosenEntry() const { return play::ChosenFileEntry(Sprites()); }

    // From the opening to the file list of the title: Z on the logo card, Z on the title.
    void ToFileList() {
        StartProgram();
        ASSERT_TRUE(
            WaitUntil([this] { return !SpritesOf("g_TexLogoQk").empty(); }, "the opening's logo card"));
        Tap("Z");
        ASSERT_TRUE(WaitUntil([this] { return !TaskPresent(OpeningTask) && !SpritesOf("g_TexMenu").empty(); },
                              "the title screen"));
        Tap("Z");
        ASSERT_TRUE(WaitForTask(LoadMenuTask));
        ASSERT_EQ(g_GameState, 12);
        ASSERT_TRUE(WaitUntil([this] { return ChosenEntry() == 1; }, "the file list on FILE 01"));
    }

    // YES on the prompt that is open.
    void AnswerYes() {
        ASSERT_EQ(g_SubState, 1);
        TapUntil(
            "Up", [] { return g_PromptChoice == 1; }, "YES chosen");
        Tap("Z");
    }

    // Z on every record of the event scripts (and on the income message) until the predicate holds.
    bool ReadMessagesUntil(const std::function<bool()>& done, const std::string& description) {
        return TapWhenReady(
            "Z", [] { return g_SubState == 4 || g_IncomeMessageOn; }, done, description);
    }

    // The camp's main menu is up.
    static bool InCamp() {
        const tpTask* camp = scene::TaskRecord(CampTask);
        return g_GameState == 1 && camp && camp->step == 1 && g_SubState == 0;
    }

    void ToCampEntry(int32_t entry) {
        ASSERT_TRUE(InCamp());
        TapUntil(
            g_CampMenu < entry ? "Down" : "Up", [entry] { return g_CampMenu == entry; }, "the camp entry");
    }

    // The camp's hire: the civilians, the class, every point the unit can pay on STR, and YES.
    void Hire(uint8_t classId) {
        CGameData& g = g_GameData;
        const int32_t count = g.m_RosterCount;
        const int32_t funds = g.m_Funds;
        ToCampEntry(1);
        Tap("Z");
        ASSERT_EQ(g_GameState, 2);
        ASSERT_TRUE(TaskPresent(CharaTask));
        ASSERT_EQ(g_HireRace, kCivil);
        Tap("Z"); // the civilians' classes
        ASSERT_TRUE(TapUntil(
            "Down", [classId] { return g_HireClass == classId; }, "the class chosen"));
        Tap("Z");
        ASSERT_EQ(g.m_RosterCount, count + 1);
        ASSERT_EQ(g_CharaShown, count + 1);
        EXPECT_EQ(g.m_Funds, funds - g.FindClass(classId)->wage);
        const ServantRecord& unit = g.m_Roster[count];
        Tap("Down"); // STR
        ASSERT_EQ(g_CharaRow, kStr + 1);
        const uint8_t strength = unit.params[kStr];
        TapUntil(
            "Right", [] { return g_HelpMessage == kHelpRaiseRefused; }, "the points spent");
        EXPECT_GT(unit.params[kStr], strength);
        Tap("Z");
        EXPECT_EQ(g_HelpMessage, 9);
        AnswerYes();
        ASSERT_TRUE(WaitUntil([] { return InCamp(); }, "back in the camp"));
    }

    // Fight from the top menu, round after round until the enemy is beaten: each unit aims the skill of its
    // first slot at the first enemy it may reach and confirms it (a unit whose skill is refused waits), and
    // each action is started with Z. The rounds and the attack commands given are counted.
    struct Fought {
        int rounds = 0, attacks = 0;
    };
    Fought FightWithAttacks() {
        const CGameData& g = g_GameData;
        Fought fought;
        for (int n = 0; n < 5000 && !(g_GameState == 13 && g_HelpMessage == kHelpBattleOver); ++n) {
            if (g_GameState < 13 || g_GameState > 16) {
                ADD_FAILURE() << "the battle left in state " << g_GameState;
                break;
            }
            if (g_GameState == 13 && !SpritesOf("g_TexSubMenu").empty()) { // the menu of a battle going on
                EXPECT_EQ(g_HelpMessage, kHelpBattleMenu);
                EXPECT_EQ(g_BattleMenuCursor, 1);
                Tap("Z");
                ++fought.rounds;
            } else if (g_GameState == 15 && g_BattleTarget == 0) {
                const int32_t actor = g_BattleActor;
                EXPECT_EQ(g_BattleSlot, 1);
                Tap("Z");
                if (g_BattleTarget != 0) Tap("Z");
                if (g_BattleActor == actor && g_GameState == 15) Taps({"Up", "Z"}); // refused: the wait entry
                fought.attacks += g.m_Units[actor - 1].attackSlot == 1;
            } else if (g_GameState == 16 && g_BattleSkill == 0 && g_BattleTarget != 0) {
                Tap("Z");
            } else {
                Tick();
            }
        }
        return fought;
    }

    // The formation browser to roster unit u, its placement command, the cell cursor from the unit's start
    // cell moved by the keys given, Z, and back to the main menu.
    void Place(int u, std::initializer_list<const char*> cellKeys, uint8_t cell) {
        ToCampEntry(3);
        Tap("Z");
        ASSERT_EQ(g_FormParty, 4);
        ASSERT_TRUE(TapUntil(
            "Right", [u] { return g_FormPos == u; }, "the unit in the browser"));
        Tap("Z");
        ASSERT_EQ(g_CampChara, u);
        Tap("Down");
        ASSERT_EQ(g_CharaCmd, 2);
        Tap("Z");
        ASSERT_TRUE(WaitUntil([] { return g_FormCell != 0; }, "the cell cursor"));
        Taps(cellKeys);
        ASSERT_EQ(g_FormCell, cell);
        Tap("Z");
        EXPECT_EQ(g_GameData.m_Parties[0].cells[cell - 1], u);
        Taps({"X", "X", "X"});
        ASSERT_TRUE(InCamp());
    }
};

TEST_F(ScriptedPlayTest, PlaysTheFirstDaysSavesAndLoadsThemBack) {
    CGameData& g = g_GameData;
    ToFileList();
    if (HasFatalFailure()) return;

    // NEW GAME is the ninth entry; the first day's messages lead to the camp.
    ASSERT_TRUE(TapUntil(
        "Down", [this] { return ChosenEntry() == 9; }, "NEW GAME chosen"));
    Tap("Z");
    EXPECT_EQ(g_HelpMessage, 14);
    AnswerYes();
    ASSERT_TRUE(WaitForState(5));
    ASSERT_EQ(g_SubState, 4);
    EXPECT_STREQ(g.ShownRecord().lines[0], "アルマデルの街。東の空に黒い煙が上っている。");
    ASSERT_TRUE(ReadMessagesUntil([] { return InCamp(); }, "the camp"));
    EXPECT_EQ(g.m_Turn, 1);
    EXPECT_EQ(g.m_Funds, 500);
    EXPECT_EQ(g.m_Income, 200);
    EXPECT_EQ(g.m_CostLimit, 10);
    EXPECT_EQ(g.m_Progress, kDefendingGate);

    // Three units hired and placed: the heavy infantryman in front, the light infantryman beside him and
    // the archer behind.
    for (uint8_t c : {kHeavyInfantry, kLightInfantry, kArcher}) {
        Hire(c);
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(g.m_RosterCount, 3);
    Place(1, {}, 1);
    Place(2, {"Up"}, 2);
    Place(3, {}, 4);
    if (HasFatalFailure()) return;
    EXPECT_EQ(g.m_CostTotal[0], 10);

    // The orders: party 1 from Almadel down the map to Quark Fort, the forced mission's area, and confirm.
    ToCampEntry(4);
    Tap("Z");
    ASSERT_EQ(g_GameState, 4);
    Tap("Z");
    EXPECT_EQ(g_OrderArea, kAlmadel);
    Taps({"Down", "Z"});
    EXPECT_EQ(g.m_Parties[0].area, kQuarkFort);
    Taps({"Down", "Z"});
    ASSERT_EQ(g_GameState, 6);
    ASSERT_EQ(g_SubState, 4);
    EXPECT_STREQ(g.ShownRecord().lines[0], "クオーク砦の東門。");

    // The area event asks for the battle.
    ASSERT_TRUE(ReadMessagesUntil([] { return g_GameState == 13; }, "the battle's top menu"));
    EXPECT_EQ(g.m_BattleRequested, 1);

    // The battle, fought to victory with attacks.
    const Fought fought = FightWithAttacks();
    EXPECT_EQ(g.m_Victory, 1);
    EXPECT_GE(fought.rounds, 1);
    EXPECT_GE(fought.attacks, fought.rounds);
    const int32_t fundsBeforeReward = g.m_Funds;

    // Z leaves the field for the growth pass: every unit gains its experience once, and each one that gained
    // a level has its editor opened in turn, finished with Z and YES; then the end event.
    std::vector<std::pair<uint8_t, int32_t>> before; // level and experience
    for (int u = 1; u <= 3; ++u)
        before.push_back({g.m_Roster[u - 1].level, g.m_Roster[u - 1].exp});
    Tap("Z");
    ASSERT_TRUE(WaitUntil([] { return g_GameState == 3 || g_GameState == 7; }, "the growth pass"));
    std::vector<int> edited;
    while (g_GameState == 3) {
        ASSERT_TRUE(WaitUntil([] { return g_CharaShown != 0 && g_KeyWait == 0; }, "a unit's editor"));
        edited.push_back(g_CharaShown);
        Tap("Z");
        EXPECT_EQ(g_HelpMessage, 20);
        AnswerYes();
        Tick();
    }
    ASSERT_EQ(g_GameState, 7);
    std::vector<int> levelled;
    for (int u = 1; u <= 3; ++u) {
        const ServantRecord& unit = g.m_Roster[u - 1];
        EXPECT_NE(std::make_pair(unit.level, unit.exp), before[u - 1]) << "unit " << u << " gained nothing";
        if (unit.level > before[u - 1].first) levelled.push_back(u);
    }
    EXPECT_EQ(edited, levelled);
    ASSERT_TRUE(ReadMessagesUntil([&] { return g.m_Turn == 2; }, "the next day"));
    EXPECT_EQ(g.m_Funds, fundsBeforeReward + 300);
    EXPECT_EQ(std::count(std::begin(g.m_ActiveMission), std::end(g.m_ActiveMission), kEastGate), 0)
        << "the mission done as often as it needs is removed";

    // The second morning tells of the gate held and the goblins' nest; then the camp.
    ASSERT_TRUE(ReadMessagesUntil([] { return InCamp(); }, "the camp of the second day"));
    EXPECT_EQ(g.m_Progress, kHuntingGoblins);
    EXPECT_EQ(g.m_CostLimit, 13);

    // Save into slot 1.
    ToCampEntry(kSaveEntry);
    Tap("Z");
    ASSERT_EQ(g_GameState, 11);
    ASSERT_TRUE(WaitUntil([this] { return ChosenEntry() == 1; }, "the save list on FILE 01"));
    Tap("Z");
    EXPECT_EQ(g_HelpMessage, 12);
    AnswerYes();
    ASSERT_TRUE(WaitForLogLine("■ Complete -OnSaveData."));
    EXPECT_EQ(g_HelpMessage, kHelpSaved);
    const NamedBytes saved = SavedState();
    Tap("X");
    ASSERT_TRUE(InCamp());

    // The file, field by field.
    const std::string file = test::ReadFile("data/save/save1.dat");
    const int n = 3;
    ASSERT_EQ(file.size(), 442u + 184u * n);
    EXPECT_EQ(Int32At(file, 0), 2);         // turn
    EXPECT_EQ(Int32At(file, 4), g.m_Funds); // funds
    EXPECT_EQ(Int32At(file, 8), n);         // roster count
    const uint8_t classes[n] = {kHeavyInfantry, kLightInfantry, kArcher};
    for (int u = 0; u < n; ++u) {
        EXPECT_EQ(ByteAt(file, 12 + 184 * u), classes[u]) << "unit " << u + 1;
        EXPECT_EQ(ByteAt(file, 12 + 184 * u + 11), g.m_Roster[u].level) << "unit " << u + 1;
        EXPECT_GE(g.m_Roster[u].level, 1);
    }
    const size_t parties = 12 + 184 * n;
    const uint8_t cells[kPartyCells] = {1, 2, 0, 3, 0, 0, 0, 0, 0};
    for (int c = 0; c < kPartyCells; ++c)
        EXPECT_EQ(ByteAt(file, parties + c), cells[c]) << "cell " << c + 1;
    EXPECT_EQ(ByteAt(file, parties + kPartyCells), kQuarkFort);
    EXPECT_EQ(Int32At(file, 68 + 184 * n), kHuntingGoblins); // progress

    EXPECT_TRUE(BoxTexts().empty());

    // Escape ends the program; a fresh start loads slot 1 and is back in the camp of the second day.
    Tap("Escape");
    ASSERT_TRUE(WaitUntil([] { return !headless::WindowOpen(); }, "the program ended"));
    TearDown();
    SetUp();
    ToFileList();
    if (HasFatalFailure()) return;
    Tap("Z");
    EXPECT_EQ(g_HelpMessage, 14);
    AnswerYes();
    ASSERT_TRUE(WaitUntil([] { return InCamp(); }, "the camp of the loaded day"));
    const NamedBytes loaded = SavedState();
    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ(loaded[i].second, saved[i].second) << saved[i].first;

    // The log of both runs: the data and the resources read at the title, the new game, one round start
    // per round fought, the save, the end of the program, its fresh start and the load; no complaint.
    const std::vector<std::string> log = LogLines();
    std::vector<std::string> expected = {"--- Initialize DirectGraphics ---",
                                         "■ Start -InitGame.",
                                         "■ Complete -InitGame. ",
                                         "■ Start-InitResource.",
                                         "■ Complete-InitResource.",
                                         "■ Start -InitGame.",
                                         "■ Complete -InitGame. "};
    expected.insert(expected.end(), fought.rounds, "■ StartActiveStep");
    for (const char* line : {"■ Start -OnSaveData.", "■ Complete -OnSaveData.", "---ReleaseDirectXObject---",
                             "--- Initialize DirectGraphics ---", "■ Complete-InitResource.",
                             "■ Start -OnLoadData.", "■ Complete -OnLoadData."})
        expected.push_back(line);
    EXPECT_TRUE(InOrder(log, expected));
    EXPECT_EQ(std::count(log.begin(), log.end(), "■ StartActiveStep"), fought.rounds);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    EXPECT_TRUE(BoxTexts().empty());
}

} // namespace
