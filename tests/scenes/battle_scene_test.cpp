// The battle scene on the harness: battles set up through the game object, the scene added as the event
// task adds it, and the player's keys. The skills the sample data never uses (supports of kind 5, specials,
// whole sides, random targets, two and three passes) are fixture skills appended to the sample's table.
#include "engine/app/frame_tasks.h"
#include "platform/crt.h"
#include "tests/scenes/panel_support.h"
#include "tests/support/files.h"
#include "tools/datawriter/datawriter.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using panels::Draw;
using panels::DrawsOf;
using scene::Texels;
using testing::ElementsAreArray;

constexpr int32_t kTopMenu = 13, kInspection = 14, kCommandInput = 15, kRoundRunning = 16, kBattleOver = 18;
constexpr int32_t kWaitSlot = 13;
constexpr int32_t kHelpMenu = 45, kHelpOver = 46, kHelpRetreat = 51, kHelpInspect = 53;
constexpr int kStepRoundEnd = 4, kStepInspect = 5;

constexpr uint8_t kAny = 0x07; // every cell, as range and as reach
constexpr uint8_t kRow = 0x08, kColumn = 0x10, kSides = 0x20, kAllies = 0x40, kFoes = 0x80;
constexpr uint8_t kRandom = 0x01, kTwice = 0x02, kThrice = 0x04;
constexpr uint8_t kHit = 10; // the VIT every hit of a fixture attack takes

// The fixture skills, appended to the sample's skills in this order.
enum Fixture {
    kStrike,           // one enemy
    kAllyStrike,       // one ally
    kAllyRow,          // a row of allies
    kAllyColumn,       // a column of allies
    kFoeRow,           // a row of enemies
    kOwnSide,          // whole sides: the actor's
    kOtherSide,        // the opposing one
    kBothSides,        // both
    kRandomFoe,        // one enemy drawn at random
    kRandomFoeThrice,  // ... three passes
    kRandomAllyColumn, // a column of allies drawn at random, two passes
    kFoeThrice,        // one enemy, three passes
    kAllyColumnTwice,  // a column of allies, two passes
    kSupport,          // kind 3 on one ally
    kRowSupport,       // kind 5 on an ally, with the row flag
    kChantRow,         // kind 7 on a row of enemies
    kNatureKind,       // kind 1 in a skill slot: stores nothing
    kFrontOnly,        // an attack used only from the front row
    kLimited,          // one use per battle
    kRandomLimited,    // ... drawn at random
    kFell,             // takes 200 VIT
    kFixtureCount,
};

struct FixtureSkill {
    const char* name;
    uint8_t kind, range, targetFlags, targetMode, uses, amount;
};

const FixtureSkill kFixtureSkills[kFixtureCount] = {
    {"strike", kKindAction, kAny, kFoes | kAny, 0, 0, kHit},
    {"ally strike", kKindAction, kAny, kAllies | kAny, 0, 0, kHit},
    {"ally row", kKindAction, kAny, kAllies | kRow | kAny, 0, 0, kHit},
    {"ally column", kKindAction, kAny, kAllies | kColumn | kAny, 0, 0, kHit},
    {"foe row", kKindAction, kAny, kFoes | kRow | kAny, 0, 0, kHit},
    {"own side", kKindAction, kAny, kSides | kAllies, 0, 0, kHit},
    {"other side", kKindAction, kAny, kSides | kFoes, 0, 0, kHit},
    {"both sides", kKindAction, kAny, kSides | kAllies | kFoes, 0, 0, kHit},
    {"random foe", kKindAction, kAny, kFoes | kAny, kRandom, 0, kHit},
    {"random foe x3", kKindAction, kAny, kFoes | kAny, kRandom | kThrice, 0, kHit},
    {"random column", kKindAction, kAny, kAllies | kColumn | kAny, kRandom | kTwice, 0, kHit},
    {"foe x3", kKindAction, kAny, kFoes | kAny, kThrice | kTwice, 0, kHit},
    {"column x2", kKindAction, kAny, kAllies | kColumn | kAny, kTwice, 0, kHit},
    {"support", kKindSupport, kAny, kAllies | kAny, 0, 0, 0},
    {"row support", kKindWideSupport, kAny, kAllies | kRow | kAny, 0, 0, 0},
    {"chant row", kKindChant, kAny, kFoes | kRow | kAny, 0, 0, kHit},
    {"nature", kKindNature, kAny, kAllies | kRow | kAny, 0, 0, 0},
    {"front only", kKindAction, 0x01, kFoes | kAny, 0, 0, kHit},
    {"limited", kKindAction, kAny, kFoes | kAny, 0, 1, kHit},
    {"random limited", kKindAction, kAny, kFoes | kAny, kRandom, 1, kHit},
    {"fell", kKindAction, kAny, kFoes | kAny, 0, 0, 200},
};

// A scripted random source: the values in order, over and over.
std::vector<int> g_RandValues;
size_t g_RandNext = 0;
int ScriptedRand() { return g_RandValues[g_RandNext++ % g_RandValues.size()]; }
void ScriptRand(std::vector<int> values) {
    g_RandValues = std::move(values);
    g_RandNext = 0;
    crt::SetRandSource(ScriptedRand);
}

// Successive values from a start.
int g_CountFrom = 0;
int CountingRand() { return g_CountFrom++; }

using Losses = std::map<int, int>; // position -> VIT lost

class BattleScene : public panels::PanelTest {
protected:
    void SetUp() override {
        panels::PanelTest::SetUp();
        m_SampleSkills = test::ReadFile("data/skill.gsc");
        ASSERT_FALSE(m_SampleSkills.empty());
        WriteFixtureSkills();
        CGameData& game = g_GameData;
        game.m_Funds = 1000000;
        game.m_CostLimit = 1000000;
        game.m_ActiveMission[0] = 4; // a full enemy grid
        game.m_Parties[0].area = 1;
        game.m_AreaSlot[0] = 1;
    }

    void TearDown() override {
        test::WriteFile("data/skill.gsc", m_SampleSkills);
        EXPECT_TRUE(g_GameData.m_SkillData.LoadSkillData());
        panels::PanelTest::TearDown();
    }

