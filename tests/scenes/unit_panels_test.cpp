// The unit panels: which unit each status panel shows, the command and inspection columns with the skill
// details and the uses pips, the grid overview, and the textures the four renderers make.
#include "tests/scenes/panel_support.h"

#include <cstring>
#include <ostream>

namespace {

using panels::Draw;
using panels::DrawsOf;
using panels::Join;
using scene::Texels;
using testing::ElementsAreArray;

// Values these tests store in g_GameState before a tick; the panel task and the renderers run
// under the state set here. Each test sets its state itself, since the fixture's SetUp leaves it
// alone.
constexpr int kRoundRunning = 16;
constexpr int kCommandInput = 15;
constexpr int kInspection = 14;
constexpr int kTopMenu = 13;

// Base of the tests here. A test fills units, sets g_GameState and the g_Battle values, calls the
// renderers whose textures it needs, then ticks once so that the panel task draws; the sprites and
// texels are read after that.
class UnitPanels : public panels::PanelTest {
protected:
    // The base SetUp has to run first, because the panel task is added to the program it prepares.
    // From then on each Tick() in a test runs BattleStatusPanelTask.
    void SetUp() override {
        panels::PanelTest::SetUp();
        AddTask(6, BattleStatusPanelTask);
    }

    // A unit standing at a position: class, level, maximum VIT 100 and the given parameters, condition 1,
    // every nature and skill slot empty.
    static BattleUnit& Stand(int position, uint8_t classId, uint8_t level,
                             std::initializer_list<uint8_t> params = {50, 20, 10, 30, 40, 25, 60, 20, 10}) {
        // Positions count from 1 while m_Units counts from 0: position 12 is m_Units[11].
        // Positions 1 to 9 are the player's cells and 10 to 18 the enemy's, so position 12 is
        // enemy cell 3. The position is not checked here.
        BattleUnit& unit = g_GameData.m_Units[position - 1];
        // The whole record is replaced, so standing a unit twice at one position drops what a test
        // had changed in it. Adjust the unit through the returned reference, after this call.
        unit = BattleUnit{};
        unit.classId = classId;
        unit.level = level;
        unit.maxVit = 100;
        // The list is copied without a length check, so it must not be longer than unit.params.
        // Its first value is the VIT that the panels show beside maxVit.
        std::copy(params.begin(), params.end(), unit.params);
        unit.condition = kCondNormal;
        // An empty slot is -1, not the zero that the reset above leaves, so the slot arrays have
        // to be filled after it.
        std::fill(std::begin(unit.natures), std::end(unit.natures), -1);
        std::fill(std::begin(unit.skills), std::end(unit.skills), -1);
        unit.supportOn = -1;
        return unit;
    }

