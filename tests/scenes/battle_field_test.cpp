// The battle's field and unit tasks on their own, with a battle set up through the game object: the map of
// the fighting party's area and its props, the unit grids, the markers, the cursors and support names, the
// world offset, and one picture of a whole field.
#include "engine/app/application.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/quad.h"
#include "engine/graphics/screen_quad.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"
#include "platform/host/headless/headless.h"
#include "tests/support/files.h"
#include "tests/support/scene_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kBattleStart = 13, kBattleOver = 18;
constexpr float kOffsetY = -50; // the world offset from the first battle tick on

// A draw reduced to what the tests compare: the texture and the translation of the world transform.
struct Placed {
    std::string texture;
    float x, y, z;
};

bool operator==(const Placed& a, const Placed& b) {
    return a.texture == b.texture && std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f &&
           std::abs(a.z - b.z) < 1e-3f;
}

std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << p.texture << " at (" << p.x << ", " << p.y << ", " << p.z << ")";
}

bool IsOneOf(const std::string& name, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

const std::vector<std::string> kPropTextures = {"g_TexTree", "g_TexGrass", "g_TexField",
                                                "g_TexMad1", "g_TexMad2",  "g_TexSwamp"};
const std::vector<std::string> kMarkerTextures = {"g_TexSqBlack", "g_TexSqBlue", "g_TexSqRed", "g_TexSqGreen",
                                                  "g_TexSpell"};

// The classes of the formation that the battles here set up, cell 1 to 9.
const uint8_t kFormation[9] = {1, 3, 7, 2, 8, 10, 5, 6, 12};

class BattleFieldTest : public scene::SceneTest {
protected:
    void SetUp() override {
        scene::SceneTest::SetUp();
        ASSERT_TRUE(LoadGame());
        // The rest as at program start: no battle has moved the offset or read a map yet.
        g_GameState = kBattleStart;
        CGameData& game = g_GameData;
        game.m_Funds = 1000000;
        game.m_CostLimit = 1000000;
        for (uint8_t cell = 1; cell <= 9; ++cell) {
            ASSERT_TRUE(game.HireUnit(cell, 1, kFormation[cell - 1]));
            ASSERT_TRUE(game.SetPartyMember(1, cell, cell));
        }
        game.m_ActiveMission[0] = 4; // the sample campaign's last mission: a full enemy grid
    }

    // Party 1 in the area, and its battle set up by the game object.
    static void SetUpBattle(uint8_t area) {
        g_GameData.m_Parties[0].area = area;
        g_GameData.m_AreaSlot[area - 1] = 1;
        g_GameData.SetUpBattle(1);
    }

    // The unit task as the battle scene adds it; its first tick sets the view up, the second draws.
    void StartBattle(uint8_t area) {
        SetUpBattle(area);
        AddTask(5, BattleUnitsTask);
        Tick(2);
    }

    void EndBattle() {
        g_GameState = kBattleOver;
        Tick();
        g_GameState = kBattleStart;
    }

    static BattleUnit& Unit(int position) { return g_GameData.m_Units[position - 1]; }

    // A normal unit of class 1 at every position, with no command and nothing laid on it.
    static void PlainUnits() {
        for (int p = 1; p <= kPositions; ++p) {
            BattleUnit& unit = Unit(p);
            unit.condition = kCondNormal;
            unit.classId = 1;
            unit.supportOn = -1;
            unit.supportSlot = unit.specialSlot = unit.attackSlot = 0;
        }
    }

    // A support's name over the unit, written as the battle scene writes it at each round start.
    static void LaySupport(int position, const char* name) {
        Unit(position).supportOn = 3;
        tpCTextLayer& layer = g_ResourceStore.g_TextLayer;
        ASSERT_TRUE(layer.FillRectIMG(0, 0, 64, 16, 0x00FF00, false));
        layer.DrawShadowText(name, 2, 2, 0);
        ASSERT_TRUE(g_ResourceStore.g_TexCommandName[position - 1].CreateTextureFromBMP(g_App, &layer,
                                                                                        0x00FF00, 255));
    }

    // The draws of the models: the ones with no texture.
    int MeshDraws() const {
        return static_cast<int>(
            std::count_if(Primitives().begin(), Primitives().end(), [](const scene::PrimitiveDraw& d) {
                return d.texture.empty() && d.fvf != kScreenVertexFormat;
            }));
    }

    // The props' billboards and patches, in draw order.
    std::vector<Placed> PropDraws() const {
        std::vector<Placed> out;
        for (const scene::PrimitiveDraw& d : Primitives())
            if (IsOneOf(d.texture, kPropTextures))
                out.push_back({d.texture, d.world[12], d.world[13], d.world[14]});
        return out;
    }

    std::vector<scene::PrimitiveDraw> MarkerDraws() const {
        std::vector<scene::PrimitiveDraw> out;
        for (const scene::PrimitiveDraw& d : Primitives())
            if (d.fvf == kLitVertexFormat && IsOneOf(d.texture, kMarkerTextures)) out.push_back(d);
        return out;
    }

    // The marker drawn under the unit standing at the translation, "" for none.
    std::string MarkerAt(float x, float y, float z) const {
        for (const scene::PrimitiveDraw& d : MarkerDraws())
            if (Placed{"", d.world[12], d.world[13], d.world[14]} == Placed{"", x, y, z}) return d.texture;
        return "";
    }

    std::vector<std::string> BillboardTextures() const {
        std::vector<std::string> out;
        for (const scene::PrimitiveDraw& d : Primitives())
            if (d.fvf == kScreenVertexFormat) out.push_back(d.texture);
        return out;
    }

    int CountOf(const std::string& texture) const {
        return static_cast<int>(
            std::count_if(Primitives().begin(), Primitives().end(),
                          [&](const scene::PrimitiveDraw& d) { return d.texture == texture; }));
    }
};

// ---- The map ---------------------------------------------------------------------------------------------

TEST_F(BattleFieldTest, TheAreaChoosesTheMapAndOnlyTheCityDrawsItsBlocks) {
    struct Case {
        uint8_t area;
        int32_t mapType;
        const char* file;
    };
    const Case cases[] = {
        {1, 1, "data/map/city.dat"},    {2, 1, "data/map/city.dat"},  {3, 1, "data/map/city.dat"},
        {4, 1, "data/map/city.dat"},    {5, 3, "data/map/swamp.dat"}, {6, 2, "data/map/forest.dat"},
        {7, 4, "data/map/dungeon.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << int(c.area));
        StartBattle(c.area);
        EXPECT_EQ(g_MapType, c.mapType);
        const std::string bytes = test::ReadFile(c.file);
        ASSERT_EQ(static_cast<size_t>(1 + 4 * g_MapPropCount), bytes.size());
        // The bytes as numbers, so that a failure shows them as such.
        auto unsignedAt = [&bytes](size_t at) { return int{static_cast<uint8_t>(bytes[at])}; };
        auto signedAt = [&bytes](size_t at) { return int{static_cast<int8_t>(bytes[at])}; };
        for (int32_t i = 0; i < g_MapPropCount; ++i) {
            const MapProp& prop = g_MapProps[i];
            const size_t at = 1 + 4 * static_cast<size_t>(i);
            EXPECT_EQ(int{prop.kind}, unsignedAt(at)) << "prop " << i;
            EXPECT_EQ(int{prop.x}, signedAt(at + 1)) << "prop " << i;
            EXPECT_EQ(int{prop.z}, signedAt(at + 3)) << "prop " << i;
        }
        EXPECT_EQ(CountOf("g_TexGround"), 2) << "the ground and its edge";
        // The wall, the roof and a block end at the origin, then ten blocks of two quads on either side.
        EXPECT_EQ(CountOf("g_TexFloor1"), c.mapType == 1 ? 3 + 10 * 4 : 0);
        EXPECT_EQ(PropDraws().size(), static_cast<size_t>(2 * g_MapPropCount));
        EndBattle();
    }
}

TEST_F(BattleFieldTest, EachPropIsDrawnAndMirroredAndUnknownKindsDrawNothing) {
    const int8_t props[][4] = {
        {1, 5, 10, 3},        // a tree
        {9, 1, 1, 1},         // no such kind
        {8, -2, -5, 0},       // a swamp patch on z = 0: twice at the same place
        {0, 4, 4, 4},         // no such kind
        {7, -128, 127, -128}, // a large tree at the far corner
        {6, 0, 0, 50},        // mad1
    };
    std::string bytes(1, static_cast<char>(std::size(props)));
    for (const auto& p : props)
        bytes.append(reinterpret_cast<const char*>(p), 4);
    test::WriteFile("data/map/forest.dat", bytes);
    StartBattle(6);

    // The field's first tick comes before the unit task's first move of the world offset.
    std::vector<Placed> expected = {
        {"g_TexTree", 50, 1, 30},      {"g_TexTree", 50, 1, -30},          {"g_TexSwamp", -20, -0.5f, 0},
        {"g_TexSwamp", -20, -0.5f, 0}, {"g_TexTree", -1280, 12.7f, -1280}, {"g_TexTree", -1280, 12.7f, 1280},
        {"g_TexMad1", 0, 0, 500},      {"g_TexMad1", 0, 0, -500},
    };
    EXPECT_EQ(PropDraws(), expected);
    for (const scene::PrimitiveDraw& d : Primitives())
        if (IsOneOf(d.texture, kPropTextures)) {
            EXPECT_EQ(d.fvf, kLitVertexFormat);
        }
    // From then on the same draws, lowered with the offset.
    for (Placed& p : expected)
        p.y += kOffsetY;
    Tick();
    EXPECT_EQ(PropDraws(), expected);
    Tick();
    EXPECT_EQ(PropDraws(), expected);
}

TEST_F(BattleFieldTest, OnlyWholeRecordsOfAMapFileAreUsed) {
    const std::string tree = std::string("\x01\x05\x00\x03", 4);
    struct Case {
        const char* name;
        std::string bytes;
        int32_t props;
        bool cutShort; // the file holds fewer records than its count
    };
    const Case cases[] = {
        {"no props", std::string(1, '\0'), 0, false},
        {"an empty file", "", 0, false},
        {"three promised, two and a half there", "\x03" + tree + tree + "\x01\x05", 2, true},
        {"one promised, two there", "\x01" + tree + tree, 1, false},
        {"255 promised, one there", "\xFF" + tree, 1, true},
    };
    const std::string shortLine = "＞ERROR!! FileSize[data\\map\\forest.dat]";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFile("data/map/forest.dat", c.bytes);
        const size_t linesBefore = LogLines().size();
        StartBattle(6);
        EXPECT_EQ(g_MapPropCount, c.props);
        EXPECT_EQ(g_MapProps == nullptr, c.props == 0);
        EXPECT_EQ(PropDraws().size(), static_cast<size_t>(2 * c.props));
        const std::vector<std::string> lines = LogLines();
        const bool logged = std::find(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end(),
                                      shortLine) != lines.end();
        EXPECT_EQ(logged, c.cutShort);
        EXPECT_TRUE(BoxTexts().empty());
        EndBattle();
    }
}

TEST_F(BattleFieldTest, AMapThatCannotBeOpenedKeepsTheLastBattlesProps) {
    // The first battle of the program: no props to keep.
    std::remove("data/map/forest.dat");
    StartBattle(6);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"マップデータオープンエラー！"});
    EXPECT_EQ(g_MapPropCount, 0);
    EXPECT_TRUE(PropDraws().empty());
    EXPECT_EQ(CountOf("g_TexGround"), 2) << "the battle goes on";
    EndBattle();

    StartBattle(7);
    const std::vector<Placed> dungeon = PropDraws();
    ASSERT_FALSE(dungeon.empty());
    EndBattle();

    StartBattle(6);
    EXPECT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(g_MapType, 2);
    EXPECT_EQ(PropDraws(), dungeon);
    EXPECT_EQ(CountOf("g_TexFloor1"), 0);
}

