// Bad files met by the whole program on the headless host. Each case damages one file of a fresh copy of the
// sample data set, plays the keys that make the program read it, and checks that the program ends in order
// (by its own box, with 1, when it cannot start; or by Escape, with 0, after it wrote its log line), that its
// log is whole, and that no file of the set has changed.
#include "game/model/game_data.h"
#include "tests/e2e/program_run.h"
#include "tests/sampledata/sample_fixture.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tools/datawriter/datawriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kStart = 5'000'000; // the headless clock's start value
constexpr uint32_t kKeyStep = 400;     // ms between two presses: past the lock-out of the one before
constexpr uint32_t kKeyHold = 48;      // three ticks
constexpr int kTimeoutMs = 120'000;    // a program still running by then hangs

// UTF-8 text, as the headless host writes a box's text on standard error.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// ---- Damage ---------------------------------------------------------------------------------------------

std::string Cut(std::string bytes, size_t size) {
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

std::string PutLE32(std::string bytes, size_t at, uint32_t value) {
    if (bytes.size() < at + 4) bytes.resize(at + 4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

std::string PutBE32(std::string bytes, size_t at, uint32_t value) {
    if (bytes.size() < at + 4) bytes.resize(at + 4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * (3 - i)));
    return bytes;
}

// An edit's result that removes the file.
constexpr std::nullopt_t kGone = std::nullopt;

std::string RandomBytes(size_t size) {
    std::mt19937 generator(26);
    std::string bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(generator());
    return bytes;
}

// ---- Key routes -----------------------------------------------------------------------------------------

// The keys that take the program to where it reads a file, pressed kKeyStep apart from 200 ms on; Escape
// follows, which ends the program on every screen.
struct Route {
    const char* name;
    std::vector<const char*> keys;
};

// The opening skipped, the title confirmed: the game data and the resources are loaded.
const Route kTitle = {"title", {"Z", "Z"}};
// Then slot 1 and YES on the load menu: slot 1's save is read, or without one a new game starts, and the
// day's first script runs.
const Route kSlot1 = {"load slot 1", {"Z", "Z", "Z", "Z"}};
// Slot 2's party of three loaded; the first day's five messages; the orders from the camp's fourth entry,
// party 1 sent to Quark Fort and the orders confirmed; the area event's two messages, after which the battle
// starts there and its field reads the city's map.
const Route kBattle = {"battle at Quark Fort",
                       {"Z",    "Z",    "Down", "Z",    "Z", // title, slot 2, YES
                        "Z",    "Z",    "Z",    "Z",    "Z", // the first day's messages
                        "Down", "Down", "Down", "Z",         // the camp's orders
                        "Z",    "Down", "Z",    "Down", "Z", // party 1 to Quark Fort, confirmed
                        "Z",    "Z"}};                       // the area event's messages

std::string Scenario(const Route& route) {
    std::ostringstream out;
    uint32_t at = kStart + 200;
    auto press = [&out, &at](const char* key) {
        out << "key " << at << ' ' << key << " down\n";
        out << "key " << at + kKeyHold << ' ' << key << " up\n";
        at += kKeyStep;
    };
    for (const char* key : route.keys)
        press(key);
    at += 2 * kKeyStep;
    press("Escape");
    return out.str();
}

// ---- The run --------------------------------------------------------------------------------------------

// Every file of the tree under the working directory with its bytes, but for what the program itself
// writes there: its log and the tick trace of the headless program.
std::map<std::string, std::string> Tree() {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
        const std::string path = fs::relative(entry.path(), ".").generic_string();
        if (!entry.is_regular_file() || path == "log.txt" || path == "ticks.txt") continue;
        files[path] = test::ReadFile(path);
    }
    return files;
}

// The files that are new, gone or changed between two trees.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    for (const auto& [path, bytes] : after) {
        auto it = before.find(path);
        if (it == before.end() || it->second != bytes) changed.push_back(path);
    }
    for (const auto& [path, bytes] : before)
        if (!after.count(path)) changed.push_back(path);
    return changed;
}

// The texts of the boxes the program showed: the lines "[caption] text" of its output.
std::vector<std::string> Boxes(const std::string& output) {
    std::vector<std::string> boxes;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        const size_t close = line.find("] ");
        if (line.rfind('[', 0) == 0 && close != std::string::npos) boxes.push_back(line.substr(close + 2));
    }
    return boxes;
}

