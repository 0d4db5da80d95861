// The camp's drawing: the sprites of each camp step as (name, x, y, sx, sy) rows, the placement's floor,
// markers and select cursor, the turning angle, and the main menu's picture on the sample set.
#include "tests/scenes/panel_support.h"

#include "platform/host/headless/headless.h"

#include <map>
#include <string>

namespace {

using panels::Draw;
using panels::DrawsOf;
using panels::Join;
using testing::ElementsAreArray;

constexpr float kBox = 1.1f; // the vertical scale of the boxes

class CampDrawing : public panels::PanelTest {
protected:
    void SetUp() override {
        panels::PanelTest::SetUp();
        CResourceStore& s = g_ResourceStore;
        // The textures the camp's own renderers fill.
        for (tpCTexture* t :
             {&s.g_TexMoney, &s.g_TexIncome, &s.g_TexTurn, &s.g_TexPartyLimit, &s.g_TexInfoText})
            Fill(*t);
        for (tpCTexture& t : s.g_TexSkillPage)
            Fill(t);
        for (tpCTexture& t : s.g_TexSkillLevel)
            Fill(t);
        g_GameState = 1;
        g_GameData.m_Progress = 1;
        g_GameData.m_PartyCount = 1;
    }

    // Roster unit 1 (class 3, "重装歩兵") with nature 1 and skills 1 and 2, and unit 2 (class 5).
    static void HireTwo() {
        ServantRecord& one = Hire(1, 3);
        one.natures[0] = 1;
        one.skills[0] = 1;
        one.skills[1] = 2;
        Hire(2, 5);
        g_GameData.m_RosterCount = 2;
    }

    static ServantRecord& Hire(int number, uint8_t classId) {
        ServantRecord& unit = g_GameData.m_Roster[number - 1];
        unit = ServantRecord{};
        unit.classId = classId;
        unit.level = 5;
        const uint8_t params[kParamCount] = {40, 20, 30, 10, 12, 20, 100, 30, 8};
        std::copy(std::begin(params), std::end(params), unit.params);
        std::fill(std::begin(unit.natures), std::end(unit.natures), -1);
        std::fill(std::begin(unit.skills), std::end(unit.skills), -1);
        return unit;
    }

    // What the camp renders when it selects a unit.
    static void Select(int32_t number) {
        g_CampChara = number;
        DrawUnitSkillNames(number);
        DrawUnitParams(number);
    }

