/*
 * Runs the whole game on the headless host, one tick at a time, and records what it draws and
 * plays. SetUp installs observers that append to g_Logs and then runs the program's own set-up;
 * Tick moves the clock and runs one pass, and the waiting functions repeat Tick until a condition
 * holds. The game keeps its state in globals that outlive a test, so TearDown has to put back what
 * the next SetUp expects. Textures and sounds are reported by name, found by comparing their
 * pointers with the tables below.
 */
#include "tests/support/scene_harness.h"

#include "engine/app/frame_tasks.h"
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
#include <cstring>
#include <iconv.h>
#include <iterator>

namespace scene {

namespace {

// A texture member of the store: one texture, or the first of an array of count.
struct TextureMember {
    const char* name;
    // Points at the texture object, not at its Direct3D texture, so the table stays right when
    // textures are loaded or released later.
    tpCTexture* first;
    size_t count;
    // Kept apart from count so that an array of one element still gets an index in its name.
    bool array;
};

TextureMember Member(const char* name, tpCTexture& texture) { return {name, &texture, 1, false}; }
template <size_t N>
TextureMember Member(const char* name, tpCTexture (&textures)[N]) {
    return {name, textures, N, true};
}

// The macro uses the member's own spelling as its reported name; the overloads above tell a single
// texture from an array.
#define M(member) Member(#member, g_ResourceStore.member)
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
    // The address of the global rather than its value, because the segments may be loaded or
    // replaced after this table is built.
    IDirectMusicSegment8* const* segment;
};
const NamedSegment kSegments[] = {
    {"g_SeCursor", &g_SeCursor},   {"g_SeDecide", &g_SeDecide},   {"g_SeCancel", &g_SeCancel},
    {"g_BgmNormal", &g_BgmNormal}, {"g_BgmBattle", &g_BgmBattle},
};

// What the observers saw; the draws are those of the current tick.
struct Logs {
    std::vector<SpriteDraw> sprites;
    std::vector<PrimitiveDraw> primitives;
    // Unlike the draws, sounds pile up across ticks until ClearSounds or the next SetUp.
    std::vector<SoundEvent> sounds;
    int ticks = 0;
};
Logs g_Logs;

void OnSprite(const d3d8::SpriteDrawCall& c) {
    // The name is looked up at once, since the texture may be released before the test reads the
    // log.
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
    // The call carries only a pointer to the matrix, so its values are copied while the call is
    // running.
    std::memcpy(draw.world, c.world->m, sizeof draw.world);
    g_Logs.primitives.push_back(std::move(draw));
}

const d3d8::DrawObserver kDrawObserver{OnSprite, OnPrimitive};

std::string PlayerName(IDirectMusicPerformance8* performance) {
    // The null checks keep a null performance from matching a player that has none yet.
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
    // Without a converter the text is returned as it came, in UTF-8.
    if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char buffer[256];
    // Each round converts at most one buffer of 256 bytes; E2BIG only means that it filled up, and
    // the next round goes on from there.
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        // Steps over one input byte and writes a '?' for it, so that the loop moves on and ends
        // even on broken input.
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
    if (level < 0 || level >= tpCTaskManager::kLevels) return callbacks;
    // The records of a level form a list linked by pool index, ended by -1.
    for (int i = tasks.m_LevelFirst[level]; i != -1; i = tasks.m_Pool[i].next)
        callbacks.push_back(tasks.m_Pool[i].callback);
    return callbacks;
}

// Frees every task record and clears the stop flag, so that the next test starts on an empty scheduler.
void ResetTasks(tpCTaskManager& tasks) {
    // The loop takes the head of the level again after each removal, so it relies on RemoveTask
    // moving m_LevelFirst on.
    for (int level = 0; level < tpCTaskManager::kLevels; ++level)
        while (tasks.m_LevelFirst[level] != -1)
            tasks.RemoveTask(&tasks.m_Pool[tasks.m_LevelFirst[level]]);
    // TaskRecord and RemoveTasks search the whole pool, so old callbacks must not stay in freed
    // records.
    std::fill(tasks.m_Pool, tasks.m_Pool + tpCTaskManager::kPoolSize, tpTask{});
    tasks.m_Stop = 0;
    tasks.m_RunLevel = 0;
}

} // namespace

