// The result of one resolved target on its own, with the units stood on the battle field by hand and the
// results left in the game object as the battle rules leave them: the result texts and the skill plate, the
// popup's waiting, heights and length, the effect task of each effect number, the particles' motion, the
// colour ramps, the beam's sway, the task pool under nine targets, and one picture of a popup.
#include "game/scenes/action_effects.h"

#include "engine/graphics/screen_quad.h"
#include "platform/crt.h"
#include "platform/host/headless/headless.h"
#include "tests/scenes/panel_support.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using panels::Draw;
using panels::DrawsOf;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Skill(kSkill) is one shared record, so what a test writes into it stays for the following cases
// until Effects is called again.
constexpr int32_t kSkill = 1; // the sample set's plain attack: its effect numbers are set per test
// Tasks run level by level from the lowest, so a particle that a level 6 effect adds on level 7
// still gets its set-up call in the same tick. The tests that read particle records right after a
// Tick depend on this.
constexpr int kEffectLevel = 6, kParticleLevel = 7;
constexpr float kCameraX = 1100, kCameraY = 400; // the battle's view, from +x towards the origin

// A fixed value of the random source, for the tests that pin the beam's draws.
int g_RandValue = 0;
// The drawn number is reduced by a modulus before use, so a value from 0 to 9 reaches the beam's
// r(10) unchanged: g_RandValue = 9 gives 9, which the sway then takes as -1.
int FixedRand() { return g_RandValue; }

// A random source that counts its draws and hands out the count.
int g_RandDraws = 0;
// The value handed out is the count before the increment. Started at 7001 the first draw is 7001,
// which lets SpawnModel replay the stream from the same number; started at 0, g_RandDraws
// afterwards equals the number of draws made.
int CountingRand() { return g_RandDraws++; }

// Does nothing and never ends by itself, so a record filled with it stays in use until the test
// removes it.
void Idle(tpTask*) {}

tpCTaskManager& Tasks() { return g_App->m_TaskManager; }

// The records of one callback's tasks, level by level in run order.
std::vector<tpTask*> TasksOf(tpTaskProc callback) {
    std::vector<tpTask*> tasks;
    // A level is a chain of pool indices that starts at m_LevelFirst and ends at -1. The pointers
    // collected here point into the pool itself, so they must not be used once their task has been
    // removed, because the record may then belong to another task.
    tpCTaskManager& m = Tasks();
    for (int level = 0; level < tpCTaskManager::kLevels; ++level)
        for (int i = m.m_LevelFirst[level]; i != -1; i = m.m_Pool[i].next)
            if (m.m_Pool[i].callback == callback) tasks.push_back(&m.m_Pool[i]);
    return tasks;
}

// The results are copies and stay readable after the tasks are cleared. Nothing ties Record to the
// callback, so the caller must name the record type that this callback really keeps.
template <class Record>
std::vector<Record> RecordsOf(tpTaskProc callback) {
    std::vector<Record> records;
    for (tpTask* task : TasksOf(callback))
        records.push_back(ReadRecord<Record>(*task));
    return records;
}

// Removes every task of the levels the results use, between the cases of one test.
void ClearEffectTasks() {
    // The head of each level is removed again and again until the level is empty; walking along
    // next instead would step through records already given back. g_PopupShowing and
    // g_EffectRunning are not written here, so a test that needs them at a known value sets them
    // itself.
    tpCTaskManager& m = Tasks();
    for (int level : {kEffectLevel, kParticleLevel})
        while (m.m_LevelFirst[level] != -1)
            m.RemoveTask(&m.m_Pool[m.m_LevelFirst[level]]);
}

// The pixel rectangle that the rasterizer fills for a billboard of the given size over a world point: the
// pixels whose centres lie inside it, left and top edges included.
struct Box {
    int left, top, right, bottom; // inclusive
};

// EXPECT_EQ on two boxes needs this, and the stream operator below lets a failure print both
// rectangles in readable form.
bool operator==(const Box& a, const Box& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

// The quad is projected with the game's own matrices, so the camera must already stand where it
// stood for the drawn frame. The world offset is not added here: a caller that sets one passes the
// shifted point. Vertex 0 serves as the top left corner and vertex 3 as the bottom right.
Box BillboardBox(float x, float y, float z, float width, float height) {
    tpCScreenQuad quad;
    quad.SetBillboard(&g_ProjMatrix, &g_ViewMatrix, x, y, z, width, height);
    const tpScreenVertex& a = quad.m_Vertex[0];
    const tpScreenVertex& d = quad.m_Vertex[3];
    // Pixel i has its centre at i + 0.5, so the first one inside is ceil(edge - 0.5), and the last
    // is one less than the same sum for the far edge. For edges 10.5 and 20.5 that gives 10 to 19:
    // the centre on the left edge counts, the one on the right edge does not.
    return {static_cast<int>(std::ceil(a.m_X - 0.5f)), static_cast<int>(std::ceil(a.m_Y - 0.5f)),
            static_cast<int>(std::ceil(d.m_X - 0.5f)) - 1, static_cast<int>(std::ceil(d.m_Y - 0.5f)) - 1};
}

// The rectangle of the last frame's lit pixels from row top down, and the colour at its centre.
struct Lit {
    Box box;
    uint32_t colour;
};
// Rows above top are skipped, so that a sprite in the upper part of the screen does not widen the
// box; the popup test passes 40 because its plate is drawn at y 20. Alpha is masked off, so a
// black pixel counts as dark whatever its alpha.
Lit LitPixels(int top = 0) {
    const headless::Frame& frame = headless::LastFrame();
    // The box starts inside out, with left and top past the frame and right and bottom at -1, so
    // the first lit pixel sets all four sides.
    Box box{frame.width, frame.height, -1, -1};
    for (int y = top; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.pixels[static_cast<size_t>(y) * frame.width + x] & 0xFFFFFF) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    // With no lit pixel the right side is still -1. Leaving here keeps the centre from being
    // computed from an inside-out box.
    if (box.right < 0) return {box, 0};
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    // The centre pixel is read whether or not it is lit itself, so the colour means something only
    // for a shape that fills its box, such as an untextured billboard.
    return {box, frame.pixels[static_cast<size_t>(cy) * frame.width + cx] & 0xFFFFFF};
}

// The names of the textures of the last tick's billboards, in draw order.
std::vector<std::string> BillboardTextures(const std::vector<scene::PrimitiveDraw>& draws) {
    // The vertex format is the only filter: particles drawn in that format would be listed along
    // with the popup's number and condition name.
    std::vector<std::string> names;
    for (const scene::PrimitiveDraw& d : draws)
        if (d.fvf == kScreenVertexFormat) names.push_back(d.texture);
    return names;
}

// A test here usually goes through four steps: Effects sets the skill's two effect numbers,
// Resolved or ResolveAction leaves a result in g_GameData, ShowActionResult adds the popup and
// effect tasks, and Tick runs them. The tasks share two flags: g_EffectRunning holds the popup
// back, and g_PopupShowing stays set until the popup has ended. The result must be written before
// ShowActionResult, which turns it into textures and tasks at once.
class ActionResults : public panels::PanelTest {
protected:
    void SetUp() override {
        panels::PanelTest::SetUp();
        // The camera is fixed for the whole fixture because both the drawn frame and BillboardBox
        // depend on the view and projection matrices.
        SetupCamera();
        SetCameraPosition(kCameraX, kCameraY, 0);
        // Both flags are globals that outlive a test, so a test that ended with a task still
        // running would otherwise pass its flag on to the next.
        g_PopupShowing = 0;
        g_EffectRunning = 0;
        for (int p = 1; p <= kPositions; ++p)
            Stand(p, 1);
        // Effect 0 adds no effect task, so a test that does not choose an effect gets the popup
        // alone, with nothing to wait for.
        Effects(0, 0);
    }

    // A unit of the class at the position with VIT 50 of 100, the plain attack in slot 1.
    static BattleUnit& Stand(int position, uint8_t classId) {
        // Positions count from 1, with the player's side first and the enemies from 10, while the
        // array counts from 0: enemy 10 is m_Units[9].
        BattleUnit& unit = g_GameData.m_Units[position - 1];
        // The whole unit is reset first, so that nothing an earlier case changed on it survives.
        unit = BattleUnit{};
        unit.classId = classId;
        unit.maxVit = 100;
        const uint8_t params[kParamCount] = {50, 20, 10, 30, 40, 25, 60, 20, 10};
        std::copy(std::begin(params), std::end(params), unit.params);
        unit.condition = kCondNormal;
        // -1 marks an empty slot; zero would not do, so the value-initialised arrays have to be
        // overwritten.
        std::fill(std::begin(unit.natures), std::end(unit.natures), -1);
        std::fill(std::begin(unit.skills), std::end(unit.skills), -1);
        unit.skills[0] = kSkill;
        unit.supportOn = -1;
        return unit;
    }

    // Both numbers go into the skill record that all units share, so the change applies to every
    // actor that uses this skill.
    static void Effects(uint8_t effect, uint8_t secondary) {
        Skill(kSkill).effect = effect;
        Skill(kSkill).secondaryEffect = secondary;
    }

    // What the battle rules leave after resolving the skill against one target.
    static void Resolved(uint8_t code, int32_t amount, uint8_t newCondition = kCondNormal) {
        // Just these four values are written; no unit loses VIT or changes its condition. A
        // negative amount is VIT gained, so -25 is a heal that shows as +25. The default condition
        // adds no name under the number.
        CGameData& game = g_GameData;
        game.m_UsedSkill = kSkill;
        game.m_Result = code;
        game.m_Amount = amount;
        game.m_NewCondTarget = newCondition;
    }

    // A texture of one opaque colour over the whole of the number layer.
    static void Solid(tpCTexture& texture, COLORREF colour) {
        // The game's own number layer is painted over here, so the call belongs after
        // ShowActionResult has drawn its text. A failed ASSERT leaves just this helper, which is
        // why the caller wraps it in ASSERT_NO_FATAL_FAILURE.
        tpCTextLayer& layer = g_ResourceStore.g_TextLayerBig;
        ASSERT_TRUE(layer.FillRectIMG(0, 0, 64, 32, colour, false));
        ASSERT_TRUE(texture.CreateTextureFromBMP(g_App, &layer, 0x00FF00, 255));
    }

    // Repeats the game's steps on the same layer to get the texels a text should give. EXPECT is
    // used because ASSERT cannot return from a function with a result.
    static std::vector<uint32_t> TextTexels(tpCTextLayer& layer, int width, int height, const char* text,
                                            COLORREF shadow) {
        // The layer still holds the last text drawn on it, so it is filled again first; without
        // that, old digits would show around the new ones.
        layer.FillRectIMG(0, 0, width, height, 0x00FF00, false);
        layer.DrawShadowText(text, 2, 2, shadow);
        tpCTexture texture;
        EXPECT_TRUE(texture.CreateTextureFromBMP(g_App, &layer, 0x00FF00, 255));
        return scene::Texels(texture);
    }

    // Every record of the pool in use, until only free records are left free; the fillers are returned.
    std::vector<tpTask*> FillPoolLeaving(int free) {
        // The fillers sit on level 8, which ClearEffectTasks does not touch, so the caller has to
        // remove them. If fewer records than asked for are free already, the loop adds none.
        std::vector<tpTask*> fillers;
        while (Tasks().m_TaskCount < tpCTaskManager::kPoolSize - free)
            fillers.push_back(Tasks().AddTask(8, Idle));
        return fillers;
    }
};

// ---- Result texts ----------------------------------------------------------------------------------------

TEST_F(ActionResults, TheNumberSaysWhatTheResultWasInItsLayersColour) {
    struct Case {
        const char* name;
        uint8_t code;
        int32_t amount;
        const char* text;
        tpCTextLayer CResourceStore::*layer;
        COLORREF shadow;
    };
    // The code and the amount choose text and layer together. A heal shows a plus and blue only
    // while its amount is not positive: -25 gives "+25", but a heal with amount 4 gives a plain
    // "4". A critical hit turns red only when it took something, so 0 stays on the ordinary layer.
    const Case cases[] = {
        {"a heal of 25", kResultHealed, -25, "+25", &CResourceStore::g_TextLayerBigBlue, 0x770000},
        {"an absorb of 0", kResultAbsorbed, 0, "+0", &CResourceStore::g_TextLayerBigBlue, 0x770000},
        {"an absorb of 9", kResultAbsorbed, -9, "+9", &CResourceStore::g_TextLayerBigBlue, 0x770000},
        {"a critical hit of 0", kResultCritical, 0, "0", &CResourceStore::g_TextLayerBig, 0x444444},
        {"a critical hit of 31", kResultCritical, 31, "31", &CResourceStore::g_TextLayerBigRed, 0x000077},
        {"a hit of 7", kResultNormal, 7, "7", &CResourceStore::g_TextLayerBig, 0x444444},
        {"a heal that took VIT", kResultHealed, 4, "4", &CResourceStore::g_TextLayerBig, 0x444444},
        {"a miss", kResultMissed, 0, "MISS", &CResourceStore::g_TextLayerBig, 0x444444},
        {"a nullified hit", kResultNullified, 0, "NODAM", &CResourceStore::g_TextLayerBig, 0x444444},
        {"a drain of nothing", kResultDrained, 0, "0", &CResourceStore::g_TextLayerBig, 0x444444},
    };
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slots run 1 to 8, then 0, then 1 again, so the ten cases use all nine textures and
        // the last one draws into a texture that already exists.
        slot = (slot + 1) % 9;
        Resolved(c.code, c.amount);
        ShowActionResult(kSkill, 1, 10, slot);
        // Read before TextTexels is called, which draws on the layer that the game may just have
        // used for this number.
        const std::vector<uint32_t> shown = scene::Texels(g_ResourceStore.g_TexDamageNumber[slot]);
        // Two empty results would compare equal, so a texture that was never made has to fail
        // here.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown, TextTexels(g_ResourceStore.*c.layer, 64, 32, c.text, c.shadow));
        ClearEffectTasks();
    }
    // One look after the loop is enough, since every case uses the same skill and so the same
    // plate.
    EXPECT_EQ(scene::Texels(g_ResourceStore.g_TexSkillPlate),
              TextTexels(g_ResourceStore.g_TextLayer, 64, 16, "攻撃", 0))
        << "the skill's name on its plate";
}