    void Run(tpTaskProc task) {
        AddTask(4, task);
        Tick();
    }
};

// The unit panel of unit 1, with the labels of its party and item (none: nothing drawn there), and the
// slot box of equipRow marked.
std::vector<Draw> UnitPanelDraws(const char* party, const char* item, int32_t equipRow = 0) {
    std::vector<Draw> draws = {
        {"g_TexWindow9", 15, 0},
        {"g_TexBox", 20, 13, 1.0f, kBox},
        {"g_NameTexClass[2]", 20, 13},
        {"g_TexBoxG", 90, 13, 0.7f, kBox},
        {"g_TexPanelLevel", 90, 13},
        {"g_TexBoxG", 20, 165, 1.0f, kBox},
        {"g_TexWage", 20, 165},
        {"g_TexBoxG", 90, 165, 0.7f, kBox},
        {"g_TexLimit", 90, 165},
        {"g_TexWindow3", 225, 155},
        {"g_TexBoxG", 228, 165, 1.0f, kBox},
    };
    if (party) draws.push_back({party, 228, 165});
    draws.push_back({"g_TexWindow2", 148, 155});
    draws.push_back({"g_TexBox", 151, 165, 1.0f, kBox});
    if (item) draws.push_back({item, 151, 165});
    // Each parameter's bar, name and number, 14 pixels apart.
    const float bars[kParamCount] = {2.0f, 3.0f, 4.5f, 1.5f, 1.8f, 2.0f, 3.5f, 1.5f, 1.2f};
    for (int i = 0; i < kParamCount; ++i) {
        const float y = 14.0f * i;
        const std::string index = "[" + std::to_string(i) + "]";
        draws.push_back({"g_TexStBar", 40, 35 + y, bars[i], 0.5f});
        draws.push_back({"g_NameTexParam" + index, 17, 30 + y});
        draws.push_back({"g_TexPanelParam" + index, 120, 28 + y});
    }
    const std::vector<Draw> skillWindows = {
        {"g_TexWindow5", 145, 1},
        {"g_TexClassSkill", 150, 0},
        {"g_TexWindow5", 220, 1},
        {"g_TexUserSkill", 225, 0},
    };
    draws.insert(draws.end(), skillWindows.begin(), skillWindows.end());
    // Every slot has its box; only nature 1 and skills 1 and 2 have names.
    for (int j = 0; j < 6; ++j) {
        const float y = 15.0f + 22.0f * j;
        draws.push_back({equipRow == 7 + j ? "g_TexBoxR" : "g_TexBox", 155, y, 1.0f, kBox});
        if (j == 0) draws.push_back({"g_TexNatureName[0]", 155, y});
        draws.push_back({equipRow == 1 + j ? "g_TexBoxB" : "g_TexBox", 228, y, 1.0f, kBox});
        if (j < 2) draws.push_back({"g_TexSkillName[" + std::to_string(j) + "]", 228, y});
    }
    return draws;
}

const std::vector<Draw> kHeader = {
    {"g_TexBoxG", 20, 270, 1.1f, kBox}, {"g_TexMoney", 20, 270},
    {"g_TexBoxG", 20, 300, 1.1f, kBox}, {"g_TexIncome", 20, 300},
    {"g_TexBoxG", 20, 330, 1.1f, kBox}, {"g_TexTurn", 20, 330},
};

// ---- The main menu and the unit panel -------------------------------------------------------------------

// The main menu's entries from the top, each its box and its label; the box of entry 2 is the cursor's.
std::vector<Draw> MenuEntries(const std::vector<int>& labels) {
    std::vector<Draw> draws;
    for (size_t i = 0; i < labels.size(); ++i) {
        const float y = 10.0f + 35.0f * static_cast<float>(i);
        draws.push_back({i == 1 ? "g_TexMenuBoxR" : "g_TexMenuBox", 20, y});
        draws.push_back({"g_NameTexCampMenu[" + std::to_string(labels[i]) + "]", 25, y + 5});
    }
    return draws;
}

struct MenuCase {
    int32_t progress;
    std::vector<int> labels; // of the entries, from the top
};
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << "progress " << c.progress << ", labels " << testing::PrintToString(c.labels);
}

class MainMenu : public CampDrawing, public testing::WithParamInterface<MenuCase> {};

TEST_P(MainMenu, ShowsMoneyIncomeTurnAndTheEntriesWithTheCursorInRed) {
    g_GameData.m_Progress = GetParam().progress;
    g_CampMenu = 2;
    Run(CampDrawTask);
    EXPECT_THAT(DrawsOf(Sprites()), ElementsAreArray(Join({kHeader, MenuEntries(GetParam().labels)})));
}

// Up to progress 6: hire, dismiss, formation, orders, save, load; from progress 7 on the shop comes fifth.
INSTANTIATE_TEST_SUITE_P(Camp, MainMenu,
                         testing::Values(MenuCase{6, {0, 1, 2, 3, 4, 15}},
                                         MenuCase{7, {0, 1, 2, 3, 10, 4, 15}}));

struct PanelCase {
    uint8_t party, item;
    const char* partyLabel;
    const char* itemLabel;
};
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << "party " << int(c.party) << ", item " << int(c.item);
}

class PanelLabels : public CampDrawing, public testing::WithParamInterface<PanelCase> {};