std::string TextureName(const void* texture) {
    // Textures not loaded have a null m_Texture too, so a null argument would match the first of
    // them. An unknown texture also gives an empty name; the third of an array gives its name
    // followed by [2].
    if (!texture) return "";
    for (const TextureMember& m : kTextures)
        for (size_t i = 0; i < m.count; ++i)
            if (m.first[i].m_Texture == texture)
                return m.array ? std::string(m.name) + "[" + std::to_string(i) + "]" : m.name;
    return "";
}

void SceneTest::SetUp() {
    headless::Reset();
    test::CopyGeneratedSet();
    // Seeded before the set-up, so that random numbers drawn during it repeat from run to run as
    // well.
    crt::srand(Seed());
    g_Logs = {};
    // The observers go in before the set-up, so what it draws or plays is recorded too.
    d3d8::g_DrawObserver = &kDrawObserver;
    dmusic::g_PlayObserver = OnPlay;
    // A writable array, as the command line is a plain char pointer, and static so that it
    // outlives this call.
    static char commandLine[] = "";
    tpWinMainArgs args{GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL};
    // When this fails, GoogleTest skips the test body but still calls TearDown, which therefore
    // has to cope with a program only partly set up, for example one without a window.
    ASSERT_TRUE(SetUpProgram(&args, nullptr)) << "the program's set-up failed";
}

void SceneTest::TearDown() {
    CGameApp& app = g_GameApp;
    // The orderly end: the window is destroyed (OnDestroy runs), the quit message ends the loop, and what
    // follows the loop runs.
    if (app.m_Window) DestroyWindow(app.m_Window);
    MSG msg;
    // The quit message is taken off the queue as well, so that it cannot end the next test's
    // program. An empty queue also ends the loop.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT)
        DispatchMessageA(&msg);
    EndProgram();
    // What the static destructors do at the program's exit, so that the next test sets up afresh.
    g_SoundMidi.ReleaseAudio();
    g_Sound.ReleaseAudio();
    // Qualified to pick the input base class's Release.
    app.tpCDirectInput::Release();
    app.ReleaseDirectXObject();
    for (const TextureMember& m : kTextures)
        for (size_t i = 0; i < m.count; ++i)
            m.first[i].Release();
    ResetTasks(app.m_TaskManager);
    app.m_Window = nullptr;
    app.m_FrameInterval = 0;
    app.m_LastFrameTime = 0;
    // Press waits for this to reach zero, so a lock-out left over here would delay the next test's
    // first key.
    g_KeyWait = 0;
    g_Mp3Track = -1;
    // Drops a random source that a test may have installed.
    crt::SetRandSource(nullptr);
    d3d8::g_DrawObserver = nullptr;
    dmusic::g_PlayObserver = nullptr;
}

// Only queues the opening; it first runs in a later Tick. A test that wants the game loaded
// without playing the opening calls LoadGame instead.
void SceneTest::StartProgram() { AddTask(1, OpeningTask); }

bool SceneTest::LoadGame() {
    // The opening makes the wide text layer before the title's confirmation loads the rest.
    if (!kWideTextLayer.layer->m_MemoryDC) {
        // Skipped when the layer already has its memory DC, so LoadGame also works after the
        // opening has run.
        if (!kWideTextLayer.layer->CreateSurface(kWideTextLayer.width, kWideTextLayer.height)) return false;
        SetTextLayerFont(kWideTextLayer);
    }
    // InitResource runs only if InitGame succeeded.
    return g_GameData.InitGame() && InitResource();
}