struct Outcome {
    int exitCode = -1; // -1: killed at the time limit, or ended by a signal
    std::vector<std::string> boxes;
    std::vector<std::string> log;
    std::string output;
};

// Runs the headless program in the working directory along the route; the scenario and the program's
// output go into the folder above, outside the set.
Outcome RunProgram(const Route& route) {
    test::WriteFile("../scenario.txt", Scenario(route));
    Outcome outcome;
    {
        test::Child program(WARBAND_HEADLESS, {"../scenario.txt"}, {}, "../output.txt");
        outcome.exitCode = program.WaitForExit(kTimeoutMs);
    }
    outcome.output = test::ReadFile("../output.txt");
    outcome.boxes = Boxes(outcome.output);
    outcome.log = test::ReadLines("log.txt");
    return outcome;
}

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The log's error lines and the lines that name what failed, for a failure's message.
std::string Errors(const std::vector<std::string>& log) {
    std::string errors;
    for (const std::string& line : log)
        if (line.find("ERROR") != std::string::npos || line.find("->") != std::string::npos)
            errors += line + "\n";
    return errors;
}

// Saves written by the game itself over the sample set: a new game in slot 1, and in slot 2 a new game with
// a party of three hired into party 1.
void WriteSaves() {
    auto game = std::make_unique<CGameData>();
    ASSERT_TRUE(game->InitGame());
    ASSERT_TRUE(game->OnSaveData(1));
    game->m_Funds = 100000;
    game->m_CostLimit = 100;
    const uint8_t formation[][2] = {{1, 1}, {2, 3}, {4, 2}}; // cell, class
    for (const auto& [cell, classId] : formation) {
        const uint8_t u = game->FindFreeRosterSlot();
        ASSERT_TRUE(game->HireUnit(u, 1, classId));
        ASSERT_TRUE(game->SetPartyMember(1, cell, u));
    }
    ASSERT_TRUE(game->OnSaveData(2));
    fs::remove("log.txt");
}

// Each run works in a fresh copy of the set with the two saves, in a folder of its own within the test's
// temporary directory.
class BadFiles : public testing::Test {
protected:
    void EnterFreshSet(const std::string& name) {
        fs::current_path(m_Dir.Path());
        fs::create_directory(name);
        fs::current_path(name);
        test::CopyGeneratedSet();
        WriteSaves();
    }
    void TearDown() override { fs::current_path(m_Dir.Path()); }

    test::TempDir m_Dir;
};

// ---- The cases ------------------------------------------------------------------------------------------

struct Case {
    const char* file;                                            // in the set
    const char* damage;                                          // what is wrong with it
    std::function<std::optional<std::string>(std::string)> edit; // kGone: the file is removed
    const Route& route;
    std::vector<std::string> boxes; // every box shown, in order
    const char* line;               // a line of log.txt; null: the box is what tells
    int exitCode;
};