    // The sample's skills and their commands, then the fixtures', each a sure hit for its amount.
    void WriteFixtureSkills() {
        const CSkillData& d = g_GameData.m_SkillData;
        m_FirstFixture = d.m_SkillCount + 1;
        std::vector<SkillRecord> skills(d.m_Skills.get(), d.m_Skills.get() + d.m_SkillCount);
        std::vector<EffectCommand> commands(d.m_SkillCommands.get(),
                                            d.m_SkillCommands.get() + d.m_SkillCommandCount);
        for (const FixtureSkill& f : kFixtureSkills) {
            SkillRecord r = {};
            r.kind = f.kind;
            r.range = f.range;
            r.targetFlags = f.targetFlags;
            r.targetMode = f.targetMode;
            r.uses = f.uses;
            r.attackType = 1;
            r.element = 1;
            r.firstCommand = static_cast<int32_t>(commands.size());
            std::strncpy(r.name, f.name, sizeof r.name - 1);
            if (f.amount != 0) {
                commands.push_back({kOpHitRate, 0, 100, 0, 0, 0, 0, 0});
                commands.push_back({kOpStrength, kModeAbsolute, f.amount, 0, 0, 0, 0, 0});
            }
            commands.push_back({EffectCommand::kEnd, 0, 0, 0, 0, 0, 0, 0});
            skills.push_back(r);
        }
        ASSERT_TRUE(datawriter::WriteFile("data/skill.gsc", datawriter::SkillFile(skills, commands)));
        ASSERT_TRUE(g_GameData.m_SkillData.LoadSkillData());
    }

    int32_t Id(Fixture f) const { return m_FirstFixture + f; }

    // Units of race 1 hired into party 1: cell and class of each.
    static void HireParty(std::initializer_list<std::array<uint8_t, 2>> formation) {
        CGameData& game = g_GameData;
        for (const auto& [cell, classId] : formation) {
            const uint8_t u = game.FindFreeRosterSlot();
            ASSERT_TRUE(game.HireUnit(u, 1, classId));
            ASSERT_TRUE(game.SetPartyMember(1, cell, u));
        }
    }

    static BattleUnit& Unit(int position) { return g_GameData.m_Units[position - 1]; }

    // Party 1's battle set up by the game object; then every unit a plain one that nothing changes: VIT
    // 100, STR 10, no natures, no skills, the lower positions faster. The player's units are palsied, so
    // that they take no command but can be hit; the enemies have no skill, so that they choose none.
    void SetUpPlainBattle() {
        g_GameData.SetUpBattle(1);
        for (int p = 1; p <= kPositions; ++p) {
            BattleUnit& unit = Unit(p);
            unit = BattleUnit{};
            unit.classId = 1;
            unit.maxVit = 100;
            const uint8_t params[kParamCount] = {100, 10, 0, 0, 0, static_cast<uint8_t>(60 - p), 100, 0, 0};
            std::copy(std::begin(params), std::end(params), unit.params);
            unit.condition = p <= kSideUnits ? kCondPalsy : kCondNormal;
            std::fill(std::begin(unit.natures), std::end(unit.natures), -1);
            std::fill(std::begin(unit.skills), std::end(unit.skills), -1);
            for (int s = 0; s < kUnitSlots; ++s)
                unit.uses[s] = unit.usesAtStart[s] = 0;
            unit.supportOn = -1;
        }
    }

    // A player unit that takes commands, with fixture skills in its first slots.
    BattleUnit& Commander(int position, std::initializer_list<Fixture> skills) {
        BattleUnit& unit = Unit(position);
        unit.condition = kCondNormal;
        int slot = 0;
        for (Fixture f : skills) {
            unit.skills[slot] = Id(f);
            unit.uses[slot] = unit.usesAtStart[slot] = kFixtureSkills[f].uses;
            ++slot;
        }
        return unit;
    }

    // The scene added as the event task adds it; its first tick sets it up and shows the top menu.
    void StartScene() {
        AddTask(3, BattleSceneTask);
        Tick();
    }

    // Fight from the top menu, whose cursor is on the first entry.
    void Fight() {
        ASSERT_EQ(g_BattleMenuCursor, 1);
        Press("Z");
        ASSERT_EQ(g_GameState, kCommandInput);
    }

    void PressTimes(const char* key, int times) {
        for (int i = 0; i < times; ++i)
            Press(key);
    }

    // The round starts on the tick after the last command and waits for the first actor's Z.
    void WaitForFirstAction() {
        ASSERT_TRUE(WaitUntil([] { return g_GameState == kRoundRunning && g_BattleTarget != 0; },
                              "the first actor aims"));
    }

    // Z for the action, and every pass that follows by itself, until the round is over.
    void ActUntilTheMenu() {
        Press("Z");
        WaitForState(kTopMenu);
    }

    // From the top menu to the Z that ends the battle: every unit commands its first skill at the first
    // target it may reach, or waits when refused; every action is confirmed. Each top menu is checked: its
    // help text, and its window and boxes drawn while the battle goes on and not once it is over.
    struct Fought {
        int menus = 0, rounds = 0;
    };
    Fought FightToTheEnd() {
        Fought fought;
        for (int tick = 0; tick < 20000 && g_GameState != kBattleOver; ++tick) {
            if (g_GameState == kTopMenu && CommandStep() == 0) {
                Tick();
                const bool over = g_GameData.IsBattleOver();
                EXPECT_EQ(g_HelpMessage, over ? kHelpOver : kHelpMenu);
                EXPECT_EQ(SpritesOf("g_TexSubMenu").size() + SpritesOf("g_TexBox").size() +
                              SpritesOf("g_TexBoxB").size(),
                          over ? 0u : 4u);
                ++fought.menus;
                if (!over) ++fought.rounds;
                Press("Z");
            } else if (g_GameState == kCommandInput && g_BattleTarget == 0) {
                const int32_t actor = g_BattleActor;
                Press("Z");
                if (g_BattleActor == actor && g_BattleTarget == 0) {
                    Press("Up");
                    Press("Z");
                }
            } else if (g_GameState == kCommandInput || (g_BattleSkill == 0 && g_BattleTarget != 0)) {
                Press("Z");
            } else {
                Tick();
            }
        }
        EXPECT_EQ(g_GameState, kBattleOver);
        return fought;
    }

