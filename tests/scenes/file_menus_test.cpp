// The load and save menus on the scene harness, with the event task serving their prompt.
#include "engine/app/application.h"
#include "engine/app/frame_tasks.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/resource_tables.h"
#include "game/scenes/scenes.h"
#include "tests/scenes/event_support.h"
#include "tests/support/files.h"
#include "tests/support/scene_harness.h"
#include "tools/datawriter/datawriter.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using events::Sprite;

// The slot panel that shows these lines, 16 pixels apart from (12, 18) on, each over its black shadow.
std::vector<uint32_t> Panel(const std::vector<std::string>& lines) {
    tpCTextLayer& layer = g_ResourceStore.g_TextLayerWide;
    layer.FillRectIMG(0, 0, 512, 64, kKeyGreen, false);
    for (size_t i = 0; i < lines.size(); ++i)
        layer.DrawShadowText(lines[i].c_str(), 12, 18 + 16 * static_cast<int32_t>(i), 0);
    tpCTexture texture;
    EXPECT_TRUE(texture.CreateTextureFromBMP(g_App, &layer, kKeyGreen, 0xFF));
    return scene::Texels(texture);
}

std::vector<uint32_t> NewFilePanel() { return Panel({"NEW FILE"}); }

std::vector<uint32_t> SavePanel(int turn, int gold, int servants) {
    return Panel({"ゲームターン: " + std::to_string(turn), "GOLD: " + std::to_string(gold) + " Gp",
                  "サーバント数: " + std::to_string(servants)});
}

std::string SlotPath(int slot) { return "data/save/save" + std::to_string(slot) + ".dat"; }

// The head of a save file: turn, gold and servant count, 32-bit little-endian each.
std::string SaveHead(int32_t turn, int32_t gold, int32_t servants) {
    std::string bytes;
    for (int32_t value : {turn, gold, servants})
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
    return bytes;
}

// The contents of the eight slots' files; "" for a slot without one.
std::vector<std::string> SlotFiles() {
    std::vector<std::string> files;
    for (int slot = 1; slot <= 8; ++slot)
        files.push_back(fs::exists(SlotPath(slot)) ? test::ReadFile(SlotPath(slot)) : "");
    return files;
}

// Slots that hold a save of their own and slots left empty, for the tests that walk all of them.
const int kSavedSlots[] = {1, 2, 4, 5, 7};
int32_t SavedTurn(int slot) { return 10 + slot; }
int32_t SavedGold(int slot) { return 100 * slot; }

// The two menus: the task, its level and state, and its number of entries.
struct MenuCase {
    const char* name;
    tpTaskProc task;
    int level;
    int32_t gameState;
    int entries;
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

const MenuCase kLoadAtTitle = {"LoadAtTitle", LoadMenuTask, 4, 12, 9};
const MenuCase kLoadFromCamp = {"LoadFromCamp", LoadMenuTask, 3, 10, 9};
const MenuCase kSave = {"Save", SaveMenuTask, 3, 11, 8};

class FileMenuTest : public scene::SceneTest {
protected:
    // A new game of the sample set, as the title leaves it.
    void SetUp() override {
        SceneTest::SetUp();
        events::ResetMessageState();
        ASSERT_TRUE(LoadGame());
    }

    void TearDown() override {
        ::chmod("data/save", 0755);
        SceneTest::TearDown();
    }

    // The menu with the event task beside it, after its first tick.
    void Open(const MenuCase& menu) {
        g_GameState = menu.gameState;
        AddTask(menu.level, menu.task);
        if (!TaskPresent(EventTask)) AddTask(7, EventTask);
        Tick();
    }

    // A save of its own in each of kSavedSlots, the game itself left as it was.
    void WriteSavedSlots() {
        CGameData& g = g_GameData;
        const int32_t turn = g.m_Turn, funds = g.m_Funds;
        for (int slot : kSavedSlots) {
            g.m_Turn = SavedTurn(slot);
            g.m_Funds = SavedGold(slot);
            ASSERT_TRUE(g.OnSaveData(static_cast<uint8_t>(slot)));
        }
        g.m_Turn = turn;
        g.m_Funds = funds;
    }

