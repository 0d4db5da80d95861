/*
 * Checks reading by line, reading and writing on a closed object, reopening, and the report of a
 * failed write, on small files in a temporary directory.
 */
#include "engine/file/file.h"

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Opens the file anew on each call, so every mode reads from the start. A file that cannot be
// opened gives an empty list.
std::vector<std::string> ReadLines(const char* mode) {
    tpCFile file;
    std::vector<std::string> lines;
    if (!file.Open("in.txt", mode)) return lines;
    while (const char* line = file.ReadLine())
        lines.push_back(line);
    return lines;
}

TEST(FileReadLine, SplitsLongLinesIntoPiecesOf99) {
    test::TempDir dir;
    std::string l99(99, 'a'), l100(100, 'b');
    test::WriteFile("in.txt", l99 + "\n" + l100 + "\nend");
    // A piece holds at most 99 characters. The 99 letters fill one exactly, so their line end is
    // read on its own as an empty piece; the 100 letters split into 99 and 1.
    std::vector<std::string> expected = {l99, "", std::string(99, 'b'), "b", "end"};
    EXPECT_EQ(ReadLines("rt"), expected);
}

TEST(FileReadLine, TextModeTakesCrLfAsOneLineEnd) {
    test::TempDir dir;
    test::WriteFile("in.txt", "one\r\ntwo\r\n");
    EXPECT_EQ(ReadLines("rt"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(ReadLines("rb"), (std::vector<std::string>{"one\r", "two\r"})); // binary keeps the CR
}

TEST(File, ClosedObjectReadsAndWritesNothing) {
    tpCFile file;
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    EXPECT_EQ(file.Write(buffer, 4), 0u);
    EXPECT_EQ(file.ReadLine(), nullptr);
    EXPECT_FALSE(file.WriteLine("x"));
}

TEST(File, OpeningASecondFileClosesTheFirst) {
    test::TempDir dir;
    test::WriteFile("a.txt", "A");
    test::WriteFile("b.txt", "B");
    tpCFile file;
    ASSERT_TRUE(file.Open("a.txt", "rt"));
    ASSERT_TRUE(file.Open("b.txt", "rt"));
    EXPECT_STREQ(file.ReadLine(), "B");
    EXPECT_FALSE(file.Open("missing.txt", "rt"));
    // The failed open has closed b.txt as well, so the object holds no file.
    EXPECT_FALSE(file.IsOpen());
}

TEST(File, WriteLineReportsAFailedWrite) {
    tpCFile file;
    // On Linux this device refuses every write for lack of space.
    ASSERT_TRUE(file.Open("/dev/full", "wb"));
    std::string big(1 << 16, 'x'); // more than the stream buffers, so the write reaches the device
    EXPECT_FALSE(file.WriteLine(big.c_str()));
}

} // namespace