tpTask* SceneTest::AddTask(int level, tpTaskProc callback) {
    return g_GameApp.m_TaskManager.AddTask(static_cast<uint8_t>(level), callback);
}

bool SceneTest::TaskPresent(tpTaskProc callback) const { return TaskLevel(callback) != -1; }

// Searches the levels upwards, so a callback present on several gives the lowest; -1 means it is
// on none.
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

void SceneTest::Tick(int count) {
    CGameApp& app = g_GameApp;
    for (int n = 0; n < count; ++n) {
        // Cleared before each pass, so after Tick(5) only the draws of the fifth tick remain.
        g_Logs.sprites.clear();
        g_Logs.primitives.clear();
        // Moved by one whole frame interval before the pass, which is also the time at which Hold
        // and Release make their keys due.
        headless::AdvanceClock(app.m_FrameInterval);
        RunTickPass();
        ++g_Logs.ticks;
    }
}

int SceneTest::TickCount() const { return g_Logs.ticks; }

void SceneTest::Hold(const char* key) {
    // Due at the next tick's clock: the tick reads it after handling the messages.
    if (!headless::ScheduleKey(headless::Clock() + g_GameApp.m_FrameInterval, key, true))
        ADD_FAILURE() << "no key named " << key;
}

void SceneTest::Release(const char* key) {
    if (!headless::ScheduleKey(headless::Clock() + g_GameApp.m_FrameInterval, key, false))
        ADD_FAILURE() << "no key named " << key;
}

void SceneTest::Press(const char* key) {
    // A press during the lock-out could go unnoticed, so it is waited out first; if it does not
    // end, WaitUntil has already reported the failure and no key is sent.
    if (!WaitUntil([] { return g_KeyWait == 0; },
                   std::string("the key lock-out ends before ") + key + " is pressed"))
        return;
    Hold(key);
    Tick();
    // Takes effect in the next tick, so the key is still down when Press returns. A caller that
    // needs it up must tick once more.
    Release(key);
}

bool SceneTest::WaitUntil(const std::function<bool()>& predicate, const std::string& description,
                          int tickLimit) {
    // Tested before each tick, so a condition that already holds costs no time. With a limit of 3
    // there are at most three ticks and four tests, the last one below.
    for (int n = 0; n < tickLimit; ++n) {
        if (predicate()) return true;
        Tick();
    }
    if (predicate()) return true;
    // This does not stop the test, so callers have to look at the returned value.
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
            // The log is read again at each check, and the line must match as a whole, not as a
            // part of a longer one.
            const std::vector<std::string> lines = LogLines();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        },
        "log.txt holds the line \"" + line + "\"", tickLimit);
}

const std::vector<SpriteDraw>& SceneTest::Sprites() const { return g_Logs.sprites; }

const std::vector<PrimitiveDraw>& SceneTest::Primitives() const { return g_Logs.primitives; }

std::vector<SpriteDraw> SceneTest::SpritesOf(const std::string& texture) const {
    std::vector<SpriteDraw> of;
    // Matches the full reported name, so a texture in an array needs its index, as in TextureName.
    std::copy_if(g_Logs.sprites.begin(), g_Logs.sprites.end(), std::back_inserter(of),
                 [&texture](const SpriteDraw& d) { return d.texture == texture; });
    return of;
}

const std::vector<SoundEvent>& SceneTest::Sounds() const { return g_Logs.sounds; }

void SceneTest::ClearSounds() { g_Logs.sounds.clear(); }

std::vector<std::string> SceneTest::BoxTexts() const {
    std::vector<std::string> texts;
    // Turned back into the game's code page so that tests can compare with the game's own strings
    // byte for byte.
    for (const headless::Box& box : headless::Boxes())
        texts.push_back(Utf8ToCp932(box.text));
    return texts;
}

std::vector<std::string> SceneTest::LogLines() const { return test::ReadLines("log.txt"); }

bool SceneTest::SaveFrame(const std::string& path) const {
    // False before the first frame, without writing a file.
    return headless::FrameCount() > 0 && headless::SavePng(headless::LastFrame(), path.c_str());
}

