/*
 * Checks how InitGame turns the data files on disk into the tables of a CGameData, and what it
 * logs or shows when one of them is unusable. Most tests edit the fixture's m_Set, write it out,
 * run InitGame and then compare the object's fields, the log lines and the message boxes. The two
 * parameterized suites write a good set first and then remove or replace one file, so the failure
 * can come from that file alone. The last tests need no files: they check the name look-ups of
 * CSkillData and the state of a newly built CGameData.
 */
#include "platform/crt.h"
#include "tests/model/model_fixture.h"
#include "tests/support/files.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using datawriter::DataSet;
using test::ModelTest;
using test::Utf8;

// Matches a whole line byte for byte, including trailing blanks. It serves tests that care about a
// few lines and not about the order or the rest of the log.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(ModelTest, InitGameLoadsEveryTableAndLogsEachStep) {
    StartGame();
    // The whole log is compared, so an additional line or a changed order fails too. The empty
    // last entry is a blank line in the log itself: std::getline yields nothing more for the line
    // feed that ends the line before it.
    const std::vector<std::string> expected = {
        "■ Start -InitGame.",
        "  Complete -LoadClassData.",
        "  Complete -LoadSkillData.",
        "  Complete -LoadMission.",
        "■ Complete -LoadEnemyData.",
        "■ Complete -InitGame. ",
        "",
    };
    EXPECT_EQ(LogLines(), expected);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(m_Game->m_ClassCount, 2);
    EXPECT_EQ(m_Game->m_Classes[1].requiredClass, 1);
    EXPECT_EQ(m_Game->m_RaceCount, 1);
    EXPECT_EQ(m_Game->m_ItemCount, 1);
    EXPECT_EQ(m_Game->m_SkillData.m_SkillCount, 2);
    EXPECT_STREQ(m_Game->m_SkillData.m_Skills[1].name, "Slash");
    EXPECT_EQ(m_Game->m_SkillData.m_SkillCommandCount, 2);
    EXPECT_EQ(m_Game->m_SkillData.m_SkillCommands[0].b2, 10);
    EXPECT_EQ(m_Game->m_SkillData.m_NatureCount, 1);
    EXPECT_EQ(m_Game->m_MissionCount, 1);
    EXPECT_EQ(m_Game->m_EnemyCount, 1);
    EXPECT_EQ(m_Game->m_Loaded, 1);
}

// Tables exactly at the limits must load; the refused side is covered by the BadFile cases with 69
// classes, 31 races and 31 items.
TEST_F(ModelTest, TheLargestTablesTheArraysCanIndexAreAccepted) {
    m_Set.classes.resize(kMaxClasses, m_Set.classes[0]);
    // The added records are all copies of class 0, so only a marked last record can show that the
    // load reached the final index and not just the right count.
    m_Set.classes.back().wage = 77;
    m_Set.races.resize(kMaxRaces, m_Set.races[0]);
    m_Set.items.resize(kMaxItems, m_Set.items[0]);
    StartGame();
    EXPECT_EQ(m_Game->m_ClassCount, kMaxClasses);
    EXPECT_EQ(m_Game->m_Classes[kMaxClasses - 1].wage, 77);
    EXPECT_EQ(m_Game->m_RaceCount, kMaxRaces);
    EXPECT_EQ(m_Game->m_ItemCount, kMaxItems);
}

// A file that cannot be opened: its box (none for the files whose failure is only logged) and log lines.
struct MissingCase {
    // Relative to the working directory, with forward slashes; the log lines name the same files
    // with backslashes.
    const char* file;
    // Null means that no box may appear: ExpectInitGameFailure then demands an empty list of
    // boxes.
    const char8_t* box;
    // Lines the log has to contain, wherever they stand; other lines may surround them.
    std::vector<std::string> lines;
};

// ModelTest is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second testing::Test base.
class MissingFile : public ModelTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingFile, FailsInitGameWithItsBoxAndLogLine) {
    // The full set has to be written before the removal, so that just the one file is missing.
    WriteSet();
    std::filesystem::remove(GetParam().file);
    ExpectInitGameFailure(GetParam().box, GetParam().lines);
}