// ---- The units -------------------------------------------------------------------------------------------

TEST_F(BattleFieldTest, UnitsStandOnTheirGridsAndTheEnemiesFaceThePlayer) {
    struct Case {
        int position;
        float x, y, z;
        bool turned; // yaw pi
    };
    // In the order drawn: for each cell the player's unit, then the enemy's.
    const Case cases[] = {
        {1, -50, -210, -220, false}, {10, -50, -210, 220, true},   {2, -350, -210, -220, false},
        {11, -350, -210, 220, true}, {3, -650, -210, -220, false}, {12, -650, -210, 220, true},
        {4, -50, -210, -420, false}, {13, -50, -210, 420, true},   {5, -350, -210, -420, false},
        {14, -350, -210, 420, true}, {6, -650, -210, -420, false}, {15, -650, -210, 420, true},
        {7, -50, -210, -620, false}, {16, -50, -210, 620, true},   {8, -350, -210, -620, false},
        {17, -350, -210, 620, true}, {9, -650, -210, -620, false}, {18, -650, -210, 620, true},
    };
    SetUpBattle(1);
    PlainUnits();
    AddTask(5, BattleUnitsTask);
    Tick(2);
    const std::vector<scene::PrimitiveDraw> markers = MarkerDraws();
    ASSERT_EQ(markers.size(), std::size(cases));
    for (size_t i = 0; i < markers.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "position " << c.position);
        const scene::PrimitiveDraw& d = markers[i];
        EXPECT_EQ((Placed{"", d.world[12], d.world[13], d.world[14]}),
                  (Placed{"", c.x, c.y + kOffsetY, c.z}));
        // A turn by pi about y mirrors x and z.
        const float facing = c.turned ? -1.0f : 1.0f;
        EXPECT_NEAR(d.world[0], facing, 1e-5f);
        EXPECT_NEAR(d.world[10], facing, 1e-5f);
        EXPECT_TRUE(d.alphaBlend);
        EXPECT_EQ(d.srcBlend, static_cast<uint32_t>(D3DBLEND_SRCALPHA));
        EXPECT_EQ(d.destBlend, static_cast<uint32_t>(D3DBLEND_INVSRCALPHA));
    }
}

