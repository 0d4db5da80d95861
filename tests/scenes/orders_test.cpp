// The orders screen on the sample campaign: the party and area cursors, the checks of an area and of the
// confirm, the hand-overs, and the world map, the formation and the mission panel against the draw log.
#include "engine/app/frame_tasks.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/resource_tables.h"
#include "game/scenes/scenes.h"
#include "tests/support/scene_harness.h"
#include "tools/sampledata/campaign.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The screen's cursors.
extern int32_t g_OrderParty;
extern int32_t g_OrderArea;

namespace {

using namespace sampledata;

constexpr int32_t kConfirm = 4; // the party cursor on "指示完了"
constexpr uint8_t kSouthQuarter = 10;
constexpr uint8_t kHideout = 9;
constexpr uint8_t kMilda = 8;
constexpr uint8_t kSongstressCastle = 11;
constexpr uint8_t kAlheim = 4;
const std::vector<uint8_t> kAllAreas = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// What the orders open on: the parties in use with their areas, the areas the map shows and the missions of
// the active slots from slot 1 on.
struct Campaign {
    int parties = 1;
    std::array<uint8_t, kPartyCount> areas{};
    std::vector<uint8_t> known;
    std::vector<uint8_t> slots = {kStandBy};
};

// One sprite of the draw log: store member, position and scale.
struct Sprite {
    std::string texture;
    float x, y, sx = 1, sy = 1;
    bool operator==(const Sprite&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Sprite& s) {
    return out << s.texture << " at (" << s.x << ", " << s.y << ") x (" << s.sx << ", " << s.sy << ")";
}

// A line of the mission panel as drawn into the wide layer.
struct InfoLine {
    const char* text;
    int32_t y;
};

// A mission table of the test's own in place of the loaded one, which stays loaded from test to test and
// comes back at the end.
class MissionTable {
public:
    static std::vector<MissionRecord> Loaded() {
        const CGameData& g = g_GameData;
        return std::vector<MissionRecord>(g.m_Missions.get(), g.m_Missions.get() + g.m_MissionCount);
    }

    explicit MissionTable(const std::vector<MissionRecord>& missions) {
        CGameData& g = g_GameData;
        m_Loaded = std::move(g.m_Missions);
        m_LoadedCount = g.m_MissionCount;
        g.m_Missions = std::make_unique<MissionRecord[]>(missions.size() + 1);
        std::copy(missions.begin(), missions.end(), g.m_Missions.get());
        g.m_MissionCount = static_cast<uint8_t>(missions.size());
    }

    ~MissionTable() {
        g_GameData.m_Missions = std::move(m_Loaded);
        g_GameData.m_MissionCount = m_LoadedCount;
    }

    MissionTable(const MissionTable&) = delete;
    MissionTable& operator=(const MissionTable&) = delete;

private:
    std::unique_ptr<MissionRecord[]> m_Loaded;
    uint8_t m_LoadedCount = 0;
};

class OrdersTest : public scene::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The opening makes the wide layer before the title loads the stores.
        ASSERT_TRUE(kWideTextLayer.layer->CreateSurface(kWideTextLayer.width, kWideTextLayer.height));
        SetTextLayerFont(kWideTextLayer);
        ASSERT_TRUE(LoadGame());
        g_GameState = 4;
        g_SubState = 0;
        g_HelpMessage = g_HelpMessageDrawn = 0;
        g_MessageHold = g_IncomeMessageOn = g_MessageFast = 0;
        g_CurParty = 0;
    }

    // The camp's hand-over: the campaign's state, g_GameState 4 and the orders task at level 3, run one tick.
    // The area slots are left stale, for the orders rebuild them when they open.
    void Open(const Campaign& c) {
        CGameData& g = g_GameData;
        g.m_PartyCount = static_cast<uint8_t>(c.parties);
        for (int p = 0; p < kPartyCount; ++p)
            g.m_Parties[p].area = c.areas[p];
        std::fill(std::begin(g.m_AreaKnown), std::end(g.m_AreaKnown), 0);
        for (uint8_t area : c.known)
            g.m_AreaKnown[area - 1] = 1;
        std::fill(std::begin(g.m_ActiveMission), std::end(g.m_ActiveMission), 0);
        std::copy(c.slots.begin(), c.slots.end(), g.m_ActiveMission);
        std::fill(std::begin(g.m_AreaSlot), std::end(g.m_AreaSlot), 1);
        AddTask(3, OrdersTask);
        Tick();
    }

    // Hires a unit of a class straight into a cell (1..9) of a party.
    static void Enlist(int party, int cell, uint8_t classId) {
        CGameData& g = g_GameData;
        const int u = ++g.m_RosterCount;
        g.m_Roster[u - 1] = {};
        g.m_Roster[u - 1].classId = classId;
        g.m_Roster[u - 1].party = static_cast<uint8_t>(party);
        g.m_Parties[party - 1].cells[cell - 1] = static_cast<uint8_t>(u);
    }

    // Presses a key and gives the segments it played on g_Sound.
    std::vector<std::string> PressKey(const char* key) {
        ClearSounds();
        Press(key);
        std::vector<std::string> played;
        for (const scene::SoundEvent& e : Sounds())
            if (e.player == "g_Sound" && e.started) played.push_back(e.segment);
        return played;
    }

