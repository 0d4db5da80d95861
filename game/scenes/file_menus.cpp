// The load and save menus: the eight save slots (and, for loading, the new-game entry) beside a panel with
// the head of the chosen slot's file. Both ask through the event task's YES/NO prompt.
#include "engine/app/application.h"
#include "engine/app/frame_tasks.h"
#include "engine/sound/direct_music.h"
#include "game/model/codec.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr COLORREF kKeyGreen = 0x00FF00;
constexpr COLORREF kShadowBlack = 0x000000;
constexpr uint32_t kOpaque = 0xFF;

constexpr int32_t kSubNone = 0;
constexpr int32_t kSubPrompt = 1;
constexpr int32_t kSubAnswered = 2;

constexpr int32_t kStateCamp = 1;
constexpr int32_t kStateDayStart = 5;
constexpr int32_t kStateLoadFromCamp = 10;

constexpr uint8_t kNewGameEntry = 9;

// The layout both menus share: entry i (0-based) and the panel beside the chosen entry.
constexpr float kEntryBoxX = 20, kEntryBoxY = 10;
constexpr float kEntryLabelX = 25, kEntryLabelY = 15;
constexpr float kEntryStep = 35;
constexpr float kPanelX = 140, kPanelSy = 1.3f;

// What differs between the two menus.
struct FileMenu {
    int32_t entries;
    int32_t& cursor;
    int32_t idleHelp;     // shown while the menu waits for a choice
    int32_t questionHelp; // the prompt's question
};

int32_t g_LoadCursor = 1;
int32_t g_SaveCursor = 1;

const FileMenu kLoadMenu = {9, g_LoadCursor, 54, 14};
const FileMenu kSaveMenu = {8, g_SaveCursor, 56, 12};
constexpr int32_t kSavedHelp = 13;

// The panel's three lines, each with the number it shows from the head of the save file.
struct PanelLine {
    const char* format;
    int32_t y;
};

const PanelLine kPanelLines[] = {{"ゲームターン: %d", 18}, {"GOLD: %d Gp", 34}, {"サーバント数: %d", 50}};
constexpr size_t kHeadSize = 12; // turn, gold and servant count, 32-bit each

tpCTaskManager& Tasks() { return g_App->m_TaskManager; }

void Play(IDirectMusicSegment8* segment) { g_Sound.PlaySegment(segment, 0, nullptr, nullptr); }

// Reads the head of slot n's save file; false when the slot is empty: it has no file, or one too short for
// the head.
bool ReadSlotHead(uint8_t slot, int32_t (&head)[std::size(kPanelLines)]) {
    if (slot < 1 || slot > kSaveSlots) return false;
    char path[32];
    std::snprintf(path, sizeof path, "data\\save\\save%d.dat", slot);
    tpCFile file;
    uint8_t bytes[kHeadSize];
    if (!file.Open(path, "rb") || file.Read(bytes, kHeadSize) != kHeadSize) return false;
    RecordCodec io = RecordCodec::Reader(bytes);
    for (size_t i = 0; i < std::size(head); ++i)
        io.I32(4 * i, head[i]);
    return true;
}

bool SlotEmpty(uint8_t slot) {
    int32_t head[std::size(kPanelLines)];
    return !ReadSlotHead(slot, head);
}

void MoveCursor(const FileMenu& menu, int32_t step) {
    const int32_t next = menu.cursor + step;
    if (next < 1 || next > menu.entries) return; // the cursor stops at the ends
    menu.cursor = next;
    g_KeyWait = 10 / g_FrameStep;
    ShowSlotInfo(static_cast<uint8_t>(next));
    Play(g_SeCursor);
}

void LeaveForCamp(tpTask* task) {
    Play(g_SeCancel);
    Tasks().AddTask(2, CampTask);
    Tasks().RemoveTask(task);
    g_GameState = kStateCamp;
}

// The menu's keys while it waits for a choice; false when X has closed it.
bool TakeKeys(const FileMenu& menu, tpTask* task, bool mayLeave) {
    if (g_KeyWait != 0 || g_SubState != kSubNone) return true;
    if (g_KeyZ) {
        g_HelpMessage = menu.questionHelp;
        g_KeyWait = 10 / g_FrameStep;
        Play(g_SeDecide);
        g_SubState = kSubPrompt;
    } else if (g_KeyX) {
        if (!mayLeave) return true;
        LeaveForCamp(task);
        return false;
    } else if (g_KeyUp) {
        MoveCursor(menu, -1);
    } else if (g_KeyDown) {
        MoveCursor(menu, 1);
    }
    return true;
}