    // Moves the cursor from entry 1 to an entry, asks, and answers YES.
    void Choose(int entry) {
        for (int e = 1; e < entry; ++e)
            Press("Down");
        Press("Z");
        ASSERT_EQ(g_SubState, 1);
        Press("Z");
        ASSERT_EQ(g_SubState, 2);
    }

    // The menu's draws of the last tick: the first of them, before the event task's window.
    std::vector<Sprite> MenuDraws(int entries) const {
        std::vector<Sprite> sprites;
        for (const scene::SpriteDraw& d : Sprites())
            sprites.push_back({d.texture, d.x, d.y, d.sx, d.sy});
        sprites.resize(std::min<size_t>(sprites.size(), 2 * entries + 2));
        return sprites;
    }

    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const scene::SoundEvent& e : Sounds())
            if (e.started && e.player == "g_Sound") names.push_back(e.segment);
        return names;
    }

    // The height of the slot panel, drawn before the event task's window; -1 when none is drawn.
    float PanelY() const {
        const std::vector<scene::SpriteDraw> panels = SpritesOf("g_TexWindow1");
        return panels.empty() ? -1 : panels.front().y;
    }
    std::vector<uint32_t> ShownPanel() const { return scene::Texels(g_ResourceStore.g_TexInfoText); }
};

// --- Layout and cursor
// ---------------------------------------------------------------------------------------

class Cursor : public FileMenuTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(Cursor, StopsAtTheEndsWithoutASound) {
    const MenuCase& menu = GetParam();
    Open(menu);
    EXPECT_TRUE(SpritesOf("g_TexMenuBox").empty()); // the first call only opens
    EXPECT_EQ(ShownPanel(), NewFilePanel());
    ClearSounds();
    Press("Up");
    std::vector<Sprite> layout;
    for (int i = 0; i < menu.entries; ++i) {
        layout.push_back({i == 0 ? "g_TexMenuBoxR" : "g_TexMenuBox", 20, 10 + 35.0f * i});
        layout.push_back({"g_NameTexFile[" + std::to_string(i) + "]", 25, 15 + 35.0f * i});
    }
    layout.push_back({"g_TexWindow1", 140, 10, 1, 1.3f});
    layout.push_back({"g_TexInfoText", 140, 10});
    EXPECT_EQ(MenuDraws(menu.entries), layout);
    EXPECT_EQ(g_KeyWait, 0);

    for (int e = 2; e <= menu.entries; ++e) {
        Press("Down");
        EXPECT_EQ(PanelY(), 10 + 35.0f * (e - 1));
    }
    const std::vector<scene::SpriteDraw> chosen = SpritesOf("g_TexMenuBoxR");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen.front().y, 10 + 35.0f * (menu.entries - 1));
    Press("Down");
    EXPECT_EQ(PanelY(), 10 + 35.0f * (menu.entries - 1));
    EXPECT_EQ(Played(), std::vector<std::string>(menu.entries - 1, "g_SeCursor"));
}