    std::vector<Sprite> Drawn() const {
        std::vector<Sprite> drawn;
        for (const scene::SpriteDraw& d : Sprites())
            drawn.push_back({d.texture, d.x, d.y, d.sx, d.sy});
        return drawn;
    }

    std::vector<Sprite> DrawnOf(const std::string& texture) const {
        std::vector<Sprite> drawn;
        for (const scene::SpriteDraw& d : SpritesOf(texture))
            drawn.push_back({d.texture, d.x, d.y, d.sx, d.sy});
        return drawn;
    }

    // Areas and help numbers are compared as int, so that a failure prints them as numbers.
    static int AreaOf(int party) { return g_GameData.m_Parties[party - 1].area; }

    // Whether the wide layer holds exactly these lines, each at x 8: the mission panel's, or the message
    // window's once the event task has drawn over it.
    static bool WideLayerHolds(const std::vector<InfoLine>& lines) {
        tpCTextLayer expected;
        const TextLayerSpec made{
            &expected, "expected", 512, 64, kWideTextLayer.fontHeight, kWideTextLayer.colour};
        if (!expected.CreateSurface(made.width, made.height)) return false;
        SetTextLayerFont(made);
        expected.FillRectIMG(0, 0, made.width, made.height, kKeyGreen, false);
        for (const InfoLine& line : lines)
            expected.DrawShadowText(line.text, 8, line.y, 0x000000);
        const tpCTextLayer& shown = *kWideTextLayer.layer;
        for (int32_t y = 0; y < made.height; ++y)
            if (std::memcmp(expected.GetPixelAddress(0, y), shown.GetPixelAddress(0, y), made.width * 3) != 0)
                return false;
        return true;
    }
};

const std::vector<std::string> kNone;
const std::vector<std::string> kCursor = {"g_SeCursor"};
const std::vector<std::string> kDecide = {"g_SeDecide"};
const std::vector<std::string> kCancel = {"g_SeCancel"};

// Keys and areas as a failing case prints them: the keys by name, the areas as numbers.
std::string KeyNames(const std::vector<const char*>& keys) {
    return testing::PrintToString(std::vector<std::string>(keys.begin(), keys.end()));
}
template <typename Areas>
std::string AreaNumbers(const Areas& areas) {
    return testing::PrintToString(std::vector<int>(areas.begin(), areas.end()));
}

// ---- The party cursor -------------------------------------------------------------------------------------

struct PartyCursorCase {
    int parties;
    std::vector<const char*> keys;
    std::vector<int32_t> cursor; // after each key
};
void PrintTo(const PartyCursorCase& c, std::ostream* os) {
    *os << "parties " << c.parties << ", keys " << KeyNames(c.keys) << ", cursor "
        << testing::PrintToString(c.cursor);
}

class OrdersPartyCursorTest : public OrdersTest, public testing::WithParamInterface<PartyCursorCase> {};

