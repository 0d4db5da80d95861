#include "platform/crt.h"

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string ReadAll(FILE* f) {
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;)
        s += static_cast<char>(c);
    return s;
}

TEST(CrtRand, IsTheWindowsFifteenBitGenerator) {
    crt::srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int e : expected)
        EXPECT_EQ(crt::rand(), e);
}

TEST(CrtRand, StaysBelowTheFifteenBitLimit) {
    crt::srand(0xDEADBEEF);
    for (int i = 0; i < 10000; ++i)
        ASSERT_LE(crt::rand(), 0x7FFF);
}

int ScriptedSeven() { return 7; }

TEST(CrtRand, ASourceReplacesTheGeneratorWithoutMovingIt) {
    crt::srand(1);
    crt::SetRandSource(ScriptedSeven);
    EXPECT_EQ(crt::rand(), 7);
    crt::SetRandSource(nullptr);
    EXPECT_EQ(crt::rand(), 41); // the first value after srand(1)
}

struct TextReadCase {
    const char* name;
    std::string onDisk;
    std::string read;
};

class CrtTextRead : public testing::TestWithParam<TextReadCase> {};

TEST_P(CrtTextRead, TranslatesAsWindowsTextMode) {
    test::TempDir dir;
    test::WriteFile("in.txt", GetParam().onDisk);
    FILE* f = crt::fopen("in.txt", "rt");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ReadAll(f), GetParam().read);
    std::fclose(f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrtTextRead,
                         testing::Values(TextReadCase{"crlf", "a\r\nb\r\n", "a\nb\n"},
                                         TextReadCase{"lf", "a\nb", "a\nb"},
                                         TextReadCase{"lone_cr", "a\rb\r", "a\rb\r"},
                                         TextReadCase{"ctrl_z_ends",
                                                      std::string("ab\x1A"
                                                                  "cd",
                                                                  5),
                                                      "ab"},
                                         TextReadCase{"cr_cr_lf", "a\r\r\n", "a\r\n"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(CrtText, WritesLineFeedsAsCrLf) {
    test::TempDir dir;
    FILE* f = crt::fopen("out.txt", "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("one\ntwo\n", f);
    std::fclose(f);
    f = crt::fopen("out.txt", "at");
    std::fputs("three\n", f);
    std::fclose(f);
    EXPECT_EQ(test::ReadFile("out.txt"), "one\r\ntwo\r\nthree\r\n");
}

TEST(CrtText, BinaryModesAreUntouched) {
    test::TempDir dir;
    const std::string bytes("a\r\nb\n\x1A"
                            "c",
                            7);
    test::WriteFile("raw.bin", bytes);
    FILE* f = crt::fopen("raw.bin", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ReadAll(f), bytes);
    std::fclose(f);
}

TEST(CrtPath, MapsSeparatorsAndMatchesComponentsWithoutCase) {
    test::TempDir dir;
    test::WriteFile("Data/Event/Info.DAT", "x");
    EXPECT_EQ(crt::MapPath("data\\event\\info.dat"), "Data/Event/Info.DAT");
    FILE* f = crt::fopen("data\\event\\info.dat", "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

TEST(CrtPath, NewFileInAnExistingFolderKeepsItsOwnName) {
    test::TempDir dir;
    test::WriteFile("Data/Save/keep", "");
    FILE* f = crt::fopen("data\\save\\save1.dat", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(test::ReadFile("Data/Save/save1.dat"), "");
    EXPECT_EQ(crt::MapPath("data\\save\\save1.dat"), "Data/Save/save1.dat");
}

TEST(CrtPath, MissingFileFailsToOpenForReading) {
    test::TempDir dir;
    EXPECT_EQ(crt::fopen("data\\missing.dat", "rb"), nullptr);
}

} // namespace