// clang-format off
const Case kCases[] = {
    {"data/class.dat", "cut in the middle of its records",
     [](std::string b) { return Cut(b, b.size() / 2); }, kTitle,
     {Utf8(u8"クラスデータの読み込みに失敗しました！"), Utf8(u8"ゲームデータの初期化に失敗しました！")},
     "＞ERROR!! FileSize[data\\class.dat]", 1},
    {"data/skill.gsc", "a record count of 2^31 - 1",
     [](std::string b) { return PutLE32(b, 0, 0x7FFFFFFF); }, kTitle,
     {Utf8(u8"スキルデータファイルのオープンに失敗しました"), Utf8(u8"ゲームデータの初期化に失敗しました！")},
     "＞ERROR!! FileSize[data\\skill.gsc]", 1},
    {"data/enemy.dat", "a count byte past its records",
     [](std::string b) { return Cut(b, b.size() - 1); }, kTitle,
     {Utf8(u8"ゲームデータの初期化に失敗しました！")}, "＞ERROR!! FileSize[data\\enemy.dat]", 1},
    {"data/event/info.dat", "gone",
     [](std::string) { return kGone; }, kTitle,
     {Utf8(u8"ゲームデータの初期化に失敗しました！")}, ">>ERROR!! -LoadInfoMesText!", 1},
    {"data/event/event.esc", "4 KB of random bytes",
     [](std::string) { return RandomBytes(4096); }, kSlot1,
     {}, "＞ERROR!! FileCount[data\\event\\event.esc]", 0},
    {"data/event/event_mis.esc", "a command count past its end",
     [](std::string b) { return PutLE32(b, 4, 0x7FFFFFFF); }, kBattle,
     {}, "＞ERROR!! FileSize[data\\event\\event_mis.esc]", 0},
    {"data/save/save1.dat", "cut inside its head: an empty slot, a new game",
     [](std::string b) { return Cut(b, 11); }, kSlot1,
     {}, ">>ERROR!! -OnLoadData! size", 0},
    {"data/save/save1.dat", "a roster count of 2^31 - 1",
     [](std::string b) { return PutLE32(b, 8, 0x7FFFFFFF); }, kSlot1,
     {}, ">>ERROR!! -CheckSaveData! slot 1: size", 0},
    {"data/save/save1.dat", "party 1's first cell names unit 30 of an empty roster",
     [](std::string b) { b[12] = 30; return b; }, kSlot1,
     {}, ">>ERROR!! -CheckSaveData! slot 1: formation", 0},
    {"resource/texture/title.bmp", "a width and height of 2^31 - 1",
     [](std::string b) { return PutLE32(PutLE32(b, 18, 0x7FFFFFFF), 22, 0x7FFFFFFF); }, kTitle,
     {Utf8(u8"リソースの初期化に失敗しました！")},
     ">>ERROR!! -OpeningTask LoadTexture resource\\texture\\title.bmp!", 1},
    {"resource/texture/sys/stbox.bmp", "a height of 2^31 - 1",
     [](std::string b) { return PutLE32(b, 22, 0x7FFFFFFF); }, kTitle,
     {}, "  -> texture group 1: resource\\texture\\sys\\stbox.bmp", 0},
    {"resource/texture/tpk/menu_window.tpk", "cut inside its first image",
     [](std::string b) { return Cut(b, 100); }, kTitle,
     {}, "!EEROR! アーカイブデータが正しくありません！", 0},
    {"resource/mesh/cheap/kei_cheap.msx", "a vertex count of 2^31 - 1",
     [](std::string b) { return PutLE32(b, 14, 0x7FFFFFFF); }, kTitle,
     {Utf8(u8"頂点バッファの作成に失敗しました")}, "  -> meshes: resource\\mesh\\cheap\\kei_cheap.msx", 0},
    {"wave/bse_b2.wav", "cut inside its format chunk",
     [](std::string b) { return Cut(b, 30); }, kTitle,
     {Utf8(u8"リソースの初期化に失敗しました！")}, "  -> LoadSegment: wave\\bse_b2.wav", 1},
    {"midi/the_wings_of_evil_spilit_gm.mid", "a track chunk longer than the file",
     [](std::string b) { return PutBE32(b, 18, 0x7FFFFFFF); }, kTitle,
     {Utf8(u8"リソースの初期化に失敗しました！")}, "  -> LoadMidiFile: midi\\the_wings_of_evil_spilit_gm.mid", 1},
    {"data/map/city.dat", "a count byte past its records",
     [](std::string b) { return Cut(b, 10); }, kBattle,
     {}, "＞ERROR!! FileSize[data\\map\\city.dat]", 0},
    {"data/map/city.dat", "gone",
     [](std::string) { return kGone; }, kBattle,
     {Utf8(u8"マップデータオープンエラー！")}, nullptr, 0},
};
// clang-format on

TEST_F(BadFiles, TheIntactSetGoesEveryRouteWithoutABox) {
    const struct {
        const Route& route;
        const char* line; // a line that the walk of the route writes
    } routes[] = {
        {kTitle, "■ Complete-InitResource."},
        {kSlot1, "■ Complete -OnLoadData."},
        {kBattle, "■ Complete -OnLoadData."},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route.name);
        EnterFreshSet(r.route.name);
        const std::map<std::string, std::string> before = Tree();
        const Outcome outcome = RunProgram(r.route);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        EXPECT_EQ(outcome.boxes, std::vector<std::string>{}) << outcome.output;
        EXPECT_TRUE(Holds(outcome.log, r.line)) << test::ReadFile("log.txt");
        EXPECT_EQ(Errors(outcome.log), "");
        EXPECT_TRUE(Holds(outcome.log, "--- LOG END ---"));
        EXPECT_EQ(Changed(before, Tree()), std::vector<std::string>{});
    }
}