TEST_P(OrdersPartyCursorTest, RunsOverThePartiesInUseToTheConfirmEntry) {
    const PartyCursorCase& c = GetParam();
    Open({.parties = c.parties, .areas = {kAlmadel, kAlmadel, kAlmadel}, .known = {kAlmadel}});
    EXPECT_EQ(g_OrderParty, 1);
    EXPECT_EQ(g_HelpMessage, 15);
    for (size_t i = 0; i < c.keys.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "key " << i << ": " << c.keys[i]);
        const int32_t before = g_OrderParty;
        EXPECT_EQ(PressKey(c.keys[i]), c.cursor[i] != before ? kCursor : kNone);
        EXPECT_EQ(g_OrderParty, c.cursor[i]);
        EXPECT_EQ(g_KeyWait, 9) << "a key that moves nothing is handled all the same";
        // The chosen entry of the list at the left is the blue box.
        const float y =
            c.cursor[i] == kConfirm ? 100.0f : 10.0f + 30.0f * static_cast<float>(c.cursor[i] - 1);
        EXPECT_EQ(DrawnOf("g_TexBoxB"), std::vector<Sprite>({{"g_TexBoxB", 5, y, 1, 1.1f}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, OrdersPartyCursorTest,
    testing::Values(PartyCursorCase{2, {"Down", "Down", "Down", "Up", "Up", "Up"}, {2, 4, 4, 2, 1, 1}},
                    PartyCursorCase{3, {"Down", "Down", "Down", "Up", "Up"}, {2, 3, 4, 3, 2}},
                    PartyCursorCase{1, {"Up", "Down", "Down", "Up"}, {1, 4, 4, 1}}));

TEST_F(OrdersTest, KeysWaitWhileThePromptOrAScriptHoldsTheMessageWindow) {
    Open({.parties = 2, .areas = {kAlmadel, kAlmadel}, .known = {kAlmadel}});
    for (int32_t state : {1, 2, 4}) {
        g_SubState = state;
        EXPECT_EQ(PressKey("Down"), kNone);
        EXPECT_EQ(g_OrderParty, 1) << "g_SubState " << state;
    }
    g_SubState = 5;
    EXPECT_EQ(PressKey("Down"), kCursor);
    EXPECT_EQ(g_OrderParty, 2);
}

struct KeyOrderCase {
    bool areaCursor; // the keys are held with the area cursor open, else with the party cursor
    std::vector<const char*> held;
    int32_t party, area; // the cursors afterwards
    std::vector<std::string> played;
};
void PrintTo(const KeyOrderCase& c, std::ostream* os) {
    *os << (c.areaCursor ? "area" : "party") << " cursor, held " << KeyNames(c.held) << ", party " << c.party
        << ", area " << c.area << ", played " << testing::PrintToString(c.played);
}

class OrdersKeyOrderTest : public OrdersTest, public testing::WithParamInterface<KeyOrderCase> {};

TEST_P(OrdersKeyOrderTest, OnlyTheFirstKeyHeldOfTheCursorsOrderIsHandled) {
    const KeyOrderCase& c = GetParam();
    Open({.parties = 2, .areas = {kAlmadel, kQuarkFort}, .known = kAllAreas});
    if (c.areaCursor) Press("Z");
    ASSERT_TRUE(WaitUntil([] { return g_KeyWait == 0; }, "the lock-out ends"));
    ClearSounds();
    for (const char* key : c.held)
        Hold(key);
    Tick();
    for (const char* key : c.held)
        Release(key);
    Tick();
    EXPECT_EQ(g_OrderParty, c.party);
    EXPECT_EQ(g_OrderArea, c.area);
    std::vector<std::string> played;
    for (const scene::SoundEvent& e : Sounds())
        if (e.started) played.push_back(e.segment);
    EXPECT_EQ(played, c.played);
}

// The party cursor tests Down, Up, Z, X; the area cursor Z, Down, Up, X.
INSTANTIATE_TEST_SUITE_P(Orders, OrdersKeyOrderTest,
                         testing::Values(KeyOrderCase{false, {"X", "Z", "Down"}, 2, 0, kCursor},
                                         KeyOrderCase{false, {"X", "Z"}, 1, kAlmadel, kDecide},
                                         KeyOrderCase{true, {"X", "Up", "Down", "Z"}, 1, 0, kDecide},
                                         KeyOrderCase{true, {"X", "Up"}, 1, kAlheim, kCursor}));

// ---- The area cursor --------------------------------------------------------------------------------------

struct AreaWalkCase {
    std::vector<uint8_t> known;
    uint8_t start;
    std::vector<const char*> keys;
    std::vector<uint8_t> areas; // of the cursor and the party after each key
};
void PrintTo(const AreaWalkCase& c, std::ostream* os) {
    *os << "known " << AreaNumbers(c.known) << ", start " << int{c.start} << ", keys " << KeyNames(c.keys)
        << ", areas " << AreaNumbers(c.areas);
}

class OrdersAreaWalkTest : public OrdersTest, public testing::WithParamInterface<AreaWalkCase> {};

TEST_P(OrdersAreaWalkTest, TakesThePartyAlongTheKnownAreasOfTheMapOrder) {
    const AreaWalkCase& c = GetParam();
    Open({.parties = 1, .areas = {c.start}, .known = c.known});
    EXPECT_EQ(PressKey("Z"), kDecide);
    ASSERT_EQ(g_OrderArea, int{c.start});
    for (size_t i = 0; i < c.keys.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "key " << i << ": " << c.keys[i]);
        const uint8_t before = static_cast<uint8_t>(g_OrderArea);
        EXPECT_EQ(PressKey(c.keys[i]), c.areas[i] != before ? kCursor : kNone);
        EXPECT_EQ(g_OrderArea, int{c.areas[i]});
        EXPECT_EQ(AreaOf(1), int{c.areas[i]});
        EXPECT_EQ(g_SubState, 5);
        // The party's label stands over its area.
        EXPECT_EQ(DrawnOf("g_NameTexUnit[0]").front(),
                  (Sprite{"g_NameTexUnit[0]", g_AreaX[c.areas[i] - 1], g_AreaY[c.areas[i] - 1] - 20}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, OrdersAreaWalkTest,
    testing::Values(
        // Below Almadel come the hideout and Quark Fort, both unknown, then the south quarter; below it the
        // checkpoint and Milda are unknown, so the walk ends there.
        AreaWalkCase{{kAlmadel, kSouthQuarter}, kAlmadel, {"Down", "Down", "Up", "Up"}, {10, 10, 1, 1}},
        AreaWalkCase{kAllAreas,
                     kSongstressCastle,
                     {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down"},
                     {7, 5, 6, 4, 1, 9, 2, 10, 3, 8, 8}},
        AreaWalkCase{kAllAreas,
                     kMilda,
                     {"Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up"},
                     {3, 10, 2, 9, 1, 4, 6, 5, 7, 11, 11}},
        AreaWalkCase{{kAlmadel, kAlheim, kAbyssCave, kSongstressCastle},
                     kAlmadel,
                     {"Up", "Up", "Up", "Up", "Down"},
                     {4, 7, 11, 11, 7}}));

TEST_F(OrdersTest, XPutsThePartyBackWhereTheChoiceBegan) {
    Open({.parties = 2, .areas = {0, kAlmadel}, .known = kAllAreas});
    // Party 1 stands nowhere: it is given the lowest start area that no party holds.
    EXPECT_EQ(PressKey("Z"), kDecide);
    EXPECT_EQ(g_OrderArea, int{kQuarkFort});
    EXPECT_EQ(AreaOf(1), int{kQuarkFort});
    Press("Down");
    Press("Down");
    EXPECT_EQ(AreaOf(1), int{kMildaCheckpoint});
    EXPECT_EQ(PressKey("X"), kCancel);
    EXPECT_EQ(AreaOf(1), 0);
    EXPECT_EQ(g_OrderArea, 0);
    EXPECT_EQ(g_SubState, 0);
    EXPECT_EQ(g_HelpMessage, 15);

    Press("Down");
    Press("Z");
    EXPECT_EQ(g_OrderArea, int{kAlmadel});
    Press("Up");
    EXPECT_EQ(AreaOf(2), int{kAlheim});
    Press("X");
    EXPECT_EQ(AreaOf(2), int{kAlmadel});
}

// ---- Start areas ------------------------------------------------------------------------------------------

struct StartAreaCase {
    int parties;
    std::array<uint8_t, kPartyCount> areas;
    int chosen;    // the party chosen with Z, which stands in no area of the map
    uint8_t given; // the area it is given
};
void PrintTo(const StartAreaCase& c, std::ostream* os) {
    *os << "parties " << c.parties << ", areas " << AreaNumbers(c.areas) << ", party " << c.chosen
        << " given " << int{c.given};
}

class OrdersStartAreaTest : public OrdersTest, public testing::WithParamInterface<StartAreaCase> {};

TEST_P(OrdersStartAreaTest, IsTheLowestOfTheFirstThreeThatNoPartyInUseHolds) {
    const StartAreaCase& c = GetParam();
    Open({.parties = c.parties, .areas = c.areas, .known = kAllAreas});
    g_OrderParty = c.chosen;
    EXPECT_EQ(PressKey("Z"), kDecide);
    EXPECT_EQ(g_OrderArea, int{c.given});
    EXPECT_EQ(AreaOf(c.chosen), int{c.given});
    Press("X");
    EXPECT_EQ(AreaOf(c.chosen), int{c.areas[c.chosen - 1]});
}

INSTANTIATE_TEST_SUITE_P(Orders, OrdersStartAreaTest,
                         testing::Values(StartAreaCase{3, {0, 1, 2}, 1, 3}, StartAreaCase{3, {1, 0, 3}, 2, 2},
                                         StartAreaCase{3, {2, 3, 0}, 3, 1},
                                         // Parties not in use hold nothing.
                                         StartAreaCase{1, {0, 1, 2}, 1, 1},
                                         // An area above the map's eleven is no area of the map.
                                         StartAreaCase{3, {15, 1, 12}, 1, 2},
                                         StartAreaCase{2, {1, 20}, 2, 2}));

TEST_F(OrdersTest, AreasAboveTheMapsElevenAreNeitherDrawnNorWalkedTo) {
    // Every area flag of the data is set, a mission lies in area 12 and party 1 stands in area 15.
    std::vector<MissionRecord> missions = MissionTable::Loaded();
    missions[kFinalAssault - 1].area = 12;
    const MissionTable table(missions);
    std::vector<uint8_t> known(kAreaCount);
    for (int a = 1; a <= kAreaCount; ++a)
        known[a - 1] = static_cast<uint8_t>(a);
    Open({.parties = 2, .areas = {15, kAlmadel}, .known = known, .slots = {kStandBy, kFinalAssault}});

    std::vector<Sprite> names;
    for (int a = 1; a <= kAreaCount; ++a)
        for (const Sprite& s : DrawnOf("g_NameTexArea[" + std::to_string(a - 1) + "]"))
            names.push_back(s);
    ASSERT_EQ(names.size(), 11u);
    for (uint8_t a = 1; a <= kMapAreas; ++a)
        EXPECT_EQ(names[a - 1],
                  (Sprite{"g_NameTexArea[" + std::to_string(a - 1) + "]", g_AreaX[a - 1], g_AreaY[a - 1]}));
    EXPECT_TRUE(DrawnOf("g_NameTexMission[3]").empty());
    // Party 1 is only in the list at the left.
    EXPECT_EQ(DrawnOf("g_NameTexUnit[0]"), std::vector<Sprite>({{"g_NameTexUnit[0]", 5, 10}}));

    // Walking from the top of the order up, or from its bottom down, leaves the map's eleven.
    Press("Z");
    EXPECT_EQ(AreaOf(1), int{kQuarkFort});
    for (const char* key : {"Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up"})
        Press(key);
    EXPECT_EQ(AreaOf(1), int{kSongstressCastle});
    for (int n = 0; n < 12; ++n)
        Press("Down");
    EXPECT_EQ(AreaOf(1), int{kMilda});
    Press("X");
    EXPECT_EQ(AreaOf(1), 15);
}

// ---- Mission texts and the mission panel ------------------------------------------------------------------

struct MissionInfoCase {
    uint8_t area;    // where party 1 stands
    uint8_t mission; // in slot 2
    uint8_t runs;    // how often slot 2's mission was carried out
    int32_t text;    // the mission text shown
    std::vector<InfoLine> lines;
};
void PrintTo(const MissionInfoCase& c, std::ostream* os) {
    *os << "area " << int{c.area} << ", mission " << int{c.mission} << ", runs " << int{c.runs} << ", text "
        << c.text;
}

class OrdersMissionInfoTest : public OrdersTest, public testing::WithParamInterface<MissionInfoCase> {};

TEST_P(OrdersMissionInfoTest, ShowsTheTextAndTheFactsOfTheAreasMission) {
    const MissionInfoCase& c = GetParam();
    g_GameData.m_RunCount[1] = c.runs;
    Open({.parties = 1, .areas = {c.area}, .known = kAllAreas, .slots = {kStandBy, c.mission}});
    Press("Z");
    EXPECT_EQ(g_SubState, 5);
    EXPECT_EQ(g_HelpMessage, c.text);
    EXPECT_TRUE(WideLayerHolds(c.lines));
    EXPECT_EQ(DrawnOf("g_TexInfoText"), std::vector<Sprite>({{"g_TexInfoText", 340, 310}}));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, OrdersMissionInfoTest,
    testing::Values(
        // Almadel has no mission of its own: its slot is 1, whose mission text is shown, and the panel shows
        // level 0 alone.
        MissionInfoCase{kAlmadel, kEastGate, 0, kStandBy, {{"作戦レベル：0", 4}}},
        MissionInfoCase{
            kQuarkFort,
            kEastGate,
            0,
            kEastGate,
            {{"作戦レベル：1", 4}, {"実行回数：0 / 攻略に必要な回数 : 1", 18}, {"[強制ミッション]", 32}}},
        MissionInfoCase{kDarkSpiritTree,
                        kGoblinHunt,
                        1,
                        kGoblinHunt,
                        {{"作戦レベル：2", 4}, {"実行回数：1 / 攻略に必要な回数 : 2", 18}}},
        MissionInfoCase{
            kMildaCheckpoint,
            kCheckpoint,
            0,
            kCheckpoint,
            {{"作戦レベル：3", 4}, {"実行回数：0 / 攻略に必要な回数 : 1", 18}, {"NameClass:", 46}}}));

TEST_F(OrdersTest, MissionPanelOfASlotWithoutAMissionOfTheTableShowsLevelZero) {
    Open({.parties = 1, .areas = {kAlmadel}, .known = {kAlmadel}, .slots = {kStandBy, kEastGate, 40, 0}});
    g_GameData.m_RunCount[2] = 3;
    for (uint8_t slot : {1, 3, 4, 0, 11, 255}) {
        SCOPED_TRACE(testing::Message() << "slot " << static_cast<int>(slot));
        ASSERT_TRUE(RenderMissionInfo(2));
        EXPECT_TRUE(RenderMissionInfo(slot));
        EXPECT_TRUE(WideLayerHolds({{"作戦レベル：0", 4}}));
    }
}

// ---- Refusals and the confirm -----------------------------------------------------------------------------

TEST_F(OrdersTest, LockedOrdersRefuseAnAreaButConfirmWithoutTheForcedMission) {
    g_GameData.m_OrdersLocked = 1;
    // The forced mission at Quark Fort has no party.
    Open({.parties = 1, .areas = {kAlmadel}, .known = kAllAreas, .slots = {kStandBy, kEastGate}});
    Press("Z");
    Press("Down");
    EXPECT_EQ(PressKey("Z"), kCancel);
    EXPECT_EQ(g_HelpMessage, 41);
    EXPECT_EQ(g_SubState, 0);
    EXPECT_EQ(g_OrderArea, int{kHideout}) << "the area cursor stays open";
    EXPECT_EQ(PressKey("X"), kCancel);
    EXPECT_EQ(AreaOf(1), int{kAlmadel});

    Press("Down");
    ASSERT_EQ(g_OrderParty, kConfirm);
    EXPECT_EQ(PressKey("Z"), kDecide);
    EXPECT_EQ(g_GameState, 6);
    EXPECT_EQ(g_CurParty, 1);
    EXPECT_EQ(g_SubState, 0);
    // The drawing runs later in the same tick and goes without drawing.
    EXPECT_FALSE(TaskPresent(OrdersTask));
    EXPECT_FALSE(TaskPresent(OrdersDrawTask));
    EXPECT_TRUE(Sprites().empty());
}

TEST_F(OrdersTest, ConfirmWantsAPartyInTheForcedMissionsArea) {
    Open({.parties = 2, .areas = {kAlmadel, kAlmadel}, .known = kAllAreas, .slots = {kStandBy, kEastGate}});
    g_OrderParty = kConfirm;
    EXPECT_EQ(PressKey("Z"), kCancel);
    EXPECT_EQ(g_HelpMessage, 16);
    EXPECT_EQ(g_GameState, 4);
    EXPECT_TRUE(TaskPresent(OrdersTask));

    // Party 2 goes to Quark Fort, below Almadel past the hideout.
    Press("Up");
    Press("Z");
    Press("Down");
    Press("Down");
    EXPECT_EQ(PressKey("Z"), kDecide);
    EXPECT_EQ(AreaOf(2), int{kQuarkFort});
    EXPECT_EQ(g_HelpMessage, 15);
    Press("Down");
    EXPECT_EQ(PressKey("Z"), kDecide);
    EXPECT_EQ(g_GameState, 6);
    EXPECT_EQ(g_CurParty, 1);
}

TEST_F(OrdersTest, APartyLackingTheMissionsClassCannotTakeTheAreaNorConfirm) {
    Enlist(1, 2, kLightInfantry);
    // The checkpoint wants heavy infantry; party 1 already stands there.
    Open({.parties = 1, .areas = {kMildaCheckpoint}, .known = kAllAreas, .slots = {kStandBy, kCheckpoint}});
    Press("Z");
    EXPECT_EQ(PressKey("Z"), kCancel);
    EXPECT_EQ(g_HelpMessage, 52);
    EXPECT_EQ(g_SubState, 0);
    EXPECT_EQ(g_OrderArea, int{kMildaCheckpoint}) << "the area cursor stays open";
    Press("X");
    Press("Down");
    EXPECT_EQ(PressKey("Z"), kCancel);
    EXPECT_EQ(g_HelpMessage, 52);
    EXPECT_EQ(g_GameState, 4);

    Enlist(1, 5, kHeavyInfantry);
    Press("Up");
    Press("Z");
    EXPECT_EQ(PressKey("Z"), kDecide);
    EXPECT_EQ(g_OrderArea, 0);
    EXPECT_EQ(g_HelpMessage, 15);
    Press("Down");
    EXPECT_EQ(PressKey("Z"), kDecide);
    EXPECT_EQ(g_GameState, 6);
}

// The confirm tests the forced missions before the classes: with both wanting, help 16 is shown; with the
// orders locked the forced test is skipped and the class test refuses with help 52.
TEST_F(OrdersTest, ConfirmTestsTheForcedMissionsBeforeTheClasses) {
    Enlist(1, 2, kLightInfantry);
    // Nobody stands at Quark Fort, where the forced mission lies; party 1 lacks the checkpoint's class.
    Open({.parties = 1,
          .areas = {kMildaCheckpoint},
          .known = kAllAreas,
          .slots = {kStandBy, kEastGate, kCheckpoint}});
    g_OrderParty = kConfirm;
    EXPECT_EQ(PressKey("Z"), kCancel);
    EXPECT_EQ(g_HelpMessage, 16);
    g_GameData.m_OrdersLocked = 1;
    EXPECT_EQ(PressKey("Z"), kCancel);
    EXPECT_EQ(g_HelpMessage, 52);
    EXPECT_EQ(g_GameState, 4);
    EXPECT_TRUE(TaskPresent(OrdersTask));
}

TEST_F(OrdersTest, XHandsOverToTheCampKeepingTheAreasChosen) {
    Open({.parties = 1, .areas = {kAlmadel}, .known = kAllAreas});
    Press("Z");
    Press("Down");
    Press("Z");
    EXPECT_EQ(PressKey("X"), kCancel);
    EXPECT_EQ(g_GameState, 1);
    EXPECT_EQ(TaskLevel(CampTask), 2);
    EXPECT_FALSE(TaskPresent(OrdersTask));
    EXPECT_EQ(AreaOf(1), int{kHideout});
    EXPECT_FALSE(TaskPresent(OrdersDrawTask));
    EXPECT_TRUE(Sprites().empty());
}

// ---- With the event task ----------------------------------------------------------------------------------

TEST_F(OrdersTest, MissionBeyondTheTextsAndNamesShowsAnEmptyWindowAndOnlyItsAreasName) {
    // Thirty-one missions, the last at Alheim: beyond the thirty mission texts and mission names.
    std::vector<MissionRecord> missions = MissionTable::Loaded();
    MissionRecord alheim = {};
    alheim.area = kAlheim;
    alheim.timesNeeded = 1;
    missions.resize(31, alheim);
    const MissionTable table(missions);
    AddTask(7, EventTask);
    Open({.parties = 1, .areas = {kAlmadel}, .known = {kAlmadel, kAlheim}, .slots = {kStandBy, 31}});
    Press("Z");
    EXPECT_EQ(g_HelpMessage, int{kStandBy});
    EXPECT_TRUE(WideLayerHolds({{"待機：街に留まり、次の指示を待ちます。", 6}}));
    EXPECT_EQ(SpritesOf("g_TexHelpText").size(), 1u);

    Press("Up");
    ASSERT_EQ(AreaOf(1), int{kAlheim});
    EXPECT_EQ(g_HelpMessage, 31);
    EXPECT_EQ(g_SubState, 5);
    EXPECT_TRUE(WideLayerHolds({}));
    EXPECT_EQ(SpritesOf("g_TexHelpText").size(), 1u);
    // Alheim shows its name alone.
    for (const char* square : {"g_TexSqBlue", "g_TexSqBlack"})
        for (const Sprite& s : DrawnOf(square))
            EXPECT_NE(s, (Sprite{square, 170, 170, 4, 1.1f}));
}

// The orders' help numbers are mission numbers too. The message window shows the help text 15, then the
// text of mission n of the chosen area, then the help text n that the area's Z brings: each of the texts
// that was asked for, although the numbers repeat.
struct CollidingTextCase {
    const char* name;
    uint8_t mission;     // the mission at Quark Fort, where party 1 stands
    const char* text;    // its mission text; null beyond the thirty mission texts, whose text is empty
    bool locked;         // the orders are locked
    uint8_t classNeeded; // the class the mission needs, which party 1 lacks; 0 none
};
void PrintTo(const CollidingTextCase& c, std::ostream* os) {
    *os << c.name << ": mission " << int{c.mission} << ", class needed " << int{c.classNeeded};
}

class OrdersCollidingTextTest : public OrdersTest, public testing::WithParamInterface<CollidingTextCase> {
protected:
    // The lines of a text as the message window draws them.
    static std::vector<InfoLine> WindowLines(const InfoText<3>& text) {
        return {{text.line[0], 6}, {text.line[1], 26}, {text.line[2], 42}};
    }
};

TEST_P(OrdersCollidingTextTest, WindowShowsTheTextOfTheTableAskedFor) {
    const CollidingTextCase& c = GetParam();
    std::vector<MissionRecord> missions = MissionTable::Loaded();
    MissionRecord other = {};
    other.area = kAlheim;
    other.timesNeeded = 1;
    missions.resize(c.mission, other);
    missions[c.mission - 1].area = kQuarkFort;
    missions[c.mission - 1].requiredClass = c.classNeeded;
    const MissionTable table(missions);
    if (c.text) std::snprintf(g_GameData.m_MissionInfo[c.mission - 1].line[0], kInfoLineSize, "%s", c.text);
    g_GameData.m_OrdersLocked = c.locked;
    AddTask(7, EventTask);
    Open({.parties = 1, .areas = {kQuarkFort}, .known = kAllAreas, .slots = {kStandBy, c.mission}});
    ASSERT_EQ(g_HelpMessage, 15);
    EXPECT_TRUE(WideLayerHolds(WindowLines(g_GameData.m_InfoTexts[15 - 1])));
    const std::vector<uint32_t> orders = scene::Texels(g_ResourceStore.g_TexHelpText);

    Press("Z");
    ASSERT_EQ(g_SubState, 5);
    ASSERT_EQ(g_HelpMessage, int{c.mission});
    EXPECT_TRUE(WideLayerHolds(WindowLines(g_GameData.MissionText(c.mission))));
    const std::vector<uint32_t> mission = scene::Texels(g_ResourceStore.g_TexHelpText);
    EXPECT_NE(mission, orders);

    Press("Z");
    ASSERT_EQ(g_SubState, 0);
    ASSERT_EQ(g_HelpMessage, int{c.mission});
    EXPECT_TRUE(WideLayerHolds(WindowLines(g_GameData.m_InfoTexts[c.mission - 1])));
    EXPECT_NE(scene::Texels(g_ResourceStore.g_TexHelpText), mission);
    EXPECT_EQ(SpritesOf("g_TexHelpText").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Orders, OrdersCollidingTextTest,
                         testing::Values(
                             // The area is accepted: help 15 again.
                             CollidingTextCase{"Accepted", 15, "斥候：砦の周りを探ります。", false, 0},
                             CollidingTextCase{"Locked", 41, nullptr, true, 0},
                             CollidingTextCase{"ClassNeeded", 52, nullptr, false, kHeavyInfantry}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(OrdersTest, FirstDaysOrdersSendTheFirstPartyToQuarkFortWhereItsAreaEventBegins) {
    g_GameState = 5;
    AddTask(7, EventTask);
    // Z steps the day's messages until the camp comes; it is not pressed on the camp.
    for (int n = 0; n < 100 && !TaskPresent(CampTask); ++n) {
        if (g_KeyWait == 0 && g_SubState == 4) {
            Hold("Z");
            Tick();
            Release("Z");
        }
        Tick();
    }
    ASSERT_TRUE(TaskPresent(CampTask)) << "the first day's messages lead to the camp";
    Enlist(1, 2, kLightInfantry);
    for (const char* key : {"Down", "Down", "Down", "Z"})
        Press(key);
    ASSERT_EQ(TaskLevel(OrdersTask), 3);
    ASSERT_EQ(g_GameState, 4);

    // Party 1 starts at Almadel; below it the hideout is unknown, Quark Fort known.
    for (const char* key : {"Z", "Down", "Z", "Down", "Z"})
        Press(key);
    EXPECT_EQ(AreaOf(1), int{kQuarkFort});
    EXPECT_EQ(g_GameState, 6);
    EXPECT_EQ(g_CurParty, 1);
    EXPECT_EQ(g_SubState, 4);
    EXPECT_STREQ(g_GameData.ShownRecord().lines[0], "クオーク砦の東門。");
    EXPECT_EQ(DrawnOf("g_NameTexUnit[0]"), std::vector<Sprite>({{"g_NameTexUnit[0]", 370, 205}}));
}

// ---- The screen's layout ----------------------------------------------------------------------------------

TEST_F(OrdersTest, MapShowsAreasMissionsStackedPartiesAndTheChosenFormation) {
    Enlist(1, 1, kLightInfantry);
    Enlist(1, 5, kArcher);
    Enlist(1, 9, kHeavyInfantry);
    Open({.parties = 3,
          .areas = {kAlmadel, kAlmadel, kAlmadel},
          .known = {kAlmadel, kQuarkFort, kDarkSpiritTree},
          .slots = {kStandBy, kEastGate, kGoblinHunt}});
    const std::vector<Sprite> expected = {
        {"g_TexMap", 65, 5},
        // Almadel: slot 1, its name alone.
        {"g_TexSqBlue", 265, 195, 4, 1.1f},
        {"g_NameTexArea[0]", 265, 195},
        // Quark Fort with its forced mission on blue.
        {"g_TexSqBlue", 370, 225, 4, 1.1f},
        {"g_NameTexArea[1]", 370, 225},
        {"g_TexSqBlue", 370, 245, 4, 1.1f},
        {"g_NameTexMission[1]", 370, 245},
        // The dark spirit tree with its mission on black.
        {"g_TexSqBlue", 100, 110, 4, 1.1f},
        {"g_NameTexArea[5]", 100, 110},
        {"g_TexSqBlack", 100, 130, 4, 1.1f},
        {"g_NameTexMission[2]", 100, 130},
        // The three parties stacked over Almadel, the chosen one red.
        {"g_TexSqRed", 265, 175, 4, 1.1f},
        {"g_NameTexUnit[0]", 265, 175},
        {"g_TexSqBlack", 265, 155, 4, 1.1f},
        {"g_NameTexUnit[1]", 265, 155},
        {"g_TexSqBlack", 265, 135, 4, 1.1f},
        {"g_NameTexUnit[2]", 265, 135},
        // The party list.
        {"g_TexBoxB", 5, 10, 1, 1.1f},
        {"g_NameTexUnit[0]", 5, 10},
        {"g_TexBox", 5, 40, 1, 1.1f},
        {"g_NameTexUnit[1]", 5, 40},
        {"g_TexBox", 5, 70, 1, 1.1f},
        {"g_NameTexUnit[2]", 5, 70},
        // Party 1's formation, the front row on top.
        {"g_TexSqBlack", 415, 5, 14, 4.5f},
        {"g_TexBox", 420, 10},
        {"g_NameTexClass[0]", 420, 10},
        {"g_TexBox", 490, 10},
        {"g_TexBox", 560, 10},
        {"g_TexBox", 420, 32},
        {"g_TexBox", 490, 32},
        {"g_NameTexClass[1]", 490, 32},
        {"g_TexBox", 560, 32},
        {"g_TexBox", 420, 54},
        {"g_TexBox", 490, 54},
        {"g_TexBox", 560, 54},
        {"g_NameTexClass[2]", 560, 54},
        // The confirm entry.
        {"g_TexBox", 5, 100, 1, 1.1f},
        {"g_NameTexCampMenu[5]", 5, 100},
    };
    EXPECT_EQ(Drawn(), expected);
}

TEST_F(OrdersTest, AreaCursorAddsTheMissionPanelWithTheClassItNeeds) {
    Enlist(2, 1, kHeavyInfantry);
    Open({.parties = 2,
          .areas = {kMildaCheckpoint, kAlmadel},
          .known = {kAlmadel, kMildaCheckpoint},
          .slots = {kStandBy, kCheckpoint}});
    Press("Down");
    Press("Z");
    Press("Down");
    ASSERT_EQ(AreaOf(2), int{kMildaCheckpoint});
    const std::vector<Sprite> expected = {
        {"g_TexMap", 65, 5},
        {"g_TexSqBlue", 265, 195, 4, 1.1f},
        {"g_NameTexArea[0]", 265, 195},
        {"g_TexSqBlue", 140, 285, 4, 1.1f},
        {"g_NameTexArea[2]", 140, 285},
        {"g_TexSqBlack", 140, 305, 4, 1.1f},
        {"g_NameTexMission[4]", 140, 305},
        // Party 2 has joined party 1 at the checkpoint.
        {"g_TexSqBlack", 140, 265, 4, 1.1f},
        {"g_NameTexUnit[0]", 140, 265},
        {"g_TexSqRed", 140, 245, 4, 1.1f},
        {"g_NameTexUnit[1]", 140, 245},
        {"g_TexBox", 5, 10, 1, 1.1f},
        {"g_NameTexUnit[0]", 5, 10},
        {"g_TexBoxB", 5, 40, 1, 1.1f},
        {"g_NameTexUnit[1]", 5, 40},
        {"g_TexSqBlack", 415, 5, 14, 4.5f},
        {"g_TexBox", 420, 10},
        {"g_NameTexClass[2]", 420, 10},
        {"g_TexBox", 490, 10},
        {"g_TexBox", 560, 10},
        {"g_TexBox", 420, 32},
        {"g_TexBox", 490, 32},
        {"g_TexBox", 560, 32},
        {"g_TexBox", 420, 54},
        {"g_TexBox", 490, 54},
        {"g_TexBox", 560, 54},
        {"g_TexBox", 5, 100, 1, 1.1f},
        {"g_NameTexCampMenu[5]", 5, 100},
        // The mission panel with the name of the class the checkpoint needs.
        {"g_TexSqBlack", 340, 310, 20, 4},
        {"g_TexInfoText", 340, 310},
        {"g_NameTexClass[2]", 435, 355},
    };
    EXPECT_EQ(Drawn(), expected);

    // On the confirm entry no formation is drawn and the blue box moves down.
    Press("Z");
    Press("Down");
    const std::vector<Sprite> list = {
        {"g_TexBox", 5, 10, 1, 1.1f}, {"g_TexBox", 5, 40, 1, 1.1f}, {"g_TexBoxB", 5, 100, 1, 1.1f}};
    std::vector<Sprite> boxes = DrawnOf("g_TexBox");
    const std::vector<Sprite> chosen = DrawnOf("g_TexBoxB");
    boxes.insert(boxes.end(), chosen.begin(), chosen.end());
    EXPECT_EQ(boxes, list);
    EXPECT_EQ(DrawnOf("g_TexSqBlack"), std::vector<Sprite>({{"g_TexSqBlack", 140, 305, 4, 1.1f},
                                                            {"g_TexSqBlack", 140, 265, 4, 1.1f},
                                                            {"g_TexSqBlack", 140, 245, 4, 1.1f}}));
}

} // namespace