    // The expected level texture is rendered through the same text layer the panels use, so a test
    // can compare texels instead of keeping a stored picture. Level 7 becomes "LV:7" at 2,2.
    static std::unique_ptr<tpCTexture> LevelText(int level) {
        return panels::ReferenceText(g_ResourceStore.g_TextLayer, {{"LV:" + std::to_string(level), 2, 2}});
    }
    // Parameter numbers use the small layer and start at y 4, unlike the level text at y 2. Using
    // the wrong layer or offset here would make the texel comparison fail even for the right
    // number.
    static std::unique_ptr<tpCTexture> ValueText(int value) {
        return panels::ReferenceText(g_ResourceStore.g_TextLayerSmall, {{std::to_string(value), 2, 4}});
    }
};

// ---- Which unit each panel shows ------------------------------------------------------------------------

struct SidesCase {
    const char* name;
    int32_t actor, target;
    int32_t left, right; // the positions the panels show, 0 none
};
// GoogleTest finds this overload by argument type and uses it to print the parameter, so a failing
// case reads as actor, target and panels instead of raw bytes.
void PrintTo(const SidesCase& c, std::ostream* os) {
    *os << c.name << ": actor " << c.actor << ", target " << c.target << ", panels " << c.left << " and "
        << c.right;
}

class PanelSides : public UnitPanels, public testing::WithParamInterface<SidesCase> {};

// Each unit stands with class position + 20, level position and VIT 10 + position; the command task draws
// the numbers of the actor and of the target.
TEST_P(PanelSides, ShowTheActorAndTheTargetEachWithItsOwnNumbers) {
    const SidesCase& c = GetParam();
    // These are the positions that the cases below name as actor or target. Because class, level
    // and VIT all derive from the position, a panel showing the wrong unit fails on each of them:
    // position 3 has class 23, level 3 and VIT 13.
    for (int position : {2, 3, 4, 5, 11, 12, 14})
        Stand(position, static_cast<uint8_t>(position + 20), static_cast<uint8_t>(position),
              {static_cast<uint8_t>(10 + position), 20, 10, 30, 40, 25, 60, 20, 10});
    g_GameState = kRoundRunning;
    g_BattleActor = c.actor;
    g_BattleTarget = c.target;
    // The actor's numbers are drawn before the target's, and both before the tick. When one unit
    // acts on itself, both texture sets must end up with that same unit's numbers. With target 0
    // the second call has no unit, and its result is not looked at.
    DrawUnitParams(c.actor);
    DrawUnitParams(c.target);
    Tick();

    // The comparison is ordered: the left frame comes before the right one, whoever acts. A side
    // with position 0 must have no frame at all, so a missing target is checked here and skipped
    // in the loop below.
    std::vector<Draw> frames;
    if (c.left) frames.push_back({"g_TexWindow9", 15, 0});
    if (c.right) frames.push_back({"g_TexWindow9", 505, 0});
    EXPECT_THAT(DrawsOf(SpritesOf("g_TexWindow9")), ElementsAreArray(frames));
    // Each side has its own textures: the left panel uses g_TexPanelLevel and g_TexPanelParam, the
    // right one the set ending in 2. x0 is the shift of the whole panel, so the class name lands
    // at x 20 on the left and 510 on the right.
    const struct {
        int32_t position;
        float x0;
        const tpCTexture& level;
        const tpCTexture& vit;
    } sides[] = {{c.left, 0, g_ResourceStore.g_TexPanelLevel, g_ResourceStore.g_TexPanelParam[0]},
                 {c.right, 490, g_ResourceStore.g_TexPanelLevel2, g_ResourceStore.g_TexPanelParam2[0]}};
    for (const auto& side : sides) {
        if (side.position == 0) continue;
        SCOPED_TRACE(side.x0);
        // The name textures count from 0 and classes from 1. Position 12 has class 32, whose name
        // is g_NameTexClass[31], and 12 + 19 gives that index.
        const std::string name = "g_NameTexClass[" + std::to_string(side.position + 19) + "]";
        EXPECT_THAT(DrawsOf(SpritesOf(name)), testing::Contains(Draw{name, side.x0 + 20, 13}));
        EXPECT_EQ(Texels(side.level), Texels(*LevelText(side.position)));
        EXPECT_EQ(Texels(side.vit), Texels(*ValueText(10 + side.position)));
    }
}

// The actor's side picks the panel: a player's unit that acts is shown on the left and an enemy
// that acts on the right, with the target in the other panel. So 11 acting on 14 gives 14 left and
// 11 right, although both are enemies. The case names become part of the test names, so they may
// hold letters, digits and underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Battle, PanelSides,
    testing::Values(SidesCase{"EnemyActsOnPlayer", 12, 3, 3, 12}, SidesCase{"PlayerHealsPlayer", 2, 5, 2, 5},
                    SidesCase{"EnemyActsOnEnemy", 11, 14, 14, 11}, SidesCase{"UnitActsOnItself", 4, 4, 4, 4},
                    SidesCase{"PlayerAimsAtNoOne", 3, 0, 3, 0}),
    [](const testing::TestParamInfo<SidesCase>& p) { return std::string(p.param.name); });

TEST_F(UnitPanels, TheTopMenuDrawsNothingAndTheEndOfTheBattleRemovesTheTask) {
    // A unit stands in the grid so that the empty picture comes from the state and not from an
    // empty field.
    Stand(3, 1, 1);
    g_GameState = kTopMenu;
    g_BattleActor = 0;
    g_BattleTarget = 0;
    Tick();
    EXPECT_TRUE(Sprites().empty());
    // In state 18 the task draws nothing and is gone after that same tick. This must come last, as
    // nothing would draw the panels afterwards.
    g_GameState = 18;
    Tick();
    EXPECT_TRUE(Sprites().empty());
    EXPECT_FALSE(TaskPresent(BattleStatusPanelTask));
}

// ---- The command column in slot mode --------------------------------------------------------------------