// The line with which a failed loading step ends. The class, race, item and status files share the
// first one, so for them the box text tells which file failed.
const char kClassError[] = ">>ERROR!! -LoadClassData!";
const char kSkillError[] = ">>ERROR!! -LoadSkillData!";
const char kMissionError[] = ">>ERROR!! -LoadMission!";

// The cases split into two kinds. Class, race, item, skill and nature files show a box and log
// only the step's error line. Mission, enemy and help files show no box, and for the three mission
// files the log names the file itself.
INSTANTIATE_TEST_SUITE_P(
    Files, MissingFile,
    ::testing::Values(
        MissingCase{"data/class.dat", u8"クラスデータの読み込みに失敗しました！", {kClassError}},
        MissingCase{
            "data/event/classinfo.dat", u8"クラスインフォデータの読み込みに失敗しました！", {kClassError}},
        MissingCase{"data/race.dat", u8"種族データの読み込みに失敗しました！", {kClassError}},
        MissingCase{
            "data/event/raceinfo.dat", u8"種族インフォデータの読み込みに失敗しました！", {kClassError}},
        MissingCase{"data/item.dat", u8"アイテムデータの読み込みに失敗しました！", {kClassError}},
        MissingCase{
            "data/event/iteminfo.dat", u8"アイテムインフォデータの読み込みに失敗しました！", {kClassError}},
        // The status texts have no box of their own: the item-info text is shown.
        MissingCase{
            "data/event/statusinfo.dat", u8"アイテムインフォデータの読み込みに失敗しました！", {kClassError}},
        MissingCase{"data/skill.gsc", u8"スキルデータファイルのオープンに失敗しました", {kSkillError}},
        MissingCase{"data/nature.gsc", u8"性質データファイルのオープンに失敗しました", {kSkillError}},
        MissingCase{"data/mission.dat", nullptr, {"＞ERROR!! FileOpen[data\\mission.dat]", kMissionError}},
        MissingCase{"data/event/missioninfo.dat",
                    nullptr,
                    {"＞ERROR!! FileOpen[data\\event\\missioninfo.dat]", kMissionError}},
        MissingCase{"data/event/shopinfo.dat",
                    nullptr,
                    {"＞ERROR!! FileOpen[data\\event\\shopinfo.dat]", kMissionError}},
        MissingCase{"data/enemy.dat", nullptr, {">>ERROR!! -LoadEnemyData!"}},
        MissingCase{"data/event/info.dat", nullptr, {">>ERROR!! -LoadInfoMesText!"}}));

// A file whose counts do not fit its length or the game's arrays, or whose records hold values out of range.
struct BadFileCase {
    // Becomes part of the test's name through the generator at the end of the case list, so it
    // must be unique and made of letters, digits or underscores.
    const char* name;
    const char* file;
    // A plain function pointer, so the lambdas in the case list can't capture anything. They get
    // the fixture's set as an argument when the test runs and return the complete replacement for
    // the file.
    std::string (*bytes)(const DataSet& set);
    const char8_t* box;
    std::vector<std::string> lines;
};

class BadFile : public ModelTest, public ::testing::WithParamInterface<BadFileCase> {};

// The replacement goes over a file of a complete, good set, so the other tables can't cause the
// failure.
TEST_P(BadFile, FailsInitGameWithItsBoxAndLogLine) {
    WriteSet();
    test::WriteFile(GetParam().file, GetParam().bytes(m_Set));
    ExpectInitGameFailure(GetParam().box, GetParam().lines);
}

// Takes its argument by value and drops the last byte, which makes a file one byte shorter than
// its counts call for. The input must not be empty, since pop_back on an empty string is
// undefined.
std::string Shortened(std::string bytes) {
    bytes.pop_back();
    return bytes;
}

// A skill file header with the given counts and no records behind it.
std::string SkillHeader(int32_t records, int32_t commands) {
    // Two 32-bit counts, at offsets 0 and 4, make up the 8 bytes. SkillHeaderShort uses 7 bytes to
    // fall one short of that.
    uint8_t header[8];
    RecordCodec io = RecordCodec::Writer(header);
    io.I32(0, records);
    io.I32(4, commands);
    // The length is passed explicitly because counts such as 2 and 0 contain zero bytes, at which
    // a string built from a C string would stop.
    return std::string(reinterpret_cast<char*>(header), 8);
}