TEST_F(BattleFieldTest, ClassesWithoutAModelKeepTheirMarkerAndFallenUnitsDrawNothing) {
    SetUpBattle(1);
    PlainUnits();
    AddTask(5, BattleUnitsTask);
    Tick(2);
    EXPECT_GT(MeshDraws(), 0);
    // Class 18, 0 and the ids past the table have no model.
    const uint8_t noModel[] = {18, 0, 69, 70, 255};
    for (int p = 1; p <= kPositions; ++p)
        Unit(p).classId = noModel[p % std::size(noModel)];
    Unit(11).classId = 1;
    Unit(11).condition = kCondAbsent;
    Tick();
    EXPECT_EQ(MeshDraws(), 0);
    EXPECT_EQ(MarkerDraws().size(), 17u);
    EXPECT_EQ(MarkerAt(-50, -210 + kOffsetY, -220), "g_TexSqBlack");
    EXPECT_EQ(MarkerAt(-350, -210 + kOffsetY, 220), "") << "the fallen enemy";

    // A marker drawn right after a model sets its own vertex format.
    PlainUnits();
    Tick();
    ASSERT_EQ(MarkerDraws().size(), 18u);
    for (const scene::PrimitiveDraw& d : MarkerDraws())
        EXPECT_EQ(d.fvf, kLitVertexFormat);
}