// The dismiss step shows the panel alone.
TEST_P(PanelLabels, ShowsTheUnitsPartyAndItemOrTheirAbsence) {
    HireTwo();
    g_GameData.m_Roster[0].party = GetParam().party;
    g_GameData.m_Roster[0].item = GetParam().item;
    g_CampMenu = 2;
    Select(1);
    Run(CampDrawTask);
    EXPECT_THAT(DrawsOf(Sprites()),
                ElementsAreArray(UnitPanelDraws(GetParam().partyLabel, GetParam().itemLabel)));
}

// In no party and without an item: "--" twice; a party or item id outside the name tables: no name.
INSTANTIATE_TEST_SUITE_P(Camp, PanelLabels,
                         testing::Values(PanelCase{0, 0, "g_NameTexCampMenu[13]", "g_NameTexCampMenu[13]"},
                                         PanelCase{2, 3, "g_NameTexUnit[1]", "g_NameTexItem[2]"},
                                         PanelCase{4, 26, nullptr, nullptr}));

TEST_F(CampDrawing, AUnitOfAClassOutsideTheNameTableHasNoClassName) {
    HireTwo();
    g_GameData.m_Roster[0].classId = 71;
    g_CampMenu = 2;
    Select(1);
    Run(CampDrawTask);
    EXPECT_TRUE(SpritesOf("g_NameTexClass[2]").empty());
    for (const Draw& d : DrawsOf(Sprites()))
        EXPECT_FALSE(d.name.starts_with("g_NameTexClass")) << d.name;
    EXPECT_THAT(DrawsOf(Sprites()), testing::Contains(Draw{"g_TexBox", 20, 13, 1.0f, kBox}));
}

// ---- The formation browser and the placement ------------------------------------------------------------

// Party 1 holds unit 2 in cell 1 and unit 1 in cell 5; two parties are in use.
void FormTwoParties() {
    CGameData& d = g_GameData;
    d.m_PartyCount = 2;
    d.m_Parties[0].cells[0] = 2;
    d.m_Parties[0].cells[4] = 1;
    d.m_Roster[0].party = 1;
    d.m_Roster[1].party = 1;
}

// A party's grid: its window, then the nine cells three to a row, each its box (blue under the cursor) and
// the class name of the unit standing there.
std::vector<Draw> PartyGrid(const std::map<int, std::string>& classNames, int cursorCell) {
    std::vector<Draw> draws = {{"g_TexWindow4", 340, 30}};
    for (int cell = 1; cell <= 9; ++cell) {
        const float x = 345.0f + 70.0f * ((cell - 1) % 3), y = 45.0f + 24.0f * ((cell - 1) / 3);
        draws.push_back({cell == cursorCell ? "g_TexBoxB" : "g_TexBox", x, y, 1.0f, kBox});
        if (auto name = classNames.find(cell); name != classNames.end())
            draws.push_back({name->second, x, y});
    }
    return draws;
}

// The grid of party 1 with the cursor on cell 5.
const std::vector<Draw> kPartyGrid = PartyGrid({{1, "g_NameTexClass[4]"}, {5, "g_NameTexClass[2]"}}, 5);

TEST_F(CampDrawing, TheFormationBrowserShowsTheGridAndATabPerPartyInUse) {
    HireTwo();
    FormTwoParties();
    g_CampMenu = 3;
    g_FormParty = 1;
    g_FormPos = 5;
    Select(1);
    Run(CampDrawTask);
    const std::vector<Draw> tabs = {
        {"g_TexWindow8", 340, 0},      {"g_TexBoxG", 344, 10},        {"g_NameTexUnit[0]", 344, 10},
        {"g_TexBoxR", 419, 10},        {"g_NameTexUnit[1]", 419, 10}, {"g_TexBoxR", 569, 10},
        {"g_NameTexUnit[3]", 569, 10},
    };
    EXPECT_THAT(DrawsOf(Sprites()),
                ElementsAreArray(
                    Join({UnitPanelDraws("g_NameTexUnit[0]", "g_NameTexCampMenu[13]"), kPartyGrid, tabs})));
}

