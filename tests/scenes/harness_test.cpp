// The scene harness itself: key presses land on their tick, draws and sounds are logged under their store
// names, and a wait that never ends fails with what it waited for.
#include "tests/support/scene_harness.h"

#include "engine/app/frame_tasks.h"
#include "engine/input/direct_input.h"
#include "engine/sound/direct_music.h"
#include "game/app/game_app.h"
#include "game/scenes/resource_store.h"

#include <gtest/gtest-spi.h>

namespace {

using scene::SceneTest;

// The ticks (counted by the task's own runs from 1) on which a level-1 task saw Z down.
int g_Runs = 0;
std::vector<int> g_ZSeen;
void WatchZTask(tpTask*) {
    ++g_Runs;
    if (g_KeyZ) g_ZSeen.push_back(g_Runs);
}

struct PressCase {
    int keyWait;            // the lock-out when the presses start
    int presses;            // Press("Z") calls in a row
    std::vector<int> ticks; // the ticks that see Z down, after the 2 quiet ticks before
};
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << "lock-out " << c.keyWait << ", " << c.presses << " presses, Z seen on "
        << testing::PrintToString(c.ticks);
}

class KeyPressTest : public SceneTest, public testing::WithParamInterface<PressCase> {};

TEST_P(KeyPressTest, IsSeenOnExactlyItsTick) {
    g_Runs = 0;
    g_ZSeen.clear();
    AddTask(1, WatchZTask);
    Tick(2);
    g_KeyWait = GetParam().keyWait;
    for (int i = 0; i < GetParam().presses; ++i)
        Press("Z");
    Tick(3);
    EXPECT_EQ(g_ZSeen, GetParam().ticks);
    EXPECT_EQ(g_Runs, TickCount());
}

// The lock-out is waited out (EndFrameTask counts it down once a tick), and a press holds it at 1 for the
// tick after, while Z is still down, so presses in a row are two ticks apart.
INSTANTIATE_TEST_SUITE_P(Harness, KeyPressTest,
                         testing::Values(PressCase{0, 1, {3}}, PressCase{3, 1, {6}},
                                         PressCase{0, 3, {3, 5, 7}}));

// A task that draws two store textures and one of no store member with the sprite object, then one triangle
// pair of the device with g_TexFace[3] at stage 0; only on its first run.
tpCTexture g_Other;
D3DMATRIX g_World;
void DrawOnceTask(tpTask* task) {
    if (task->step++ != 0) return;
    CGameApp& app = g_GameApp;
    app.DrawSpriteRect(&g_ResourceStore.g_TexFace[3], 100.0f, 50.0f, 0, 0, 32, 16, 2.0f, 1.5f);
    app.DrawSprite(&g_ResourceStore.g_TexMenuBox, 10.0f, 20.0f, 1.0f, 1.0f);
    app.DrawSprite(&g_Other, 0.0f, 0.0f, 1.0f, 1.0f);
    IDirect3DDevice8* device = app.m_Device;
    device->SetTexture(0, g_ResourceStore.g_TexFace[3].m_Texture);
    device->SetTransform(D3DTS_WORLD, &g_World);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    const struct {
        float x, y, z;
        D3DCOLOR colour;
        float u, v;
    } strip[4] = {{0, 0, 0, 0xFFFFFFFF, 0, 0},
                  {1, 0, 0, 0xFFFFFFFF, 1, 0},
                  {0, 1, 0, 0xFFFFFFFF, 0, 1},
                  {1, 1, 0, 0xFFFFFFFF, 1, 1}};
    device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof strip[0]);
    device->SetTexture(0, nullptr);
}