    static int CommandStep() {
        const tpTask* task = scene::TaskRecord(BattleCommandTask);
        return task ? task->step : -1;
    }

    static std::array<int, kPositions> Vits() {
        std::array<int, kPositions> vits;
        for (int p = 1; p <= kPositions; ++p)
            vits[p - 1] = Unit(p).params[kVit];
        return vits;
    }

    static Losses LossesSince(const std::array<int, kPositions>& before) {
        Losses losses;
        for (int p = 1; p <= kPositions; ++p)
            if (Unit(p).params[kVit] != before[p - 1]) losses[p] = before[p - 1] - Unit(p).params[kVit];
        return losses;
    }

    static Losses EachLoses(const std::vector<int>& positions, int amount) {
        Losses losses;
        for (int p : positions)
            losses[p] = amount;
        return losses;
    }

    int Started(const std::string& segment) const {
        return static_cast<int>(
            std::count_if(Sounds().begin(), Sounds().end(),
                          [&](const scene::SoundEvent& e) { return e.started && e.segment == segment; }));
    }

    static int CommandFields(const BattleUnit& unit) {
        return unit.attackSlot + unit.attackTarget + unit.supportSlot + unit.supportTarget +
               unit.specialSlot + unit.specialTarget;
    }

private:
    std::string m_SampleSkills;
    int32_t m_FirstFixture = 0;
};

// ---- The set-up and the end -------------------------------------------------------------------------------

TEST_F(BattleScene, TheFirstTickSetsTheBattleUpWithFullGaugesAndTheTopMenu) {
    HireParty({{1, 1}});
    g_GameData.SetUpBattle(1);
    g_BattleActor = 5;
    g_BattleTarget = 12;
    g_BattleSlot = 3;
    g_BattleSkill = 7;
    g_BattleMenuCursor = 3;
    StartScene();
    EXPECT_EQ(g_BattleActor, -1);
    EXPECT_EQ(g_BattleTarget, 0);
    EXPECT_EQ(g_BattleSlot, 0);
    EXPECT_EQ(g_BattleSkill, 0);
    EXPECT_EQ(g_BattleMenuCursor, 1);
    EXPECT_EQ(g_GameState, kTopMenu);
    EXPECT_EQ(g_HelpMessage, kHelpMenu) << "the command task ran in the same tick";
    EXPECT_EQ(TaskLevel(BattleSceneTask), 3);
    EXPECT_EQ(TaskLevel(BattleCommandTask), 4);
    EXPECT_EQ(TaskLevel(BattleUnitsTask), 5);
    EXPECT_EQ(TaskLevel(BattleStatusPanelTask), 6);
    EXPECT_EQ(TaskLevel(BattleFieldTask), 2) << "added by the units' first run";
    for (const tpCTexture& gauge : g_ResourceStore.g_TexVitGauge)
        EXPECT_THAT(Texels(gauge, 64, 16), testing::Each(0xFF00FF00u));
    EXPECT_THAT(DrawsOf(Sprites()), ElementsAreArray(std::vector<Draw>{
                                        {"g_TexWindow5", 280, 65},
                                        {"g_TexSubMenu", 280, 65},
                                        {"g_TexBoxB", 288, 90, 1, 1.1f},
                                        {"g_NameTexPreBattle[0]", 288, 90},
                                        {"g_TexBox", 288, 125, 1, 1.1f},
                                        {"g_NameTexPreBattle[1]", 288, 125},
                                        {"g_TexBox", 288, 160, 1, 1.1f},
                                        {"g_NameTexPreBattle[2]", 288, 160},
                                    }));
    g_GameState = kBattleOver;
    Tick();
    for (tpTaskProc task : {BattleSceneTask, BattleUnitsTask, BattleFieldTask, BattleStatusPanelTask})
        EXPECT_FALSE(TaskPresent(task));
}

