// The scene test harness: the real task scheduler of the game's application object, run tick by tick on the
// headless host's virtual clock, in a fresh copy of the sample data set, with a seeded random source.
// Keys are pressed by tick, waits are on predicates with a tick limit, and what the scenes drew and played
// is logged with the store member names of the textures and segments ("g_TexMenuBox", "g_TexFace[3]",
// "g_SeCursor").
#pragma once

#include "engine/app/task_manager.h"
#include "engine/image/texture.h"
#include "platform/d3dx8.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace scene {

// One sprite draw of the device's sprite object (DrawSprite, DrawSpriteRect).
struct SpriteDraw {
    std::string texture;              // store member name; "" for a texture of no store member
    int32_t left, top, right, bottom; // source rectangle in texels
    float x, y;                       // top-left corner on the screen
    float sx, sy;                     // scale
    uint32_t colour;                  // modulation colour (0xFFFFFFFF unless given)
};

// One primitive draw of the device (DrawPrimitiveUP, DrawIndexedPrimitive, DrawPrimitive).
struct PrimitiveDraw {
    std::string texture; // store member name of stage 0's texture; "" for none or another texture
    uint32_t fvf;        // the vertex shader (flexible vertex format) in force
    uint32_t primitiveType;
    uint32_t primitiveCount;
    float world[16];   // the world transform in force, row-major
    bool alphaBlend;   // D3DRS_ALPHABLENDENABLE
    uint32_t srcBlend; // D3DRS_SRCBLEND
    uint32_t destBlend;
    bool zEnable; // D3DRS_ZENABLE
};

// The records as failures show them: names and numbers.
void PrintTo(const SpriteDraw& d, std::ostream* os);
void PrintTo(const PrimitiveDraw& d, std::ostream* os);

// A sound segment started or stopped on one of the two players.
struct SoundEvent {
    std::string player;  // "g_Sound" or "g_SoundMidi"
    std::string segment; // store global name ("g_SeCursor", "g_BgmNormal"); "" for another segment
    bool started;        // false: stopped
};
void PrintTo(const SoundEvent& e, std::ostream* os);

// The fixture of the scene tests. SetUp resets the host, puts the scene and engine globals back to the values
// the program starts with, copies the sample set into a temporary working directory, seeds rand with Seed(),
// and sets the program up as WinMain does (window, device, input, sound, the frame tasks), but without the
// opening: a test adds the tasks it needs or calls StartProgram.
class SceneTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual unsigned Seed() const { return 1; }

    // The opening task at level 1, as WinMain adds it.
    void StartProgram();
    // InitGame, InitResource and the projection scale that places billboards, as the title menu's
    // confirmation sets them up, after the wide text layer that the opening makes; false when either of the
    // first two fails.
    bool LoadGame();

    tpTask* AddTask(int level, tpTaskProc callback);
    bool TaskPresent(tpTaskProc callback) const;
    int TaskLevel(tpTaskProc callback) const; // -1 when absent
    std::vector<tpTaskProc> TasksAt(int level) const;

    // One tick: the clock moves one frame interval, window messages are handled, the keyboard is read and
    // every task runs once. The draw log then holds that tick's draws.
    void Tick(int count = 1);
    int TickCount() const;

    // Key names of the host's key table: "Z", "X", "Up", "Down", "Left", "Right", "LeftCtrl", "Escape".
    // Press waits (ticking) until the lock-out g_KeyWait is 0, holds the key for exactly one tick and
    // releases it; a held Z or X counts as held until released.
    void Press(const char* key);
    void Hold(const char* key);
    void Release(const char* key);

    // Ticks until the predicate holds, checking before each tick; at the limit the test fails with the
    // description and false comes back.
    bool WaitUntil(const std::function<bool()>& predicate, const std::string& description,
                   int tickLimit = 2000);
    bool WaitForState(int32_t gameState, int tickLimit = 2000);
    bool WaitForTask(tpTaskProc callback, int tickLimit = 2000);
    bool WaitForLogLine(const std::string& line, int tickLimit = 2000);

    // The draws of the last tick, in order, and the sprite draws of one texture among them.
    const std::vector<SpriteDraw>& Sprites() const;
    const std::vector<PrimitiveDraw>& Primitives() const;
    std::vector<SpriteDraw> SpritesOf(const std::string& texture) const;

    // Every sound started or stopped since SetUp (ClearSounds empties it), the texts of the message boxes
    // shown, and the lines of "log.txt" so far, one entry per line. Texts are in the game's own bytes
    // (Shift-JIS), the same as the test's own literals, which are compiled to that character set.
    const std::vector<SoundEvent>& Sounds() const;
    void ClearSounds();
    std::vector<std::string> BoxTexts() const;
    std::vector<std::string> LogLines() const;

    // Saves the last presented frame as a PNG; false when it cannot be written.
    bool SaveFrame(const std::string& path) const;
    // Compares the last presented frame, colour by colour, with the golden picture of that name in
    // tests/scenes/golden/; a frame that differs is saved beside the test's temporary files. With
    // WARBAND_UPDATE_GOLDEN=1 in the environment the frame becomes the golden picture instead.
    void ExpectFrameMatchesGolden(const std::string& name) const;

private:
    test::TempDir m_Dir;
};

// The first linked task record of a callback in the scheduler's pool; null when there is none.
const tpTask* TaskRecord(tpTaskProc callback);
// Removes every task of a callback, as the scenes do when they leave.
void RemoveTasks(tpTaskProc callback);

// The store member name of a texture ("g_TexFace[3]"), "" for none.
std::string TextureName(const void* texture);

// Replaces a texture by a 16 x 16 one of a single opaque colour (0xRRGGBB); false when it cannot be made.
// Drawn with blending by its alpha, or without blending, it leaves exactly that colour on the screen.
bool FillTexture(tpCTexture& texture, uint32_t rgb);

// A rectangle of screen pixels, its edges included; empty (right below left) when it holds none.
struct PixelBox {
    int left, top, right, bottom;
    bool operator==(const PixelBox&) const = default;
};
void PrintTo(const PixelBox& box, std::ostream* os);

// The pixels whose centres lie inside a billboard of width x height pixels centred where the game's camera
// at eye, looking at the origin, shows the world point on the 640 x 480 screen. Worked out from the view's
// field of view (pi / 4) and aspect (4 : 3) alone, apart from the engine's matrices and projection scale.
PixelBox BillboardPixels(const D3DXVECTOR3& eye, const D3DXVECTOR3& point, float width, float height);

// The box around the last presented frame's pixels of the colour (0xRRGGBB).
PixelBox ColourPixels(uint32_t rgb);

// Success when each edge of the box shown lies within a pixel of the expected one's: the engine's single
// precision may put a billboard's edge that falls near a pixel's centre on the other side of it.
testing::AssertionResult WithinAPixel(const PixelBox& shown, const PixelBox& expected);

// The texels of the top-left width x height region of a texture's top level (clipped to its size), row by
// row; empty for a texture that holds none.
std::vector<uint32_t> Texels(const tpCTexture& texture, int width = INT32_MAX, int height = INT32_MAX);

} // namespace scene