// Actor 2 (class 6) commands its skill slot 2: a skill of kind 2 usable from the front and the back rows
// (bits 1 + 2: "前列"), aimed at one enemy in the middle row, with 3 uses at the start and 1 left. Enemy 12
// (class 11) stands palsied in cell 3.
TEST_F(UnitPanels, TheCommandInputShowsTheActorsPanelColumnDetailsPipsAndTheOverview) {
    // Skill ids, like slots, count from 1. Id 2 is stored in actor.skills[1], which is slot 2, and
    // so g_BattleSlot is 2 and the name is drawn from g_TexSkillName[1].
    SkillRecord& skill = Skill(2);
    skill.kind = kKindAction;
    skill.range = 0x01 | 0x02;
    skill.targetFlags = kTargetOtherSide | 0x04;
    BattleUnit& actor = Stand(2, 6, 4);
    actor.natures[0] = 1;
    actor.skills[0] = 1;
    actor.skills[1] = 2;
    actor.usesAtStart[1] = 3;
    actor.uses[1] = 1;
    Stand(12, 11, 3).condition = kCondPalsy;
    g_GameState = kCommandInput;
    g_BattleActor = 2;
    g_BattleSlot = 2;
    // The renderers make the textures for names, info text, numbers and gauges; the tick
    // afterwards places them on the screen. DrawVitGauges takes two positions, here the actor and
    // the enemy that the overview shows.
    DrawUnitSkillNames(2);
    DrawSkillInfo(2, 2);
    DrawUnitParams(2);
    DrawVitGauges(2, 12);
    Tick();

    // The parameter rows are 14 apart and the bar widths scale by row: VIT 50 of 100 gives 2.5,
    // the next four and the last use 0.15 a point (20 gives 3.0), the sixth 0.1 (25 gives 2.5),
    // the seventh 0.035 (60 gives 2.1) and the eighth 0.05 (20 gives 1.0). The pips run leftwards
    // from x 600 in steps of 35.
    const std::vector<Draw> expected = {
        {"g_TexWindow9", 15, 0},
        {"g_TexBox", 20, 13, 1.0f, 1.1f},
        {"g_NameTexClass[5]", 20, 13},
        {"g_TexBoxG", 90, 13, 0.7f, 1.1f},
        {"g_TexPanelLevel", 90, 13},
        {"g_TexStBar", 40, 35, 2.5f, 0.5f},
        {"g_NameTexParam[0]", 17, 30},
        {"g_TexPanelParam[0]", 120, 30},
        {"g_TexStBar", 40, 49, 3.0f, 0.5f},
        {"g_NameTexParam[1]", 17, 44},
        {"g_TexPanelParam[1]", 120, 44},
        {"g_TexStBar", 40, 63, 1.5f, 0.5f},
        {"g_NameTexParam[2]", 17, 58},
        {"g_TexPanelParam[2]", 120, 58},
        {"g_TexStBar", 40, 77, 4.5f, 0.5f},
        {"g_NameTexParam[3]", 17, 72},
        {"g_TexPanelParam[3]", 120, 72},
        {"g_TexStBar", 40, 91, 6.0f, 0.5f},
        {"g_NameTexParam[4]", 17, 86},
        {"g_TexPanelParam[4]", 120, 86},
        {"g_TexStBar", 40, 105, 2.5f, 0.5f},
        {"g_NameTexParam[5]", 17, 100},
        {"g_TexPanelParam[5]", 120, 100},
        {"g_TexStBar", 40, 119, 2.1f, 0.5f},
        {"g_NameTexParam[6]", 17, 114},
        {"g_TexPanelParam[6]", 120, 114},
        {"g_TexStBar", 40, 133, 1.0f, 0.5f},
        {"g_NameTexParam[7]", 17, 128},
        {"g_TexPanelParam[7]", 120, 128},
        {"g_TexStBar", 40, 147, 1.5f, 0.5f},
        {"g_NameTexParam[8]", 17, 142},
        {"g_TexPanelParam[8]", 120, 142},
        // The command column: only filled slots, slot 2 in blue; the wait entry.
        {"g_TexWindow5", 145, 1},
        {"g_TexClassSkill", 150, 0},
        {"g_TexWindow5", 220, 1},
        {"g_TexUserSkill", 225, 0},
        {"g_TexBox", 155, 15, 1.0f, 1.1f},
        {"g_TexNatureName[0]", 155, 15},
        {"g_TexBox", 228, 15, 1.0f, 1.1f},
        {"g_TexSkillName[0]", 228, 15},
        {"g_TexBoxB", 228, 37, 1.0f, 1.1f},
        {"g_TexSkillName[1]", 228, 37},
        {"g_TexBox", 230, 160, 1.0f, 1.1f},
        {"g_TexWait", 230, 160},
        {"g_TexWindow6", 300, 0},
        {"g_TexInfoText", 305, 10},
        // The details: kind, rows from, side, rows reached and extent.
        {"g_TexSqRed", 303, 85, 2.4f, 1.1f},
        {"g_NameTexSkillKind[1]", 303, 85},
        {"g_TexSqBlack", 347, 85, 2.2f, 1.1f},
        {"g_NameTexRow[0]", 347, 85},
        {"g_TexSqBlack", 387, 85, 7.0f, 1.1f},
        {"g_NameTexSide[1]", 385, 85},
        {"g_NameTexRow[1]", 420, 85},
        {"g_NameTexRange[0]", 455, 85},
        // The use left is the rightmost pip.
        {"g_TexCount", 600, 78},
        {"g_TexCount2", 565, 78},
        {"g_TexCount2", 530, 78},
        // The overview: player cell 2 (row 0, column 1), enemy cell 3 (row 0, column 2).
        {"g_NameTexClass[5]", 225, 420},
        {"g_TexVitGauge[1]", 200, 410, 1.3f, 0.25f},
        {"g_TexIcon", 200, 415},
        {"g_NameTexClass[10]", 375, 385},
        {"g_TexVitGauge[11]", 350, 375, 1.3f, 0.25f},
        {"g_TexIcon", 350, 380},
    };
    // This compares the full list in drawing order. Later sprites cover earlier ones, so a box
    // drawn after its text is as much a failure as a missing or additional sprite.
    EXPECT_THAT(DrawsOf(Sprites()), ElementsAreArray(expected));
}