// The roster tab lists the roster up to its first free entry; on the tab row its tab is the cursor.
TEST_F(CampDrawing, TheRosterTabStopsAtTheFirstFreeEntry) {
    HireTwo();
    Hire(4, 1);
    g_GameData.m_RosterCount = 4;
    g_CampMenu = 3;
    g_FormParty = 4;
    g_FormPos = 0;
    Select(1);
    Run(CampDrawTask);
    const std::vector<Draw> browser = {
        {"g_TexWindow4", 340, 30},
        {"g_TexBox", 345, 45, 1.0f, kBox},
        {"g_NameTexClass[2]", 345, 45},
        {"g_TexBox", 415, 45, 1.0f, kBox},
        {"g_NameTexClass[4]", 415, 45},
        {"g_TexWindow8", 340, 0},
        {"g_TexBoxR", 344, 10},
        {"g_NameTexUnit[0]", 344, 10},
        {"g_TexBoxB", 569, 10, 1.0f, kBox},
        {"g_NameTexUnit[3]", 569, 10},
    };
    EXPECT_THAT(
        DrawsOf(Sprites()),
        ElementsAreArray(Join({UnitPanelDraws("g_NameTexCampMenu[13]", "g_NameTexCampMenu[13]"), browser})));
}

// One world quad or billboard as the device drew it; the world position only for world quads.
struct QuadDraw {
    std::string texture;
    uint32_t fvf;
    bool alphaBlend, zEnable;
    float x = 0, y = 0, z = 0;
};

bool operator==(const QuadDraw& a, const QuadDraw& b) {
    return a.texture == b.texture && a.fvf == b.fvf && a.alphaBlend == b.alphaBlend &&
           a.zEnable == b.zEnable && a.x == b.x && a.y == b.y && a.z == b.z;
}

void PrintTo(const QuadDraw& q, std::ostream* os) {
    *os << "{" << q.texture << ", 0x" << std::hex << q.fvf << std::dec << ", alpha " << q.alphaBlend << ", z "
        << q.zEnable << ", (" << q.x << ", " << q.y << ", " << q.z << ")}";
}

// The draws that have a texture (the class models have none), the world position read for world quads.
std::vector<QuadDraw> QuadsOf(const std::vector<scene::PrimitiveDraw>& primitives) {
    std::vector<QuadDraw> quads;
    for (const scene::PrimitiveDraw& p : primitives) {
        if (p.texture.empty()) continue;
        QuadDraw q{p.texture, p.fvf, p.alphaBlend, p.zEnable};
        if (p.fvf == kLitVertexFormat) {
            q.x = p.world[12];
            q.y = p.world[13];
            q.z = p.world[14];
        }
        quads.push_back(q);
    }
    return quads;
}

constexpr uint32_t kLit = 0x152, kScreen = 0x144;
const QuadDraw kFloor{"g_TexGround", kLit, false, true, 0, -50, 0};
const std::vector<QuadDraw> kSelect = {{"g_TexSqGreen", kScreen, true, false},
                                       {"g_TexSelect", kScreen, true, false}};

// Leaves another vertex format set before the camp draws, as a model drawn just before a quad does.
void OtherFormatTask(tpTask*) { g_App->m_Device->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL); }

// Unit 1 stands in cell 2 of party 1 and is being placed into cell 5.
class Placement : public CampDrawing {
protected:
    void SetUp() override {
        CampDrawing::SetUp();
        HireTwo();
        FormTwoParties();
        g_GameData.m_Parties[0].cells[4] = 0;
        g_GameData.m_Parties[0].cells[1] = 1;
        g_CampMenu = 3;
        g_FormParty = 1;
        g_FormPos = 2;
        g_CharaCmd = 2;
        g_PlaceParty = 1;
        g_FormCell = 5;
        Select(1);
        AddTask(3, OtherFormatTask);
        AddTask(4, CampModelTask);
        AddTask(4, CampDrawTask);
        Tick(3);
    }
};