// The panel shows the file of the entry the cursor is on, going down and coming back up.
TEST_P(Cursor, PanelShowsTheChosenEntrysFile) {
    const MenuCase& menu = GetParam();
    WriteSavedSlots();
    std::vector<std::vector<uint32_t>> panels; // entry e at e - 1
    for (int e = 1; e <= menu.entries; ++e) {
        const bool saved =
            std::find(std::begin(kSavedSlots), std::end(kSavedSlots), e) != std::end(kSavedSlots);
        panels.push_back(saved ? SavePanel(SavedTurn(e), SavedGold(e), 0) : NewFilePanel());
    }
    Open(menu);
    EXPECT_EQ(ShownPanel(), panels[0]);
    for (int e = 2; e <= menu.entries; ++e) {
        Press("Down");
        EXPECT_EQ(ShownPanel(), panels[e - 1]) << "entry " << e << " going down";
    }
    for (int e = menu.entries - 1; e >= 1; --e) {
        Press("Up");
        EXPECT_EQ(ShownPanel(), panels[e - 1]) << "entry " << e << " going up";
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, Cursor, ::testing::Values(kLoadAtTitle, kSave),
                         [](const auto& param) { return std::string(param.param.name); });

// X leaves for the camp from the save menu and from a load menu opened in the camp; at the start of a game
// the player must load or start a new game.
struct LeaveCase {
    MenuCase menu;
    bool leaves;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.menu.name << (c.leaves ? ", leaves" : ", stays");
}

class Leave : public FileMenuTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leave, ForTheCampWhereAllowed) {
    const LeaveCase& c = GetParam();
    Open(c.menu);
    ClearSounds();
    Press("X");
    EXPECT_EQ(TaskPresent(c.menu.task), !c.leaves);
    EXPECT_EQ(TaskLevel(CampTask), c.leaves ? 2 : -1);
    EXPECT_EQ(g_GameState, c.leaves ? 1 : c.menu.gameState);
    EXPECT_EQ(Played(), c.leaves ? std::vector<std::string>{"g_SeCancel"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Menus, Leave,
                         ::testing::Values(LeaveCase{kLoadAtTitle, false}, LeaveCase{kLoadFromCamp, true},
                                           LeaveCase{kSave, true}),
                         [](const auto& param) { return std::string(param.param.menu.name); });

TEST_F(FileMenuTest, PromptTakesTheKeysWhileItIsOpen) {
    Open(kLoadFromCamp);
    Press("Z");
    ASSERT_EQ(g_SubState, 1);
    EXPECT_EQ(g_HelpMessage, 14);
    Press("Down"); // moves the prompt's cursor, not the menu's
    EXPECT_EQ(g_PromptChoice, 2);
    EXPECT_EQ(PanelY(), 10);
    EXPECT_EQ(SpritesOf("g_TexMenuBox").size(), 8u); // the menu keeps drawing
    Press("X");
    EXPECT_TRUE(TaskPresent(LoadMenuTask));
    ClearSounds();
    Press("Z"); // NO
    Tick();
    EXPECT_EQ(g_SubState, 0);
    EXPECT_EQ(g_HelpMessage, 54);
    EXPECT_EQ(Played(), std::vector<std::string>{"g_SeCancel"});
    EXPECT_TRUE(TaskPresent(LoadMenuTask));
    EXPECT_EQ(g_GameState, 10);
}

// --- Loading
// --------------------------------------------------------------------------------------------------

// YES on an entry: an empty slot and the new-game entry start a new game, a usable save replaces the game;
// either way the day starts with its events and the menu is gone.
struct LoadCase {
    const char* name;
    int entry;
    int32_t turn, funds;
};
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name << ": entry " << c.entry << ", turn " << c.turn << ", funds " << c.funds;
}

class Load : public FileMenuTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Load, StartsTheDay) {
    // A day-start script that only shows a text, so the day's first tick changes no state.
    ASSERT_TRUE(
        datawriter::WriteFile("data/event/event.esc", datawriter::ScriptFile({{0, {"morning"}, {}}})));
    const LoadCase& c = GetParam();
    CGameData& g = g_GameData;
    g.m_Turn = 7;
    g.m_Funds = 1234;
    ASSERT_TRUE(g.OnSaveData(2));
    g.m_Turn = 9;
    g.m_Funds = 5;
    Open(kLoadFromCamp);
    Choose(c.entry);
    ClearSounds();
    Tick();
    EXPECT_EQ(g.m_Turn, c.turn);
    EXPECT_EQ(g.m_Funds, c.funds);
    EXPECT_EQ(g_GameState, 5);
    EXPECT_EQ(g_SubState, 4); // the day-start script runs
    EXPECT_FALSE(TaskPresent(LoadMenuTask));
    EXPECT_EQ(Played(), std::vector<std::string>{"g_SeDecide"});
}