TEST_F(BattleScene, TheMenuCursorMovesWithinItsThreeEntries) {
    HireParty({{1, 1}});
    g_GameData.SetUpBattle(1);
    StartScene();
    struct Case {
        const char* key;
        int32_t cursor;
        int cursorSounds;
    };
    const Case cases[] = {{"Up", 1, 0}, {"Down", 2, 1}, {"Down", 3, 1}, {"Down", 3, 0}, {"Up", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ClearSounds();
        Press(c.key);
        EXPECT_EQ(g_BattleMenuCursor, c.cursor);
        EXPECT_EQ(Started("g_SeCursor"), c.cursorSounds);
        EXPECT_GT(g_KeyWait, 0) << "also at the end of the menu";
    }
    EXPECT_THAT(DrawsOf(SpritesOf("g_TexBoxB")), ElementsAreArray({Draw{"g_TexBoxB", 288, 125, 1, 1.1f}}));
}

// ---- The whole battle -------------------------------------------------------------------------------------

// The sample's first mission (one goblin) against four hired units, with the seeded generator.
TEST_F(BattleScene, AWholeBattleIsFoughtToVictoryAndHandsOverToTheGrowth) {
    CGameData& game = g_GameData;
    HireParty({{1, 1}, {2, 3}, {4, 2}, {5, 5}});
    game.m_ActiveMission[0] = 2;
    game.SetUpBattle(1);
    StartScene();

    const Fought fought = FightToTheEnd();
    EXPECT_EQ(game.m_Victory, 1);
    EXPECT_GE(fought.rounds, 1);
    EXPECT_EQ(fought.menus, fought.rounds + 1) << "one menu per round, then the one of the battle's end";
    EXPECT_EQ(TaskLevel(CharaTask), 3);
    EXPECT_FALSE(TaskPresent(BattleCommandTask));
    Tick();
    for (tpTaskProc task : {BattleSceneTask, BattleUnitsTask, BattleFieldTask, BattleStatusPanelTask})
        EXPECT_FALSE(TaskPresent(task));
}

// The campaign's first morning, then its first battle as the orders leave it: party 1 of three hired units
// sent to the fort, whose area event asks for the battle. After the victory the growth pass takes over.
TEST_F(BattleScene, TheCampaignsFirstBattleIsWonAndHandedToTheGrowthPass) {
    CGameData& game = g_GameData;
    AddTask(7, EventTask);
    g_GameState = 5;
    ASSERT_TRUE(WaitUntil(
        [this] {
            if (g_GameState == 1) return true;
            if (g_SubState == 4) Press("Z");
            return false;
        },
        "the morning's script ends in the camp"));
    g_App->m_TaskManager.RemoveTask(const_cast<tpTask*>(scene::TaskRecord(CampTask)));
    HireParty({{1, 1}, {2, 3}, {4, 2}});
    game.m_Parties[0].area = 2;
    g_CurParty = 1;
    g_GameState = 6;
    ASSERT_TRUE(WaitUntil(
        [this] {
            if (TaskPresent(BattleSceneTask)) return true;
            if (g_SubState == 4) Press("Z");
            return false;
        },
        "the area event asks for the battle"));
    Tick();
    EXPECT_EQ(g_GameState, kTopMenu);
    FightToTheEnd();
    EXPECT_EQ(game.m_Victory, 1);
    Tick();
    for (tpTaskProc task : {BattleSceneTask, BattleUnitsTask, BattleFieldTask, BattleStatusPanelTask})
        EXPECT_FALSE(TaskPresent(task));
    EXPECT_TRUE(g_GameState == 3 || g_GameState == 7) << "the growth pass, or the end event after it";
}

// The last battle's commands outlive its set-up; the scene's first tick clears them.
TEST_F(BattleScene, ASecondBattleStartsWithoutTheCommandsOfTheFirst) {
    HireParty({{1, 1}, {2, 1}});
    SetUpPlainBattle();
    for (int p = 11; p <= kPositions; ++p)
        Unit(p).condition = kCondAbsent;
    Commander(1, {kFell});
    Commander(2, {kChantRow});
    StartScene();
    Fight();
    PressTimes("Z", 4); // unit 1 aims at enemy 10, unit 2 chants on its row
    ASSERT_EQ(Unit(2).specialSlot, 1);
    WaitForFirstAction();
    ActUntilTheMenu(); // the enemy falls to unit 1; the battle is over before unit 2's turn
    ASSERT_TRUE(g_GameData.IsBattleOver());
    Tick();
    EXPECT_EQ(g_HelpMessage, kHelpOver);
    Press("Z");
    Tick();
    ASSERT_FALSE(TaskPresent(BattleUnitsTask));

    g_GameData.SetUpBattle(1);
    ASSERT_EQ(Unit(2).specialSlot, 1) << "the set-up keeps the command";
    StartScene();
    for (int p = 1; p <= kPositions; ++p)
        EXPECT_EQ(CommandFields(Unit(p)), 0) << "position " << p;
    Tick(2);
    int stale = 0;
    for (const scene::PrimitiveDraw& d : Primitives())
        stale += d.texture == "g_TexSpell" || d.texture == "g_TexSqGreen";
    EXPECT_EQ(stale, 0) << "no marker of a special or a support";
}

// ---- The retreat ------------------------------------------------------------------------------------------

TEST_F(BattleScene, TheRetreatAsksAndOnlyYesEndsTheBattleAsADefeat) {
    HireParty({{1, 1}});
    g_GameData.SetUpBattle(1);
    AddTask(7, EventTask);
    StartScene();
    PressTimes("Down", 2);
    Press("Z");
    EXPECT_EQ(g_HelpMessage, kHelpRetreat);
    EXPECT_EQ(g_SubState, 1);
    Press("Down"); // the prompt's NO
    ClearSounds();
    Press("Z");
    EXPECT_EQ(g_SubState, 2);
    Tick();
    EXPECT_EQ(g_SubState, 0);
    EXPECT_EQ(Started("g_SeCancel"), 1);
    EXPECT_FALSE(g_GameData.IsBattleOver());
    EXPECT_EQ(SpritesOf("g_TexSubMenu").size(), 1u);

    Press("Z");
    Press("Up"); // YES
    Press("Z");
    ClearSounds();
    Tick();
    EXPECT_EQ(Started("g_SeDecide"), 1);
    EXPECT_TRUE(g_GameData.m_Escape);
    EXPECT_TRUE(SpritesOf("g_TexSubMenu").empty()) << "no menu from the answer's tick on";
    EXPECT_EQ(g_HelpMessage, kHelpRetreat);
    Tick();
    EXPECT_EQ(g_HelpMessage, kHelpOver);
    Press("Z");
    EXPECT_EQ(g_GameState, kBattleOver);
    EXPECT_EQ(g_GameData.m_Victory, 0);
    EXPECT_EQ(TaskLevel(CharaTask), 3);
}

// ---- The command input ------------------------------------------------------------------------------------

struct CommandCase {
    const char* name;
    Fixture skill;
    int ups;                        // Up presses from the first target the skill may aim at
    int32_t aimed;                  // the target then under the cursor
    uint8_t BattleUnit::*slotField; // the command stored; null none
    uint8_t BattleUnit::*targetField;
    int32_t stored; // its target
    bool nextUnit;
};

// Unit 1 commands its slot 1; unit 2 can take a command after it.
TEST_F(BattleScene, TheSkillsKindDecidesTheCommandItsTargetAndTheNextUnit) {
    const CommandCase cases[] = {
        {"an attack on a row of allies", kAllyRow, 4, 5, &BattleUnit::attackSlot, &BattleUnit::attackTarget,
         4, true},
        {"an attack on a column of allies", kAllyColumn, 7, 8, &BattleUnit::attackSlot,
         &BattleUnit::attackTarget, 2, true},
        {"an attack on one enemy", kStrike, 4, 14, &BattleUnit::attackSlot, &BattleUnit::attackTarget, 14,
         true},
        {"a support of kind 3", kSupport, 4, 5, &BattleUnit::supportSlot, &BattleUnit::supportTarget, 5,
         false},
        {"a row support of kind 5 keeps its cell", kRowSupport, 4, 5, &BattleUnit::supportSlot,
         &BattleUnit::supportTarget, 5, false},
        {"a special on a row of enemies", kChantRow, 4, 14, &BattleUnit::specialSlot,
         &BattleUnit::specialTarget, 13, true},
        {"a nature in a skill slot", kNatureKind, 4, 5, nullptr, nullptr, 0, false},
    };
    SetUpPlainBattle();
    StartScene();
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Commander(1, {c.skill});
        Commander(2, {kStrike});
        Fight();
        Press("Z");
        PressTimes("Up", c.ups);
        EXPECT_EQ(g_BattleTarget, c.aimed);
        ClearSounds();
        Press("Z");
        EXPECT_EQ(Started("g_SeDecide"), 1);
        EXPECT_EQ(g_BattleTarget, 0);
        EXPECT_EQ(g_BattleActor, c.nextUnit ? 2 : 1);
        EXPECT_EQ(g_BattleSlot, 1);
        const BattleUnit& unit = Unit(1);
        EXPECT_EQ(CommandFields(unit), c.slotField ? 1 + c.stored : 0);
        if (c.slotField) {
            EXPECT_EQ(unit.*c.slotField, 1);
            EXPECT_EQ(unit.*c.targetField, c.stored);
        }
        PressTimes("X", g_BattleActor); // back to the top menu, the commands taken back
        EXPECT_EQ(g_GameState, kTopMenu);
    }
}