// Copies the set's first mission and changes only the area, so the area alone decides the outcome.
// The cases use 0 and 21, the neighbours of the range 1 to 20.
MissionRecord MissionInArea(const DataSet& set, uint8_t area) {
    MissionRecord m = set.missions[0];
    m.area = area;
    return m;
}

// These are the same texts as for a missing file, so here the FileCount, FileSize or FileData line
// in the log is what tells the causes apart.
const char8_t kClassBox[] = u8"クラスデータの読み込みに失敗しました！";
const char8_t kRaceBox[] = u8"種族データの読み込みに失敗しました！";
const char8_t kItemBox[] = u8"アイテムデータの読み込みに失敗しました！";
const char8_t kSkillBox[] = u8"スキルデータファイルのオープンに失敗しました";

// The log line shows which check refused the file: FileCount for a count out of range, FileSize
// for a length that doesn't match the counts, FileData for a bad value in a record. INT32_MAX
// skills therefore end as FileSize, because that count is not refused by itself. SkillRecordsShort
// announces 2 records of 252 bytes, 504 in all, and supplies 252 + 251 = 503.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFile,
    ::testing::Values(
        BadFileCase{"ClassCountAbove68",
                    "data/class.dat",
                    [](const DataSet& s) { return datawriter::TableFile(std::vector<ClassRecord>(69)); },
                    kClassBox,
                    {"＞ERROR!! FileCount[data\\class.dat]", kClassError}},
        BadFileCase{"ClassFileShort",
                    "data/class.dat",
                    [](const DataSet& s) { return Shortened(datawriter::TableFile(s.classes)); },
                    kClassBox,
                    {"＞ERROR!! FileSize[data\\class.dat]", kClassError}},
        BadFileCase{"ClassFileEmpty",
                    "data/class.dat",
                    [](const DataSet&) { return std::string(); },
                    kClassBox,
                    {"＞ERROR!! FileSize[data\\class.dat]", kClassError}},
        BadFileCase{"RaceCountAbove30",
                    "data/race.dat",
                    [](const DataSet& s) { return datawriter::TableFile(std::vector<RaceRecord>(31)); },
                    kRaceBox,
                    {"＞ERROR!! FileCount[data\\race.dat]", kClassError}},
        BadFileCase{"RaceFileShort",
                    "data/race.dat",
                    [](const DataSet& s) { return Shortened(datawriter::TableFile(s.races)); },
                    kRaceBox,
                    {"＞ERROR!! FileSize[data\\race.dat]", kClassError}},
        BadFileCase{"ItemCountAbove30",
                    "data/item.dat",
                    [](const DataSet& s) { return datawriter::TableFile(std::vector<ItemRecord>(31)); },
                    kItemBox,
                    {"＞ERROR!! FileCount[data\\item.dat]", kClassError}},
        BadFileCase{"ItemFileShort",
                    "data/item.dat",
                    [](const DataSet& s) { return Shortened(datawriter::TableFile(s.items)); },
                    kItemBox,
                    {"＞ERROR!! FileSize[data\\item.dat]", kClassError}},
        BadFileCase{"SkillCountNegative",
                    "data/skill.gsc",
                    [](const DataSet&) { return SkillHeader(-1, 0); },
                    kSkillBox,
                    {"＞ERROR!! FileCount[data\\skill.gsc]", kSkillError}},
        BadFileCase{"SkillCommandCountNegative",
                    "data/skill.gsc",
                    [](const DataSet&) { return SkillHeader(0, -5); },
                    kSkillBox,
                    {"＞ERROR!! FileCount[data\\skill.gsc]", kSkillError}},
        BadFileCase{"SkillCountHuge",
                    "data/skill.gsc",
                    [](const DataSet&) { return SkillHeader(INT32_MAX, 0); },
                    kSkillBox,
                    {"＞ERROR!! FileSize[data\\skill.gsc]", kSkillError}},
        BadFileCase{"SkillRecordsShort",
                    "data/skill.gsc",
                    [](const DataSet& s) { return SkillHeader(2, 0) + std::string(252 + 251, '\0'); },
                    kSkillBox,
                    {"＞ERROR!! FileSize[data\\skill.gsc]", kSkillError}},
        BadFileCase{
            "SkillCommandsShort",
            "data/skill.gsc",
            [](const DataSet& s) { return Shortened(datawriter::SkillFile(s.skills, s.skillCommands)); },
            kSkillBox,
            {"＞ERROR!! FileSize[data\\skill.gsc]", kSkillError}},
        BadFileCase{"SkillHeaderShort",
                    "data/skill.gsc",
                    [](const DataSet&) { return std::string(7, '\0'); },
                    kSkillBox,
                    {"＞ERROR!! FileSize[data\\skill.gsc]", kSkillError}},
        BadFileCase{
            "NatureFileShort",
            "data/nature.gsc",
            [](const DataSet& s) { return Shortened(datawriter::SkillFile(s.natures, s.natureCommands)); },
            u8"性質データファイルのオープンに失敗しました",
            {"＞ERROR!! FileSize[data\\nature.gsc]", kSkillError}},
        BadFileCase{"MissionFileShort",
                    "data/mission.dat",
                    [](const DataSet& s) { return Shortened(datawriter::TableFile(s.missions)); },
                    nullptr,
                    {"＞ERROR!! FileSize[data\\mission.dat]", kMissionError}},
        BadFileCase{"MissionInArea0",
                    "data/mission.dat",
                    [](const DataSet& s) { return datawriter::TableFile(std::vector{MissionInArea(s, 0)}); },
                    nullptr,
                    {"＞ERROR!! FileData[data\\mission.dat]", kMissionError}},
        BadFileCase{"MissionInArea21",
                    "data/mission.dat",
                    [](const DataSet& s) { return datawriter::TableFile(std::vector{MissionInArea(s, 21)}); },
                    nullptr,
                    {"＞ERROR!! FileData[data\\mission.dat]", kMissionError}},
        BadFileCase{"EnemyFileShort",
                    "data/enemy.dat",
                    [](const DataSet& s) { return Shortened(datawriter::TableFile(s.enemies)); },
                    nullptr,
                    {"＞ERROR!! FileSize[data\\enemy.dat]", ">>ERROR!! -LoadEnemyData!"}}),
    [](const ::testing::TestParamInfo<BadFileCase>& param) { return std::string(param.param.name); });

