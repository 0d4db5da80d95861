#include "game/model/data_file.h"

#include "tests/model/model_fixture.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

using test::ModelTest;

std::unique_ptr<InfoText<3>[]> ReadThreeLineFile(const std::string& text, const char* mode, int entries) {
    test::WriteFile("texts.dat", text);
    tpCFile file;
    std::unique_ptr<InfoText<3>[]> table;
    EXPECT_EQ(LoadInfoFile(file, "texts.dat", mode, entries, entries, table), TableStatus::Ok);
    return table;
}

struct LineCase {
    size_t length;     // of the first line, in bytes
    const char* line1; // what the entry's second field then holds
};

class InfoLineLength : public ::testing::TestWithParam<LineCase> {};

// A line is cut to 59 bytes; the line reader returns at most 99 bytes at once, so the rest of a longer line,
// or the line feed after exactly 99 bytes, is taken as the next line of the entry.
TEST_P(InfoLineLength, CutsAt59AndSplitsAt99) {
    test::TempDir dir;
    const std::string line(GetParam().length, 'a');
    auto table = ReadThreeLineFile(line + "\nB\nC\nD\n", "rt", 2);
    EXPECT_EQ(std::string(table[0].line[0]), line.substr(0, 59));
    EXPECT_STREQ(table[0].line[1], GetParam().line1);
}

INSTANTIATE_TEST_SUITE_P(Lengths, InfoLineLength,
                         ::testing::Values(LineCase{58, "B"}, LineCase{59, "B"}, LineCase{60, "B"},
                                           LineCase{98, "B"}, LineCase{99, ""}, LineCase{100, "a"}));

TEST(InfoText, LongLineRestBecomesTheNextLine) {
    test::TempDir dir;
    auto table = ReadThreeLineFile(std::string(150, 'a') + "\nB\n", "rt", 1);
    EXPECT_EQ(std::string(table[0].line[1]), std::string(51, 'a'));
    EXPECT_STREQ(table[0].line[2], "B");
}

TEST(InfoText, CutsByteForByteInsideADoubleByteCharacter) {
    test::TempDir dir;
    // 29 two-byte characters and the lead byte of a 30th: the cut keeps 59 bytes, half a character included.
    std::string line;
    for (int i = 0; i < 30; ++i)
        line += "\x82\xA0";
    auto table = ReadThreeLineFile(line + "\n%s%d\n", "rt", 1);
    EXPECT_EQ(std::string(table[0].line[0]), line.substr(0, 59));
    EXPECT_STREQ(table[0].line[1], "%s%d");
}

TEST(InfoText, TextModeDropsTheCarriageReturnAndBinaryModeKeepsIt) {
    test::TempDir dir;
    auto text = ReadThreeLineFile("x\r\ny\r\nz\r\n", "rt", 1);
    auto binary = ReadThreeLineFile("x\r\ny\r\nz\r\n", "rb", 1);
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(std::string(text[0].line[l]), std::string(1, "xyz"[l]));
        EXPECT_EQ(std::string(binary[0].line[l]), std::string(1, "xyz"[l]) + "\r");
    }
}

TEST(InfoText, AShortFileLeavesTheRestEmptyAndALongOneIsReadToItsEntryCount) {
    test::TempDir dir;
    auto shortFile = ReadThreeLineFile("a\nb\nc\nd\n", "rt", 3);
    EXPECT_STREQ(shortFile[1].line[0], "d");
    EXPECT_STREQ(shortFile[1].line[1], "");
    EXPECT_STREQ(shortFile[2].line[0], "");

    std::string many;
    for (int i = 0; i < 3 * 5; ++i)
        many += std::to_string(i) + "\n";
    auto longFile = ReadThreeLineFile(many, "rt", 4);
    EXPECT_STREQ(longFile[3].line[2], "11");
}

// The master info files are read in binary mode, the help texts in text mode.
TEST_F(ModelTest, InfoFilesKeepTheirModeAndRaceInfoHoldsTheNamedCharacterList) {
    m_Set.raceInfo = {"human", "", "", "", "named list", "", "", ""};
    StartGame();
    EXPECT_STREQ(m_Game->m_ClassInfo[0].line[0], "class\r");
    EXPECT_STREQ(m_Game->m_RaceInfo[1].line[0], "named list\r");
    EXPECT_STREQ(m_Game->m_ItemInfo[0].line[0], "item\r");
    EXPECT_STREQ(m_Game->m_StatusInfo[10].line[0], "status\r");
    EXPECT_STREQ(m_Game->m_InfoTexts[0].line[0], "help");
    EXPECT_STREQ(m_Game->m_MissionInfo[0].line[0], "mission");
    EXPECT_STREQ(m_Game->m_ShopInfo[0].line[0], "shop");
    EXPECT_STREQ(m_Game->m_InfoTexts[99].line[0], "");
}

TEST_F(ModelTest, ItemInfoWithTooFewLinesLeavesTheLaterItemsEmpty) {
    m_Set.items.resize(3);
    m_Set.itemInfo = {"first", "x", "y", "second"};
    StartGame();
    EXPECT_STREQ(m_Game->m_ItemInfo[1].line[0], "second\r");
    EXPECT_STREQ(m_Game->m_ItemInfo[1].line[1], "");
    EXPECT_STREQ(m_Game->m_ItemInfo[2].line[0], "");
}

} // namespace