void SceneTest::ExpectFrameMatchesGolden(const std::string& name) const {
    const std::string golden = std::string(WARBAND_SCENE_GOLDEN_DIR) + "/" + name;
    const char* update = std::getenv("WARBAND_UPDATE_GOLDEN");
    // Only the value 1 rewrites the golden picture from the current frame; anything else compares.
    if (update && std::string(update) == "1") {
        EXPECT_TRUE(SaveFrame(golden)) << "cannot write " << golden;
        return;
    }
    int width = 0, height = 0;
    std::vector<uint32_t> expected;
    ASSERT_TRUE(test::ReadPng(golden, &width, &height, &expected)) << "cannot read " << golden;
    const headless::Frame& frame = headless::LastFrame();
    // With equal sizes, every index into expected is also within the frame's pixels.
    ASSERT_EQ(width, frame.width) << golden;
    ASSERT_EQ(height, frame.height) << golden;
    size_t differing = 0;
    // Alpha is masked off, so only the visible colour counts, and a single differing bit makes a
    // pixel differ.
    for (size_t i = 0; i < expected.size(); ++i)
        if ((expected[i] & 0xFFFFFF) != (frame.pixels[i] & 0xFFFFFF)) ++differing;
    if (differing == 0) return;
    // The differing frame is kept in the test's temporary folder for comparison with the golden
    // one.
    const std::string actual = testing::TempDir() + "actual_" + name;
    SaveFrame(actual);
    ADD_FAILURE() << differing << " pixels differ from " << golden << "; this frame: " << actual;
}

const tpTask* TaskRecord(tpTaskProc callback) {
    const tpCTaskManager& tasks = g_GameApp.m_TaskManager;
    // Goes through the pool slot by slot, not along the level lists as TaskLevel does. The pointer
    // leads into the pool, so it shows another task once the slot is used again.
    for (int i = 0; i < tpCTaskManager::kPoolSize; ++i)
        if (tasks.m_Pool[i].callback == callback) return &tasks.m_Pool[i];
    return nullptr;
}

void RemoveTasks(tpTaskProc callback) {
    tpCTaskManager& tasks = g_GameApp.m_TaskManager;
    // Walking by slot keeps the loop independent of the list links that RemoveTask changes, and
    // removes every match, not just the first.
    for (int i = 0; i < tpCTaskManager::kPoolSize; ++i)
        if (tasks.m_Pool[i].callback == callback) tasks.RemoveTask(&tasks.m_Pool[i]);
}

std::vector<uint32_t> Texels(const tpCTexture& texture, int width, int height) {
    std::vector<uint32_t> texels;
    IDirect3DSurface8* surface = nullptr;
    // The result is empty when there is no texture or its top level cannot be had.
    if (!texture.m_Texture || FAILED(texture.m_Texture->GetSurfaceLevel(0, &surface))) return texels;
    D3DSURFACE_DESC desc{};
    D3DLOCKED_RECT locked{};
    if (SUCCEEDED(surface->GetDesc(&desc)) && SUCCEEDED(surface->LockRect(&locked, nullptr, 0))) {
        // Cut to the surface's size, so asking for 64 x 64 of a 32 x 16 texture returns 512 texels
        // with rows of 32.
        const int columns = std::min(width, static_cast<int>(desc.Width));
        const int rows = std::min(height, static_cast<int>(desc.Height));
        for (int y = 0; y < rows; ++y) {
            // Pitch counts bytes, so the row is found with a byte pointer before it is read as
            // 32-bit texels; the texture must have a 32-bit format.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) +
                                                                static_cast<size_t>(locked.Pitch) * y);
            texels.insert(texels.end(), row, row + columns);
        }
        surface->UnlockRect();
    }
    // Gives back the reference from GetSurfaceLevel, whether or not the lock succeeded.
    surface->Release();
    return texels;
}

} // namespace scene