TEST_F(ActionResults, TheConditionNameShowsUnderTheNumberAndAFallShowsKill) {
    struct Case {
        uint8_t code, newCondition;
        std::vector<std::string> billboards;
    };
    // A fall decides the name by itself: the second billboard is entry 2 whether the new condition
    // is absent or poison. Otherwise the new condition picks the entry, and normal, absent and the
    // number 8 add no billboard. The number comes first because the comparison keeps the draw
    // order.
    const Case cases[] = {
        {kResultFell, kCondAbsent, {"g_TexDamageNumber[4]", "g_NameTexCondition[2]"}},
        {kResultFell, kCondPoison, {"g_TexDamageNumber[4]", "g_NameTexCondition[2]"}},
        {kResultNormal, kCondPoison, {"g_TexDamageNumber[4]", "g_NameTexCondition[4]"}},
        {kResultNormal, kCondWait, {"g_TexDamageNumber[4]", "g_NameTexCondition[0]"}},
        {kResultNormal, kCondStop, {"g_TexDamageNumber[4]", "g_NameTexCondition[5]"}},
        {kResultNormal, kCondNormal, {"g_TexDamageNumber[4]"}},
        {kResultNormal, kCondAbsent, {"g_TexDamageNumber[4]"}},
        {kResultNormal, 8, {"g_TexDamageNumber[4]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "code " << int(c.code) << ", new condition " << int(c.newCondition));
        Resolved(c.code, 12, c.newCondition);
        ShowActionResult(kSkill, 2, 13, 4);
        Tick(2); // the popup's first call sets it up; without an effect it draws from its second
        EXPECT_EQ(BillboardTextures(Primitives()), c.billboards);
        ClearEffectTasks();
    }
}

TEST_F(ActionResults, ResultCode10AndAnActionThatResolvedNothingShowNothing) {
    CResourceStore& s = g_ResourceStore;
    // Both starting values are tried, because a call that cleared the flags would pass with 0
    // alone and one that set them would pass with 1 alone.
    for (uint8_t before : {0, 1}) {
        g_PopupShowing = before;
        g_EffectRunning = before;
        Resolved(kResultAbsent, 0);
        ShowActionResult(kSkill, 1, 10, 0);
        EXPECT_TRUE(TasksAt(kEffectLevel).empty());
        EXPECT_EQ(g_PopupShowing, before);
        EXPECT_EQ(g_EffectRunning, before);
        // A null texture proves that the number was not drawn, as ShowActionResult is what creates
        // it and nothing has called it with a result in this test yet.
        EXPECT_EQ(s.g_TexDamageNumber[0].m_Texture, nullptr);
        EXPECT_EQ(s.g_TexVitGauge[0].m_Texture, nullptr) << "the gauges are not redrawn";
        EXPECT_EQ(s.g_TexVitGauge[9].m_Texture, nullptr);
    }
    g_PopupShowing = 0;
    g_EffectRunning = 0;

    // Through the rules: a sure hit, then the same skill made to name no side, which leaves the first
    // action's values in place.
    CGameData& game = g_GameData;
    game.m_Units[0].params[kCon] = 100;
    game.m_Units[9].params[kAgi] = 0;
    Effects(17, 0);
    game.ResolveAction(1, 1, 10);
    ASSERT_NE(game.m_Result, kResultAbsent);
    ShowActionResult(kSkill, 1, 10, 0);
    EXPECT_THAT(TasksAt(kEffectLevel), ElementsAre(ResultPopupTask, EffectRingTask));
    EXPECT_EQ(g_PopupShowing, 1);
    // Everything the first action left on show is taken away again, gauges included, so that
    // whatever is found after the second call must come from that call.
    ClearEffectTasks();
    g_PopupShowing = 0;
    g_EffectRunning = 0;
    s.g_TexVitGauge[0].Release();
    s.g_TexVitGauge[9].Release();

    // With neither side flag the skill reaches nobody. The complement is computed as an int, hence
    // the cast back to the width of the flags.
    Skill(kSkill).targetFlags &= static_cast<uint8_t>(~(kTargetOwnSide | kTargetOtherSide));
    const uint8_t vit = game.m_Units[9].params[kVit];
    EXPECT_EQ(game.ResolveAction(1, 1, 10), 0);
    EXPECT_EQ(game.m_Units[9].params[kVit], vit) << "nothing was resolved";
    // m_Result still holds the code of the first hit, so the absent code cannot be what stops this
    // call; showing the old result again would make a popup for an action that did nothing.
    ShowActionResult(kSkill, 1, 10, 0);
    EXPECT_TRUE(TasksAt(kEffectLevel).empty());
    EXPECT_EQ(g_PopupShowing, 0);
    EXPECT_EQ(s.g_TexVitGauge[0].m_Texture, nullptr);
}

TEST_F(ActionResults, ACallOutsideItsTablesIsRefused) {
    struct Case {
        const char* name;
        int32_t skill, actor, target, slot;
    };
    // Skill numbers run from 1 to m_SkillCount, so this is the first one past the end.
    const int32_t noSkill = g_GameData.m_SkillData.m_SkillCount + 1;
    // The values lie just outside their ranges: slots 0 to 8, positions 1 to 18, skills from 1.
    // Each case breaks one argument and keeps the others valid, so a failure points at one check.
    const Case cases[] = {
        {"slot -1", kSkill, 1, 10, -1}, {"slot 9", kSkill, 1, 10, 9},
        {"actor 0", kSkill, 0, 10, 0},  {"actor 19", kSkill, 19, 10, 0},
        {"target 0", kSkill, 1, 0, 0},  {"target 19", kSkill, 1, 19, 0},
        {"skill 0", 0, 1, 10, 0},       {"an unknown skill", noSkill, 1, 10, 0},
    };
    // Both effect numbers are valid, so a call that slipped through would show itself by tasks and
    // flags and not just by a popup.
    Effects(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Resolved(kResultNormal, 10);
        ShowActionResult(c.skill, c.actor, c.target, c.slot);
        EXPECT_TRUE(TasksAt(kEffectLevel).empty());
        EXPECT_EQ(g_PopupShowing, 0);
        EXPECT_EQ(g_EffectRunning, 0);
        for (const tpCTexture& number : g_ResourceStore.g_TexDamageNumber)
            EXPECT_EQ(number.m_Texture, nullptr);
    }
}

// ---- Effect tasks ----------------------------------------------------------------------------------------

TEST_F(ActionResults, EachEffectNumberStartsItsTaskAtTheTargetsPoint) {
    struct Case {
        uint8_t effect;
        int32_t actor;
        uint8_t actorClass;
        tpTaskProc task; // null: no effect task
        int32_t param;
    };
    // Effect 2 depends on the actor's class: 12, 13 and 17 shoot, the other classes tried slash,
    // and positions 1 and 16 show that the side makes no difference. Effects 10 to 13 share the
    // smoke task and 14 and 15 the cross task, told apart by param alone.
    const Case cases[] = {
        {1, 1, 1, EffectSparkTask, 0},  {2, 1, 1, EffectSlashTask, 0},
        {2, 1, 11, EffectSlashTask, 0}, {2, 1, 12, EffectShotTask, 0},
        {2, 1, 13, EffectShotTask, 0},  {2, 1, 14, EffectSlashTask, 0},
        {2, 1, 17, EffectShotTask, 0},  {2, 16, 12, EffectShotTask, 0},
        {2, 16, 17, EffectShotTask, 0}, {2, 16, 3, EffectSlashTask, 0},
        {3, 1, 1, EffectFireTask, 0},   {4, 1, 1, EffectBeamStartTask, 0},
        {5, 1, 1, EffectIceTask, 0},    {6, 1, 1, EffectDarkSwirlTask, 0},
        {7, 1, 1, EffectSpinTask, 0},   {8, 1, 1, EffectRedSlashTask, 0},
        {9, 1, 1, EffectSwirlTask, 0},  {10, 1, 1, EffectSmokeTask, 1},
        {11, 1, 1, EffectSmokeTask, 0}, {12, 1, 1, EffectSmokeTask, 2},
        {13, 1, 1, EffectSmokeTask, 3}, {14, 1, 1, EffectCrossTask, 0},
        {15, 1, 1, EffectCrossTask, 1}, {16, 1, 1, EffectPillarTask, 0},
        {17, 1, 1, EffectRingTask, 0},  {0, 1, 1, nullptr, 0},
        {18, 1, 1, nullptr, 0},         {255, 1, 1, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << int(c.effect) << ", actor " << c.actor << " of class "
                                        << int(c.actorClass));
        g_GameData.m_Units[c.actor - 1].classId = c.actorClass;
        Effects(c.effect, 0);
        Resolved(kResultNormal, 10);
        // The flag starts at the opposite of the value expected, so the call has to write it in
        // both directions: an effect number without a task must clear a flag that was left set.
        g_EffectRunning = c.task ? 0 : 1;
        ShowActionResult(kSkill, c.actor, 14, 0);
        // The popup is added before the effect and so runs before it within a tick. The popup
        // therefore sees the flag cleared one tick after the effect has ended.
        std::vector<tpTaskProc> expected = {ResultPopupTask};
        if (c.task) expected.push_back(c.task);
        EXPECT_EQ(TasksAt(kEffectLevel), expected);
        EXPECT_EQ(g_EffectRunning, c.task ? 1 : 0);
        EXPECT_EQ(g_PopupShowing, 1);
        if (c.task) {
            const EffectRecord r = ReadRecord<EffectRecord>(*TasksOf(c.task).at(0));
            EXPECT_FLOAT_EQ(r.x, -300);
            EXPECT_FLOAT_EQ(r.y, -210);
            EXPECT_FLOAT_EQ(r.z, 400);
            EXPECT_EQ(r.param, c.param);
        }
        ClearEffectTasks();
        // The class is put back because the unit stays on the field for the next case, where
        // position 1 may be the actor again.
        g_GameData.m_Units[c.actor - 1].classId = 1;
    }
}

TEST_F(ActionResults, TheSecondaryEffectJoinsOnlyAnEffectThatRuns) {
    struct Case {
        uint8_t effect, secondary;
        std::vector<tpTaskProc> tasks;
        int32_t param;
    };
    // Secondary 1 and 2 give the burst and 3 and 4 the ring burst, with param 0 for the first of
    // each pair and 1 for the second. Other numbers add nothing, and neither does a valid
    // secondary when effect 0 or 18 started no task.
    const Case cases[] = {
        {17, 1, {ResultPopupTask, EffectRingTask, EffectBurstTask}, 0},
        {17, 2, {ResultPopupTask, EffectRingTask, EffectBurstTask}, 1},
        {17, 3, {ResultPopupTask, EffectRingTask, EffectRingBurstTask}, 0},
        {17, 4, {ResultPopupTask, EffectRingTask, EffectRingBurstTask}, 1},
        {17, 5, {ResultPopupTask, EffectRingTask}, 0},
        {17, 200, {ResultPopupTask, EffectRingTask}, 0},
        {0, 3, {ResultPopupTask}, 0},
        {18, 1, {ResultPopupTask}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << int(c.effect) << ", secondary " << int(c.secondary));
        Effects(c.effect, c.secondary);
        Resolved(kResultNormal, 10);
        ShowActionResult(kSkill, 1, 5, 0);
        EXPECT_EQ(TasksAt(kEffectLevel), c.tasks);
        // Three tasks mean that the secondary was added, and it is the last of them.
        if (c.tasks.size() == 3) {
            const EffectRecord r = ReadRecord<EffectRecord>(*TasksOf(c.tasks[2]).at(0));
            EXPECT_FLOAT_EQ(r.x, -300);
            EXPECT_FLOAT_EQ(r.y, -210);
            EXPECT_FLOAT_EQ(r.z, -400);
            EXPECT_EQ(r.param, c.param);
        }
        ClearEffectTasks();
    }
}

TEST_F(ActionResults, PopupAndEffectPointsFollowTheTargetsCell) {
    struct Case {
        int32_t target;
        float x, effectZ, popupZ;
    };
    // Within a side, cells count in threes: the column moves x by -300 and the row moves z away
    // from the middle by 200. Target 14 is the fifth enemy, index 4, so column 1 and row 1 give x
    // -300 and z 400. The popup stands further towards +z, by 40 on the player's side and 70 on
    // the enemy's, here 470.
    const Case cases[] = {
        {1, 0, -200, -160}, {3, -600, -200, -160}, {5, -300, -400, -360}, {9, -600, -600, -560},
        {10, 0, 200, 270},  {14, -300, 400, 470},  {16, 0, 600, 670},     {18, -600, 600, 670},
    };
    Effects(1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target);
        Resolved(kResultNormal, 10);
        ShowActionResult(kSkill, 1, c.target, 0);
        const PopupRecord popup = RecordsOf<PopupRecord>(ResultPopupTask).at(0);
        EXPECT_FLOAT_EQ(popup.x, c.x);
        EXPECT_FLOAT_EQ(popup.y, -20);
        EXPECT_FLOAT_EQ(popup.z, c.popupZ);
        const EffectRecord effect = RecordsOf<EffectRecord>(EffectSparkTask).at(0);
        EXPECT_FLOAT_EQ(effect.x, c.x);
        EXPECT_FLOAT_EQ(effect.y, -210);
        EXPECT_FLOAT_EQ(effect.z, c.effectZ);
        ClearEffectTasks();
    }
}

TEST_F(ActionResults, EachFlagIsSetOnlyForATaskThatWasAdded) {
    // This pair asks for three records, the popup, the ring and the burst, so zero to three free
    // records cover every place where the pool can run out.
    Effects(17, 1);
    struct Case {
        int free;
        std::vector<tpTaskProc> tasks;
        uint8_t popupShowing, effectRunning;
    };
    // Records are taken in the order popup, effect, secondary, so the last ones are missing first.
    // A flag set for a task that found no record would never be cleared, since clearing it is that
    // task's own work.
    const Case cases[] = {
        {0, {}, 0, 0},
        {1, {ResultPopupTask}, 1, 0},
        {2, {ResultPopupTask, EffectRingTask}, 1, 1},
        {3, {ResultPopupTask, EffectRingTask, EffectBurstTask}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.free << " records free");
        g_PopupShowing = 0;
        g_EffectRunning = 0;
        // The pool is filled before the result is shown, so that the shortage meets
        // ShowActionResult itself and not just the particles later.
        std::vector<tpTask*> fillers = FillPoolLeaving(c.free);
        Resolved(kResultNormal, 10);
        ShowActionResult(kSkill, 1, 10, 0);
        EXPECT_EQ(TasksAt(kEffectLevel), c.tasks);
        EXPECT_EQ(g_PopupShowing, c.popupShowing);
        EXPECT_EQ(g_EffectRunning, c.effectRunning);
        // Whatever was added ends by itself and clears its flag: the battle never waits for nothing.
        EXPECT_TRUE(WaitUntil([] { return !g_PopupShowing && !g_EffectRunning; }, "the flags clear", 60));
        // The flags do not cover the secondary effect, so the end of its task is awaited
        // separately.
        EXPECT_TRUE(WaitUntil([this] { return TasksAt(kEffectLevel).empty(); }, "the tasks end", 60));
        for (tpTask* filler : fillers)
            Tasks().RemoveTask(filler);
        ClearEffectTasks();
    }
}

// ---- Every member's spawns -------------------------------------------------------------------------------

struct Point {
    float x, y, z;
};

// A number of a spawned particle as the effect tables give it: base + scale x r(mod), or base alone.
struct Num {
    // A mod of 0 means that no random number is drawn at all, which matters as much as the value:
    // one draw too many would shift all that follow. {90, -10, 10} gives 90 down to 0 in steps of
    // 10.
    float base = 0, scale = 0;
    int mod = 0;
    // The conversion is implicit on purpose, so a table row can give a plain number wherever a
    // random one is allowed.
    Num(float b = 0) : base(b) {}
    Num(float b, float s, int m) : base(b), scale(s), mod(m) {}
};

// Lies outside the stop frames the tables use, so it can ask for the counter itself: a puff
// spawned on counter 3 stops at frame 3.
constexpr int kStopAtCounter = -1;

// One row of a member's spawn table: n particles on each counter value listed (0: a secondary's only call).
struct Spawn {
    // The rows are written with designated initialisers, which must follow the order of these
    // members; moving a member means rewriting the rows. texture and life have no default and have
    // to be given.
    std::vector<int> counters;
    int n = 1;
    const char* texture;
    Num dy = 0, dz = 0;
    bool facing = false; // dz and the z speed as given for a point with z < 0, negated for the other side
    Num width, height;
    float widthGrowth = 0, heightGrowth = 0;
    Num direction = 0, zSpeed = 0, ySpeed = 0;
    float rotation = 0, scaleX = 0, scaleY = 0;
    bool turnedByDirection = false; // the rotation is the direction in radians
    int life;
    int stop = 0;
    // The names are those RampName returns; "none" is a particle whose ramp pointer is null.
    const char* ramp = "white";
};

// A spawned particle as the tests compare it, with the effect task's call (1: the set-up call) it came on.
struct Spawned {
    int call;
    std::string texture;
    float x, y, z, width, height, widthGrowth, heightGrowth;
    int direction;
    float zSpeed, ySpeed, rotation, scaleX, scaleY;
    int lifetime, stopFrame, blendMode;
    std::string ramp;
};

// The tolerance is 0.0001 up to a size of 1 and grows with the expected value above it, so near
// 800 it is 0.08. The model may round differently from the game, and its angle constants have
// about seven digits, so exact equality would be too strict.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(b)); }

bool operator==(const Spawned& a, const Spawned& b) {
    // The rotation's scales are read only for a turned particle.
    const bool scales = a.rotation == 0 || (Near(a.scaleX, b.scaleX) && Near(a.scaleY, b.scaleY));
    return a.call == b.call && a.texture == b.texture && Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z) &&
           Near(a.width, b.width) && Near(a.height, b.height) && Near(a.widthGrowth, b.widthGrowth) &&
           Near(a.heightGrowth, b.heightGrowth) && a.direction == b.direction && Near(a.zSpeed, b.zSpeed) &&
           Near(a.ySpeed, b.ySpeed) && Near(a.rotation, b.rotation) && scales && a.lifetime == b.lifetime &&
           a.stopFrame == b.stopFrame && a.blendMode == b.blendMode && a.ramp == b.ramp;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Spawned; without it a mismatch would be printed as raw bytes.
void PrintTo(const Spawned& s, std::ostream* os) {
    *os << "{call " << s.call << ", " << s.texture << " at (" << s.x << ", " << s.y << ", " << s.z << "), "
        << s.width << " x " << s.height << " growing (" << s.widthGrowth << ", " << s.heightGrowth
        << "), direction " << s.direction << ", speeds z " << s.zSpeed << " y " << s.ySpeed << ", rotation "
        << s.rotation << " scaled (" << s.scaleX << ", " << s.scaleY << "), life " << s.lifetime << ", stop "
        << s.stopFrame << ", blend " << s.blendMode << ", ramp " << s.ramp << "}";
}

// The ramps are told apart by address and not by content, so a copy of the white ramp would be
// "another".
std::string RampName(const uint32_t* ramp) {
    if (!ramp) return "none";
    const std::pair<const uint32_t*, const char*> ramps[] = {{g_ColourFadeWhite.data(), "white"},
                                                             {g_ColourFadeMagenta.data(), "magenta"},
                                                             {g_ColourFadeBlue.data(), "blue"},
                                                             {g_ColourFadeRed.data(), "red"}};
    for (const auto& [data, name] : ramps)
        if (ramp == data) return name;
    return "another";
}

// The values are given by position, so their order must match the members of Spawned exactly; two
// neighbouring floats swapped would still compile. A particle without a texture gets an empty
// name.
Spawned SpawnedOf(const ParticleRecord& p, int call) {
    return {call,
            p.texture ? scene::TextureName(p.texture->m_Texture) : "",
            p.x,
            p.y,
            p.z,
            p.width,
            p.height,
            p.widthGrowth,
            p.heightGrowth,
            p.direction,
            p.zSpeed,
            p.ySpeed,
            p.rotation,
            p.rotationScaleX,
            p.rotationScaleY,
            p.lifetime,
            p.stopFrame,
            p.blendMode,
            RampName(p.colours)};
}

// What the tables say a member spawns, drawing from a copy of the counting source.
class SpawnModel {
public:
    // firstDraw must be the number that the counting source will hand out next to the code under
    // test. From there both draw in step, and a single draw left out or out of order changes the
    // later values.
    SpawnModel(float x, float y, float z, int firstDraw) : m_X(x), m_Y(y), m_Z(z), m_Next(firstDraw) {}

    // Rows that share a counter are taken in table order, which is therefore the spawn order. The
    // call is one more than the counter because the first call only sets the task up: counter 1
    // comes on call 2, and a secondary's counter 0 on call 1.
    void Rows(const std::vector<Spawn>& rows, int counter) {
        for (const Spawn& row : rows)
            if (std::find(row.counters.begin(), row.counters.end(), counter) != row.counters.end())
                for (int i = 0; i < row.n; ++i)
                    Add(row, counter + 1, counter);
    }

    // The beam whose set-up call is setUpCall: its column of ten steps a tick, swaying within 30, and the
    // flash at its foot.
    void Beam(int setUpCall) {
        // Both run on through all ten counts: step sets the height, 800 down to 8 over a hundred
        // steps, and sway carries over from tick to tick. With two particles a step and the flash
        // this makes 201.
        int sway = 0, step = 0;
        const Spawn small = {.counters = {},
                             .texture = "g_TexParticB",
                             .width = 10,
                             .height = 10,
                             .direction = 90,
                             .life = 18,
                             .stop = 10};
        Spawn large = small;
        large.width = large.height = 20;
        large.ramp = "blue";
        Spawn flash = small;
        flash.texture = "g_TexSpark";
        flash.width = flash.height = 250;
        for (int counter = 1; counter <= 10; ++counter) {
            // The number is drawn even when the sway is out of bounds and the result is replaced,
            // so the stream moves by one on every count. Draws 0 to 5 stand and 6 to 9 become -4
            // to -1. From 7001 the sway ends the first ticks at 10, 30 and 60, then the bound
            // forces -5 and it is back at 10.
            int d = Draw(10);
            if (d > 5) d -= 10;
            if (sway < -30) d = 5;
            // The bound is looked at once a tick and strictly: a sway of exactly 30 may still take
            // +5 and end the tick at 80.
            if (sway > 30) d = -5;
            for (int s = 0; s < 10; ++s, ++step) {
                // The sway moves before the pair is placed, so the first two particles already
                // stand one move away from the old sway.
                sway += d;
                for (const Spawn* row : {&small, static_cast<const Spawn*>(&large)})
                    AddAt(*row, setUpCall + counter, 0, 800 - 8.0f * step, static_cast<float>(sway));
            }
        }
        // step is 100 by now, so the height is 800 - 800 = 0 and the flash sits at the target's
        // own point, on the same call as the last ten steps.
        AddAt(flash, setUpCall + 10, 0, 800 - 8.0f * step, static_cast<float>(sway));
    }

    const std::vector<Spawned>& Spawns() const { return m_Spawns; }

private:
    int Draw(int mod) { return m_Next++ % mod; }
    // A fixed number returns without touching the stream, so the model draws exactly where the
    // table names a mod.
    float Value(const Num& v) { return v.mod ? v.base + v.scale * static_cast<float>(Draw(v.mod)) : v.base; }

    void Add(const Spawn& row, int call, int counter) {
        // A row marked facing is written for the player's side and mirrored for the other. The
        // shot has dz 1000 and speed -200: at z -400 it starts at 600 and flies down, at z 200 it
        // starts at -800 with speed +200.
        const float side = row.facing && m_Z >= 0 ? -1.0f : 1.0f;
        // These statements fix the order of the draws: dy, dz, direction, width, height, z speed,
        // y speed. The first flame of the fire, drawing from 7001, gets direction 7001 % 360 =
        // 161, width 25 + 5 x 2 = 35, height 25 + 5 x 3 = 40 and speeds 6 and 9. Reordering them
        // would give other particles.
        const float dy = Value(row.dy), dz = Value(row.dz);
        const int direction = static_cast<int>(Value(row.direction));
        const float width = Value(row.width), height = Value(row.height);
        const float zSpeed = side * Value(row.zSpeed), ySpeed = Value(row.ySpeed);
        const float rotation =
            row.turnedByDirection ? static_cast<float>(direction) * 0.0174532922f : row.rotation;
        m_Spawns.push_back({call, row.texture, m_X, m_Y + dy, m_Z + side * dz, width, height, row.widthGrowth,
                            row.heightGrowth, direction, zSpeed, ySpeed, rotation, row.scaleX, row.scaleY,
                            row.life, row.stop == kStopAtCounter ? counter : row.stop, 0, row.ramp});
    }

    // A row without random numbers at an offset of its own.
    void AddAt(const Spawn& row, int call, int counter, float dy, float dz) {
        // Works on a copy, because the beam uses the same two rows a hundred times at different
        // offsets. The two floats become fixed numbers, so no draw is made for them.
        Spawn at = row;
        at.dy = dy;
        at.dz = dz;
        Add(at, call, counter);
    }

    float m_X, m_Y, m_Z;
    int m_Next;
    std::vector<Spawned> m_Spawns;
};

// One member of the effect tasks: its task and level, the param it is given, the counter on which it ends
// (0: a secondary effect, which spawns and ends on its first call), whether it clears g_EffectRunning
// then, its spawn table, and the set-up call of the beam it runs (0 none).
struct MemberCase {
    const char* name;
    tpTaskProc task;
    int level;
    int32_t param;
    int endCount;
    bool clearsFlag;
    std::vector<Spawn> rows;
    int beamSetUpCall = 0;
};

// Whole degrees from 0 to 359.
const Num kAnyAngle = {0, 1, 360};
// Parts of a full turn in radians: an eighth is 45 degrees and a quarter 90.
constexpr float kEighth = 0.7853981f, kQuarter = 1.5707963f, kDegree = 0.0174533f;

// Forty-one streaks of a burst, each turned by its own direction.
Spawn BurstStreaks(const char* texture, float scaleX, float scaleY) {
    // One draw is made for each streak, its direction from 1 to 360 degrees. With
    // turnedByDirection the rotation follows from that number, so no second draw is needed: a draw
    // of 7001 gives 162 degrees, about 2.83 radians.
    return {.counters = {0},
            .n = 41,
            .texture = texture,
            .dy = 40,
            .dz = 20,
            .width = 40,
            .height = 40,
            .direction = {1, 1, 360},
            .zSpeed = 60,
            .ySpeed = -60,
            .scaleX = scaleX,
            .scaleY = scaleY,
            .turnedByDirection = true,
            .life = 18};
}

Spawn Flames(int counter, int n, float dy, float dz) {
    // Five numbers are drawn per flame: direction, width, height and the two speeds. Sizes come
    // out from 25 to 45 in fives and speeds from 6 to 15 in threes.
    return {.counters = {counter},
            .n = n,
            .texture = "g_TexFire",
            .dy = dy,
            .dz = dz,
            .width = {25, 5, 5},
            .height = {25, 5, 5},
            .direction = kAnyAngle,
            .zSpeed = {6, 3, 4},
            .ySpeed = {6, 3, 4},
            .life = 18,
            .stop = 5};
}

// clang-format off
const MemberCase kMemberCases[] = {
    {"spark", EffectSparkTask, kEffectLevel, 0, 5, true, {
        {.counters = {1}, .texture = "g_TexRing", .dy = 40, .width = 60, .height = 40, .widthGrowth = 15,
         .life = 10, .ramp = "none"},
        {.counters = {1, 2, 3, 4, 5}, .n = 2, .texture = "g_TexParticB", .dy = 40, .width = {10, 2.5f, 5},
         .height = {10, 2.5f, 5}, .direction = kAnyAngle, .zSpeed = {10, 4, 4}, .ySpeed = {10, 4, 4},
         .life = 6, .ramp = "none"}}},
    {"shot", EffectShotTask, kEffectLevel, 0, 15, true, {
        {.counters = {1}, .texture = "g_TexParticR", .dy = 80, .dz = 1000, .facing = true, .width = 10,
         .height = 10, .zSpeed = -200, .life = 5},
        {.counters = {5}, .texture = "g_TexRing", .dy = 80, .width = 40, .height = 60, .heightGrowth = 15,
         .life = 10, .ramp = "none"},
        {.counters = {6, 7, 8, 9}, .n = 3, .texture = "g_TexParticR", .dy = 80, .width = {10, 2.5f, 5},
         .height = {10, 2.5f, 5}, .direction = kAnyAngle, .zSpeed = {10, 4, 4}, .ySpeed = {10, 4, 4},
         .life = 10, .stop = 6}}},
    {"slash", EffectSlashTask, kEffectLevel, 0, 10, true, {
        {.counters = {1}, .texture = "g_TexParticB", .dy = 40, .dz = 180, .facing = true, .width = 40,
         .height = 40, .zSpeed = -40, .ySpeed = -20, .rotation = kDegree, .scaleX = 3, .scaleY = 0.15f,
         .life = 8, .ramp = "none"},
        {.counters = {1}, .texture = "g_TexRing", .dy = 60, .width = 40, .height = 60, .heightGrowth = 5,
         .life = 18}}},
    {"fire", EffectFireTask, kEffectLevel, 0, 10, true, {
        {.counters = {1}, .texture = "g_TexFRing", .width = 60, .height = 40, .widthGrowth = 30, .life = 18},
        Flames(1, 18, 50, 0), Flames(2, 22, 20, -30), Flames(3, 26, 10, 20), Flames(4, 30, 50, 0),
        Flames(5, 34, 20, -30)}},
    {"beam start", EffectBeamStartTask, kEffectLevel, 0, 15, true, {}, 2},
    {"beam", EffectBeamTask, kParticleLevel, 0, 10, false, {}, 1},
    {"ice", EffectIceTask, kEffectLevel, 0, 15, true, {
        {.counters = {2, 3}, .texture = "g_TexIce", .dy = 50, .dz = -60, .width = 40, .height = 40,
         .heightGrowth = 20, .life = 18, .stop = 5},
        {.counters = {2, 3}, .texture = "g_TexSmoke", .dy = -50, .dz = -60, .width = 50, .height = 50,
         .widthGrowth = 10, .life = 18, .stop = 10},
        {.counters = {4, 5}, .texture = "g_TexIce", .dy = 50, .dz = 60, .width = 40, .height = 40,
         .heightGrowth = 20, .life = 18, .stop = 5},
        {.counters = {4, 5}, .texture = "g_TexSmoke", .dy = -50, .dz = 60, .width = 50, .height = 50,
         .widthGrowth = 10, .life = 18, .stop = 10},
        {.counters = {6, 7}, .texture = "g_TexIce", .dy = 90, .width = 40, .height = 40, .heightGrowth = 20,
         .life = 18, .stop = 5},
        {.counters = {6, 7}, .texture = "g_TexSmoke", .dy = -10, .width = 50, .height = 50, .widthGrowth = 10,
         .life = 18, .stop = 10}}},
    {"dark swirl", EffectDarkSwirlTask, kEffectLevel, 0, 20, true, {
        {.counters = {1}, .texture = "g_TexParticR", .dy = 380, .dz = -300, .width = 40, .height = 40,
         .direction = 45, .zSpeed = 40, .ySpeed = -40, .rotation = kEighth, .scaleX = 5, .scaleY = 0.2f,
         .life = 12, .ramp = "none"},
        {.counters = {1}, .texture = "g_TexRingR", .dy = 40, .width = 60, .height = 40, .widthGrowth = 30,
         .life = 15},
        {.counters = {6}, .texture = "g_TexParticR", .dy = 100, .dz = 100, .width = 40, .height = 40,
         .direction = 45, .zSpeed = -40, .ySpeed = -40, .rotation = -kEighth, .scaleX = 5, .scaleY = 0.2f,
         .life = 12, .ramp = "none"},
        {.counters = {6}, .texture = "g_TexRingR", .dy = 40, .width = 60, .height = 40, .widthGrowth = 30,
         .life = 15},
        {.counters = {6}, .texture = "g_TexSparkR", .dy = 65, .width = 40, .height = 40, .widthGrowth = 10,
         .heightGrowth = 10, .life = 18}}},
    {"spin", EffectSpinTask, kEffectLevel, 0, 10, true, {
        {.counters = {1}, .texture = "g_TexParticB", .dy = 40, .width = 40, .height = 40, .direction = 90,
         .zSpeed = 10, .ySpeed = -20, .rotation = -kQuarter, .scaleX = 5, .scaleY = 0.4f, .life = 15,
         .ramp = "none"},
        {.counters = {1}, .texture = "g_TexRing", .dy = 40, .width = 60, .height = 40, .widthGrowth = 30,
         .life = 15}}},
    {"red slash", EffectRedSlashTask, kEffectLevel, 0, 10, true, {
        {.counters = {1}, .texture = "g_TexParticR", .dy = 40, .dz = 100, .facing = true, .width = 40,
         .height = 40, .zSpeed = -40, .ySpeed = -20, .rotation = kDegree, .scaleX = 5, .scaleY = 0.5f,
         .life = 8, .ramp = "none"},
        {.counters = {1}, .texture = "g_TexRingR", .dy = 60, .width = 40, .height = 60, .heightGrowth = 5,
         .life = 18}}},
    {"swirl", EffectSwirlTask, kEffectLevel, 0, 5, true, {
        {.counters = {1}, .texture = "g_TexParticR", .dy = 80, .dz = -100, .width = 40, .height = 40,
         .direction = 45, .zSpeed = 10, .ySpeed = -10, .rotation = kEighth, .scaleX = 3, .scaleY = 0.2f,
         .life = 10, .ramp = "none"},
        {.counters = {1}, .texture = "g_TexParticR", .dy = 140, .dz = -100, .width = 40, .height = 40,
         .direction = 45, .zSpeed = 10, .ySpeed = -10, .rotation = kEighth, .scaleX = 3, .scaleY = 0.2f,
         .life = 10, .ramp = "none"},
        {.counters = {1}, .texture = "g_TexParticR", .dy = 200, .dz = -100, .width = 40, .height = 40,
         .direction = 45, .zSpeed = 10, .ySpeed = -10, .rotation = kEighth, .scaleX = 3, .scaleY = 0.2f,
         .life = 10, .ramp = "none"}}},
    {"smoke", EffectSmokeTask, kEffectLevel, 2, 5, true, {
        {.counters = {1, 2, 3, 4, 5}, .texture = "g_TexSmoke", .dy = {90, -10, 10}, .dz = {-50, 10, 10},
         .width = 50, .height = 50, .widthGrowth = 5, .direction = 90, .life = 18, .stop = kStopAtCounter,
         .ramp = "red"}}},
    {"cross", EffectCrossTask, kEffectLevel, 0, 20, true, {
        {.counters = {1}, .texture = "g_TexParticB", .dy = 40, .width = 40, .height = 40, .direction = 90,
         .zSpeed = 10, .ySpeed = -20, .rotation = -kQuarter, .scaleX = 5, .scaleY = 0.4f, .life = 15},
        {.counters = {1}, .texture = "g_TexParticB", .dy = -60, .dz = -20, .width = 40, .height = 40,
         .direction = 90, .zSpeed = 10, .ySpeed = -20, .rotation = -kQuarter, .scaleX = 10, .scaleY = 0.8f,
         .life = 15, .ramp = "magenta"},
        {.counters = {6}, .texture = "g_TexParticB", .dy = 40, .dz = -600, .width = 40, .height = 40,
         .zSpeed = 45, .ySpeed = -45, .rotation = kDegree, .scaleX = 5, .scaleY = 0.4f, .life = 15},
        {.counters = {6}, .texture = "g_TexParticB", .dy = 60, .dz = -800, .width = 40, .height = 40,
         .zSpeed = 45, .ySpeed = -45, .rotation = kDegree, .scaleX = 10, .scaleY = 0.8f, .life = 15,
         .ramp = "magenta"},
        {.counters = {6}, .texture = "g_TexRing", .dy = 65, .width = 40, .height = 40, .widthGrowth = 60,
         .heightGrowth = 60, .direction = 45, .life = 18},
        {.counters = {6}, .texture = "g_TexRing", .dy = 65, .width = 40, .height = 40, .widthGrowth = 40,
         .heightGrowth = 40, .life = 18}}},
    {"pillar", EffectPillarTask, kEffectLevel, 0, 30, true, {
        {.counters = {1}, .texture = "g_TexSparkD", .dy = 65, .width = 120, .height = 120, .widthGrowth = 20,
         .heightGrowth = 20, .life = 18, .stop = 6},
        {.counters = {1}, .texture = "g_TexAt", .dy = 65, .width = 60, .height = 60, .widthGrowth = 20,
         .heightGrowth = 20, .life = 18, .stop = 6},
        {.counters = {1}, .texture = "g_TexRingD", .dy = 65, .width = 40, .height = 40, .widthGrowth = 60,
         .heightGrowth = 5, .life = 18},
        {.counters = {1}, .texture = "g_TexRingD", .dy = 65, .width = 40, .height = 40, .widthGrowth = 80,
         .heightGrowth = 5, .life = 18},
        {.counters = {16}, .texture = "g_TexSparkD", .dy = 65, .width = 120, .height = 120, .widthGrowth = 30,
         .heightGrowth = 30, .life = 18, .stop = 6},
        {.counters = {16}, .texture = "g_TexAt", .dy = 65, .width = 60, .height = 60, .widthGrowth = 30,
         .heightGrowth = 30, .life = 18, .stop = 6},
        {.counters = {16}, .texture = "g_TexRingD", .dy = 65, .width = 40, .height = 40, .widthGrowth = 5,
         .heightGrowth = 60, .life = 18},
        {.counters = {16}, .texture = "g_TexRingD", .dy = 65, .width = 40, .height = 40, .widthGrowth = 5,
         .heightGrowth = 80, .life = 18}}},
    {"ring", EffectRingTask, kEffectLevel, 0, 10, true, {
        {.counters = {1, 10}, .texture = "g_TexRing", .dy = 60, .width = 60, .height = 60, .widthGrowth = 20,
         .heightGrowth = 20, .life = 15}}},
    {"burst", EffectBurstTask, kEffectLevel, 0, 0, false, {BurstStreaks("g_TexSpark", 4, 0.2f)}},
    {"red burst", EffectBurstTask, kEffectLevel, 1, 0, false, {BurstStreaks("g_TexSparkR", 4, 0.2f)}},
    {"ring burst", EffectRingBurstTask, kEffectLevel, 0, 0, false, {
        {.counters = {0}, .texture = "g_TexRing", .dy = 65, .width = 40, .height = 40, .widthGrowth = 60,
         .heightGrowth = 60, .life = 18},
        BurstStreaks("g_TexSpark", 5, 0.5f)}},
    {"red ring burst", EffectRingBurstTask, kEffectLevel, 1, 0, false, {
        {.counters = {0}, .texture = "g_TexRingR", .dy = 65, .width = 40, .height = 40, .widthGrowth = 60,
         .heightGrowth = 60, .life = 18},
        BurstStreaks("g_TexSparkR", 5, 0.5f)}},
};
// clang-format on

// Each member on its own at a player-side and an enemy-side point: every particle it spawns, on its call,
// with the random numbers drawn in the order of the record's fields; the call on which it ends, and the
// flag it leaves.
TEST_F(ActionResults, EachMemberSpawnsItsTableAndEndsOnItsCount) {
    constexpr int kFirstDraw = 7001;
    // One point on each side of z = 0, so that the rows marked facing are checked both as written
    // and mirrored.
    const Point points[] = {{-300, -210, -400}, {-600, -210, 200}};
    crt::SetRandSource(CountingRand);
    for (const MemberCase& c : kMemberCases)
        for (const Point& at : points) {
            SCOPED_TRACE(testing::Message() << c.name << " at z " << at.z);
            // Set again for every case, since the model starts from the same number each time.
            g_RandDraws = kFirstDraw;
            tpTask* task = AddTask(c.level, c.task);
            // The beam keeps its own record type, so the bytes have to be written in that form.
            // The odd numbers in both records are leftovers that the set-up call must clear; a
            // counter still at 99 would change the spawns and the end.
            if (c.task == EffectBeamTask)
                WriteRecord(*task,
                            BeamRecord{at.x, at.y, at.z, 77, 55, 9}); // the set-up call clears all three
            else
                WriteRecord(*task, EffectRecord{at.x, at.y, at.z, 99, c.param});
            g_EffectRunning = 1;
            std::vector<Spawned> spawned;
            int end = 0;
            // The limit lies above the longest member, the pillar with its 31 calls, and stops the
            // loop if a task never ends.
            for (int call = 1; call <= 40 && end == 0; ++call) {
                Tick();
                for (tpTask* particle : TasksOf(ParticleTask)) {
                    const ParticleRecord p = ReadRecord<ParticleRecord>(*particle);
                    // A particle's frame is 0 after its own set-up call and has moved on a tick
                    // later, so this picks out those spawned on this call and takes each of them
                    // once.
                    if (p.frame == 0) spawned.push_back(SpawnedOf(p, call));
                }
                // The particles are collected first, so those of the member's last call are still
                // counted although its task is already gone.
                if (TasksOf(c.task).empty())
                    end = call;
                else
                    EXPECT_EQ(g_EffectRunning, 1) << "call " << call;
            }
            // The ring counts to 10 and so ends on call 11; a secondary has count 0 and ends on
            // call 1.
            EXPECT_EQ(end, c.endCount + 1) << "the set-up call, then the counts";
            EXPECT_EQ(g_EffectRunning, c.clearsFlag ? 0 : 1);

            SpawnModel model(at.x, at.y, at.z, kFirstDraw);
            // The loop starts at 0 for the secondaries, whose rows list that counter; the other
            // members have no row for it.
            for (int counter = 0; counter <= c.endCount; ++counter)
                model.Rows(c.rows, counter);
            if (c.beamSetUpCall) model.Beam(c.beamSetUpCall);
            // The comparison is in order, so a member that spawns the right particles in another
            // order fails as well.
            EXPECT_THAT(spawned, ElementsAreArray(model.Spawns()));
            ClearEffectTasks();
        }
}

// A full pool keeps particles out, but each of them makes its random draws: nine fires of 130 flames of
// five draws each take 5,850 numbers from the stream, as they would with room for every flame.
TEST_F(ActionResults, ParticlesKeptOutOfAFullPoolStillTakeTheirRandomDraws) {
    Effects(3, 0);
    for (int32_t target = 10; target <= 18; ++target) {
        Resolved(kResultNormal, 10);
        // The nine targets take slots 0 to 8, one number texture for each popup.
        ShowActionResult(kSkill, 1, target, target - 10);
    }
    // Reset after the results are shown, so that only what the running tasks draw is counted.
    g_RandDraws = 0;
    crt::SetRandSource(CountingRand);
    int most = 0;
    // One flag serves all nine fires. They started together and count together, so they end in the
    // same tick.
    EXPECT_TRUE(WaitUntil(
        [&most] {
            most = std::max(most, Tasks().m_TaskCount);
            return !g_EffectRunning;
        },
        "the fires end", 40));
    EXPECT_EQ(most, tpCTaskManager::kPoolSize - kParticleReserve) << "the pool was full up to its reserve";
    // The five counts of the fire spawn 18 + 22 + 26 + 30 + 34 = 130 flames, and the ring draws
    // nothing. If a flame kept out of the pool skipped its numbers, every later random result
    // would depend on how full the pool was.
    EXPECT_EQ(g_RandDraws, 9 * 130 * 5);
}

// ---- The popup -------------------------------------------------------------------------------------------

// The popup waits while the effect runs; then it is drawn on 25 ticks, the number rising 50 units in steps of
// 10 every second tick to 20 units above the anchor with the world offset added, under the skill plate.
TEST_F(ActionResults, ThePopupWaitsForTheEffectThenRisesFor25Ticks) {
    g_WorldOffset = D3DXVECTOR3(30, -50, -20);
    Resolved(kResultNormal, 10);
    ShowActionResult(kSkill, 1, 11, 3); // the anchor (-300, -20, 270)
    // Real digits would light just their own strokes. A solid texture lights the whole billboard,
    // so the box of lit pixels can be compared with the projected rectangle.
    ASSERT_NO_FATAL_FAILURE(Solid(g_ResourceStore.g_TexDamageNumber[3], 0xFFFFFF));
    g_EffectRunning = 1;
    // The set-up call falls within these four ticks, so the popup is ready to draw on the first
    // tick after the flag is cleared.
    Tick(4);
    EXPECT_TRUE(Primitives().empty());
    EXPECT_TRUE(Sprites().empty());
    g_EffectRunning = 0;

    // The distance below the final height on each drawn tick.
    const float drops[25] = {50, 40, 40, 30, 30, 20, 20, 10, 10, 0, 0, 0, 0,
                             0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0};
    for (int n = 0; n < 25; ++n) {
        SCOPED_TRACE(testing::Message() << "drawn tick " << n + 1);
        // Looked at before the tick, so the flag must still be set before the 25th drawing and be
        // clear right after it.
        EXPECT_EQ(g_PopupShowing, 1);
        Tick();
        ASSERT_EQ(Primitives().size(), 1u);
        const scene::PrimitiveDraw& d = Primitives()[0];
        EXPECT_EQ(d.texture, "g_TexDamageNumber[3]");
        EXPECT_TRUE(d.alphaBlend);
        EXPECT_EQ(d.srcBlend, static_cast<uint32_t>(D3DBLEND_ONE));
        EXPECT_EQ(d.destBlend, static_cast<uint32_t>(D3DBLEND_ONE));
        EXPECT_FALSE(d.zEnable);
        // The offset is added by hand: -300 + 30, -20 - 50 and 270 - 20. The first picture
        // therefore lies at y -120 and the tenth, with no drop left, at -70.
        EXPECT_EQ(LitPixels(40).box, BillboardBox(-270, -70 - drops[n], 250, 80, 50));
        EXPECT_THAT(DrawsOf(Sprites()),
                    ElementsAre(Draw{"g_TexSqBlack", 295, 20, 6, 1}, Draw{"g_TexSkillPlate", 295, 20}));
    }
    EXPECT_EQ(g_PopupShowing, 0);
    EXPECT_FALSE(TaskPresent(ResultPopupTask));
    Tick();
    EXPECT_TRUE(Primitives().empty());
}

// ---- Particles -------------------------------------------------------------------------------------------

TEST_F(ActionResults, AParticleStopsMovingAndGrowingAtItsStopFrameWhileItsColourFades) {
    // Starting from zeros leaves the rotation at 0, so the particle is drawn as an upright
    // rectangle, which BillboardBox can describe.
    ParticleRecord p{};
    p.frame = 77; // what a record's last task left: the first call starts the count again
    p.lifetime = 12;
    p.blendMode = 0;
    p.stopFrame = 5;
    p.x = -300;
    p.y = -150;
    p.z = 200;
    p.width = 10;
    p.height = 6;
    p.direction = 90;
    p.zSpeed = 50; // times the cosine of 90 degrees: no movement along z to speak of
    p.ySpeed = 20;
    p.widthGrowth = 4;
    p.heightGrowth = 2;
    p.colours = g_ColourFadeWhite.data();
    p.texture = nullptr; // untextured: the pixels take the ramp's colour
    tpTask* task = AddTask(kParticleLevel, ParticleTask);
    // The record has to be in place before the first Tick, which already runs the particle's
    // set-up call.
    WriteRecord(*task, p);
    Tick();
    EXPECT_TRUE(Primitives().empty()) << "the first call draws nothing";
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ASSERT_TRUE(TaskPresent(ParticleTask));
        Tick();
        // Place and size use the frame held at 5, the colour the frame itself. On frame 7 the
        // particle is still at y -50 and 30 by 16 units large, while its colour is already entry 7
        // of the ramp.
        const float t = static_cast<float>(std::min(frame, 5));
        const Lit lit = LitPixels();
        EXPECT_EQ(lit.box, BillboardBox(-300, -150 + 20 * t, 200, 10 + 4 * t, 6 + 2 * t));
        // Source and destination are both added in full, so over a black background the pixel is
        // exactly the ramp's colour.
        EXPECT_EQ(lit.colour, g_ColourFadeWhite[frame] & 0xFFFFFF);
        ASSERT_EQ(Primitives().size(), 1u);
        EXPECT_EQ(Primitives()[0].srcBlend, static_cast<uint32_t>(D3DBLEND_ONE));
        EXPECT_EQ(Primitives()[0].destBlend, static_cast<uint32_t>(D3DBLEND_ONE));
    }
    EXPECT_FALSE(TaskPresent(ParticleTask)) << "frames 0 to 11 drawn, then it ends";
}