TEST_F(BattleFieldTest, TheMarkerShowsTheFirstOfActorTargetSpecialSupport) {
    struct Case {
        const char* name;
        int32_t actor, target;
        uint8_t specialSlot, supportSlot;
        int32_t supportOn;
        const char* marker;
    };
    // The unit at position 4, which holds every command in the first cases.
    const Case cases[] = {
        {"the actor targeting itself", 4, 4, 1, 2, 7, "g_TexSqBlue"},
        {"the target", 5, 4, 1, 2, 7, "g_TexSqRed"},
        {"a special command", 5, 6, 1, 2, 7, "g_TexSpell"},
        {"a support command", 5, 6, 0, 2, -1, "g_TexSqGreen"},
        {"a support laid on it", 5, 6, 0, 0, 7, "g_TexSqGreen"},
        {"nothing", -1, 0, 0, 0, -1, "g_TexSqBlack"},
    };
    SetUpBattle(1);
    PlainUnits();
    AddTask(5, BattleUnitsTask);
    Tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_BattleActor = c.actor;
        g_BattleTarget = c.target;
        Unit(4).specialSlot = c.specialSlot;
        Unit(4).supportSlot = c.supportSlot;
        Unit(4).supportOn = c.supportOn;
        Tick();
        EXPECT_EQ(MarkerAt(-50, -210 + kOffsetY, -420), c.marker);
    }
}

