/*
 * Runs the game's scenes tick by tick on the headless host and records what they draw and play.
 * SetUp puts the kept globals back, hooks the two observers and sets the program up; Tick then
 * moves the clock and runs one pass, during which the observers fill g_Logs, and the accessors
 * read from there. The waits and key presses are built on Tick, while TearDown ends the program
 * and empties what the process would carry into the next test. State is shared through
 * process-wide objects (g_GameApp, g_ResourceStore, g_Logs), so only one fixture can be live at a
 * time. The free functions at the end work on textures and on the last presented frame.
 */
#include "tests/support/scene_harness.h"

#include "engine/app/frame_tasks.h"
#include "engine/graphics/camera.h"
#include "engine/input/direct_input.h"
#include "engine/sound/direct_music.h"
#include "engine/sound/mp3_player.h"
#include "game/app/game_app.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/resource_tables.h"
#include "game/scenes/scenes.h"
#include "platform/crt.h"
#include "platform/d3d8/draw_observer.h"
#include "platform/dmusic/play_observer.h"
#include "platform/host/headless/headless.h"
#include "tests/sampledata/sample_fixture.h"
#include "tests/support/files.h"
#include "tests/support/image_files.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include <iterator>
#include <sstream>
#include <type_traits>
#include <vector>

// The scenes' own globals that no header declares.
extern int32_t g_OrderParty;
extern int32_t g_OrderArea;
extern int32_t g_OrderAreaSaved;
extern uint8_t g_CharaParty;