// The markers: blue the target cell, red the unit's own cell, black the others, each row's label on its
// first cell; every quad drawn with its own vertex format, whatever format was left set before it.
TEST_F(Placement, DrawsTheFloorTheMarkersAndTheSelectCursor) {
    const std::vector<QuadDraw> expected = {
        kFloor,
        kFloor,
        {"g_TexSqBlack", kLit, true, true, -50, -260, -150},
        {"g_TexFront", kLit, true, true, -50, -260, -150},
        {"g_TexSqRed", kLit, true, true, -350, -260, -150},
        {"g_TexSqBlack", kLit, true, true, -650, -260, -150},
        {"g_TexSqBlack", kLit, true, true, -50, -260, -350},
        {"g_TexMiddle", kLit, true, true, -50, -260, -350},
        {"g_TexSqBlue", kLit, true, true, -350, -260, -350},
        {"g_TexSqBlack", kLit, true, true, -650, -260, -350},
        {"g_TexSqBlack", kLit, true, true, -50, -260, -550},
        {"g_TexBack", kLit, true, true, -50, -260, -550},
        {"g_TexSqBlack", kLit, true, true, -350, -260, -550},
        {"g_TexSqBlack", kLit, true, true, -650, -260, -550},
        kSelect[0],
        kSelect[1],
    };
    EXPECT_THAT(QuadsOf(Primitives()), ElementsAreArray(expected));
}

// The " SELECT" cursor stands over the target cell, 150 above the floor's markers and 10 towards the
// viewer's right, lowered with the world offset that a battle leaves.
TEST_F(Placement, TheSelectCursorStandsOverTheTargetCell) {
    constexpr uint32_t kCursorColour = 0xFF00FF;
    ASSERT_TRUE(scene::FillTexture(g_ResourceStore.g_TexSelect, kCursorColour));
    struct Case {
        int32_t cell;
        float offsetY;
    };
    const Case cases[] = {{1, 0}, {5, 0}, {9, 0}, {3, -50}, {7, -50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell << ", offset " << c.offsetY);
        g_FormCell = c.cell;
        g_WorldOffset = D3DXVECTOR3(0, c.offsetY, 0);
        Tick();
        const int i = c.cell - 1;
        const D3DXVECTOR3 over(-300.0f * (i % 3), c.offsetY - 150, -140.0f - 200.0f * (i / 3));
        EXPECT_TRUE(scene::WithinAPixel(scene::ColourPixels(kCursorColour),
                                        scene::BillboardPixels({1100, 400, 0}, over, 70, 20)));
    }
}

// The placement's sprites: the panel, the grid with the placed party's tab in blue, and the party limit.
TEST_F(Placement, ShowsThePanelTheGridAndThePartyLimit) {
    // Unit 2 in cell 1, unit 1 in cell 2 under the cursor.
    const std::vector<Draw> grid = PartyGrid({{1, "g_NameTexClass[4]"}, {2, "g_NameTexClass[2]"}}, 2);
    const std::vector<Draw> rest = {
        {"g_TexWindow8", 340, 0},      {"g_TexBoxB", 344, 10, 1.0f, kBox}, {"g_NameTexUnit[0]", 344, 10},
        {"g_TexBoxR", 419, 10},        {"g_NameTexUnit[1]", 419, 10},      {"g_TexBoxR", 569, 10},
        {"g_NameTexUnit[3]", 569, 10}, {"g_TexBoxG", 20, 220, 1.0f, kBox}, {"g_TexPartyLimit", 20, 220},
    };
    EXPECT_THAT(
        DrawsOf(Sprites()),
        ElementsAreArray(Join({UnitPanelDraws("g_NameTexUnit[0]", "g_NameTexCampMenu[13]"), grid, rest})));
}