void DrawMenu(const FileMenu& menu) {
    CResourceStore& store = g_ResourceStore;
    for (int32_t i = 0; i < menu.entries; ++i) {
        tpCTexture& box = i + 1 == menu.cursor ? store.g_TexMenuBoxR : store.g_TexMenuBox;
        g_App->DrawSprite(&box, kEntryBoxX, kEntryBoxY + kEntryStep * i, 1, 1);
        g_App->DrawSprite(&store.g_NameTexFile[i], kEntryLabelX, kEntryLabelY + kEntryStep * i, 1, 1);
    }
    const float panelY = kEntryBoxY + kEntryStep * (menu.cursor - 1);
    g_App->DrawSprite(&store.g_TexWindow1, kPanelX, panelY, 1, kPanelSy);
    g_App->DrawSprite(&store.g_TexInfoText, kPanelX, panelY, 1, 1);
}

// Step 0 of a menu: the cursor on the first entry, its panel and the menu's help.
void OpenMenu(const FileMenu& menu, tpTask* task) {
    menu.cursor = 1;
    ShowSlotInfo(1);
    g_HelpMessage = menu.idleHelp;
    task->step = 1;
}

void Refuse(const FileMenu& menu) {
    Play(g_SeCancel);
    g_HelpMessage = menu.idleHelp;
}

// A slot whose panel shows a save but whose file would not load.
bool SaveRefused(uint8_t slot) {
    return !SlotEmpty(slot) && g_GameData.CheckSaveData(slot) == CGameData::SaveCheck::kRefused;
}

// YES starts a new game or loads the chosen slot, and the day begins. An empty slot, shown as NEW FILE,
// starts a new game as the new-game entry does; a save file that would be refused keeps the menu open and
// the game as it is.
void AnswerLoad(tpTask* task) {
    g_SubState = kSubNone;
    const uint8_t slot = static_cast<uint8_t>(g_LoadCursor);
    if (!g_PromptYes || (slot != kNewGameEntry && SaveRefused(slot))) {
        Refuse(kLoadMenu);
        return;
    }
    g_GameData.InitGame();
    if (slot != kNewGameEntry) g_GameData.OnLoadData(slot); // an empty slot fails to load: the new game stays
    Play(g_SeDecide);
    g_GameState = kStateDayStart;
    Tasks().RemoveTask(task);
}

// YES saves into the chosen slot and shows the new save in the panel; a failed save claims nothing.
void AnswerSave() {
    g_SubState = kSubNone;
    const uint8_t slot = static_cast<uint8_t>(g_SaveCursor);
    if (!g_PromptYes || !g_GameData.OnSaveData(slot)) {
        Refuse(kSaveMenu);
        return;
    }
    ShowSlotInfo(slot);
    Play(g_SeDecide);
    g_HelpMessage = kSavedHelp;
}

} // namespace

void LoadMenuTask(tpTask* task) {
    if (task->step == 0) {
        OpenMenu(kLoadMenu, task);
        return;
    }
    if (!TakeKeys(kLoadMenu, task, g_GameState == kStateLoadFromCamp)) return;
    DrawMenu(kLoadMenu);
    if (g_SubState == kSubAnswered) AnswerLoad(task);
}

void SaveMenuTask(tpTask* task) {
    if (task->step == 0) {
        OpenMenu(kSaveMenu, task);
        return;
    }
    if (!TakeKeys(kSaveMenu, task, true)) return;
    DrawMenu(kSaveMenu);
    if (g_SubState == kSubAnswered) AnswerSave();
}

bool ShowSlotInfo(uint8_t slot) {
    int32_t head[std::size(kPanelLines)];
    const bool saved = ReadSlotHead(slot, head);
    tpCTextLayer& layer = g_ResourceStore.g_TextLayerWide;
    layer.FillRectIMG(0, 0, 512, 64, kKeyGreen, false);
    if (!saved) {
        layer.DrawShadowText("NEW FILE", 12, 18, kShadowBlack);
    } else {
        for (size_t i = 0; i < std::size(kPanelLines); ++i) {
            char text[64];
            std::snprintf(text, sizeof text, kPanelLines[i].format, head[i]);
            layer.DrawShadowText(text, 12, kPanelLines[i].y, kShadowBlack);
        }
    }
    return g_ResourceStore.g_TexInfoText.CreateTextureFromBMP(g_App, &layer, kKeyGreen, kOpaque);
}