TEST_F(SceneTest, DrawLogNamesTexturesByStoreMember) {
    const char* face = "resource\\texture\\face\\coo.bmp";
    ASSERT_TRUE(g_ResourceStore.g_TexFace[3].LoadTexture(&g_GameApp, face, 0, 0xFF));
    ASSERT_TRUE(g_ResourceStore.g_TexMenuBox.LoadTexture(&g_GameApp, face, 0, 0xFF));
    ASSERT_TRUE(g_Other.LoadTexture(&g_GameApp, face, 0, 0xFF));
    g_World = D3DMATRIX{};
    g_World._11 = 2.0f;
    g_World._22 = g_World._33 = g_World._44 = 1.0f;
    g_World._41 = 5.0f;
    AddTask(1, DrawOnceTask);
    Tick();

    struct Expected {
        const char* texture;
        int32_t left, top, right, bottom;
        float x, y, sx, sy;
    };
    const Expected expected[] = {
        {"g_TexFace[3]", 0, 0, 32, 16, 100.0f, 50.0f, 2.0f, 1.5f},
        {"g_TexMenuBox", 0, 0, 128, 128, 10.0f, 20.0f, 1.0f, 1.0f},
        {"", 0, 0, 128, 128, 0.0f, 0.0f, 1.0f, 1.0f},
    };
    ASSERT_EQ(Sprites().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const scene::SpriteDraw& d = Sprites()[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(d.texture, e.texture);
        EXPECT_EQ(std::vector<int32_t>({d.left, d.top, d.right, d.bottom}),
                  std::vector<int32_t>({e.left, e.top, e.right, e.bottom}));
        EXPECT_EQ(std::vector<float>({d.x, d.y, d.sx, d.sy}), std::vector<float>({e.x, e.y, e.sx, e.sy}));
        EXPECT_EQ(d.colour, 0xFFFFFFFFu);
    }
    ASSERT_EQ(SpritesOf("g_TexMenuBox").size(), 1u);
    EXPECT_EQ(SpritesOf("g_TexMenuBox")[0].x, 10.0f);

    ASSERT_EQ(Primitives().size(), 1u);
    const scene::PrimitiveDraw& p = Primitives()[0];
    EXPECT_EQ(p.texture, "g_TexFace[3]");
    EXPECT_EQ(p.fvf, static_cast<uint32_t>(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1));
    EXPECT_EQ(p.primitiveType, static_cast<uint32_t>(D3DPT_TRIANGLESTRIP));
    EXPECT_EQ(p.primitiveCount, 2u);
    EXPECT_EQ(p.world[0], 2.0f);
    EXPECT_EQ(p.world[12], 5.0f);
    EXPECT_TRUE(p.alphaBlend);
    EXPECT_EQ(p.srcBlend, static_cast<uint32_t>(D3DBLEND_SRCALPHA)); // as the frame's begin sets it
    EXPECT_EQ(p.destBlend, static_cast<uint32_t>(D3DBLEND_ONE));
    EXPECT_FALSE(p.zEnable);

    // The log holds the last tick's draws only.
    Tick();
    EXPECT_TRUE(Sprites().empty());
    EXPECT_TRUE(Primitives().empty());
    g_Other.Release();
}

// A task that plays the cursor sound and stops everything on g_Sound, then shows a box, on its first run.
void SoundAndBoxTask(tpTask* task) {
    if (task->step++ != 0) return;
    g_Sound.PlaySegment(g_SeCursor, 0, nullptr, nullptr);
    g_SoundMidi.StopSegment(g_SeCursor);
    g_Sound.StopAll();
    MessageBoxA(nullptr, "セーブデータが壊れています", "warband", MB_OK);
    tpCLog::Write("a line of the test");
}

TEST_F(SceneTest, SoundsBoxesAndLogLinesAreLogged) {
    ASSERT_TRUE(g_Sound.LoadSegment(&g_SeCursor, "wave\\bse_b3.wav"));
    AddTask(1, SoundAndBoxTask);
    Tick();
    struct Expected {
        const char* player;
        const char* segment;
        bool started;
    };
    const Expected expected[] = {
        {"g_Sound", "g_SeCursor", true}, {"g_SoundMidi", "g_SeCursor", false}, {"g_Sound", "", false}};
    ASSERT_EQ(Sounds().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Sounds()[i].player, expected[i].player);
        EXPECT_EQ(Sounds()[i].segment, expected[i].segment);
        EXPECT_EQ(Sounds()[i].started, expected[i].started);
    }
    ClearSounds();
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"セーブデータが壊れています"});
    EXPECT_TRUE(WaitForLogLine("a line of the test", 0));
    g_Sound.UnloadSegment(g_SeCursor);
    SafeRelease(g_SeCursor);
}

TEST_F(SceneTest, WaitThatNeverHoldsFailsWithItsDescriptionAtTheLimit) {
    bool result = true;
    EXPECT_NONFATAL_FAILURE(result = WaitUntil([] { return false; }, "the moon is blue", 5),
                            "not reached within 5 ticks: the moon is blue");
    EXPECT_FALSE(result);
    EXPECT_EQ(TickCount(), 5);

    // A predicate that comes true ends the wait without another tick.
    EXPECT_TRUE(WaitUntil([this] { return TickCount() == 8; }, "three more ticks", 10));
    EXPECT_EQ(TickCount(), 8);
    EXPECT_NONFATAL_FAILURE(WaitForState(-7, 2), "g_GameState is -7");
}

} // namespace