// The stored target and the positions its first pass hits.
struct PatternCase {
    const char* name;
    Fixture skill;
    int ups;
    int32_t stored;
    std::vector<int> hits;
};

TEST_F(BattleScene, RowsAndColumnsAreAimedAtTheirFirstCellAndHitWhole) {
    const PatternCase cases[] = {
        {"a row aimed at 5", kAllyRow, 4, 4, {4, 5, 6}},
        {"a column aimed at 8", kAllyColumn, 7, 2, {2, 5, 8}},
        {"an enemy row aimed at 14", kFoeRow, 4, 13, {13, 14, 15}},
        {"one enemy", kStrike, 2, 12, {12}},
    };
    g_GameData.SetUpBattle(1);
    StartScene();
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpPlainBattle();
        Commander(1, {c.skill});
        Fight();
        Press("Z");
        PressTimes("Up", c.ups);
        Press("Z");
        EXPECT_EQ(Unit(1).attackTarget, c.stored);
        WaitForFirstAction();
        EXPECT_EQ(g_BattleActor, 1);
        EXPECT_EQ(g_BattleTarget, c.stored);
        const auto before = Vits();
        ActUntilTheMenu();
        EXPECT_EQ(LossesSince(before), EachLoses(c.hits, kHit));
    }
}

TEST_F(BattleScene, AUnitLaysASupportThenChoosesItsAttack) {
    SetUpPlainBattle();
    Commander(1, {kRowSupport, kStrike});
    Commander(2, {kStrike});
    StartScene();
    Fight();
    Press("Z");
    PressTimes("Up", 4);
    Press("Z");
    EXPECT_EQ(g_BattleActor, 1);
    EXPECT_EQ(g_BattleTarget, 0);
    Press("Down");
    EXPECT_EQ(g_BattleSlot, 2);
    PressTimes("Z", 2);
    EXPECT_EQ(g_BattleActor, 2);
    const BattleUnit& unit = Unit(1);
    EXPECT_EQ(unit.supportSlot, 1);
    EXPECT_EQ(unit.supportTarget, 5);
    EXPECT_EQ(unit.attackSlot, 2);
    EXPECT_EQ(unit.attackTarget, 10);

    // Unit 2 waits; the round starts and shows the support's name over unit 5.
    Press("Up");
    EXPECT_EQ(g_BattleSlot, kWaitSlot);
    Press("Z");
    WaitForFirstAction();
    EXPECT_EQ(Unit(5).supportOn, Id(kRowSupport));
    EXPECT_EQ(Texels(g_ResourceStore.g_TexCommandName[4]),
              Texels(*panels::ReferenceText(g_ResourceStore.g_TextLayer, {{"row support", 2, 2}})));
    for (int p = 1; p <= kPositions; ++p)
        if (p != 5) {
            EXPECT_EQ(g_ResourceStore.g_TexCommandName[p - 1].m_Texture, nullptr) << p;
        }
}

// A random target is drawn by the Z that chose the slot and confirmed by the same Z.
TEST_F(BattleScene, ARandomTargetAttackIsStoredByOneZ) {
    SetUpPlainBattle();
    Commander(1, {kRandomFoe});
    Commander(2, {kRandomLimited});
    Unit(2).uses[0] = 0; // its one use is spent: it may aim at nobody
    StartScene();
    Fight();
    ScriptRand({3, 13}); // 4 is one of the player's; 14 an enemy
    ClearSounds();
    Press("Z");
    EXPECT_EQ(Started("g_SeDecide"), 1);
    EXPECT_EQ(Unit(1).attackSlot, 1);
    EXPECT_EQ(Unit(1).attackTarget, 14);
    EXPECT_EQ(g_BattleActor, 2);
    EXPECT_EQ(g_BattleTarget, 0);

    // A random skill that may aim at nobody draws nothing.
    crt::SetRandSource([] {
        ADD_FAILURE() << "a draw";
        return 0;
    });
    ClearSounds();
    Press("Z");
    EXPECT_EQ(Started("g_SeDecide"), 1);
    EXPECT_EQ(g_BattleTarget, 0);
    EXPECT_EQ(CommandFields(Unit(2)), 0);
}

struct RefusalCase {
    const char* name;
    int position;
    std::vector<Fixture> skills;
    int32_t slot;
    bool spent; // the slot's one use is spent
    const char* sound;
    int32_t target; // after the Z
};

TEST_F(BattleScene, ZRefusesNaturesEmptySlotsAndAttacksOutOfReach) {
    const RefusalCase cases[] = {
        {"an empty skill slot", 1, {}, 1, false, "g_SeCancel", 0},
        {"a nature slot", 1, {kStrike}, 7, false, "g_SeCancel", 0},
        {"an attack for the front row from the back", 7, {kFrontOnly}, 1, false, "g_SeCancel", 0},
        {"no target left to a spent skill", 1, {kLimited}, 1, true, "g_SeDecide", 0},
        {"an attack", 1, {kStrike}, 1, false, "g_SeDecide", 10},
    };
    SetUpPlainBattle();
    StartScene();
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpPlainBattle();
        BattleUnit& unit = Commander(c.position, {});
        for (size_t s = 0; s < c.skills.size(); ++s) {
            unit.skills[s] = Id(c.skills[s]);
            unit.usesAtStart[s] = kFixtureSkills[c.skills[s]].uses;
            unit.uses[s] = c.spent ? 0 : unit.usesAtStart[s];
        }
        unit.natures[0] = 1;
        Fight();
        ASSERT_EQ(g_BattleActor, c.position);
        g_BattleSlot = c.slot;
        ClearSounds();
        Press("Z");
        EXPECT_EQ(Started(c.sound), 1);
        EXPECT_EQ(Sounds().size(), 1u);
        EXPECT_EQ(g_BattleTarget, c.target);
        EXPECT_EQ(g_BattleActor, c.position);
        EXPECT_GT(g_KeyWait, 0);
        if (g_BattleTarget) Press("X");
        Press("X");
        ASSERT_EQ(g_GameState, kTopMenu);
    }
}