TEST_F(ModelTest, ASecondInitGameReadsNoFileAndStartsANewGame) {
    StartGame();
    // Each field checked for a reset below first gets a value other than its starting one, so the
    // checks can't pass on leftovers from StartGame.
    m_Game->m_Funds = 500;
    m_Game->m_Turn = 9;
    m_Game->m_Counter = 3;
    m_Game->m_PartyCount = 3;
    m_Game->m_Parties[1].area = 7;
    m_Game->m_ItemState[0] = 2;
    m_Game->m_ActiveMission[0] = 1;
    m_Game->m_MissionFlags[99] = 1;
    m_Game->m_Progress = 12;
    m_Game->m_OrdersLocked = 1;
    m_Game->m_Victory = 1;
    m_Game->m_TriggerParty = 2;
    m_Game->m_TriggerArea = 5;
    m_Game->m_AreaSlot[4] = 3;
    m_Game->m_TitleRequested = 1;
    AddUnit();
    // With the data directory gone, a run that tried to load a table would fail, so the success
    // below shows that none was opened.
    std::filesystem::remove_all("data");
    // Leaves only the second run's lines for the exact comparison, which has no "Complete -Load"
    // lines in it.
    std::filesystem::remove("log.txt");

    ASSERT_TRUE(m_Game->InitGame());
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"■ Start -InitGame.", "■ Complete -InitGame. ", ""}));
    EXPECT_EQ(m_Game->m_ClassCount, 2); // the master data stays
    EXPECT_EQ(m_Game->m_Funds, 0);
    EXPECT_EQ(m_Game->m_Turn, 1);
    EXPECT_EQ(m_Game->m_Counter, -1);
    EXPECT_EQ(m_Game->m_PartyCount, 1);
    EXPECT_EQ(m_Game->m_Parties[1].area, 1);
    EXPECT_EQ(m_Game->m_RosterCount, 0);
    EXPECT_EQ(m_Game->m_Roster[0].classId, 0);
    EXPECT_EQ(m_Game->m_ItemState[0], 0);
    EXPECT_EQ(m_Game->m_ActiveMission[0], 0);
    EXPECT_EQ(m_Game->m_MissionFlags[99], 0);
    EXPECT_EQ(m_Game->m_Progress, 1);
    EXPECT_EQ(m_Game->m_OrdersLocked, 0);
    EXPECT_EQ(m_Game->m_Victory, 0);
    EXPECT_EQ(m_Game->m_TriggerParty, 0);
    EXPECT_EQ(m_Game->m_TriggerArea, 0);
    // 1, not 0, is the resting value of an area slot.
    EXPECT_EQ(m_Game->m_AreaSlot[4], 1);
    EXPECT_EQ(m_Game->m_TitleRequested, 0);
}