TEST_F(UnitPanels, TheWaitEntryShowsItsHelpAndNoDetails) {
    Stand(1, 1, 1).skills[0] = 1;
    g_GameState = kCommandInput;
    g_BattleActor = 1;
    // Slot 13 is the wait entry, which holds no skill. The filled skill in slot 1 shows that the
    // details stay away because of the chosen entry and not because the unit has nothing to
    // describe. The black squares stand for the details, which draw two of them with any skill.
    g_BattleSlot = 13;
    Tick();
    const std::vector<Draw> draws = DrawsOf(Sprites());
    EXPECT_THAT(draws, testing::Contains(Draw{"g_TexBoxB", 230, 160, 1.0f, 1.1f}));
    EXPECT_THAT(draws, testing::Contains(Draw{"g_TexWaitHelp", 300, 20}));
    EXPECT_TRUE(SpritesOf("g_TexInfoText").empty());
    EXPECT_TRUE(SpritesOf("g_TexSqBlack").empty());
}

// ---- Skill details --------------------------------------------------------------------------------------

struct DetailsCase {
    uint8_t kind, range, targetFlags;
    std::vector<Draw> labels; // the draws at y 85, without the two black squares
};
// The fields are widened to int because a stream prints uint8_t as a character. std::dec at the
// end restores the stream, which would otherwise go on printing numbers in hexadecimal.
void PrintTo(const DetailsCase& c, std::ostream* os) {
    *os << "kind " << int{c.kind} << ", range 0x" << std::hex << int{c.range} << ", targets 0x"
        << int{c.targetFlags} << std::dec;
}

class SkillDetails : public UnitPanels, public testing::WithParamInterface<DetailsCase> {};

TEST_P(SkillDetails, LabelTheKindRowsSideAndReach) {
    const DetailsCase& c = GetParam();
    SkillRecord& skill = Skill(1);
    skill.kind = c.kind;
    skill.range = c.range;
    skill.targetFlags = c.targetFlags;
    Stand(1, 1, 1).skills[0] = 1;
    g_GameState = kCommandInput;
    g_BattleActor = 1;
    g_BattleSlot = 1;
    Tick();
    // The details are told apart from the rest of the panel by their y of 85, a height no other
    // sprite of this picture uses. The two black squares are the same in each case and are left
    // out, so the tables hold just what the skill record changes.
    std::vector<Draw> labels;
    for (const Draw& d : DrawsOf(Sprites()))
        if (d.y == 85 && d.name != "g_TexSqBlack") labels.push_back(d);
    EXPECT_THAT(labels, ElementsAreArray(c.labels));
}