TEST_F(BattleScene, XTakesBackTheCommandsOfThisAndThePreviousUnit) {
    SetUpPlainBattle();
    Commander(1, {kStrike});
    Commander(3, {kStrike}); // unit 2 is palsied: it is passed over both ways
    StartScene();
    Fight();
    PressTimes("Z", 2);
    ASSERT_EQ(g_BattleActor, 3);
    ASSERT_EQ(Unit(1).attackSlot, 1);
    Press("Z");
    Press("X");
    EXPECT_EQ(g_BattleTarget, 0) << "back to the slots";
    EXPECT_EQ(g_BattleActor, 3);
    Press("Down");
    ClearSounds();
    Press("X");
    EXPECT_EQ(Started("g_SeCancel"), 1);
    EXPECT_EQ(g_BattleActor, 1);
    EXPECT_EQ(g_BattleSlot, 1);
    EXPECT_EQ(CommandFields(Unit(1)), 0);
    EXPECT_EQ(g_GameState, kCommandInput);

    Press("X");
    EXPECT_EQ(g_GameState, kTopMenu);
    EXPECT_EQ(CommandStep(), 0);
    EXPECT_EQ(g_BattleActor, 0);
    EXPECT_EQ(g_BattleSlot, 0);
    EXPECT_EQ(g_BattleTarget, 0);
}

// Slot moves of the command input from a slot, with the unit's filled skill and nature slots.
struct SlotCase {
    const char* name;
    std::vector<int> skills, natures; // filled slots 1..6 and 1..6
    int32_t from;
    const char* key;
    int32_t to;
    bool sound; // the cursor sound and the key wait
};

const std::vector<int> kAll = {1, 2, 3, 4, 5, 6};

TEST_F(BattleScene, TheInputCursorWalksTheSkillsTheNaturesToTheFifthAndTheWaitEntry) {
    const SlotCase cases[] = {
        {"Down past an empty slot 2", {1, 3}, {}, 1, "Down", kWaitSlot, true},
        {"Up from the wait entry", {1, 3}, {}, kWaitSlot, "Up", 3, true},
        {"Up from the wait entry, slot 2 empty", {1}, {}, kWaitSlot, "Up", 1, true},
        {"Up from the wait entry, no skill", {}, {}, kWaitSlot, "Up", kWaitSlot, true},
        {"Down to the next skill", kAll, {}, 1, "Down", 2, true},
        {"Down from the sixth skill", kAll, {}, 6, "Down", kWaitSlot, true},
        {"Down from the wait entry", {}, {}, kWaitSlot, "Down", 1, true},
        {"Up from slot 1", kAll, {}, 1, "Up", kWaitSlot, true},
        {"Up to an empty slot", {1}, {}, 3, "Up", 2, true},
        {"Down to the next nature", {}, {1, 2}, 7, "Down", 8, true},
        {"Down onto an empty nature", {}, {1, 2}, 8, "Down", 8, true},
        {"Down to the fifth nature", {}, kAll, 10, "Down", 11, true},
        {"Down from the fifth nature", {}, kAll, 11, "Down", kWaitSlot, true},
        {"Up from the first nature", {}, kAll, 7, "Up", kWaitSlot, true},
        {"Left to the natures", kAll, {}, 5, "Left", 7, true},
        {"Left from the sixth skill", kAll, kAll, 6, "Left", 6, false},
        {"Left from the wait entry", kAll, kAll, kWaitSlot, "Left", kWaitSlot, false},
        {"Right from a nature", {}, kAll, 9, "Right", 1, true},
        {"Right from the wait entry", {}, {}, kWaitSlot, "Right", 1, true},
        {"Right from a skill", kAll, {}, 3, "Right", 3, false},
    };
    SetUpPlainBattle();
    Commander(1, {});
    StartScene();
    Fight();
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        BattleUnit& unit = Unit(1);
        std::fill(std::begin(unit.skills), std::end(unit.skills), -1);
        std::fill(std::begin(unit.natures), std::end(unit.natures), -1);
        for (int s : c.skills)
            unit.skills[s - 1] = Id(kStrike);
        for (int n : c.natures)
            unit.natures[n - 1] = 1;
        g_BattleSlot = c.from;
        ClearSounds();
        Press(c.key);
        EXPECT_EQ(g_BattleSlot, c.to);
        EXPECT_EQ(Started("g_SeCursor"), c.sound ? 1 : 0);
        EXPECT_EQ(g_KeyWait > 0, c.sound);
        EXPECT_EQ(g_BattleTarget, 0);
    }
}

struct TargetCase {
    const char* name;
    Fixture skill;
    int32_t from;
    const char* key;
    int32_t to;
};

TEST_F(BattleScene, TheTargetCursorMovesToTheNextPositionTheSkillMayReach) {
    const TargetCase cases[] = {
        {"Right on the enemy side", kStrike, 10, "Right", 13},
        {"Left on the enemy side", kStrike, 13, "Left", 10},
        {"Left from the enemy front: no enemy", kStrike, 10, "Left", 10},
        {"Up past a fallen enemy", kStrike, 10, "Up", 12},
        {"Up past the last position", kStrike, 18, "Up", 18},
        {"Down on the enemy side", kStrike, 12, "Down", 10},
        {"Down from the first enemy: no enemy", kStrike, 10, "Down", 10},
        {"Left on the player's side", kAllyStrike, 1, "Left", 4},
        {"Right on the player's side", kAllyStrike, 4, "Right", 1},
        {"Right from the player's front", kAllyStrike, 2, "Right", 2},
        {"Up from the player's last: no ally", kAllyStrike, 9, "Up", 9},
        {"A whole-side skill stays on the actor", kOwnSide, 1, "Up", 1},
    };
    SetUpPlainBattle();
    Unit(11).condition = kCondAbsent;
    StartScene();
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        Commander(1, {c.skill});
        Fight();
        Press("Z");
        ASSERT_NE(g_BattleTarget, 0);
        g_BattleTarget = c.from;
        ClearSounds();
        Press(c.key);
        EXPECT_EQ(g_BattleTarget, c.to);
        EXPECT_EQ(Started("g_SeCursor"), 1);
        PressTimes("X", 2);
        ASSERT_EQ(g_GameState, kTopMenu);
    }
}

