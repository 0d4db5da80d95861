// Fuzzes the info texts that CGameData::InitGame reads and the scenes that show them. The first input byte
// chooses one of the seven files, the rest is that file; every other file is valid. After the load every
// field of the file's table must hold a terminated text, and the renderer of that table draws every entry,
// and the ids just outside the table, into its texture.
#include "fuzz/program_fuzz.h"
#include "game/model/game_data.h"
#include "game/scenes/scenes.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace {

using fuzz::Require;

constexpr int32_t kStateFileMenu = 12; // no day runs: the event task only draws its message window
constexpr int32_t kSubMission = 5;     // the message window shows mission texts
constexpr int kStatusRows = 12;        // the character screen's rows with a help text, and one more

CGameData& Game() { return g_GameData; }

template <int Lines>
void CheckFields(const InfoText<Lines>* table, int entries) {
    Require(table != nullptr);
    for (int e = 0; e < entries; ++e)
        for (const char(&line)[kInfoLineSize] : table[e].line)
            Require(std::memchr(line, '\0', sizeof line) != nullptr);
}

// Shows texts 0 to last + 1 in the message window of the event task, as the file menus (help texts) and
// the orders (mission texts) have it do.
void ShowInWindow(int32_t subState, int32_t last) {
    g_GameState = kStateFileMenu;
    g_SubState = subState;
    g_MessageHold = 0;
    g_IncomeMessageOn = 0;
    tpTask task{};
    for (int32_t n = 0; n <= last + 1; ++n) {
        g_HelpMessage = n;
        g_HelpMessageDrawn = -1;
        g_ResourceStore.g_TexHelpText.Release();
        EventTask(&task);
        Require(n == 0 || g_ResourceStore.g_TexHelpText.m_Texture != nullptr);
    }
}

void ShowClassInfo() {
    CheckFields(Game().m_ClassInfo.get(), Game().m_ClassCount + 1);
    for (int c = 0; c <= Game().m_ClassCount + 1; ++c)
        Require(RenderClassInfo(static_cast<uint8_t>(c)));
}

void ShowRaceInfo() {
    CheckFields(Game().m_RaceInfo.get(), Game().m_RaceCount + 1);
    for (int r = 0; r <= Game().m_RaceCount + 2; ++r) {
        g_HireRace = static_cast<uint8_t>(r);
        Require(RenderRaceInfo());
    }
}

void ShowItemInfo() {
    CheckFields(Game().m_ItemInfo.get(), Game().m_ItemCount + 1);
    for (int k = 0; k <= Game().m_ItemCount + 1; ++k)
        Require(RenderItemText(static_cast<uint8_t>(k)));
}

void ShowStatusInfo() {
    CheckFields(Game().m_StatusInfo.get(), kStatusTexts);
    for (int row = 0; row <= kStatusRows; ++row) {
        g_CharaRow = static_cast<uint8_t>(row);
        Require(RenderRowHelp());
    }
}

void ShowHelpTexts() {
    CheckFields(Game().m_InfoTexts.get(), kHelpTexts);
    ShowInWindow(0, kHelpTexts);
}

void ShowMissionTexts() {
    CheckFields(Game().m_MissionInfo.get(), kMissionTexts);
    ShowInWindow(kSubMission, kMissionTexts);
}

void ShowShopTexts() {
    CheckFields(Game().m_ShopInfo.get(), kShopTexts);
    for (int t = 0; t <= kShopTexts + 1; ++t)
        Require(RenderTopicText(static_cast<uint8_t>(t)));
}

struct InfoFile {
    const char* path;
    void (*show)();
};

const InfoFile kInfoFiles[] = {
    {"data/event/classinfo.dat", ShowClassInfo}, {"data/event/raceinfo.dat", ShowRaceInfo},
    {"data/event/iteminfo.dat", ShowItemInfo},   {"data/event/statusinfo.dat", ShowStatusInfo},
    {"data/event/info.dat", ShowHelpTexts},      {"data/event/missioninfo.dat", ShowMissionTexts},
    {"data/event/shopinfo.dat", ShowShopTexts},
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpProgramFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::remove("log.txt");
    const InfoFile& file = kInfoFiles[data[0] % std::size(kInfoFiles)];
    // The file of the last run is made valid again, then this run's file replaces its valid form.
    if (!datawriter::WriteDataSet(datawriter::MinimalDataSet()) ||
        !datawriter::WriteFile(file.path, std::string(reinterpret_cast<const char*>(data + 1), size - 1)))
        std::abort();
    Game().m_Loaded = 0; // every file is read again
    Require(Game().InitGame());
    file.show();
    return 0;
}