// The range bits choose the label at x 347: 0x04 alone gives row 1, 0x02 alone row 2, 0x04 with
// 0x02 row 4 and all three row 5. In the target flags 0x40 is the own side and 0x80 the other,
// both together giving side 2. For the whole side (0x20) or a column (0x10) no reached row is
// named and the extent moves from x 455 to 420. A kind without a name still gets a square, the
// green one.
INSTANTIATE_TEST_SUITE_P(
    Battle, SkillDetails,
    testing::Values(
        // Usable from every row, on the whole own side.
        DetailsCase{7,
                    0x07,
                    0x20 | 0x40,
                    {{"g_TexSqBlue", 303, 85, 2.4f, 1.1f},
                     {"g_NameTexSkillKind[6]", 303, 85},
                     {"g_NameTexRow[5]", 347, 85},
                     {"g_NameTexSide[0]", 385, 85},
                     {"g_NameTexRange[3]", 420, 85}}},
        // Middle and back, both sides, a column.
        DetailsCase{3,
                    0x04 | 0x02,
                    0x10 | 0x40 | 0x80,
                    {{"g_TexSqGreen", 303, 85, 2.4f, 1.1f},
                     {"g_NameTexSkillKind[2]", 303, 85},
                     {"g_NameTexRow[4]", 347, 85},
                     {"g_NameTexSide[2]", 385, 85},
                     {"g_NameTexRange[1]", 420, 85}}},
        // Middle only, own side, a row in the back.
        DetailsCase{2,
                    0x04,
                    0x08 | 0x40 | 0x02,
                    {{"g_TexSqRed", 303, 85, 2.4f, 1.1f},
                     {"g_NameTexSkillKind[1]", 303, 85},
                     {"g_NameTexRow[1]", 347, 85},
                     {"g_NameTexSide[0]", 385, 85},
                     {"g_NameTexRow[2]", 420, 85},
                     {"g_NameTexRange[2]", 455, 85}}},
        // No side: the unit itself; no rows reached: no row label.
        DetailsCase{2,
                    0x02,
                    0x00,
                    {{"g_TexSqRed", 303, 85, 2.4f, 1.1f},
                     {"g_NameTexSkillKind[1]", 303, 85},
                     {"g_NameTexRow[2]", 347, 85},
                     {"g_NameTexRange[4]", 455, 85}}},
        // No rows to use it from, one enemy in the front or middle row; a kind without a name.
        DetailsCase{9,
                    0x00,
                    0x80 | 0x01 | 0x04,
                    {{"g_TexSqGreen", 303, 85, 2.4f, 1.1f},
                     {"g_NameTexSide[1]", 385, 85},
                     {"g_NameTexRow[3]", 420, 85},
                     {"g_NameTexRange[0]", 455, 85}}},
        DetailsCase{0,
                    0x01,
                    0x80,
                    {{"g_TexSqGreen", 303, 85, 2.4f, 1.1f},
                     {"g_NameTexRow[0]", 347, 85},
                     {"g_NameTexSide[1]", 385, 85},
                     {"g_NameTexRange[0]", 455, 85}}}));

// ---- The inspection -------------------------------------------------------------------------------------

// Enemy 12 is inspected with its second nature chosen: its panel on the right, its columns with the nature
// in red, and the info window at the left without details (a nature has none).
TEST_F(UnitPanels, TheInspectionShowsTheEnemysPanelAndColumnOnly) {
    // The bars follow the same scales as on the left panel: VIT 30 of 100 gives 1.5, the fifth
    // value 50 gives 7.5 and the seventh value 100 gives 3.5.
    BattleUnit& enemy = Stand(12, 11, 3, {30, 10, 20, 40, 50, 10, 100, 40, 20});
    enemy.natures[0] = 1;
    enemy.natures[1] = 2;
    enemy.skills[0] = 3;
    // This player unit must not appear: an inspection draws neither a left panel nor the grid
    // overview.
    Stand(2, 6, 4);
    g_GameState = kInspection;
    g_BattleActor = 0;
    g_BattleTarget = 12;
    // Skill slots come first and nature slots start at 7, so slot 8 is natures[1]. That is the
    // entry expected on the red box, g_TexNatureName[1].
    g_BattleSlot = 8;
    DrawUnitParams(12);
    DrawUnitSkillNames(12);
    DrawSkillInfo(12, 8);
    Tick();

    const std::vector<Draw> expected = {
        {"g_TexWindow9", 505, 0},
        {"g_TexBox", 510, 13, 1.0f, 1.1f},
        {"g_NameTexClass[10]", 510, 13},
        {"g_TexBoxG", 580, 13, 0.7f, 1.1f},
        {"g_TexPanelLevel2", 580, 13},
        {"g_TexStBar", 530, 35, 1.5f, 0.5f},
        {"g_NameTexParam[0]", 507, 30},
        {"g_TexPanelParam2[0]", 610, 30},
        {"g_TexStBar", 530, 49, 1.5f, 0.5f},
        {"g_NameTexParam[1]", 507, 44},
        {"g_TexPanelParam2[1]", 610, 44},
        {"g_TexStBar", 530, 63, 3.0f, 0.5f},
        {"g_NameTexParam[2]", 507, 58},
        {"g_TexPanelParam2[2]", 610, 58},
        {"g_TexStBar", 530, 77, 6.0f, 0.5f},
        {"g_NameTexParam[3]", 507, 72},
        {"g_TexPanelParam2[3]", 610, 72},
        {"g_TexStBar", 530, 91, 7.5f, 0.5f},
        {"g_NameTexParam[4]", 507, 86},
        {"g_TexPanelParam2[4]", 610, 86},
        {"g_TexStBar", 530, 105, 1.0f, 0.5f},
        {"g_NameTexParam[5]", 507, 100},
        {"g_TexPanelParam2[5]", 610, 100},
        {"g_TexStBar", 530, 119, 3.5f, 0.5f},
        {"g_NameTexParam[6]", 507, 114},
        {"g_TexPanelParam2[6]", 610, 114},
        {"g_TexStBar", 530, 133, 2.0f, 0.5f},
        {"g_NameTexParam[7]", 507, 128},
        {"g_TexPanelParam2[7]", 610, 128},
        {"g_TexStBar", 530, 147, 3.0f, 0.5f},
        {"g_NameTexParam[8]", 507, 142},
        {"g_TexPanelParam2[8]", 610, 142},
        {"g_TexWindow5", 350, 1},
        {"g_TexClassSkill", 355, 0},
        {"g_TexWindow5", 425, 1},
        {"g_TexUserSkill", 430, 0},
        {"g_TexBox", 360, 15, 1.0f, 1.1f},
        {"g_TexNatureName[0]", 360, 15},
        {"g_TexBox", 435, 15, 1.0f, 1.1f},
        {"g_TexSkillName[0]", 435, 15},
        {"g_TexBoxR", 360, 37, 1.0f, 1.1f},
        {"g_TexNatureName[1]", 360, 37},
        {"g_TexWindow6", 0, 0},
        {"g_TexInfoText", 5, 10},
    };
    EXPECT_THAT(DrawsOf(Sprites()), ElementsAreArray(expected));
}