TEST_F(BattleFieldTest, CursorsAndSupportNamesOnlyWhileNoActionIsShown) {
    struct Case {
        const char* name;
        int32_t actor, target, skill;
        std::vector<std::string> billboards; // in draw order
        const char* actorMarker;
        const char* targetMarker;
    };
    const Case cases[] = {
        {"a unit selected with a target",
         4,
         13,
         0,
         {"g_TexSqBlue", "g_TexSelect", "g_TexSqRed", "g_TexTarget", "g_TexSqGreen", "g_TexCommandName[6]",
          "g_TexSqGreen", "g_TexCommandName[15]"},
         "g_TexSqBlue",
         "g_TexSqRed"},
        {"an action shown", 4, 13, 5, {}, "g_TexSqBlue", "g_TexSqRed"},
        {"the battle start: no unit selected",
         -1,
         0,
         0,
         {"g_TexSqGreen", "g_TexCommandName[6]", "g_TexSqGreen", "g_TexCommandName[15]"},
         "g_TexSqBlack",
         "g_TexSqBlack"},
        {"ids outside the positions",
         19,
         255,
         0,
         {"g_TexSqGreen", "g_TexCommandName[6]", "g_TexSqGreen", "g_TexCommandName[15]"},
         "g_TexSqBlack",
         "g_TexSqBlack"},
    };
    SetUpBattle(1);
    PlainUnits();
    LaySupport(7, "ガード"); // supports laid this round: their names show over the units
    LaySupport(16, "ガード");
    LaySupport(8, "ガード"); // but not over a fallen unit
    Unit(8).condition = kCondAbsent;
    AddTask(5, BattleUnitsTask);
    Tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_BattleActor = c.actor;
        g_BattleTarget = c.target;
        g_BattleSkill = c.skill;
        Tick();
        EXPECT_EQ(BillboardTextures(), c.billboards);
        EXPECT_EQ(MarkerAt(-50, -210 + kOffsetY, -420), c.actorMarker);
        EXPECT_EQ(MarkerAt(-50, -210 + kOffsetY, 420), c.targetMarker);
        for (const scene::PrimitiveDraw& d : Primitives())
            if (d.fvf == kScreenVertexFormat) {
                EXPECT_FALSE(d.zEnable);
                EXPECT_TRUE(d.alphaBlend);
            }
    }
}

// The cursors stand 100 over the effect point of their cell, the support names 180 over it and 15 towards
// the middle of the screen, all lowered with the world offset.
TEST_F(BattleFieldTest, CursorsAndSupportNamesStandOverTheirCells) {
    constexpr uint32_t kSelect = 0xFF00FF, kTarget = 0x00FFFF, kSupport = 0xFFFF00;
    struct Case {
        int32_t actor, target, support;
    };
    const Case cases[] = {{1, 10, 5}, {9, 18, 14}, {5, 2, 16}, {12, 16, 9}, {7, 7, 3}};
    CResourceStore& s = g_ResourceStore;
    ASSERT_TRUE(scene::FillTexture(s.g_TexSelect, kSelect));
    ASSERT_TRUE(scene::FillTexture(s.g_TexTarget, kTarget));
    SetUpBattle(1);
    PlainUnits();
    AddTask(5, BattleUnitsTask);
    Tick();
    const D3DXVECTOR3 eye(1100, 400, 0);
    // The point over cell of the position: across by column, out from the middle by row.
    auto over = [](int32_t position, float dx, float dy) {
        const bool enemy = position >= 10;
        const int cell = position - (enemy ? 10 : 1);
        const float out = 200.0f + 200.0f * (cell / 3);
        return D3DXVECTOR3(-300.0f * (cell % 3) + (enemy ? dx : -dx), kOffsetY + dy, enemy ? out : -out);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "actor " << c.actor << ", target " << c.target << ", support on " << c.support);
        g_BattleActor = c.actor;
        g_BattleTarget = c.target;
        PlainUnits();
        Unit(c.support).supportOn = 3;
        ASSERT_TRUE(scene::FillTexture(s.g_TexCommandName[c.support - 1], kSupport));
        Tick();
        // A unit that targets itself shows the target's cursor over its own.
        if (c.actor != c.target) {
            EXPECT_TRUE(scene::WithinAPixel(scene::ColourPixels(kSelect),
                                            scene::BillboardPixels(eye, over(c.actor, 0, -100), 70, 20)));
        }
        EXPECT_TRUE(scene::WithinAPixel(scene::ColourPixels(kTarget),
                                        scene::BillboardPixels(eye, over(c.target, 0, -100), 70, 20)));
        EXPECT_TRUE(scene::WithinAPixel(scene::ColourPixels(kSupport),
                                        scene::BillboardPixels(eye, over(c.support, 15, -180), 60, 18)));
        s.g_TexCommandName[c.support - 1].Release();
    }
}