// A failed run leaves m_Loaded at 0, so the next one reads the files again. The class added in
// between proves it: the count is 3, where tables kept from the first run would give 2.
TEST_F(ModelTest, AnInitGameAfterAFailureLoadsEverythingAgain) {
    WriteSet();
    std::filesystem::remove("data/event/info.dat");
    EXPECT_FALSE(m_Game->InitGame());
    m_Set.classes.push_back(m_Set.classes[0]);
    m_Set.classInfo.resize(12);
    WriteSet();
    ASSERT_TRUE(m_Game->InitGame());
    EXPECT_EQ(m_Game->m_ClassCount, 3);
    EXPECT_STREQ(m_Game->m_InfoTexts[0].line[0], "help");
    EXPECT_EQ(m_Game->m_Loaded, 1);
}

// Ids count from 1, so with two classes 3 is the first that names nothing. Such an id doesn't fail
// the load: it is replaced by the none value of its field, kNoNature for natures and 0 for the
// others.
TEST_F(ModelTest, IdsThatNameNothingCountAsNone) {
    m_Set.classes[0].natures[0] = 2;    // one nature only
    m_Set.classes[0].natures[1] = 0;    // 0 is none, like 0xFF
    m_Set.classes[0].requiredClass = 3; // two classes
    m_Set.races[0].natures[2] = 9;
    m_Set.items[0].grantedSkill = 3; // two skills
    m_Set.missions[0].requiredClass = 200;
    m_Set.missions[0].enemies[1] = 2; // one enemy
    m_Set.enemies[0].classId = 3;
    m_Set.enemies[0].race = 2; // one race
    m_Set.enemies[0].skills[0] = 3;
    m_Set.enemies[0].skills[1] = 2;   // valid
    m_Set.skills[0].firstCommand = 2; // two commands: 0 and 1
    m_Set.skills[1].firstCommand = -1;
    m_Set.skills[1].category = 46;
    m_Set.skills[1].reqCodes[4] = 11;
    m_Set.skills[1].reqCodes[3] = 10; // valid
    StartGame();

    const CGameData& g = *m_Game;
    EXPECT_EQ(g.m_Classes[0].natures[0], kNoNature);
    EXPECT_EQ(g.m_Classes[0].natures[1], kNoNature);
    EXPECT_EQ(g.m_Classes[0].requiredClass, 0);
    // The valid id in the neighbouring record has to survive.
    EXPECT_EQ(g.m_Classes[1].requiredClass, 1);
    EXPECT_EQ(g.m_Races[0].natures[2], kNoNature);
    EXPECT_EQ(g.m_Items[0].grantedSkill, 0);
    EXPECT_EQ(g.m_Missions[0].requiredClass, 0);
    EXPECT_EQ(g.m_Missions[0].enemies[0], 1);
    EXPECT_EQ(g.m_Missions[0].enemies[1], 0);
    EXPECT_EQ(g.m_Enemies[0].classId, 0);
    EXPECT_EQ(g.m_Enemies[0].race, 0);
    // The unknown skill becomes 0 and not kSkillsEnd, so the list isn't cut at that place and the
    // valid skill 2 behind it still counts.
    EXPECT_EQ(g.m_Enemies[0].skills[0], 0);
    EXPECT_EQ(g.m_Enemies[0].skills[1], 2);
    EXPECT_EQ(g.m_Enemies[0].skills[2], EnemyRecord::kSkillsEnd);
    // A command list that starts outside its table is the table's closing end command: an empty list.
    const CSkillData& skills = g.m_SkillData;
    EXPECT_EQ(skills.m_Skills[0].firstCommand, 2);
    EXPECT_EQ(skills.m_Skills[1].firstCommand, 2);
    // The table holds one command more than its count: the file's two are at 0 and 1, and the
    // closing one at 2 can be read as well.
    EXPECT_EQ(skills.m_SkillCommands[2].opcode, EffectCommand::kEnd);
    EXPECT_EQ(skills.m_NatureCommands[skills.m_NatureCommandCount].opcode, EffectCommand::kEnd);
    EXPECT_EQ(skills.m_Skills[1].category, 0);
    EXPECT_EQ(skills.m_Skills[1].reqCodes[4], 0);
    // Code 10 stays while 11 became 0 above, which pins the upper limit of the codes.
    EXPECT_EQ(skills.m_Skills[1].reqCodes[3], 10);

    const std::vector<std::string> log = LogLines();
    // For class.dat these are nature 2 and required class 3; the nature 0 already means none and
    // isn't counted. For enemy.dat they are class 3, race 2 and skill 3.
    EXPECT_TRUE(HasLine(log, "＞WARNING!! FileData[data\\class.dat] 2 unknown ids count as none"));
    EXPECT_TRUE(HasLine(log, "＞WARNING!! FileData[data\\enemy.dat] 3 unknown ids count as none"));
    EXPECT_TRUE(HasLine(log, "■ Complete -InitGame. "));
}