namespace scene {

namespace {

// The globals that the scenes and the engine keep from tick to tick, which the program starts with once and
// a test process would otherwise carry from one test into the next. Their values as the program starts are
// kept before the first test and put back before each. (The map props are freed, and their pointer nulled,
// by the program's end in every tear-down.)
struct SceneGlobal {
    // Points at the live global, so one entry serves both to take the copy and to write it back.
    void* address;
    size_t size;
};
// T deduces to the whole array type for an array, so sizeof covers all its elements. The assertion
// is there because the values are kept and restored as raw bytes, which would corrupt a type that
// owns memory. For a pointer only the pointer itself is kept, not what it points to.
template <class T>
SceneGlobal Global(T& global) {
    static_assert(std::is_trivially_copyable_v<T>);
    return {&global, sizeof global};
}
// clang-format off
const SceneGlobal kSceneGlobals[] = {
    // The scenes' shared state and the message window.
    Global(g_GameState), Global(g_ShowModels), Global(g_SubState), Global(g_HelpMessage),
    Global(g_HelpMessageDrawn), Global(g_HelpMessageDrawnSource), Global(g_PromptChoice), Global(g_PromptYes),
    Global(g_MessageHold), Global(g_IncomeMessageOn), Global(g_MessageFast), Global(g_CurParty),
    // The camp, the orders and the character screen.
    Global(g_CampMenu), Global(g_CampChara), Global(g_FormParty), Global(g_FormPos), Global(g_CharaCmd),
    Global(g_SkillPage), Global(g_SkillRow), Global(g_EquipRow), Global(g_PlaceParty), Global(g_FormCell),
    Global(g_ShopMenu), Global(g_ShopItem), Global(g_ShopInfo), Global(g_ClassPick), Global(g_CampInfoSel),
    Global(g_CampModelAngle), Global(g_OrderParty), Global(g_OrderArea), Global(g_OrderAreaSaved),
    Global(g_CharaShown), Global(g_CharaRow), Global(g_CharaSkillCount), Global(g_CharaParty),
    Global(g_CharaSlot), Global(g_HireRace), Global(g_HireClass), Global(g_NamedClassHire),
    Global(g_CharaSkillList), Global(g_ModelAngle),
    // The battle.
    Global(g_BattleActor), Global(g_BattleTarget), Global(g_BattleSlot), Global(g_BattleSkill),
    Global(g_BattleMenuCursor), Global(g_BattleRepeat), Global(g_BattleRepeat2), Global(g_MapType),
    Global(g_MapPropCount), Global(g_PopupShowing), Global(g_EffectRunning), Global(g_MidiOn),
    // The engine's camera, keys, window and mp3 player.
    Global(g_WorldOffset), Global(g_ProjScaleX), Global(g_ProjScaleY), Global(g_KeyUp), Global(g_KeyDown),
    Global(g_KeyLeft), Global(g_KeyRight), Global(g_KeyZ), Global(g_KeyX), Global(g_KeyCtrl),
    Global(g_KeyWait), Global(g_KeyWaitHeld), Global(g_AppActive), Global(g_GameApp.m_LastKeyDown),
    Global(g_Mp3Track),
};
// clang-format on

std::vector<std::vector<unsigned char>>& StartValues() {
    // A function-local static is constructed at first use, so it does not depend on the order of
    // static initialisation. Entry i holds the bytes of kSceneGlobals[i].
    static std::vector<std::vector<unsigned char>> values;
    return values;
}

// Keeps the start values before any test of the process runs.
class SceneGlobalsAtStart : public testing::Environment {
public:
    void SetUp() override {
        for (const SceneGlobal& g : kSceneGlobals) {
            const auto* bytes = static_cast<const unsigned char*>(g.address);
            StartValues().emplace_back(bytes, bytes + g.size);
        }
    }
};
// Registering from a static initialiser puts the environment in place before the tests are run.
// Its SetUp runs only after static initialisation, so globals with dynamic initialisers are copied
// with their finished values. GoogleTest takes ownership of the object.
testing::Environment* const kSceneGlobalsAtStart = testing::AddGlobalTestEnvironment(new SceneGlobalsAtStart);

// Has to run before SetUpProgram, which would otherwise start from what the last test left. Copies
// and globals are paired by position alone.
void RestoreSceneGlobals() {
    for (size_t i = 0; i < StartValues().size(); ++i)
        std::memcpy(kSceneGlobals[i].address, StartValues()[i].data(), kSceneGlobals[i].size);
}

// A texture member of the store: one texture, or the first of an array of count.
struct TextureMember {
    const char* name;
    tpCTexture* first;
    size_t count;
    // Kept apart from count so that an array of one element is still named with its index.
    bool array;
};

TextureMember Member(const char* name, tpCTexture& texture) { return {name, &texture, 1, false}; }
// Overload resolution picks this form for array members, and N comes from the declaration, so a
// resized array needs no change in the table.
template <size_t N>
TextureMember Member(const char* name, tpCTexture (&textures)[N]) {
    return {name, textures, N, true};
}

// Turns one member into both its printed name and its reference in the store, so the two cannot
// drift apart.
#define M(member) Member(#member, g_ResourceStore.member)
// Serves two purposes: TextureName looks names up here, and TearDown releases the textures listed
// here. A store texture missing from the table is logged with an empty name and is not released by
// that loop.
const TextureMember kTextures[] = {
    M(g_NameTexParam),    M(g_NameTexClass),     M(g_NameTexRace),      M(g_NameTexItem),
    M(g_NameTexTopic),    M(g_NameTexSkillKind), M(g_NameTexArea),      M(g_NameTexRow),
    M(g_NameTexSide),     M(g_NameTexRange),     M(g_TexStBox),         M(g_TexStBar),
    M(g_NameTexPhase),    M(g_NameTexSkillCat),  M(g_NameTexCondition), M(g_TexHelpText),
    M(g_NameTexYesNo),    M(g_TexMap),           M(g_TexIcon),          M(g_NameTexPreBattle),
    M(g_NameTexFile),     M(g_TexLogoLowmarsh),  M(g_TexLogoQk),        M(g_TexLogoTallbow),
    M(g_TexLogoFernwick), M(g_TexMenu),          M(g_TexCrews),         M(g_TexNotice),
    M(g_TexTitle),        M(g_NameTexCampMenu),  M(g_NameTexUnit),      M(g_NameTexMission),
    M(g_TexSkillPage),    M(g_TexMoney),         M(g_TexIncome),        M(g_TexTurn),
    M(g_TexMenuBox),      M(g_TexMenuBoxR),      M(g_TexBox),           M(g_TexBoxB),
    M(g_TexBoxR),         M(g_TexBoxG),          M(g_TexPartyLimit),    M(g_TexWindow9),
    M(g_TexWindow5),      M(g_TexUserSkill),     M(g_TexClassSkill),    M(g_TexSubMenu),
    M(g_TexWindow4),      M(g_TexWindow8),       M(g_TexWindow2),       M(g_TexWindow3),
    M(g_TexWindow0),      M(g_TexWindow1),       M(g_TexWindow7),       M(g_TexWindow6),
    M(g_TexRaise),        M(g_TexStatPoints),    M(g_TexClassPoints),   M(g_TexNameCls),
    M(g_TexNatureName),   M(g_TexSkillName),     M(g_TexPanelParam),    M(g_TexPanelParam2),
    M(g_TexSkillLevel),   M(g_TexWage),          M(g_TexLimit),         M(g_TexCommandName),
    M(g_TexInfoText),     M(g_TexWait),          M(g_TexWaitHelp),      M(g_TexDamageNumber),
    M(g_TexSkillPlate),   M(g_TexPanelLevel),    M(g_TexPanelLevel2),   M(g_TexCount),
    M(g_TexCount2),       M(g_TexSelect),        M(g_TexTarget),        M(g_TexFront),
    M(g_TexMiddle),       M(g_TexBack),          M(g_TexSpell),         M(g_TexBackground),
    M(g_TexFace),         M(g_TexVitGauge),      M(g_TexField),         M(g_TexGround),
    M(g_TexGrass),        M(g_TexTree),          M(g_TexFloor1),        M(g_TexSwamp),
    M(g_TexMad1),         M(g_TexMad2),          M(g_TexSqBlack),       M(g_TexSqBlue),
    M(g_TexSqRed),        M(g_TexSqGreen),       M(g_TexFade),          M(g_TexParticB),
    M(g_TexParticR),      M(g_TexRing),          M(g_TexRingR),         M(g_TexRingP),
    M(g_TexRingD),        M(g_TexFire),          M(g_TexSmoke),         M(g_TexIce),
    M(g_TexSpark),        M(g_TexSparkR),        M(g_TexSparkD),        M(g_TexFRing),
    M(g_TexAt),
};
#undef M

struct NamedSegment {
    const char* name;
    // The address of the global pointer, not its value: the table is built before any segment is
    // loaded, so the pointer has to be read at each lookup.
    IDirectMusicSegment8* const* segment;
};
const NamedSegment kSegments[] = {
    {"g_SeCursor", &g_SeCursor},   {"g_SeDecide", &g_SeDecide},   {"g_SeCancel", &g_SeCancel},
    {"g_BgmNormal", &g_BgmNormal}, {"g_BgmBattle", &g_BgmBattle},
};

// What the observers saw; the draws are those of the current tick.
struct Logs {
    // Tick empties the two draw lists before each pass; the sounds and the tick count run on from
    // SetUp.
    std::vector<SpriteDraw> sprites;
    std::vector<PrimitiveDraw> primitives;
    std::vector<SoundEvent> sounds;
    int ticks = 0;
};
Logs g_Logs;

// The name is looked up at the time of the draw, because the texture may be released or replaced
// before a test reads the log.
void OnSprite(const d3d8::SpriteDrawCall& c) {
    g_Logs.sprites.push_back({TextureName(c.texture), c.source.left, c.source.top, c.source.right,
                              c.source.bottom, c.x, c.y, c.sx, c.sy, c.colour});
}

void OnPrimitive(const d3d8::PrimitiveDrawCall& c) {
    PrimitiveDraw draw{TextureName(c.texture),
                       c.vertexShader,
                       static_cast<uint32_t>(c.type),
                       c.primitiveCount,
                       {},
                       c.alphaBlendEnable != FALSE,
                       c.srcBlend,
                       c.destBlend,
                       c.zEnable != FALSE};
    // The record outlives the call, so the 16 floats are copied instead of keeping the observer's
    // pointer.
    std::memcpy(draw.world, c.world->m, sizeof draw.world);
    g_Logs.primitives.push_back(std::move(draw));
}

const d3d8::DrawObserver kDrawObserver{OnSprite, OnPrimitive};

std::string PlayerName(IDirectMusicPerformance8* performance) {
    // The null test comes first because a player that is not set up holds a null performance too,
    // and a null argument would then be named after it.
    if (performance && performance == g_Sound.m_Performance) return "g_Sound";
    if (performance && performance == g_SoundMidi.m_Performance) return "g_SoundMidi";
    return "";
}

std::string SegmentName(IDirectMusicSegment8* segment) {
    for (const NamedSegment& s : kSegments)
        if (segment && segment == *s.segment) return s.name;
    return "";
}

void OnPlay(IDirectMusicPerformance8* performance, IDirectMusicSegment8* segment, bool started) {
    g_Logs.sounds.push_back({PlayerName(performance), SegmentName(segment), started});
}

// UTF-8 back to the game's code page; a character without a Shift-JIS form becomes '?'.
std::string Utf8ToCp932(const std::string& utf8) {
    std::string out;
    iconv_t cd = iconv_open("CP932", "UTF-8");
    // Without a converter the text comes back unchanged, still in UTF-8, so a comparison of
    // non-ASCII text then fails visibly instead of the test stopping here.
    if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char buffer[256];
    // Each round converts at most 256 bytes of output; iconv moves in and inLeft itself, so a
    // longer text simply takes more rounds.
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        // E2BIG only means that the buffer is full, and the next round goes on with it emptied.
        // After any other error iconv stays at the offending input, so the loop must step forward
        // itself or it would never end.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            out += '?';
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

// The callbacks of a level's tasks in run order.
std::vector<tpTaskProc> LevelTasks(const tpCTaskManager& tasks, int level) {
    std::vector<tpTaskProc> callbacks;
    // A level outside the table gives an empty list instead of an index past m_LevelFirst.
    if (level < 0 || level >= tpCTaskManager::kLevels) return callbacks;
    // The tasks of a level form a list linked by pool indices, not pointers; -1 ends it.
    for (int i = tasks.m_LevelFirst[level]; i != -1; i = tasks.m_Pool[i].next)
        callbacks.push_back(tasks.m_Pool[i].callback);
    return callbacks;
}

// Frees every task record and clears the stop flag, so that the next test starts on an empty scheduler.
void ResetTasks(tpCTaskManager& tasks) {
    for (int level = 0; level < tpCTaskManager::kLevels; ++level)
        while (tasks.m_LevelFirst[level] != -1)
            tasks.RemoveTask(&tasks.m_Pool[tasks.m_LevelFirst[level]]);
    // Wipes the callbacks as well, because TaskRecord and RemoveTasks search the pool by callback
    // and must not find a task of an earlier test.
    std::fill(tasks.m_Pool, tasks.m_Pool + tpCTaskManager::kPoolSize, tpTask{});
    tasks.m_Stop = 0;
    tasks.m_RunLevel = 0;
}

} // namespace

std::string TextureName(const void* texture) {
    // Members that are not loaded hold a null texture, so without this test a draw with no texture
    // would be named after the first of them.
    if (!texture) return "";
    for (const TextureMember& m : kTextures)
        for (size_t i = 0; i < m.count; ++i)
            if (m.first[i].m_Texture == texture)
                return m.array ? std::string(m.name) + "[" + std::to_string(i) + "]" : m.name;
    return "";
}

// The order matters: host, globals, data files and random seed are in place, and the observers
// hooked, before SetUpProgram runs, so that it starts from known values and its own draws and
// sounds are logged too.
void SceneTest::SetUp() {
    headless::Reset();
    RestoreSceneGlobals();
    test::CopyGeneratedSet();
    crt::srand(Seed());
    g_Logs = {};
    d3d8::g_DrawObserver = &kDrawObserver;
    dmusic::g_PlayObserver = OnPlay;
    // A writable array, because the command line of WinMain is a pointer to non-const characters;
    // static, so that it stays valid after SetUp returns.
    static char commandLine[] = "";
    tpWinMainArgs args{GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL};
    // A fatal failure here skips the test's body, but GoogleTest still calls TearDown, which
    // therefore has to cope with a program that is only partly set up.
    ASSERT_TRUE(SetUpProgram(&args, nullptr)) << "the program's set-up failed";
}

void SceneTest::TearDown() {
    CGameApp& app = g_GameApp;
    // The orderly end: the window is destroyed (OnDestroy runs), the quit message ends the loop, and what
    // follows the loop runs.
    if (app.m_Window) DestroyWindow(app.m_Window);
    MSG msg;
    // Stops at the quit message, which PM_REMOVE has then taken from the queue, or at an empty
    // queue, so a window that was never made cannot leave the loop waiting.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT)
        DispatchMessageA(&msg);
    EndProgram();
    // What the static destructors do at the program's exit, so that the next test sets up afresh.
    g_SoundMidi.ReleaseAudio();
    g_Sound.ReleaseAudio();
    app.tpCDirectInput::Release();
    app.ReleaseDirectXObject();
    for (const TextureMember& m : kTextures)
        for (size_t i = 0; i < m.count; ++i)
            m.first[i].Release();
    ResetTasks(app.m_TaskManager);
    // g_GameApp is one object for the whole process, so its window and timing fields are put back
    // by hand.
    app.m_Window = nullptr;
    app.m_FrameInterval = 0;
    app.m_LastFrameTime = 0;
    // The hooks are process-wide as well; cleared, they stop later code outside a scene test from
    // writing to g_Logs.
    crt::SetRandSource(nullptr);
    d3d8::g_DrawObserver = nullptr;
    dmusic::g_PlayObserver = nullptr;
}

void SceneTest::StartProgram() { AddTask(1, OpeningTask); }

bool SceneTest::LoadGame() {
    // The opening makes the wide text layer before the title's confirmation loads the rest.
    if (!kWideTextLayer.layer->m_MemoryDC) {
        if (!kWideTextLayer.layer->CreateSurface(kWideTextLayer.width, kWideTextLayer.height)) return false;
        SetTextLayerFont(kWideTextLayer);
    }
    // InitResource runs only once InitGame has succeeded. The projection scale follows last, and
    // is left alone on failure.
    if (!g_GameData.InitGame() || !InitResource()) return false;
    ComputeProjectionScale(g_App, &g_ProjMatrix);
    return true;
}

tpTask* SceneTest::AddTask(int level, tpTaskProc callback) {
    // The level is narrowed to a byte, so it must lie between 0 and kLevels - 1.
    return g_GameApp.m_TaskManager.AddTask(static_cast<uint8_t>(level), callback);
}

bool SceneTest::TaskPresent(tpTaskProc callback) const { return TaskLevel(callback) != -1; }

// Searches from level 0 up, so a callback present at several levels reports the lowest.
int SceneTest::TaskLevel(tpTaskProc callback) const {
    for (int level = 0; level < tpCTaskManager::kLevels; ++level) {
        const std::vector<tpTaskProc> callbacks = TasksAt(level);
        if (std::find(callbacks.begin(), callbacks.end(), callback) != callbacks.end()) return level;
    }
    return -1;
}

std::vector<tpTaskProc> SceneTest::TasksAt(int level) const {
    return LevelTasks(g_GameApp.m_TaskManager, level);
}

// The clock moves before the pass, so that keys scheduled for this tick are due when it runs. The
// draws are cleared at the start and not at the end, which leaves them readable after the return;
// with count above 1 only those of the last tick remain, while the sounds of all the ticks stay.
void SceneTest::Tick(int count) {
    CGameApp& app = g_GameApp;
    for (int n = 0; n < count; ++n) {
        g_Logs.sprites.clear();
        g_Logs.primitives.clear();
        headless::AdvanceClock(app.m_FrameInterval);
        RunTickPass();
        ++g_Logs.ticks;
    }
}

int SceneTest::TickCount() const { return g_Logs.ticks; }

// Only schedules the key; nothing changes until a Tick follows. With the clock at 1000 and a frame
// interval of 33 the key is due at 1033, the time to which the next Tick moves the clock. An
// unknown name is a non-fatal failure.
void SceneTest::Hold(const char* key) {
    // Due at the next tick's clock: the tick reads it after handling the messages.
    if (!headless::ScheduleKey(headless::Clock() + g_GameApp.m_FrameInterval, key, true))
        ADD_FAILURE() << "no key named " << key;
}

void SceneTest::Release(const char* key) {
    if (!headless::ScheduleKey(headless::Clock() + g_GameApp.m_FrameInterval, key, false))
        ADD_FAILURE() << "no key named " << key;
}

// The release is scheduled after the one tick, so the scenes see the key go up only in the tick
// after Press returns. If the lock-out does not end, WaitUntil has already recorded the failure
// and no key is sent.
void SceneTest::Press(const char* key) {
    if (!WaitUntil([] { return g_KeyWait == 0; },
                   std::string("the key lock-out ends before ") + key + " is pressed"))
        return;
    Hold(key);
    Tick();
    Release(key);
}

// Checks once more after the last tick: a limit of 3 allows checks after 0, 1, 2 and 3 ticks. A
// condition that already holds costs no tick. The failure is non-fatal, so a caller that cannot go
// on without the condition must look at the result.
bool SceneTest::WaitUntil(const std::function<bool()>& predicate, const std::string& description,
                          int tickLimit) {
    for (int n = 0; n < tickLimit; ++n) {
        if (predicate()) return true;
        Tick();
    }
    if (predicate()) return true;
    ADD_FAILURE() << "not reached within " << tickLimit << " ticks: " << description;
    return false;
}

bool SceneTest::WaitForState(int32_t gameState, int tickLimit) {
    return WaitUntil([gameState] { return g_GameState == gameState; },
                     "g_GameState is " + std::to_string(gameState), tickLimit);
}

bool SceneTest::WaitForTask(tpTaskProc callback, int tickLimit) {
    return WaitUntil([this, callback] { return TaskPresent(callback); }, "the task is present", tickLimit);
}

bool SceneTest::WaitForLogLine(const std::string& line, int tickLimit) {
    return WaitUntil(
        [this, &line] {
            // Reads the whole log again at each check, and the line must match in full, not in
            // part.
            const std::vector<std::string> lines = LogLines();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        },
        "log.txt holds the line \"" + line + "\"", tickLimit);
}

// A reference to the live log: the next Tick empties it, so records to be compared across ticks
// must be copied first.
const std::vector<SpriteDraw>& SceneTest::Sprites() const { return g_Logs.sprites; }

const std::vector<PrimitiveDraw>& SceneTest::Primitives() const { return g_Logs.primitives; }

// Returns copies, which outlast the next tick. An empty name selects the draws whose texture
// belongs to no store member.
std::vector<SpriteDraw> SceneTest::SpritesOf(const std::string& texture) const {
    std::vector<SpriteDraw> of;
    std::copy_if(g_Logs.sprites.begin(), g_Logs.sprites.end(), std::back_inserter(of),
                 [&texture](const SpriteDraw& d) { return d.texture == texture; });
    return of;
}

const std::vector<SoundEvent>& SceneTest::Sounds() const { return g_Logs.sounds; }

void SceneTest::ClearSounds() { g_Logs.sounds.clear(); }

std::vector<std::string> SceneTest::BoxTexts() const {
    std::vector<std::string> texts;
    for (const headless::Box& box : headless::Boxes())
        texts.push_back(Utf8ToCp932(box.text));
    return texts;
}

std::vector<std::string> SceneTest::LogLines() const { return test::ReadLines("log.txt"); }

bool SceneTest::SaveFrame(const std::string& path) const {
    // The count is tested first, so the last frame is not asked for before one has been presented.
    return headless::FrameCount() > 0 && headless::SavePng(headless::LastFrame(), path.c_str());
}

void SceneTest::ExpectFrameMatchesGolden(const std::string& name) const {
    const std::string golden = std::string(WARBAND_SCENE_GOLDEN_DIR) + "/" + name;
    const char* update = std::getenv("WARBAND_UPDATE_GOLDEN");
    // Only the exact value 1 switches to writing; any other value still compares.
    if (update && std::string(update) == "1") {
        EXPECT_TRUE(SaveFrame(golden)) << "cannot write " << golden;
        return;
    }
    int width = 0, height = 0;
    std::vector<uint32_t> expected;
    ASSERT_TRUE(test::ReadPng(golden, &width, &height, &expected)) << "cannot read " << golden;
    const headless::Frame& frame = headless::LastFrame();
    // Equal sizes are required before the pixels are walked, since the loop below runs over the
    // expected picture and indexes the frame with the same i.
    ASSERT_EQ(width, frame.width) << golden;
    ASSERT_EQ(height, frame.height) << golden;
    size_t differing = 0;
    // The top byte is masked off because ReadPng always sets it to 0xFF: 0xFF102030 and 0x00102030
    // count as the same colour.
    for (size_t i = 0; i < expected.size(); ++i)
        if ((expected[i] & 0xFFFFFF) != (frame.pixels[i] & 0xFFFFFF)) ++differing;
    if (differing == 0) return;
    const std::string actual = testing::TempDir() + "actual_" + name;
    SaveFrame(actual);
    ADD_FAILURE() << differing << " pixels differ from " << golden << "; this frame: " << actual;
}

// Searches in pool order, not in run order, so of several tasks with one callback it returns the
// one in the lowest slot.
const tpTask* TaskRecord(tpTaskProc callback) {
    const tpCTaskManager& tasks = g_GameApp.m_TaskManager;
    for (int i = 0; i < tpCTaskManager::kPoolSize; ++i)
        if (tasks.m_Pool[i].callback == callback) return &tasks.m_Pool[i];
    return nullptr;
}

// Walks the pool by index instead of following a level's list, so removing a task does not disturb
// the walk, and tasks at different levels are all found.
void RemoveTasks(tpTaskProc callback) {
    tpCTaskManager& tasks = g_GameApp.m_TaskManager;
    for (int i = 0; i < tpCTaskManager::kPoolSize; ++i)
        if (tasks.m_Pool[i].callback == callback) tasks.RemoveTask(&tasks.m_Pool[i]);
}

bool FillTexture(tpCTexture& texture, uint32_t rgb) {
    constexpr int kSide = 16;
    // Gives up the old texture first, since CreateTexture overwrites the pointer and its reference
    // would be lost.
    texture.Release();
    IDirect3DDevice8* device = g_GameApp.m_Device;
    if (!device || FAILED(device->CreateTexture(kSide, kSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                                &texture.m_Texture)))
        return false;
    IDirect3DSurface8* surface = nullptr;
    D3DLOCKED_RECT locked{};
    // The chain stops at the first failure, so the surface is locked only when there is one, and
    // unlocked below only when the lock succeeded.
    bool filled = SUCCEEDED(texture.m_Texture->GetSurfaceLevel(0, &surface)) &&
                  SUCCEEDED(surface->LockRect(&locked, nullptr, 0));
    if (filled) {
        for (int y = 0; y < kSide; ++y) {
            // Pitch is in bytes and may exceed the 16 x 4 = 64 bytes of a row, so the row's
            // address is worked out on a byte pointer.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) +
                                                    static_cast<size_t>(locked.Pitch) * y);
            // The alpha byte is forced to 0xFF: 0x00FF00 is stored as 0xFF00FF00.
            std::fill(row, row + kSide, 0xFF000000u | rgb);
        }
        surface->UnlockRect();
    }
    // GetSurfaceLevel adds a reference, which has to be given back even when the lock failed.
    if (surface) surface->Release();
    texture.m_Width = texture.m_Height = kSide;
    return filled;
}

// GoogleTest finds the PrintTo overloads through the namespace of their argument, so they must
// stay in the namespace of the records. The stream is set back to decimal after the colour, or
// later numbers would come out in hexadecimal.
void PrintTo(const SpriteDraw& d, std::ostream* os) {
    *os << "{" << (d.texture.empty() ? "(no store member)" : d.texture) << " [" << d.left << ", " << d.top
        << ", " << d.right << ", " << d.bottom << "] at (" << d.x << ", " << d.y << ") scaled (" << d.sx
        << ", " << d.sy << "), colour 0x" << std::hex << d.colour << std::dec << "}";
}

// In the row-major matrix the translation is the fourth row, elements 12 to 14.
void PrintTo(const PrimitiveDraw& d, std::ostream* os) {
    *os << "{" << (d.texture.empty() ? "(no store texture)" : d.texture) << ", format 0x" << std::hex << d.fvf
        << std::dec << ", type " << d.primitiveType << " x " << d.primitiveCount << ", translation ("
        << d.world[12] << ", " << d.world[13] << ", " << d.world[14] << "), blend " << d.alphaBlend << " ("
        << d.srcBlend << ", " << d.destBlend << "), z test " << d.zEnable << "}";
}

void PrintTo(const SoundEvent& e, std::ostream* os) {
    *os << "{" << e.player << " " << (e.started ? "starts " : "stops ")
        << (e.segment.empty() ? "(another segment)" : e.segment) << "}";
}

void PrintTo(const PixelBox& box, std::ostream* os) {
    *os << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

// The eye must not be at the origin or straight above or below it, where forward or right has
// length 0 and the division fails, and the point must lie in front of the eye. For an eye at (0,
// 0, -10) the axes come out as forward (0, 0, 1), right (1, 0, 0) and up (0, 1, 0).
PixelBox BillboardPixels(const D3DXVECTOR3& eye, const D3DXVECTOR3& point, float width, float height) {
    // The view's axes: forward from the eye to the origin, right across it with y up, and up.
    const double e[3] = {eye.x, eye.y, eye.z};
    auto normalise = [](double* v) {
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (int i = 0; i < 3; ++i)
            v[i] /= length;
    };
    double forward[3] = {-e[0], -e[1], -e[2]};
    normalise(forward);
    double right[3] = {forward[2], 0, -forward[0]}; // (0, 1, 0) x forward
    normalise(right);
    const double up[3] = {forward[1] * right[2] - forward[2] * right[1],
                          forward[2] * right[0] - forward[0] * right[2],
                          forward[0] * right[1] - forward[1] * right[0]};
    const double p[3] = {point.x - e[0], point.y - e[1], point.z - e[2]};
    auto dot = [&p](const double* axis) { return p[0] * axis[0] + p[1] * axis[1] + p[2] * axis[2]; };
    // Pixels per unit of x / z and y / z: half the screen's height over the tangent of half the field of
    // view, the same across, where the aspect makes up for the wider screen.
    const double scale = 240.0 / std::tan(0.7853981 / 2);
    // The scale is about 579.4. From an eye at (0, 0, -10) the point (1, 0, 0) has depth 10, so cx
    // is about 320 + 57.9 = 377.9; y is subtracted because screen rows count downwards.
    const double depth = dot(forward);
    const double cx = 320 + scale * dot(right) / depth, cy = 240 - scale * dot(up) / depth;
    // Pixel i has its centre at i + 0.5, so this is the first pixel whose centre is at or past the
    // edge. A width of 32 around 320 has edges 304 and 336: the first gives 304, the second 336
    // and, less 1, the last column 335, so 32 columns in all.
    auto first = [](double edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
    return {first(cx - width / 2), first(cy - height / 2), first(cx + width / 2) - 1,
            first(cy + height / 2) - 1};
}

// Each edge is judged by itself: with 304 expected, 303 and 305 pass and 302 does not. A box one
// pixel larger on every side therefore passes too.
testing::AssertionResult WithinAPixel(const PixelBox& shown, const PixelBox& expected) {
    auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    if (near(shown.left, expected.left) && near(shown.top, expected.top) &&
        near(shown.right, expected.right) && near(shown.bottom, expected.bottom))
        return testing::AssertionSuccess();
    std::ostringstream text;
    text << "shown at ";
    PrintTo(shown, &text);
    text << ", expected within a pixel of ";
    PrintTo(expected, &text);
    return testing::AssertionFailure() << text.str();
}

// The top byte of rgb must be 0, because it is compared with masked pixels; 0xFF00FF00 would match
// nothing. The box spans all matches, so a single stray pixel of the colour elsewhere widens it.
PixelBox ColourPixels(uint32_t rgb) {
    const headless::Frame& frame = headless::LastFrame();
    // Starts inside out, so that the first match sets all four edges; with no match right stays at
    // -1, below left, which is the empty box.
    PixelBox box{frame.width, frame.height, -1, -1};
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if ((frame.pixels[static_cast<size_t>(y) * frame.width + x] & 0xFFFFFF) == rgb) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// Reads each texel as 32 bits without looking at the format, so it suits only textures with 32-bit
// texels.
std::vector<uint32_t> Texels(const tpCTexture& texture, int width, int height) {
    std::vector<uint32_t> texels;
    IDirect3DSurface8* surface = nullptr;
    if (!texture.m_Texture || FAILED(texture.m_Texture->GetSurfaceLevel(0, &surface))) return texels;
    D3DSURFACE_DESC desc{};
    D3DLOCKED_RECT locked{};
    if (SUCCEEDED(surface->GetDesc(&desc)) && SUCCEEDED(surface->LockRect(&locked, nullptr, 0))) {
        // The default INT32_MAX is cut to the texture's size. A caller asking for 100 columns of a
        // 64-wide texture gets rows of 64, and has to index the result by that width.
        const int columns = std::min(width, static_cast<int>(desc.Width));
        const int rows = std::min(height, static_cast<int>(desc.Height));
        for (int y = 0; y < rows; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) +
                                                                static_cast<size_t>(locked.Pitch) * y);
            texels.insert(texels.end(), row, row + columns);
        }
        surface->UnlockRect();
    }
    // Reached whether or not the lock succeeded, as the reference from GetSurfaceLevel is held
    // either way.
    surface->Release();
    return texels;
}

} // namespace scene