// ---- The world offset and the tasks' lives ---------------------------------------------------------------

TEST_F(BattleFieldTest, TheOffsetMovesBy50TowardItsTarget) {
    struct Case {
        D3DXVECTOR3 from, to;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, -50, 0}},
        {{120, -50, -75}, {70, -50, -25}},
        {{-30, 40, 50}, {0, -10, 0}},
        {{0, -130, 0}, {0, -80, 0}},
    };
    SetUpBattle(1);
    AddTask(5, BattleUnitsTask);
    Tick();
    for (const Case& c : cases) {
        g_WorldOffset = c.from;
        Tick();
        EXPECT_FLOAT_EQ(g_WorldOffset.x, c.to.x);
        EXPECT_FLOAT_EQ(g_WorldOffset.y, c.to.y);
        EXPECT_FLOAT_EQ(g_WorldOffset.z, c.to.z);
    }
}

TEST_F(BattleFieldTest, TheOffsetMovesOnTheFirstBattleTickAndStaysAfterwards) {
    SetUpBattle(1);
    AddTask(5, BattleUnitsTask);
    Tick();
    EXPECT_EQ(TaskLevel(BattleFieldTask), 2);
    EXPECT_TRUE(Primitives().empty()) << "the set-up tick draws nothing";
    EXPECT_FLOAT_EQ(g_WorldOffset.y, 0);
    Tick();
    EXPECT_FLOAT_EQ(g_WorldOffset.y, kOffsetY);
    EndBattle();
    EXPECT_FALSE(TaskPresent(BattleUnitsTask));
    EXPECT_FALSE(TaskPresent(BattleFieldTask));
    EXPECT_FLOAT_EQ(g_WorldOffset.y, kOffsetY) << "nothing moves it back";

    // The second battle draws from its first tick at the offset the first one left.
    SetUpBattle(1);
    PlainUnits();
    AddTask(5, BattleUnitsTask);
    Tick(2);
    EXPECT_FLOAT_EQ(g_WorldOffset.x, 0);
    EXPECT_FLOAT_EQ(g_WorldOffset.y, kOffsetY);
    EXPECT_FLOAT_EQ(g_WorldOffset.z, 0);
    EXPECT_EQ(MarkerAt(-50, -210 + kOffsetY, -220), "g_TexSqBlack");
}

// Each prop kind draws its texture on its quad: the picture of DrawMapProp alone on the battle's view is
// that of the texture and quad drawn by hand, and kinds that share a texture or a quad are told apart.
int g_PropKind = 0;
const tpCTexture* g_HandTexture = nullptr; // with g_HandQuad: drawn by hand instead of the kind
const tpCQuad* g_HandQuad = nullptr;

void PropTask(tpTask*) {
    IDirect3DDevice8* device = g_App->m_Device;
    SetCameraPosition(1100, 400, 0);
    SetWorldTransform(0, 0, 0, 0, 0, 0);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    if (g_HandQuad) {
        device->SetTexture(0, g_HandTexture->m_Texture);
        DrawWorldQuad(*g_HandQuad);
    } else {
        DrawMapProp(static_cast<uint8_t>(g_PropKind));
    }
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}