// One value is given to both look-ups, although the two names don't depend on each other.
struct NameCase {
    uint8_t value;
    const char* attackType;
    const char* element;
};

TEST(SkillNames, AttackTypesAndElements) {
    // Attack types differ from the default only for 2, 3 and 5. Elements are named from 1 to 10; 0
    // and values above 10 give a full-width space, not an empty string. 11 and 255 test the first
    // value past the names and the largest a byte can hold.
    const NameCase cases[] = {
        {0, "物理", "　"},     {1, "物理", "無"},  {2, "魔術", "闇"},   {3, "秘術", "光"}, {4, "物理", "火"},
        {5, "フォース", "水"}, {6, "物理", "風"},  {7, "物理", "地"},   {8, "物理", "時"}, {9, "物理", "空"},
        {10, "物理", "死"},    {11, "物理", "　"}, {255, "物理", "　"},
    };
    for (const NameCase& c : cases) {
        // Streamed as int, since a uint8_t would be printed as a character in the failure message.
        EXPECT_STREQ(CSkillData::GetAttackTypeName(c.value), c.attackType) << int(c.value);
        EXPECT_STREQ(CSkillData::GetElementName(c.value), c.element) << int(c.value);
    }
}

TEST(GameObject, BuildingItSeedsTheGeneratorWithTheCurrentTime) {
    // The expected draws rest on the second read here. If the clock moves on before the object is
    // built, the seeds differ without any error, so the attempt is repeated until both fall into
    // one second.
    for (;;) {
        const std::time_t before = std::time(nullptr);
        crt::srand(static_cast<unsigned>(before));
        const int expected[3] = {crt::rand(), crt::rand(), crt::rand()};
        // Moves the generator away from the expected seed, so that matching draws can only come
        // from the constructor seeding it again.
        crt::srand(12345);
        CGameData game;
        const int drawn[3] = {crt::rand(), crt::rand(), crt::rand()};
        if (std::time(nullptr) != before) continue; // the second changed meanwhile
        // Equal draws also show that the constructor takes no random number after seeding.
        EXPECT_TRUE(std::equal(drawn, drawn + 3, expected));
        break;
    }
}

TEST(GameObject, ANewObjectHoldsNoTablesAndTheGrowthBonus) {
    CGameData game;
    EXPECT_FALSE(game.m_Classes);
    EXPECT_FALSE(game.m_SkillData.m_Skills);
    EXPECT_FALSE(game.m_Learnable);
    EXPECT_FALSE(game.m_Events);
    EXPECT_FALSE(game.m_Enemies);
    EXPECT_EQ(game.m_Music, 0);
    EXPECT_EQ(game.m_Loaded, 0);
    // Nine values for kParamCount parameters: a smaller count would not compile, and a larger one
    // would expect 0 for the added parameters.
    const uint8_t bonus[kParamCount] = {6, 2, 2, 2, 2, 1, 5, 5, 1};
    EXPECT_TRUE(std::equal(bonus, bonus + kParamCount, game.m_GrowthBonus));
}

} // namespace