TEST_F(UnitPanels, AnInspectionWithoutAnEnemyOrOutsideTheGridShowsNothing) {
    Stand(2, 6, 4);
    g_GameState = kInspection;
    // Targets are valid from 1 to 18. The values are no target, the first one past the grid and a
    // negative one; each would index outside m_Units if it were used as a position.
    for (int32_t target : {0, 19, -3}) {
        SCOPED_TRACE(target);
        g_BattleActor = 0;
        g_BattleTarget = target;
        g_BattleSlot = 1;
        Tick();
        EXPECT_TRUE(Sprites().empty());
    }
}

// ---- The overview ---------------------------------------------------------------------------------------

TEST_F(UnitPanels, TheOverviewShowsTheIconOfEachConditionAndNothingOutsideTheTables) {
    // Conditions 1..7 and 8 in cells 1..8 of the player's grid; the units of cell 9 on both sides have no
    // class name (classes 71 and 0).
    const int32_t expectedLeft[] = {0, 24, 72, 0, 96, 48, 120};
    // The loop stands units 1 to 8 with conditions 1 to 8, so the icon at index i belongs to
    // condition i + 1. Conditions 1 and 4 share the picture at 0. The normal condition that Stand
    // gives the units of cell 9 brings them an icon too.
    for (int i = 0; i < 8; ++i)
        Stand(i + 1, 1, 1).condition = static_cast<uint8_t>(i + 1);
    Stand(9, 71, 1);
    Stand(18, 0, 1);
    // Gauges are made for all 18 positions, including enemy cells where no unit stands. The icon
    // count below shows that a made gauge does not put a unit in the overview.
    for (int i = 1; i <= 9; ++i)
        DrawVitGauges(i, i + 9);
    g_GameState = kRoundRunning;
    g_BattleActor = 0;
    Tick();
    const std::vector<scene::SpriteDraw> icons = SpritesOf("g_TexIcon");
    // Seven icons come from conditions 1 to 7 and two from positions 9 and 18. The assertion must
    // stop the test on a wrong count, because the loop below indexes the vector.
    ASSERT_EQ(icons.size(), 9u); // no icon for condition 8
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(icons[i].left, expectedLeft[i]);
        EXPECT_EQ(icons[i].right, expectedLeft[i] + 24);
        EXPECT_EQ(icons[i].top, 0);
        EXPECT_EQ(icons[i].bottom, 24);
    }
    EXPECT_EQ(SpritesOf("g_NameTexClass[0]").size(), 8u);
    EXPECT_EQ(SpritesOf("g_TexVitGauge[8]").size(), 1u);
    EXPECT_EQ(SpritesOf("g_TexVitGauge[17]").size(), 1u);
    // With actor 0 there are no status panels, so whatever is drawn belongs to the overview. A
    // name looked up for class 71 or class 0 would show up here under another name.
    for (const Draw& d : DrawsOf(Sprites()))
        EXPECT_TRUE(d.name == "g_TexIcon" || d.name.starts_with("g_TexVitGauge") ||
                    d.name == "g_NameTexClass[0]")
            << d.name;
}

// ---- The renderers --------------------------------------------------------------------------------------

