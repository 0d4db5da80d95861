/*
 * Checks that the crt layer behaves like the Windows C runtime: its random sequence, text-mode
 * translation, path lookup and syncing. The file tests share one pattern. A TempDir comes first,
 * the test helpers write or read the raw bytes on disk, and crt::fopen opens the same relative
 * name, so the translated view can be set against the stored one. The streams it returns are
 * driven with the ordinary std functions, which must therefore see the translation too.
 */
#include "platform/crt.h"

#include "platform/host/headless/headless.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>

namespace {

// Reads from the current position, not from the start, which lets the seek test use it for the
// remainder of a stream. The int keeps a 0xFF byte distinct from EOF. The stream stays open for
// the caller to close.
std::string ReadAll(FILE* f) {
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;)
        s += static_cast<char>(c);
    return s;
}

// The order of the values matters because each call advances the state. From seed 1 the first step
// gives 1 * 214013 + 2531011 = 2745024, and its bits from 16 upwards are 41.
TEST(CrtRand, IsTheWindowsFifteenBitGenerator) {
    crt::srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int e : expected)
        EXPECT_EQ(crt::rand(), e);
}

TEST(CrtRand, StaysBelowTheFifteenBitLimit) {
    crt::srand(0xDEADBEEF);
    // An ASSERT ends the test at the first value above 32767 instead of reporting up to 10000
    // failures.
    for (int i = 0; i < 10000; ++i)
        ASSERT_LE(crt::rand(), 0x7FFF);
}

int ScriptedSeven() { return 7; }

// If the scripted call had also stepped the generator, the last check would see 18467, the second
// value of the sequence. Passing nullptr puts the generator back, so later tests are not left with
// the script.
TEST(CrtRand, ASourceReplacesTheGeneratorWithoutMovingIt) {
    crt::srand(1);
    crt::SetRandSource(ScriptedSeven);
    EXPECT_EQ(crt::rand(), 7);
    crt::SetRandSource(nullptr);
    EXPECT_EQ(crt::rand(), 41); // the first value after srand(1)
}

struct TextReadCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // characters googletest accepts there.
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

// Only a CR directly before an LF is dropped: "a\r\r\n" keeps its first CR. The 0x1A literal is
// split because a hex escape would otherwise take the following c and d as digits, and its length
// of 5 counts the bytes after the mark.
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

// Positions in a text stream count translated bytes, and neither a query nor a seek loses the 0x1A mark.
struct TextSeekCase {
    const char* name;
    std::string onDisk;
    int readFirst; // bytes read before the seek
    int whence;
    long offset; // SEEK_CUR 0 is a position query
    bool moves;  // false: the seek is refused and the position stays
    long position;
    std::string rest; // what reading from there gives
};

class CrtTextSeek : public testing::TestWithParam<TextSeekCase> {};

TEST_P(CrtTextSeek, CountsTranslatedBytesAndKeepsTheEndMark) {
    const TextSeekCase& c = GetParam();
    test::TempDir dir;
    test::WriteFile("in.txt", c.onDisk);
    FILE* f = crt::fopen("in.txt", "rt");
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < c.readFirst; ++i)
        ASSERT_NE(std::fgetc(f), EOF);
    // A refused seek must return nonzero, so one comparison covers both outcomes. The position is
    // queried before ReadAll, which moves it to the end.
    EXPECT_EQ(std::fseek(f, c.offset, c.whence) == 0, c.moves);
    EXPECT_EQ(std::ftell(f), c.position);
    EXPECT_EQ(ReadAll(f), c.rest);
    std::fclose(f);
}

// Text mode ends this file at position 2, though five bytes are stored.
const std::string kMarked("ab\x1A"
                          "cd",
                          5);