// With models off there are no models and no markers, but the floor and the cursor are drawn and the
// angle still turns.
TEST_F(Placement, WithModelsOffOnlyTheFloorAndTheCursorAreDrawn) {
    g_ShowModels = 0;
    const float angle = g_CampModelAngle;
    Tick();
    EXPECT_THAT(QuadsOf(Primitives()), ElementsAreArray({kFloor, kFloor, kSelect[0], kSelect[1]}));
    EXPECT_FLOAT_EQ(g_CampModelAngle, angle + 0.025f);
}

struct AngleCase {
    uint8_t showModels;
    int32_t unit;
    float angleAfterFiveTicks;
};
void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << "models " << int(c.showModels) << ", unit " << c.unit << ", angle " << c.angleAfterFiveTicks;
}

class TurningModel : public CampDrawing, public testing::WithParamInterface<AngleCase> {};

// The first tick sets up; each later one turns the model while a unit is selected, models on or off.
TEST_P(TurningModel, TurnsByAFortiethOfARadianATickWhileAUnitIsSelected) {
    HireTwo();
    g_CampModelAngle = 3.0f;
    g_ShowModels = GetParam().showModels;
    g_CampChara = GetParam().unit;
    AddTask(4, CampModelTask);
    Tick();
    EXPECT_EQ(g_CampModelAngle, 0.0f);
    Tick(4);
    EXPECT_FLOAT_EQ(g_CampModelAngle, GetParam().angleAfterFiveTicks);
}

INSTANTIATE_TEST_SUITE_P(Camp, TurningModel,
                         testing::Values(AngleCase{1, 1, 0.1f}, AngleCase{0, 1, 0.1f},
                                         AngleCase{1, 0, 0.0f}));

// ---- The skill list and the info window -----------------------------------------------------------------

// Unit 1 has levels in categories 1 and 5; the list holds skills 2 and 1, the cursor on the first.
class SkillList : public CampDrawing {
protected:
    void SetUp() override {
        CampDrawing::SetUp();
        HireTwo();
        ServantRecord& unit = g_GameData.m_Roster[0];
        unit.categoryLevels[0] = 2;
        unit.categoryLevels[4] = 1;
        g_GameData.m_Learnable[0] = 2;
        g_GameData.m_Learnable[1] = 1;
        g_GameData.m_LearnableCount = 2;
        SkillRecord& skill = Skill(2);
        skill.kind = kKindAction;
        skill.range = 0x01 | 0x04;
        skill.targetFlags = kTargetOtherSide | 0x01;
        g_CampMenu = 3;
        g_FormParty = 4;
        g_FormPos = 1;
        g_CharaCmd = 1;
        g_SkillPage = 1;
        g_SkillRow = 1;
        Select(1);
    }

    // The draws of the info window: from its frame up to the skill list's frame.
    std::vector<Draw> InfoWindow() const {
        const std::vector<Draw> draws = DrawsOf(Sprites());
        auto from =
            std::find_if(draws.begin(), draws.end(), [](const Draw& d) { return d.name == "g_TexWindow6"; });
        auto to = std::find_if(from, draws.end(), [](const Draw& d) { return d.name == "g_TexWindow7"; });
        return {from, to};
    }
};