TEST_F(BadFiles, TheProgramEndsWithTheFilesBoxOrLogLineAndChangesNoFile) {
    int number = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + ", " + c.damage);
        EnterFreshSet("case" + std::to_string(++number));
        const std::string intact = test::ReadFile(c.file);
        ASSERT_FALSE(intact.empty());
        if (const std::optional<std::string> damaged = c.edit(intact))
            test::WriteFile(c.file, *damaged);
        else
            fs::remove(c.file);
        const std::map<std::string, std::string> before = Tree();

        const Outcome outcome = RunProgram(c.route);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
        EXPECT_EQ(outcome.boxes, c.boxes) << outcome.output;
        if (c.line) {
            EXPECT_TRUE(Holds(outcome.log, c.line)) << Errors(outcome.log);
        }
        EXPECT_TRUE(Holds(outcome.log, "--- LOG END ---"));
        EXPECT_EQ(Changed(before, Tree()), std::vector<std::string>{});
    }
}

// ---- The seeds of the save fuzz target ------------------------------------------------------------------

// States of a campaign over the fuzz target's small data set, built by the game's own rules.
struct SeedState {
    const char* name;
    bool (*make)(CGameData& game);
};

// Two fighters in party 1, the first holding the sword; the day's mission in slot 1 and its area known.
bool TwoUnits(CGameData& g) {
    g.m_Turn = 4;
    g.m_Funds = 500;
    g.m_CostLimit = 20;
    g.m_ItemState[0] = 1; // on sale
    g.m_ActiveMission[0] = 1;
    g.m_AreaKnown[0] = 1;
    g.m_ClassOffered[0] = 1;
    return g.HireUnit(1, 1, 1) && g.HireUnit(2, 1, 1) && g.SetPartyMember(1, 1, 1) &&
           g.SetPartyMember(1, 5, 2) && g.BuyItem(1) && g.EquipItem(1, 1);
}

// Those two, a third unit standing in party 2 and a fourth in none; the parties in areas of their own.
bool TwoParties(CGameData& g) {
    if (!TwoUnits(g) || !g.HireUnit(3, 1, 1) || !g.HireUnit(4, 1, 1) || !g.SetPartyMember(2, 9, 3))
        return false;
    g.m_PartyCount = 2;
    g.m_Parties[0].area = 1;
    g.m_Parties[1].area = 2;
    g.m_Income = 120;
    g.m_Progress = 3;
    return true;
}

const SeedState kSeeds[] = {
    {"new_game", [](CGameData&) { return true; }},
    {"two_units", TwoUnits},
    {"two_parties", TwoParties},
};

// The committed seeds of the save target are the saves the game writes of these states, behind the input
// byte that hands the rest of the input over as the file (its top bit set). With WARBAND_UPDATE_SEEDS=1 in
// the environment the test writes them instead.
TEST(SaveSeeds, AreTheGamesOwnSavesOfCampaignStates) {
    test::TempDir dir;
    ASSERT_TRUE(datawriter::WriteDataSet(datawriter::MinimalDataSet()));
    fs::create_directories("data/save");
    const char* update = std::getenv("WARBAND_UPDATE_SEEDS");
    const bool updating = update && std::string(update) == "1";
    for (const SeedState& seed : kSeeds) {
        SCOPED_TRACE(seed.name);
        auto game = std::make_unique<CGameData>();
        ASSERT_TRUE(game->InitGame());
        ASSERT_TRUE(seed.make(*game));
        ASSERT_TRUE(game->OnSaveData(1));
        ASSERT_EQ(game->CheckSaveData(1), CGameData::SaveCheck::kUsable);
        const std::string input = "\x80" + test::ReadFile("data/save/save1.dat");
        const std::string path = std::string(WARBAND_SAVE_SEEDS) + "/" + seed.name;
        if (updating)
            test::WriteFile(path, input);
        else
            EXPECT_TRUE(test::ReadFile(path) == input) << path << " is not the save of today's game";
    }
}

} // namespace