// ---- The execution ----------------------------------------------------------------------------------------

struct SidesCase {
    const char* name;
    Fixture skill;
    std::vector<int> hits;
    int32_t target; // g_BattleTarget after the pass
};

// Enemy 10 chooses its whole-side skill, which may aim only at itself; no player unit takes a command.
TEST_F(BattleScene, WholeSideSkillsHitTheirSidesInOrder) {
    std::vector<int> enemies, players, all;
    for (int p = 1; p <= kPositions; ++p)
        (p > kSideUnits ? enemies : players).push_back(p);
    all = players;
    all.insert(all.end(), enemies.begin(), enemies.end());
    const SidesCase cases[] = {
        {"its own side", kOwnSide, enemies, 11},
        {"the other side", kOtherSide, players, 2},
        {"both sides", kBothSides, all, 2},
    };
    SetUpPlainBattle();
    StartScene();
    for (const SidesCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpPlainBattle();
        Unit(10).skills[0] = Id(c.skill);
        Press("Z");
        WaitForFirstAction();
        EXPECT_EQ(g_BattleActor, 10);
        EXPECT_EQ(g_BattleTarget, 10);
        const auto before = Vits();
        Press("Z");
        EXPECT_EQ(g_BattleTarget, c.target);
        EXPECT_EQ(LossesSince(before), EachLoses(c.hits, kHit));
        WaitForState(kTopMenu);
    }
}

// Each pass waits for the popups of the one before, without a key; a fallen target is replaced from the
// far end of its side.
TEST_F(BattleScene, AThreePassSkillRunsEachPassOnceThePopupsAreGone) {
    SetUpPlainBattle();
    Commander(1, {kFoeThrice});
    Unit(10).params[kVit] = kHit;
    StartScene();
    Fight();
    PressTimes("Z", 2);
    WaitForFirstAction();
    auto before = Vits();
    Press("Z");
    EXPECT_EQ(LossesSince(before), EachLoses({10}, kHit));
    EXPECT_EQ(Unit(10).condition, kCondAbsent);
    EXPECT_EQ(g_BattleRepeat, 1);
    EXPECT_EQ(g_BattleRepeat2, 1);
    for (int pass = 2; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(g_PopupShowing, 1) << "the last pass's result is showing";
        before = Vits();
        Tick(5);
        EXPECT_EQ(LossesSince(before), Losses{});
        ASSERT_TRUE(WaitUntil([] { return g_PopupShowing == 0; }, "the popup ends"));
        EXPECT_EQ(LossesSince(before), Losses{});
        Tick();
        EXPECT_EQ(LossesSince(before), EachLoses({18}, kHit));
        EXPECT_EQ(g_BattleRepeat2, 0);
        EXPECT_EQ(g_BattleRepeat, pass == 2 ? 1 : 0);
    }
    EXPECT_NE(g_BattleSkill, 0);
    ASSERT_TRUE(WaitUntil([] { return g_PopupShowing == 0; }, "the last popup ends"));
    EXPECT_NE(g_BattleSkill, 0) << "the action ends only after its last result was shown";
    Tick();
    EXPECT_EQ(g_BattleSkill, 0);
    EXPECT_EQ(CommandStep(), kStepRoundEnd) << "nobody else acts";
    Tick();
    EXPECT_EQ(g_GameState, kTopMenu);
}

// The last enemy falls to the first of three passes: the other two still run, on the fallen target, then
// the round ends before the next actor and the top menu shows the battle's end.
TEST_F(BattleScene, ABattleWonInTheFirstOfThreePassesRunsTheOthersThenEnds) {
    SetUpPlainBattle();
    for (int p = 11; p <= kPositions; ++p)
        Unit(p).condition = kCondAbsent;
    Unit(10).params[kVit] = kHit;
    Commander(1, {kFoeThrice});
    Commander(2, {kStrike});
    StartScene();
    Fight();
    PressTimes("Z", 4); // both units aim at enemy 10
    WaitForFirstAction();
    ASSERT_EQ(g_BattleActor, 1);
    const auto before = Vits();
    Press("Z");
    EXPECT_EQ(LossesSince(before), EachLoses({10}, kHit));
    ASSERT_TRUE(g_GameData.IsBattleOver());
    EXPECT_EQ(g_BattleRepeat, 1);
    EXPECT_EQ(g_BattleRepeat2, 1);
    bool secondActed = false;
    ASSERT_TRUE(WaitUntil(
        [&secondActed] {
            secondActed |= g_BattleActor == 2;
            return g_GameState == kTopMenu;
        },
        "the round ends"));
    EXPECT_EQ(g_BattleRepeat, 0) << "the remaining passes ran";
    EXPECT_EQ(g_BattleRepeat2, 0);
    EXPECT_FALSE(secondActed);
    EXPECT_EQ(LossesSince(before), EachLoses({10}, kHit));
    Tick();
    EXPECT_EQ(g_HelpMessage, kHelpOver);
    EXPECT_TRUE(SpritesOf("g_TexSubMenu").empty());
    Press("Z");
    EXPECT_EQ(g_GameState, kBattleOver);
    EXPECT_EQ(g_GameData.m_Victory, 1);
    EXPECT_EQ(TaskLevel(CharaTask), 3);
}

TEST_F(BattleScene, ARandomTargetIsDrawnAgainForEachPass) {
    SetUpPlainBattle();
    Commander(1, {kRandomFoeThrice});
    StartScene();
    Fight();
    g_CountFrom = 13; // each draw the next number: one for the target, one for the hit test
    crt::SetRandSource(CountingRand);
    Press("Z");
    EXPECT_EQ(Unit(1).attackTarget, 14);
    WaitForFirstAction();
    const auto before = Vits();
    ActUntilTheMenu();
    EXPECT_EQ(LossesSince(before), EachLoses({14, 16, 18}, kHit));
}