TEST_F(SkillList, ShowsThePanelTheCategoryLevelsTheInfoWindowAndThePage) {
    Skill(2).uses = 3;
    Run(CampDrawTask);
    const std::vector<Draw> levels = {
        {"g_TexBox", 80, 205, 0.5f, kBox}, {"g_TexBox", 10, 205, 1.0f, kBox},
        {"g_NameTexSkillCat[0]", 10, 205}, {"g_TexSkillLevel[0]", 80, 205},
        {"g_TexBox", 80, 228, 0.5f, kBox}, {"g_TexBox", 10, 228, 1.0f, kBox},
        {"g_NameTexSkillCat[4]", 10, 228}, {"g_TexSkillLevel[4]", 80, 228},
    };
    // No black squares under the labels in the camp.
    const std::vector<Draw> info = {
        {"g_TexWindow6", 300, 0},
        {"g_TexInfoText", 305, 10},
        {"g_TexSqRed", 303, 85, 2.4f, kBox},
        {"g_NameTexSkillKind[1]", 303, 85},
        {"g_NameTexRow[3]", 347, 85},
        {"g_NameTexSide[1]", 385, 85},
        {"g_NameTexRow[0]", 420, 85},
        {"g_NameTexRange[0]", 455, 85},
        {"g_TexCount", 600, 78},
        {"g_TexCount", 560, 78},
        {"g_TexCount", 520, 78},
    };
    std::vector<Draw> page = {{"g_TexWindow7", 550, 115},
                              {"g_TexBoxB", 560, 135, 1.0f, kBox},
                              {"g_TexSkillPage[0]", 560, 135},
                              {"g_TexBox", 560, 160, 1.0f, kBox},
                              {"g_TexSkillPage[1]", 560, 160}};
    for (int i = 2; i < 10; ++i)
        page.push_back({"g_TexBox", 560, 135.0f + 25.0f * i, 1.0f, kBox});
    EXPECT_THAT(DrawsOf(Sprites()),
                ElementsAreArray(Join(
                    {UnitPanelDraws("g_NameTexCampMenu[13]", "g_NameTexCampMenu[13]"), levels, info, page})));
}

TEST_F(SkillList, ASkillWithoutALimitShowsNoCount) {
    Skill(2).uses = 0;
    Run(CampDrawTask);
    EXPECT_EQ(InfoWindow().size(), 8u);
    EXPECT_TRUE(SpritesOf("g_TexCount").empty());
}

// A nature slot shows the frame and its text only; a skill slot shows the details of the unit's skill.
TEST_F(SkillList, TheSlotChoiceDescribesTheSlotUnderTheCursor) {
    g_EquipRow = 7;
    Run(CampDrawTask);
    EXPECT_THAT(InfoWindow(),
                ElementsAreArray({Draw{"g_TexWindow6", 300, 0}, Draw{"g_TexInfoText", 305, 10}}));
    g_EquipRow = 2;
    Skill(2).uses = 1;
    Tick();
    const std::vector<Draw> info = InfoWindow();
    ASSERT_EQ(info.size(), 9u);
    EXPECT_EQ(info[2], (Draw{"g_TexSqRed", 303, 85, 2.4f, kBox}));
    EXPECT_EQ(info[8], (Draw{"g_TexCount", 600, 78}));
}

// ---- The shop, the equip list and the command list ------------------------------------------------------

TEST_F(CampDrawing, TheShopListsTheItemsOnSale) {
    CGameData& d = g_GameData;
    d.m_ItemState[0] = 1;
    d.m_ItemState[1] = 2;
    d.m_ItemState[2] = 1;
    g_ShopMenu = 1;
    g_ShopItem = 3;
    Run(CampDrawTask);
    const std::vector<Draw> shop = {
        {"g_TexBoxB", 20, 10, 1.0f, kBox},     {"g_NameTexCampMenu[11]", 20, 10},
        {"g_TexBox", 20, 40, 1.0f, kBox},      {"g_NameTexCampMenu[12]", 20, 40},
        {"g_TexBox", 120, 10, 1.0f, kBox},     {"g_NameTexItem[0]", 120, 10},
        {"g_TexBoxB", 120, 40, 1.0f, kBox},    {"g_NameTexItem[2]", 120, 40},
        {"g_TexWindow1", 220, 10, 1.0f, 1.2f}, {"g_TexInfoText", 230, 20},
    };
    EXPECT_THAT(DrawsOf(Sprites()), ElementsAreArray(Join({shop, kHeader})));
}