TEST_F(BattleFieldTest, EachPropKindDrawsItsTextureOnItsQuad) {
    struct Case {
        int kind;
        tpCTexture CResourceStore::*texture;
        tpCQuad CQuadStore::*quad;
    };
    const Case cases[] = {
        {1, &CResourceStore::g_TexTree, &CQuadStore::g_QuadTree},
        {2, &CResourceStore::g_TexGrass, &CQuadStore::g_QuadGrass},
        {3, &CResourceStore::g_TexField, &CQuadStore::g_QuadPatch},
        {4, &CResourceStore::g_TexMad2, &CQuadStore::g_QuadMad2},
        {5, &CResourceStore::g_TexMad2, &CQuadStore::g_QuadMad2Large},
        {6, &CResourceStore::g_TexMad1, &CQuadStore::g_QuadMad1},
        {7, &CResourceStore::g_TexTree, &CQuadStore::g_QuadTreeLarge},
        {8, &CResourceStore::g_TexSwamp, &CQuadStore::g_QuadPatch},
    };
    auto picture = [] {
        const headless::Frame& frame = headless::LastFrame();
        std::vector<uint32_t> colours = frame.pixels;
        for (uint32_t& c : colours)
            c &= 0xFFFFFF;
        return colours;
    };
    AddTask(2, PropTask);
    std::map<int, std::vector<uint32_t>> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        g_HandTexture = &(g_ResourceStore.*c.texture);
        g_HandQuad = &(g_QuadStore.*c.quad);
        Tick();
        const std::vector<uint32_t> byHand = picture();
        ASSERT_GT(std::count_if(byHand.begin(), byHand.end(), [](uint32_t p) { return p != 0; }), 100)
            << "the quad is seen";
        g_HandQuad = nullptr;
        g_PropKind = c.kind;
        Tick();
        ASSERT_EQ(Primitives().size(), 1u);
        EXPECT_EQ(Primitives()[0].texture, scene::TextureName((g_ResourceStore.*c.texture).m_Texture));
        EXPECT_EQ(Primitives()[0].fvf, kLitVertexFormat);
        EXPECT_TRUE(picture() == byHand) << "the picture of the texture on its quad";
        pictures[c.kind] = picture();
    }
    // Those that share a texture differ by their quads, those that share a quad by their textures.
    for (auto [a, b] : {std::pair{1, 7}, std::pair{4, 5}, std::pair{3, 8}})
        EXPECT_TRUE(pictures[a] != pictures[b]) << "kinds " << a << " and " << b;
    for (int kind : {0, 9, 255}) {
        g_PropKind = kind;
        Tick();
        EXPECT_TRUE(Primitives().empty()) << "kind " << kind;
    }
}

// The whole table of classes and their models; every other id has none.
TEST(ClassMesh, EachClassHasItsModel) {
    const CMeshStore& m = g_MeshStore;
    const std::pair<const tpCMesh*, std::vector<int>> table[] = {
        {&m.kei, {1, 19, 24, 25, 57}},
        {&m.yumi, {2, 15, 26, 27}},
        {&m.jyuu, {3, 28, 29, 41, 43, 44, 46, 48, 65}},
        {&m.anp, {4, 17, 30, 31, 45}},
        {&m.wiz, {5, 16, 32, 33, 52}},
        {&m.sin, {6, 34, 35, 42, 51}},
        {&m.kaku, {8, 14, 20, 23, 38, 39}},
        {&m.yari, {7, 36, 37}},
        {&m.kai, {9}},
        {&m.rin, {10}},
        {&m.you, {11, 50, 56, 58, 61, 68}},
        {&m.gun, {12, 13}},
        {&m.doll, {21, 47, 49, 59, 60, 62, 63, 64}},
        {&m.wy, {22}},
        {&m.giant, {40}},
        {&m.wy2, {53}},
        {&m.atooi, {54, 66}},
        {&m.yadori, {55, 67}},
    };
    std::map<int, const tpCMesh*> meshes;
    for (const auto& [mesh, classes] : table)
        for (int id : classes)
            EXPECT_TRUE(meshes.emplace(id, mesh).second) << "class " << id << " twice in the table";
    for (int id = 0; id <= 255; ++id) {
        const auto it = meshes.find(id);
        EXPECT_EQ(GetClassMesh(static_cast<uint8_t>(id)), it == meshes.end() ? nullptr : it->second)
            << "class " << id;
    }
}

// ---- The picture -----------------------------------------------------------------------------------------

// The city field with the sample formation against the last mission's enemies, a unit selected and its
// target chosen, compared with its golden picture.
TEST_F(BattleFieldTest, AFieldWithBothGridsLooksAsItDid) {
    SetUpBattle(1);
    AddTask(5, BattleUnitsTask);
    Tick(2); // from the next tick on the field is drawn at the offset the units moved it to
    g_BattleActor = 5;
    g_BattleTarget = 13;
    LaySupport(2, "ガード");
    Tick();
    ExpectFrameMatchesGolden("battle_field.png");
}

} // namespace