struct GaugeCase {
    // The green part is 64 * vit / maxVit, rounded down and held to the 64 columns: 1 of 3 gives
    // 21, and 130 of 100 gives 64 instead of running past the texture.
    uint8_t vit, maxVit;
    int greenWidth;
};

TEST_F(UnitPanels, VitGaugesAreGreenForTheVitLeftAndRedForTheRest) {
    const GaugeCase cases[] = {{130, 100, 64}, {100, 100, 64}, {0, 100, 0}, {50, 100, 32}, {1, 3, 21}};
    int position = 1;
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.vit) << " of " << int(c.maxVit));
        BattleUnit& unit = Stand(position, 1, 1);
        unit.params[kVit] = c.vit;
        unit.maxVit = c.maxVit;
        // The same position is passed twice because the function wants two; the second pass must
        // leave the same gauge. Each case uses a new position, so no gauge left by an earlier case
        // can satisfy it.
        ASSERT_TRUE(DrawVitGauges(position, position));
        const std::vector<uint32_t> texels = Texels(g_ResourceStore.g_TexVitGauge[position - 1]);
        ASSERT_EQ(texels.size(), 64u * 16u);
        // The bottom one of the 16 rows is read, as opaque ARGB values. Column 31 of the 50 of 100
        // case is still green and column 32 is the first red one.
        for (int x = 0; x < 64; ++x)
            EXPECT_EQ(texels[15 * 64 + x], x < c.greenWidth ? 0xFF00FF00u : 0xFFFF0000u) << "column " << x;
        ++position;
    }
}

TEST_F(UnitPanels, AGaugeOutsideTheGridIsRefusedAfterTheFirst) {
    Stand(5, 1, 1);
    Stand(6, 1, 1);
    // The two positions are handled in order and the first bad one ends the call. With 5 and 19
    // the gauge of unit 5 is made although the result is false; with 0 and 6 unit 6 gets none. A
    // false result therefore does not mean that nothing changed.
    EXPECT_FALSE(DrawVitGauges(5, 19));
    EXPECT_NE(g_ResourceStore.g_TexVitGauge[4].m_Texture, nullptr);
    EXPECT_FALSE(DrawVitGauges(0, 6));
    EXPECT_EQ(g_ResourceStore.g_TexVitGauge[5].m_Texture, nullptr);
}

// A name that fills its whole field is cut there, not read on into the text lines behind it.
TEST_F(UnitPanels, SkillInfoShowsTheNameTheAttributesAndTheTwoLines) {
    SkillRecord& skill = Skill(3);
    // The length comes from the field and not from the text, so a field filled to its last byte
    // has no terminator. strcpy would write one behind the field, which is why the shorter texts
    // can use it and this one cannot.
    std::memcpy(skill.name, "ABCDEFGHIJKLMNO", sizeof skill.name);
    std::strcpy(skill.text1, "first line");
    std::strcpy(skill.text2, "second line");
    skill.attackType = 2;
    skill.element = 4;
    SkillRecord& nature = Nature(2);
    std::strcpy(nature.name, "Nature");
    std::strcpy(nature.text1, "its line");
    std::strcpy(nature.text2, "end");
    BattleUnit& unit = Stand(4, 1, 1);
    unit.skills[2] = 3;
    unit.natures[1] = 2;
    g_GameState = kCommandInput;
    tpCTextLayer& wide = g_ResourceStore.g_TextLayerWide;

    // Slot 3 is skills[2]. The attack type and the element form the line at y 18.
    ASSERT_TRUE(DrawSkillInfo(4, 3));
    EXPECT_EQ(Texels(g_ResourceStore.g_TexInfoText),
              Texels(*panels::ReferenceText(wide, {{"ABCDEFGHIJKLMNO", 8, 4},
                                                   {": 属性 魔術 / 火", 8, 18},
                                                   {"first line", 8, 34},
                                                   {"second line", 8, 48}})));
    // Slot 8 is natures[1]. A nature has no attribute line, and y 18 stays blank instead of the
    // text moving up. Drawing into the same texture also shows that nothing of the skill's longer
    // text is left behind.
    ASSERT_TRUE(DrawSkillInfo(4, 8));
    EXPECT_EQ(Texels(g_ResourceStore.g_TexInfoText),
              Texels(*panels::ReferenceText(wide, {{"Nature", 8, 4}, {"its line", 8, 34}, {"end", 8, 48}})));
}