// A later pass aims at its column's front as the first did: a random draw or a replaced target never takes
// a column across to the other side.
TEST_F(BattleScene, EveryPassNormalisesItsTarget) {
    SetUpPlainBattle();
    StartScene();
    {
        SCOPED_TRACE("a random column drawn at 8 in both passes");
        Commander(1, {kRandomAllyColumn});
        Fight();
        ScriptRand({7, 0, 0, 0}); // the draw, then the hit tests of the column's three positions
        Press("Z");
        EXPECT_EQ(Unit(1).attackTarget, 2);
        WaitForFirstAction();
        const auto before = Vits();
        ActUntilTheMenu();
        EXPECT_EQ(LossesSince(before), EachLoses({2, 5, 8}, 2 * kHit));
        crt::SetRandSource(nullptr);
    }
    {
        SCOPED_TRACE("a column whose front falls in the first pass");
        SetUpPlainBattle();
        Commander(9, {kAllyColumnTwice});
        Unit(1).condition = Unit(3).condition = kCondAbsent;
        Unit(2).params[kVit] = kHit;
        Fight();
        Press("Z");
        ASSERT_EQ(g_BattleTarget, 2);
        Press("Z");
        WaitForFirstAction();
        const auto before = Vits();
        ActUntilTheMenu();
        // The second pass aims at 4, the first it may reach, and hits its column from 1 (absent) on.
        EXPECT_EQ(LossesSince(before), EachLoses({2, 4, 5, 7, 8}, kHit));
    }
}

// Unit 1 fells enemy 13 first; unit 2's special, never retargeted, then finds its whole row gone.
TEST_F(BattleScene, AnActionWithNoTargetLeftGoesOnToTheNextActorInTheNextTick) {
    SetUpPlainBattle();
    Unit(14).condition = Unit(15).condition = kCondAbsent;
    Commander(1, {kFell});
    Commander(2, {kChantRow});
    Commander(3, {kStrike});
    StartScene();
    Fight();
    for (int unit = 1; unit <= 2; ++unit) {
        Press("Z");
        PressTimes("Up", 3);
        ASSERT_EQ(g_BattleTarget, 13);
        Press("Z");
    }
    PressTimes("Z", 2);
    WaitForFirstAction();
    Press("Z");
    ASSERT_EQ(Unit(13).condition, kCondAbsent);
    ASSERT_TRUE(WaitUntil([] { return g_BattleActor == 2 && g_BattleSkill == 0 && g_KeyWait == 0; },
                          "unit 2's turn"));
    const auto before = Vits();
    Press("Z");
    EXPECT_EQ(g_GameData.m_Result, kResultAbsent);
    EXPECT_EQ(LossesSince(before), Losses{});
    EXPECT_EQ(g_PopupShowing, 0);
    Tick();
    EXPECT_EQ(g_BattleActor, 3);
    EXPECT_EQ(g_BattleTarget, 10);
    EXPECT_EQ(g_BattleSkill, 0);
}

// ---- The inspection ---------------------------------------------------------------------------------------

TEST_F(BattleScene, TheInspectionBrowsesTheStandingEnemiesAndTheirSlots) {
    SetUpPlainBattle();
    Unit(10).condition = Unit(12).condition = Unit(16).condition = kCondAbsent;
    BattleUnit& enemy = Unit(11);
    std::fill(std::begin(enemy.skills), std::end(enemy.skills), Id(kStrike));
    std::fill(std::begin(enemy.natures), std::end(enemy.natures), 1);
    enemy.skills[2] = -1;
    StartScene();
    Press("Down");
    Press("Z");
    EXPECT_EQ(g_GameState, kInspection);
    EXPECT_EQ(CommandStep(), kStepInspect);
    EXPECT_EQ(g_BattleTarget, 11);
    EXPECT_EQ(g_HelpMessage, kHelpInspect);
    struct Step {
        const char* key;
        int32_t target, slot;
    };
    const Step steps[] = {
        {"Up", 13, 0},   {"Left", 13, 0}, {"Right", 17, 0}, {"Down", 15, 0}, {"Left", 11, 0},
        {"Down", 11, 0}, {"Z", 11, 1},    {"Down", 11, 2},  {"Down", 11, 2}, {"Up", 11, 1},
        {"Up", 11, 13},  {"Up", 11, 12},  {"Down", 11, 12}, {"Up", 11, 11},  {"Right", 11, 1},
        {"Left", 11, 7}, {"Up", 11, 13},  {"X", 11, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.key << " to " << s.target << "/" << s.slot);
        Press(s.key);
        EXPECT_EQ(g_BattleTarget, s.target);
        EXPECT_EQ(g_BattleSlot, s.slot);
    }
    ClearSounds();
    Press("X");
    EXPECT_EQ(Started("g_SeCancel"), 1);
    EXPECT_EQ(CommandStep(), 0);
    EXPECT_EQ(g_BattleTarget, 0);
    EXPECT_EQ(g_GameState, kInspection) << "until the next choice";
    Tick();
    EXPECT_EQ(SpritesOf("g_TexSubMenu").size(), 1u);
}

// An inspection that stands on no enemy asks the panels for nothing: the skill details keep their picture.
TEST_F(BattleScene, AnInspectionWithoutAnEnemyShowsNoPosition) {
    SetUpPlainBattle();
    StartScene();
    Press("Down");
    Press("Z");
    ASSERT_EQ(g_BattleTarget, 10);
    for (int p = kSideUnits + 1; p <= kPositions; ++p)
        Unit(p).condition = kCondAbsent;
    g_BattleTarget = 0;
    Fill(g_ResourceStore.g_TexInfoText);
    const std::vector<uint32_t> details = Texels(g_ResourceStore.g_TexInfoText);
    for (const char* key : {"Up", "Left", "Right", "Down"}) {
        Press(key);
        EXPECT_EQ(g_BattleTarget, 0) << key;
    }
    Press("Z");
    EXPECT_EQ(g_BattleSlot, 1);
    EXPECT_EQ(Texels(g_ResourceStore.g_TexInfoText), details);
}

} // namespace