TEST_F(ActionResults, TheRampsFollowOneIntensityInTheirChannels) {
    struct Case {
        const std::array<uint32_t, kRampFrames>& ramp;
        int frame;
        uint32_t colour;
    };
    // One byte is repeated in alpha and in the ramp's own channels, and the others stay 0:
    // intensity AA is 0xAAAA00AA in magenta. The frames picked trace the shared curve, from 44 up
    // to FF at frame 3, held there to frame 8, then down to 44 at frame 17.
    const Case cases[] = {
        {g_ColourFadeWhite, 0, 0x44444444},    {g_ColourFadeWhite, 3, 0xFFFFFFFF},
        {g_ColourFadeWhite, 8, 0xFFFFFFFF},    {g_ColourFadeWhite, 9, 0xDDDDDDDD},
        {g_ColourFadeWhite, 17, 0x44444444},   {g_ColourFadeMagenta, 2, 0xAAAA00AA},
        {g_ColourFadeMagenta, 13, 0x88880088}, {g_ColourFadeBlue, 1, 0x88000088},
        {g_ColourFadeBlue, 10, 0xBB0000BB},    {g_ColourFadeRed, 5, 0xFFFF0000},
        {g_ColourFadeRed, 16, 0x55550000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ramp[c.frame], c.colour) << "frame " << c.frame;
}

TEST_F(ActionResults, SmokeAndCrossTakeTheirRampFromTheEffectNumber) {
    struct Case {
        uint8_t effect;
        std::vector<const uint32_t*> ramps; // of the particles of the first counted tick
    };
    // The ramp follows the param that the effect number passes on, so smoke 10 has param 1 and is
    // magenta, 11 has param 0 and is white. The cross starts with two particles: the first is
    // white for both numbers and just the second changes.
    const Case cases[] = {
        {10, {g_ColourFadeMagenta.data()}},
        {11, {g_ColourFadeWhite.data()}},
        {12, {g_ColourFadeRed.data()}},
        {13, {g_ColourFadeBlue.data()}},
        {14, {g_ColourFadeWhite.data(), g_ColourFadeMagenta.data()}},
        {15, {g_ColourFadeWhite.data(), g_ColourFadeBlue.data()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << int(c.effect));
        Effects(c.effect, 0);
        Resolved(kResultNormal, 10);
        ShowActionResult(kSkill, 1, 10, 0);
        // The set-up call spawns nothing; the second call is counter 1, the first with particles.
        Tick(2);
        std::vector<const uint32_t*> ramps;
        for (const ParticleRecord& p : RecordsOf<ParticleRecord>(ParticleTask))
            ramps.push_back(p.colours);
        EXPECT_EQ(ramps, c.ramps);
        ClearEffectTasks();
    }
}

TEST_F(ActionResults, SmokeStopsEachPuffAtTheTickItCameOn) {
    Effects(11, 0);
    Resolved(kResultNormal, 10);
    ShowActionResult(kSkill, 1, 10, 0);
    // The set-up call and five counts. A puff lives 18 frames, so all five are still in the pool
    // and can be read together.
    Tick(6);
    std::vector<int> stops;
    for (const ParticleRecord& p : RecordsOf<ParticleRecord>(ParticleTask)) {
        stops.push_back(p.stopFrame);
        EXPECT_EQ(p.texture, &g_ResourceStore.g_TexSmoke);
        // The heights are 90 - 10 x r(10) above the point, so -120 to -210, and the depths 150 to
        // 240. The random source is not fixed here, so the bounds are checked and not the values.
        EXPECT_LE(p.y, -210 + 90);
        EXPECT_GT(p.y, -210 + 90 - 100);
        EXPECT_GE(p.z, 200 - 50);
        EXPECT_LT(p.z, 200 - 50 + 100);
    }
    EXPECT_THAT(stops, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(g_EffectRunning, 0) << "the smoke ends on its fifth count";
    EXPECT_FALSE(TaskPresent(EffectSmokeTask));
}

TEST_F(ActionResults, AShotComesFromTheOtherSide) {
    struct Case {
        int32_t target;
        float startZ, zSpeed;
    };
    // The start lies 1000 units away on the far side of the middle. Five frames at 200 units cover
    // exactly that distance, so the shot's life ends as it reaches the target.
    const Case cases[] = {{5, -400 + 1000, -200}, {14, 400 - 1000, 200}};
    // Class 12 turns effect 2 into a shot; with the fixture's class 1 it would be a slash.
    g_GameData.m_Units[0].classId = 12;
    Effects(2, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target);
        Resolved(kResultNormal, 10);
        ShowActionResult(kSkill, 1, c.target, 0);
        Tick(2);
        const std::vector<ParticleRecord> shot = RecordsOf<ParticleRecord>(ParticleTask);
        ASSERT_EQ(shot.size(), 1u);
        EXPECT_FLOAT_EQ(shot[0].z, c.startZ);
        EXPECT_FLOAT_EQ(shot[0].zSpeed, c.zSpeed);
        EXPECT_FLOAT_EQ(shot[0].y, -210 + 80);
        EXPECT_EQ(shot[0].lifetime, 5);
        EXPECT_EQ(shot[0].texture, &g_ResourceStore.g_TexParticR);
        ClearEffectTasks();
    }
}

// ---- The beam --------------------------------------------------------------------------------------------

TEST_F(ActionResults, TheBeamsSwayTurnsBackBeyond30) {
    struct Case {
        int32_t swayBefore;
        int rand;         // r(10) of this tick
        int32_t stepMove; // the sway's move on each of the ten steps
    };
    // Beyond 30 either way the draw is ignored: 35 with a draw of 3 still moves by -5. At exactly
    // 30 or -30 the draw counts, so 30 with 5 goes on outwards by 5, and -30 with 6 moves by 6 -
    // 10 = -4.
    const Case cases[] = {
        {35, 3, -5}, {31, 0, -5}, {-35, 9, 5}, {-31, 2, 5}, {30, 5, 5}, {-30, 6, -4}, {0, 9, -1}, {0, 4, 4},
    };
    crt::SetRandSource(FixedRand);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sway " << c.swayBefore << ", draw " << c.rand);
        g_RandValue = c.rand;
        tpTask* beam = AddTask(kParticleLevel, EffectBeamTask);
        // Step 1 skips the set-up call, which would clear the counter, the step index and the sway
        // that the case has just chosen.
        beam->step = 1;
        WriteRecord(*beam, BeamRecord{-300, -210, 200, 0, 0, c.swayBefore});
        Tick();
        const BeamRecord after = ReadRecord<BeamRecord>(*beam);
        EXPECT_EQ(after.counter, 1);
        EXPECT_EQ(after.stepIndex, 10);
        EXPECT_EQ(after.sway, c.swayBefore + 10 * c.stepMove);
        const std::vector<ParticleRecord> column = RecordsOf<ParticleRecord>(ParticleTask);
        ASSERT_EQ(column.size(), 20u);
        for (int step = 0; step < 10; ++step)
            for (int k = 0; k < 2; ++k) {
                // Each step adds the small particle and then the large one, so a step's pair
                // stands at 2 x step and the place after it.
                const ParticleRecord& p = column[2 * step + k];
                EXPECT_FLOAT_EQ(p.x, -300);
                EXPECT_FLOAT_EQ(p.y, -210 + 800 - 8 * step);
                // The first step has already moved once, hence step + 1. From a sway of 35 moving
                // by -5, the z runs from 230 down to 185.
                EXPECT_FLOAT_EQ(p.z, 200 + c.swayBefore + (step + 1) * c.stepMove);
                EXPECT_FLOAT_EQ(p.width, k == 0 ? 10 : 20);
                EXPECT_EQ(p.colours, k == 0 ? g_ColourFadeWhite.data() : g_ColourFadeBlue.data());
                EXPECT_EQ(p.stopFrame, 10);
                EXPECT_EQ(p.lifetime, 18);
            }
        ClearEffectTasks();
    }
}

TEST_F(ActionResults, TheBeamEndsWithAFlashAtTheTargetsHeight) {
    crt::SetRandSource(FixedRand);
    g_RandValue = 1;
    tpTask* beam = AddTask(kParticleLevel, EffectBeamTask);
    beam->step = 1;
    // Counter 9 and step 90 leave one tick of the beam: ten more pairs, then the flash.
    WriteRecord(*beam, BeamRecord{0, -210, -200, 9, 90, 12});
    Tick();
    EXPECT_FALSE(TaskPresent(EffectBeamTask));
    const std::vector<ParticleRecord> column = RecordsOf<ParticleRecord>(ParticleTask);
    ASSERT_EQ(column.size(), 21u);
    const ParticleRecord& flash = column.back();
    EXPECT_FLOAT_EQ(flash.y, -210);
    // A draw of 1 moves the sway by 1 on each of the ten steps, from 12 to 22, and the flash takes
    // the last value.
    EXPECT_FLOAT_EQ(flash.z, -200 + 22);
    EXPECT_FLOAT_EQ(flash.width, 250);
    EXPECT_FLOAT_EQ(flash.height, 250);
    EXPECT_EQ(flash.texture, &g_ResourceStore.g_TexSpark);
    EXPECT_EQ(flash.colours, g_ColourFadeWhite.data());
}

// One target's beam keeps its whole column: 200 particles and the flash, all alive together, and the
// effect runs for 15 ticks.
TEST_F(ActionResults, OneBeamSpawnsItsWholeColumn) {
    Effects(4, 0);
    Resolved(kResultNormal, 10);
    ShowActionResult(kSkill, 1, 10, 0);
    size_t most = 0;
    int effectTicks = 0;
    // The count limit ends the loop if the flag should never clear, so the test fails instead of
    // hanging.
    while (g_EffectRunning && effectTicks < 40) {
        Tick();
        ++effectTicks;
        most = std::max(most, TasksOf(ParticleTask).size());
    }
    EXPECT_EQ(effectTicks, 16) << "the set-up call and fifteen counts";
    // The column is spawned over ten ticks and a particle lives for 18 frames, so the first pair
    // is still alive when the flash appears.
    EXPECT_EQ(most, 201u);
}

// Nine targets with the beam and the ring burst would need more particles than the task pool holds: the
// particles leave their reserve free, and every popup and effect ends.
TEST_F(ActionResults, NineBeamsNeverFillTheTaskPool) {
    // A beam asks for 201 particles and a ring burst for 42, so nine targets ask for 2,187 in all.
    Effects(4, 3);
    for (int32_t target = 10; target <= 18; ++target) {
        Resolved(kResultNormal, 10);
        ShowActionResult(kSkill, 1, target, target - 10);
    }
    ASSERT_EQ(TasksOf(EffectBeamStartTask).size(), 9u);
    int most = 0;
    const int limit = tpCTaskManager::kPoolSize - kParticleReserve;
    EXPECT_TRUE(WaitUntil(
        [&most] {
            most = std::max(most, Tasks().m_TaskCount);
            return !g_PopupShowing;
        },
        "the popups end", 100));
    // Equality checks both sides: a lower peak would mean that the pool never came under pressure,
    // a higher one that particles took records kept for other tasks.
    EXPECT_EQ(most, limit) << "the particles took the pool up to their reserve, never beyond";
    EXPECT_EQ(g_EffectRunning, 0);
    EXPECT_TRUE(WaitUntil([this] { return TasksAt(kEffectLevel).empty() && TasksAt(kParticleLevel).empty(); },
                          "every task ends", 60));
}

// The same through the battle scene: enemy 10's beam with the ring burst falls on the whole player side, and
// the round ends and the next one can start.
TEST_F(ActionResults, NineTargetsOfTheBeamKeepTheBattleGoing) {
    constexpr int32_t kTopMenu = 13, kCommandInput = 15, kRoundRunning = 16;
    CGameData& game = g_GameData;
    game.m_ActiveMission[0] = 4;
    game.m_Parties[0].area = 1;
    game.m_AreaSlot[0] = 1;
    g_CurParty = 1;
    game.SetUpBattle(1);
    // Plain units: the player's palsied, so they take no command, the enemies without a skill but enemy 10,
    // whose plain attack now strikes the whole other side with the beam.
    for (int p = 1; p <= kPositions; ++p) {
        // Stand runs after SetUpBattle, so these units replace whatever it put at the positions.
        BattleUnit& unit = Stand(p, 1);
        unit.skills[0] = -1;
        unit.params[kAgi] = 0;
        // Speeds from 59 down to 42 leave no ties, so the order of the round is fixed and enemy
        // 10, with 50, is the fastest of its side.
        unit.params[kSpd] = static_cast<uint8_t>(60 - p);
        unit.params[kTgh] = 0;
        unit.params[kLuk] = 0;
        unit.condition = p <= kSideUnits ? kCondPalsy : kCondNormal;
    }
    game.m_Units[9].skills[0] = kSkill;
    // CON 100 against the AGI of 0 makes the hit sure, and as TGH is 0 each target loses the full
    // 20, from 50 to 30. Nobody falls, so the battle can go on.
    game.m_Units[9].params[kCon] = 100;
    SkillRecord& beam = Skill(kSkill);
    beam.range = kReachBits;
    beam.targetFlags = kTargetSelfOrAll | kTargetOtherSide;
    Effects(4, 3);
    g_BattleMenuCursor = 1;
    AddTask(3, BattleSceneTask);
    Tick();
    Press("Z"); // fight
    ASSERT_TRUE(
        WaitUntil([] { return g_GameState == kRoundRunning && g_BattleTarget != 0; }, "enemy 10 aims"));
    ASSERT_EQ(g_BattleActor, 10);
    Press("Z");
    EXPECT_EQ(TasksOf(EffectBeamStartTask).size(), 9u);
    for (int p = 1; p <= kSideUnits; ++p)
        EXPECT_EQ(game.m_Units[p - 1].params[kVit], 30) << "position " << p << " lost the attack's 20";
    // Counting starts after the key press that resolves the attack, with the popups and effects
    // already added, and follows the pool until the menu returns.
    int most = 0;
    EXPECT_TRUE(WaitUntil(
        [&most] {
            most = std::max(most, Tasks().m_TaskCount);
            return g_GameState == kTopMenu;
        },
        "the round ends", 200));
    EXPECT_EQ(most, tpCTaskManager::kPoolSize - kParticleReserve);
    EXPECT_EQ(g_PopupShowing, 0);
    EXPECT_EQ(g_EffectRunning, 0);
    Press("Z");
    EXPECT_FALSE(game.IsBattleOver());
    EXPECT_EQ(g_GameState, kCommandInput) << "the next round's commands";
}

// ---- The picture -----------------------------------------------------------------------------------------

// The sample formation on the city field against the last mission's enemies; a critical hit on enemy 13
// that poisoned it, its number rising over the last rings of the ring effect.
TEST_F(ActionResults, APopupOverTheBattleFieldLooksAsItsGoldenPicture) {
    CGameData& game = g_GameData;
    // Raised far enough that neither the price of the nine units nor the party's cost limit can
    // refuse one of them.
    game.m_Funds = 1000000;
    game.m_CostLimit = 1000000;
    const uint8_t formation[9] = {1, 3, 7, 2, 8, 10, 5, 6, 12};
    for (uint8_t cell = 1; cell <= 9; ++cell) {
        ASSERT_TRUE(game.HireUnit(cell, 1, formation[cell - 1]));
        ASSERT_TRUE(game.SetPartyMember(1, cell, cell));
    }
    game.m_ActiveMission[0] = 4;
    game.m_Parties[0].area = 1;
    game.m_AreaSlot[0] = 1;
    game.SetUpBattle(1);
    g_GameState = 13;
    // The units are drawn from level 5, which runs before the popup and particle levels, so the
    // number and the rings come out on top of them.
    AddTask(5, BattleUnitsTask);
    Tick(2);
    g_BattleActor = 5;
    g_BattleTarget = 13;
    g_BattleSkill = kSkill;
    Effects(17, 0);
    Resolved(kResultCritical, 31, kCondPoison);
    ShowActionResult(kSkill, 5, 13, 0);
    // The popup runs before the ring in each tick, so on the ring's tenth count, tick 11, it still
    // finds the flag set and waits. It draws on ticks 12 to 15, and by the fourth of these it has
    // risen 20 of its 50 units.
    Tick(15); // the set-up call, the ring's ten counts, the popup's last wait, then four drawn ticks
    ExpectFrameMatchesGolden("popup_battle_field.png");
}

} // namespace