TEST_F(UnitPanels, SkillInfoOfAnEmptySlotClearsTheInfoWindow) {
    BattleUnit& unit = Stand(4, 1, 1);
    unit.skills[0] = 1;
    unit.skills[1] = g_GameData.m_SkillData.m_SkillCount + 1; // names no skill
    g_GameState = kCommandInput;
    const std::vector<uint32_t> clear(512u * 64u, 0);
    // Slot 2 names an id past the last skill, slot 3 is an empty skill slot, slot 7 an empty
    // nature slot and slot 13 the wait entry.
    for (int32_t slot : {2, 3, 7, 13}) {
        SCOPED_TRACE(slot);
        // Slot 1 is drawn again on each pass so that the window holds text before the refused
        // call. Without it, a call that returned false and left the texture alone would pass from
        // the second slot on.
        ASSERT_TRUE(DrawSkillInfo(4, 1));
        EXPECT_FALSE(DrawSkillInfo(4, slot));
        EXPECT_EQ(Texels(g_ResourceStore.g_TexInfoText), clear);
    }
}

// On the camp screens and the class-change screen the unit is a roster number; the cost and the wage of
// its class come with the numbers.
TEST_F(UnitPanels, OnTheCampScreensTheNumbersAreARosterUnitsWithItsCostAndWage) {
    // Roster numbers count from 1 as well: m_Roster[1] is the unit that DrawUnitParams(2) shows.
    // In these states the number 2 does not mean battle position 2.
    ServantRecord& servant = g_GameData.m_Roster[1];
    servant.classId = 3;
    servant.level = 7;
    servant.params[kVit] = 77;
    const ClassRecord& record = *g_GameData.FindClass(3);
    for (int32_t state : {1, 2, 3, 20}) {
        SCOPED_TRACE(state);
        g_GameState = state;
        // The textures are released before each state, so what is compared was made by this
        // state's call. It also gives the null check on g_TexPanelLevel2 its meaning: a roster
        // unit fills the left set and never the right one.
        for (tpCTexture* texture : {&g_ResourceStore.g_TexLimit, &g_ResourceStore.g_TexWage,
                                    &g_ResourceStore.g_TexPanelLevel, &g_ResourceStore.g_TexPanelLevel2})
            texture->Release();
        ASSERT_TRUE(DrawUnitParams(2));
        tpCTextLayer& line = g_ResourceStore.g_TextLayer;
        EXPECT_EQ(Texels(g_ResourceStore.g_TexPanelLevel), Texels(*LevelText(7)));
        EXPECT_EQ(Texels(g_ResourceStore.g_TexPanelParam[0]), Texels(*ValueText(77)));
        EXPECT_EQ(Texels(g_ResourceStore.g_TexLimit),
                  Texels(*panels::ReferenceText(line, {{"Lm:" + std::to_string(record.cost), 2, 2}})));
        EXPECT_EQ(Texels(g_ResourceStore.g_TexWage),
                  Texels(*panels::ReferenceText(line, {{"賃金:" + std::to_string(record.wage), 2, 2}})));
        EXPECT_EQ(g_ResourceStore.g_TexPanelLevel2.m_Texture, nullptr);
    }
    // g_GameState is still 20 from the loop, so 31 is refused as a roster number.
    EXPECT_FALSE(DrawUnitParams(31));
}

// Empty slots keep whatever their textures held; unit 0 is no unit.
TEST_F(UnitPanels, SkillNamesAreMadeForFilledSlotsOnly) {
    BattleUnit& unit = Stand(3, 1, 1);
    unit.natures[1] = 2;
    unit.skills[0] = 1;
    g_GameState = kCommandInput;
    // Unit 0 counts as success and makes no texture, while 19 below is an error. DrawVitGauges
    // differs here, as it refuses 0. The call comes before the one for unit 3, while the name
    // textures are still unmade.
    EXPECT_TRUE(DrawUnitSkillNames(0));
    EXPECT_EQ(g_ResourceStore.g_TexSkillName[0].m_Texture, nullptr);
    ASSERT_TRUE(DrawUnitSkillNames(3));
    tpCTextLayer& line = g_ResourceStore.g_TextLayer;
    // A name goes to the texture of its slot and not of its id: nature 2 sits in natures[1] and
    // skill 1 in skills[0]. The neighbouring textures stay null because their slots are empty.
    EXPECT_EQ(Texels(g_ResourceStore.g_TexNatureName[1]),
              Texels(*panels::ReferenceText(line, {{Nature(2).name, 2, 2}})));
    EXPECT_EQ(Texels(g_ResourceStore.g_TexSkillName[0]),
              Texels(*panels::ReferenceText(line, {{Skill(1).name, 2, 2}})));
    EXPECT_EQ(g_ResourceStore.g_TexNatureName[0].m_Texture, nullptr);
    EXPECT_EQ(g_ResourceStore.g_TexSkillName[1].m_Texture, nullptr);
    EXPECT_FALSE(DrawUnitSkillNames(19));
}

} // namespace