INSTANTIATE_TEST_SUITE_P(Entries, Load,
                         ::testing::Values(LoadCase{"EmptySlot", 3, 1, 0}, LoadCase{"Saved", 2, 7, 1234},
                                           LoadCase{"NewGame", 9, 1, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FileMenuTest, NewGameStartsTheSampleCampaignsFirstDay) {
    Open(kLoadAtTitle);
    Choose(9);
    Tick();
    EXPECT_EQ(g_GameState, 5);
    EXPECT_EQ(g_SubState, 4);
    EXPECT_EQ(g_GameData.m_Turn, 1);
    EXPECT_EQ(SpritesOf("g_TexWindow0").size(), 1u);
    Press("Z"); // the day's messages step with Z
    EXPECT_EQ(g_HelpMessage, 2);
    EXPECT_EQ(g_SubState, 4);
    EXPECT_EQ(SpritesOf("g_TexWindow0").size(), 1u);
}

TEST_F(FileMenuTest, DamagedSaveIsRefusedAndTheGameKept) {
    test::WriteFile(SlotPath(1), SaveHead(3, 50, 0)); // the head alone: the panel shows it, the load refuses
    CGameData& g = g_GameData;
    g.m_Turn = 9;
    g.m_Funds = 777;
    Open(kLoadFromCamp);
    EXPECT_EQ(ShownPanel(), SavePanel(3, 50, 0));
    Choose(1);
    ClearSounds();
    const size_t logged = LogLines().size();
    Tick();
    EXPECT_EQ(g.m_Turn, 9);
    EXPECT_EQ(g.m_Funds, 777);
    EXPECT_TRUE(TaskPresent(LoadMenuTask));
    EXPECT_EQ(g_GameState, 10);
    EXPECT_EQ(g_SubState, 0);
    EXPECT_EQ(g_HelpMessage, 54);
    EXPECT_EQ(Played(), std::vector<std::string>{"g_SeCancel"});
    // One line tells why; nothing was reset or loaded.
    const std::vector<std::string> log = LogLines();
    const std::vector<std::string> added(log.begin() + std::min(logged, log.size()), log.end());
    EXPECT_EQ(std::count(added.begin(), added.end(), ">>ERROR!! -CheckSaveData! slot 1: size"), 1);
    for (const std::string& line : added) {
        EXPECT_EQ(line.find("InitGame"), std::string::npos) << line;
        EXPECT_EQ(line.find("OnLoadData"), std::string::npos) << line;
    }
}

// A file too short for the head of a save is an empty slot: the panel says NEW FILE, YES starts a new game,
// and the next save into the slot replaces the file.
class ShortSave : public FileMenuTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(ShortSave, IsAnEmptySlotThatTheNextSaveReplaces) {
    test::WriteFile(SlotPath(3), SaveHead(3, 50, 0).substr(0, GetParam()));
    CGameData& g = g_GameData;
    g.m_Turn = 9;
    g.m_Funds = 777;
    Open(kLoadFromCamp);
    Press("Down");
    Press("Down");
    EXPECT_EQ(ShownPanel(), NewFilePanel());
    Press("Z");
    Press("Z");
    ClearSounds();
    Tick();
    EXPECT_EQ(g.m_Turn, 1);
    EXPECT_EQ(g.m_Funds, 0);
    EXPECT_EQ(g_GameState, 5);
    EXPECT_FALSE(TaskPresent(LoadMenuTask));
    EXPECT_EQ(Played(), std::vector<std::string>{"g_SeDecide"});

    // The day's script is left; the camp's save menu saves the new game into the slot.
    scene::RemoveTasks(EventTask);
    events::ResetMessageState();
    Open(kSave);
    Choose(3);
    Tick();
    EXPECT_EQ(test::ReadFile(SlotPath(3)).size(), 442u);
    EXPECT_EQ(ShownPanel(), SavePanel(1, 0, 0));
    EXPECT_EQ(g_HelpMessage, 13);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShortSave, ::testing::Values(0, 5, 11),
                         [](const auto& param) { return std::to_string(param.param) + "Bytes"; });

// --- Saving
// ---------------------------------------------------------------------------------------------------

// The save menu writes the slot its own cursor is on, whatever the load menu's cursor was left on: that
// slot's file holds the game, every other slot's file stays as it was.
struct SlotCase {
    int loadCursor; // the load menu's cursor when it was left for the camp
    int slot;       // the save menu's FILE chosen
};
void PrintTo(const SlotCase& c, std::ostream* os) {
    *os << "load cursor " << c.loadCursor << ", file " << c.slot;
}

class SaveInto : public FileMenuTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SaveInto, TheChosenSlotOnly) {
    const SlotCase& c = GetParam();
    WriteSavedSlots();
    Open(kLoadFromCamp);
    for (int e = 1; e < c.loadCursor; ++e)
        Press("Down");
    Press("X");
    ASSERT_FALSE(TaskPresent(LoadMenuTask));
    scene::RemoveTasks(CampTask);
    CGameData& g = g_GameData;
    g.m_Turn = 50;
    g.m_Funds = 999;
    std::vector<std::string> files = SlotFiles();
    Open(kSave);
    Choose(c.slot);
    Tick();
    EXPECT_EQ(ShownPanel(), SavePanel(50, 999, 0));
    const std::vector<std::string> after = SlotFiles();
    EXPECT_EQ(after[c.slot - 1].substr(0, 12), SaveHead(50, 999, 0));
    // The bytes are those the game's own save of it writes.
    ASSERT_TRUE(g.OnSaveData(static_cast<uint8_t>(c.slot)));
    EXPECT_EQ(after[c.slot - 1], test::ReadFile(SlotPath(c.slot)));
    files[c.slot - 1] = after[c.slot - 1];
    EXPECT_EQ(after, files) << "another slot's file changed";
}

INSTANTIATE_TEST_SUITE_P(Slots, SaveInto,
                         ::testing::Values(SlotCase{1, 4}, SlotCase{5, 2}, SlotCase{8, 8}, SlotCase{3, 6},
                                           SlotCase{7, 1}),
                         [](const auto& param) {
                             return "LoadCursor" + std::to_string(param.param.loadCursor) + "File" +
                                    std::to_string(param.param.slot);
                         });

TEST_F(FileMenuTest, SaveShowsTheNewSaveAtOnce) {
    CGameData& g = g_GameData;
    g.m_Turn = 7;
    g.m_Funds = 1234;
    g.m_RosterCount = 2;
    Open(kSave);
    ASSERT_EQ(ShownPanel(), NewFilePanel());
    Press("Z");
    EXPECT_EQ(g_HelpMessage, 12);
    Press("Z");
    ClearSounds();
    Tick();
    EXPECT_EQ(fs::file_size(SlotPath(1)), 442u + 184u * 2);
    EXPECT_EQ(ShownPanel(), SavePanel(7, 1234, 2));
    EXPECT_NE(SavePanel(7, 1234, 2), NewFilePanel());
    EXPECT_EQ(g_HelpMessage, 13);
    EXPECT_EQ(Played(), std::vector<std::string>{"g_SeDecide"});
    EXPECT_TRUE(TaskPresent(SaveMenuTask));
    EXPECT_EQ(g_SubState, 0);
}

TEST_F(FileMenuTest, FailedSaveClaimsNothing) {
    CGameData& g = g_GameData;
    g.m_Turn = 4;
    ASSERT_TRUE(g.OnSaveData(1));
    const std::string old = test::ReadFile(SlotPath(1));
    g.m_Turn = 8;
    Open(kSave);
    ASSERT_EQ(ShownPanel(), SavePanel(4, 0, 0));
    Press("Z");
    Press("Z");
    ClearSounds();
    ::chmod("data/save", 0555);
    test::WithoutRootRights([&] { Tick(); });
    EXPECT_EQ(test::ReadFile(SlotPath(1)), old);
    EXPECT_EQ(g_HelpMessage, 56);
    EXPECT_EQ(Played(), std::vector<std::string>{"g_SeCancel"});
    EXPECT_EQ(ShownPanel(), SavePanel(4, 0, 0));
}

} // namespace