// Offsets refer to the translated text. "a\r\nb\r\nc" reads as "a\nb\nc", so offset 2 is the b,
// which is byte 3 on disk. Likewise SEEK_END on "a\r\nb\r\n" gives 4, not 6, and on kMarked it
// gives 2, because the mark is the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrtTextSeek,
    testing::Values(TextSeekCase{"QueryAfterCrLf", "a\r\nb\r\n", 2, SEEK_CUR, 0, true, 2, "b\n"},
                    TextSeekCase{"QueryBeforeTheMark", kMarked, 1, SEEK_CUR, 0, true, 1, "b"},
                    TextSeekCase{"QueryAtTheMark", kMarked, 2, SEEK_CUR, 0, true, 2, ""},
                    TextSeekCase{"SetPastACrLf", "a\r\nb\r\nc", 0, SEEK_SET, 2, true, 2, "b\nc"},
                    TextSeekCase{"ForwardFromHere", "a\r\nb\r\nc", 2, SEEK_CUR, 2, true, 4, "c"},
                    TextSeekCase{"BackFromHere", "a\r\nb\r\nc", 4, SEEK_CUR, -2, true, 2, "b\nc"},
                    TextSeekCase{"EndOfCrLfs", "a\r\nb\r\n", 0, SEEK_END, 0, true, 4, ""},
                    TextSeekCase{"BackFromTheEnd", "a\r\nb\r\n", 0, SEEK_END, -2, true, 2, "b\n"},
                    TextSeekCase{"EndIsTheMark", kMarked, 0, SEEK_END, 0, true, 2, ""},
                    TextSeekCase{"BackBeforeTheMark", kMarked, 2, SEEK_SET, 0, true, 0, "ab"},
                    TextSeekCase{"BeforeTheStart", "a\r\nb\r\n", 2, SEEK_SET, -1, false, 2, "b\n"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(CrtText, AStreamOfTheTextModeReportsThePositionItWrote) {
    test::TempDir dir;
    FILE* f = crt::fopen("out.txt", "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("one\ntwo\n", f);
    std::fflush(f);
    EXPECT_EQ(std::ftell(f), 8); // the line feeds count once, though the file holds CR LF
    std::fclose(f);
    EXPECT_EQ(test::ReadFile("out.txt"), "one\r\ntwo\r\n");
}

TEST(CrtText, WritesLineFeedsAsCrLf) {
    test::TempDir dir;
    FILE* f = crt::fopen("out.txt", "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("one\ntwo\n", f);
    std::fclose(f);
    // Appending must add after the ten bytes already there without translating their CR LF pairs
    // again.
    f = crt::fopen("out.txt", "at");
    std::fputs("three\n", f);
    std::fclose(f);
    EXPECT_EQ(test::ReadFile("out.txt"), "one\r\ntwo\r\nthree\r\n");
}

// The seven bytes hold a CR LF, a bare LF and a 0x1A with a byte behind it, so dropping a CR or
// stopping at the mark would change the result.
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
    // The mapped path takes the spelling found on disk for every component, including the file
    // name.
    EXPECT_EQ(crt::MapPath("data\\event\\info.dat"), "Data/Event/Info.DAT");
    FILE* f = crt::fopen("data\\event\\info.dat", "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

TEST(CrtPath, NewFileInAnExistingFolderKeepsItsOwnName) {
    test::TempDir dir;
    // This file exists only to create the folder. The folders take their stored spelling, while
    // the last component has no match and stays as requested.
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

// A synced stream has handed its buffer to the file; the folder is found as crt::fopen finds it.
TEST(CrtSync, SyncsAFileAndAFolderAndFailsWhereItCannot) {
    test::TempDir dir;
    headless::Reset();
    test::WriteFile("Data/Save/keep", "");
    FILE* f = crt::fopen("data\\save\\save1.tmp", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("saved", f);
    EXPECT_EQ(crt::fsync(f), 0);
    // Read while the stream is still open, so the bytes can only have arrived through the sync,
    // not through fclose.
    EXPECT_EQ(test::ReadFile("Data/Save/save1.tmp"), "saved");
    EXPECT_EQ(crt::fsyncdir("data\\save"), 0);

    // Both failures are armed before either call, so each must wait for the function it names.
    // errno is checked straight after each call, before another call can overwrite it.
    headless::FailNext("fsync");
    headless::FailNext("fsyncdir");
    EXPECT_EQ(crt::fsync(f), -1);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(crt::fsyncdir("data\\save"), -1);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(crt::fsync(f), 0); // one call each
    EXPECT_EQ(crt::fsyncdir("data\\save"), 0);
    std::fclose(f);

    // This failure needs no injection: the folder does not exist.
    EXPECT_EQ(crt::fsyncdir("data\\missing"), -1);
    FILE* text = crt::fopen("data\\save\\notes.txt", "wt"); // no file descriptor behind the translation
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(crt::fsync(text), -1);
    std::fclose(text);
}

} // namespace