// Ten owned items: a new column after every eight; item 2 is held by a unit, item 9 under the cursor.
TEST_F(CampDrawing, TheEquipListWrapsToANewColumnEveryEightItems) {
    HireTwo();
    CGameData& d = g_GameData;
    d.m_ItemCount = 10;
    for (int k = 0; k < 10; ++k)
        d.m_ItemState[k] = 2;
    d.m_ItemHolder[1] = 2;
    g_CampMenu = 3;
    g_CharaCmd = 3;
    g_ShopItem = 9;
    Select(1);
    Run(CampDrawTask);
    const std::vector<Draw> commands = {
        {"g_TexWindow5", 560, 31},           {"g_TexSubMenu", 560, 30},
        {"g_TexBox", 567, 45, 1.0f, kBox},   {"g_NameTexCampMenu[6]", 567, 45},
        {"g_TexBox", 567, 75, 1.0f, kBox},   {"g_NameTexCampMenu[7]", 567, 75},
        {"g_TexBoxB", 567, 105, 1.0f, kBox}, {"g_NameTexCampMenu[8]", 567, 105},
    };
    std::vector<Draw> items;
    for (int n = 0; n < 10; ++n) {
        const char* box = n == 8 ? "g_TexBoxB" : n == 1 ? "g_TexBoxG" : "g_TexBox";
        const float x = 10.0f + 80.0f * (n / 8), y = 190.0f + 22.0f * (n % 8);
        items.push_back({box, x, y, 1.0f, kBox});
        items.push_back({"g_NameTexItem[" + std::to_string(n) + "]", x, y});
    }
    items.push_back({"g_TexWindow1", 220, 300, 1.0f, 1.2f});
    items.push_back({"g_TexInfoText", 230, 310});
    EXPECT_THAT(DrawsOf(Sprites()),
                ElementsAreArray(Join(
                    {UnitPanelDraws("g_NameTexCampMenu[13]", "g_NameTexCampMenu[13]"), commands, items})));
}

TEST_F(CampDrawing, TheCommandListOffersTheClassChangeOnlyWithItsFlag) {
    HireTwo();
    g_CampMenu = 3;
    g_CharaCmd = 1;
    Select(1);
    Run(CampDrawTask);
    EXPECT_TRUE(SpritesOf("g_NameTexCampMenu[9]").empty());
    g_GameData.m_Roster[0].classChangeFlag = 1;
    Tick();
    EXPECT_THAT(DrawsOf(SpritesOf("g_NameTexCampMenu[9]")),
                ElementsAreArray({Draw{"g_NameTexCampMenu[9]", 567, 135}}));
}

// ---- Leaving the camp -----------------------------------------------------------------------------------

TEST_F(CampDrawing, BothTasksRemoveThemselvesOnceTheCampIsLeft) {
    HireTwo();
    g_CampMenu = 3;
    g_PlaceParty = 1;
    g_FormCell = 1;
    Select(1);
    AddTask(4, CampModelTask);
    AddTask(4, CampDrawTask);
    Tick(2);
    ASSERT_FALSE(Sprites().empty());
    g_GameState = 4;
    Tick();
    EXPECT_TRUE(Sprites().empty());
    EXPECT_TRUE(Primitives().empty());
    EXPECT_FALSE(TaskPresent(CampModelTask));
    EXPECT_FALSE(TaskPresent(CampDrawTask));
}

// ---- The picture ----------------------------------------------------------------------------------------

class CampPicture : public panels::PanelTest {};

// The camp's main menu on a new game of the sample set, compared pixel by pixel (colour only) with the
// golden picture.
TEST_F(CampPicture, TheMainMenuOfANewGameLooksAsItsGoldenPicture) {
    g_GameState = 1;
    g_CampMenu = 1;
    RenderCampHeader();
    AddTask(4, CampModelTask);
    AddTask(4, CampDrawTask);
    Tick(2);
    ExpectFrameMatchesGolden("camp_main_menu.png");
}

} // namespace
