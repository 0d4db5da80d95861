/*
 * Checks the archiver from bitmaps and list files on disk to the bytes of the archives and the
 * text it prints. Most tests write their inputs, call RunArchiver in this process through Run, and
 * compare the captured transcript and the files left behind. The last test starts the built
 * program instead and loads its archive with the engine's reader. Bitmaps, lists and archives go
 * by relative names, so a test folder must be in place before anything is written.
 */
#include "tools/archiver/archiver.h"

#include "engine/image/tpk.h"
#include "platform/host/headless/headless.h"
#include "tests/support/files.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The bitmaps the lists name: colour and alpha pairs of several sizes, and some that cannot be paired.
void WriteBitmaps(const std::string& folder = "") {
    test::WriteFile(folder + "c.bmp", test::Bmp24(2, 1, {0x1E140A, 0x030201}));
    // The blue byte becomes the pixel's alpha: 0xC8 for the first pixel and 0x04 for the second,
    // whose red and green of 0xFF must leave no trace.
    test::WriteFile(folder + "a.bmp", test::Bmp24(2, 1, {0x0000C8, 0xFFFF04})); // only blue counts
    test::WriteFile(folder + "c2.bmp", test::Bmp24(1, 1, {0x445566}));
    test::WriteFile(folder + "a2.bmp", test::Bmp24(1, 1, {0x000080}));
    // This one differs from c.bmp in width alone, while tallwide.bmp differs in both directions,
    // which shows that the height is compared first.
    test::WriteFile(folder + "wide.bmp", test::Bmp24(3, 1, {0, 0, 0}));
    test::WriteFile(folder + "tallwide.bmp", test::Bmp24(3, 2, std::vector<uint32_t>(6)));
    test::Bmp eight;
    eight.width = 2;
    eight.bitCount = 8;
    // 256 palette entries of four bytes each.
    eight.palette = std::string(1024, '\0');
    eight.rows = "\x01\x02";
    test::WriteFile(folder + "alpha8.bmp", eight.Bytes());
}

// The archive c.bmp and a.bmp make.
const std::string kOneImage = test::OneImageArchive();

class Archiver : public testing::Test {
protected:
    // The headless host's state is shared by the whole process; resetting it keeps one test's
    // message boxes and injected failures out of the next.
    void SetUp() override { headless::Reset(); }

    // Runs the program in the test's folder with standard input that is no terminal; its standard output.
    static std::string Run() {
        // Keeps a duplicate of the real standard input, because dup2 below closes the original; it
        // is put back before returning.
        int saved = ::dup(STDIN_FILENO);
        int none = ::open("/dev/null", O_RDONLY);
        ::dup2(none, STDIN_FILENO);
        ::close(none);
        testing::internal::CaptureStdout();
        // A failed EXPECT lets the function go on, so the output capture is ended and standard
        // input restored in any case. Runs in which lists fail must return 0 as well.
        EXPECT_EQ(RunArchiver(), 0);
        std::string out = testing::internal::GetCapturedStdout();
        ::dup2(saved, STDIN_FILENO);
        ::close(saved);
        return out;
    }

    test::TempDir m_Dir;
};

TEST_F(Archiver, TheOneImageArchiveAndItsTranscript) {
    WriteBitmaps();
    test::WriteFile("a.txt", "1\nc.bmp\na.bmp\n");
    EXPECT_EQ(Run(), "TPK Archiver\n"
                     "a.txt\n"
                     "Archive_Num:1\n"
                     "Archived : [c.bmp] [a.bmp]\n"
                     "Write 8Byte\n"
                     "complete!\n");
    EXPECT_EQ(test::ReadFile("a.tpk"), kOneImage);
    EXPECT_FALSE(fs::exists("log.txt")); // the builder has no log
    // The archive is first written under this name, so a leftover would mean that the last step
    // was not finished.
    EXPECT_FALSE(fs::exists("a.tpk.tmp"));
}

TEST_F(Archiver, PixelsGoRowByRowFromTheTop) {
    // Bitmap files normally store the bottom row first, so an archiver that copied rows in file
    // order would put 0x070809 at the front.
    test::WriteFile("c.bmp", test::Bmp24(2, 2, {0x010203, 0x040506, 0x070809, 0x0A0B0C}));
    test::WriteFile("a.bmp", test::Bmp24(2, 2, {0x11, 0x22, 0x33, 0x44}));
    test::WriteFile("p.txt", "1\nc.bmp\na.bmp\n");
    Run();
    std::string archive = test::ReadFile("p.tpk");
    // A header of 12 bytes, 16 for the one image's record, and 2 x 2 pixels of 4 bytes.
    ASSERT_EQ(archive.size(), 12u + 16 + 16);
    // Pixels begin at 12 + 16 = 28, each as blue, green, red, alpha: colour 0x010203 with alpha
    // 0x11 gives 03 02 01 11.
    EXPECT_EQ(archive.substr(28), std::string("\x03\x02\x01\x11"
                                              "\x06\x05\x04\x22"
                                              "\x09\x08\x07\x33"
                                              "\x0C\x0B\x0A\x44"));
}

TEST_F(Archiver, ListsAsTheyCount) {
    const std::string countError = "!ERROR! アーカイブ数が異常です！";
    const std::string failed = "読み込み失敗！\n";
    // Sizes add up as 12 bytes, then 16 plus 4 per pixel for each image: one pair of 2 x 1 bitmaps
    // gives 12 + 16 + 8 = 36, and the 1 x 1 pair adds 20. A count of 0 reports an error yet still
    // writes the bare header, whereas a list shorter than its count writes nothing, even when some
    // pairs were read.
    const struct {
        const char* name;
        std::string list;
        std::string report; // what follows the list's name
        size_t archiveSize; // 0: no archive
    } cases[] = {
        {"one pair", "1\nc.bmp\na.bmp\n", "Archive_Num:1\nArchived : [c.bmp] [a.bmp]\nWrite 8Byte\n", 36},
        {"pairs past the count are not read", "1\nc.bmp\na.bmp\nc2.bmp\na2.bmp\nmissing.bmp\nx.bmp\n",
         "Archive_Num:1\nArchived : [c.bmp] [a.bmp]\nWrite 8Byte\n", 36},
        {"a count with a comment", "2,comment\nc.bmp\na.bmp\nc2.bmp\na2.bmp\n",
         "Archive_Num:2\nArchived : [c.bmp] [a.bmp]\nArchived : [c2.bmp] [a2.bmp]\nWrite 8Byte\nWrite "
         "4Byte\n",
         12 + 24 + 20},
        {"Windows line ends", "1\r\nc.bmp\r\na.bmp\r\n",
         "Archive_Num:1\nArchived : [c.bmp] [a.bmp]\nWrite 8Byte\n", 36},
        {"count 0", "0\nc.bmp\na.bmp\n", countError + "Archive_Num:0\n", 12},
        {"empty list", "", countError + "Archive_Num:0\n", 12},
        {"fewer pairs than the count", "3\nc.bmp\na.bmp\nc2.bmp\na2.bmp\n",
         "Archive_Num:3\nArchived : [c.bmp] [a.bmp]\nArchived : [c2.bmp] [a2.bmp]\n" + countError + "\n" +
             failed,
         0},
        {"a colour line without its alpha line", "1\nc.bmp", "Archive_Num:1\n" + countError + "\n" + failed,
         0},
        {"a count no list can hold", "2000000000\nc.bmp\na.bmp\n",
         "Archive_Num:2000000000\n" + countError + "\n" + failed, 0},
        {"a negative count", "-1\n", "Archive_Num:-1\n!ERROR! メモリの確保に失敗しました! \n" + failed, 0},
        {"no colour bitmap", "1\nmissing.bmp\na.bmp\n",
         "Archive_Num:1\n!ERROR! BMPFileOpen [missing.bmp]\n" + failed, 0},
        {"no alpha bitmap", "1\nc.bmp\nmissing.bmp\n",
         "Archive_Num:1\n!ERROR! AlphaFileOpen [missing.bmp]\n" + failed, 0},
        {"an 8-bit alpha bitmap", "1\nc.bmp\nalpha8.bmp\n",
         "Archive_Num:1\n!ERROR! 24Bit/Pixelデータ以外は使用できません。\n" + failed, 0},
        {"heights and widths differ", "1\nc.bmp\ntallwide.bmp\n",
         "Archive_Num:1\n!ERROR! メインデータとアルファデータの高さが一致しません！\n" + failed, 0},
        {"widths differ", "1\nc.bmp\nwide.bmp\n",
         "Archive_Num:1\n!ERROR! メインデータとアルファデータの幅が一致しません！\n" + failed, 0},
        {"paths with backslashes", "1\nsub\\c.bmp\nsub\\a.bmp\n",
         "Archive_Num:1\nArchived : [sub\\c.bmp] [sub\\a.bmp]\nWrite 8Byte\n", 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so an a.tpk from one case cannot satisfy the checks of the
        // next.
        test::TempDir dir;
        WriteBitmaps();
        // For the case with backslashes: its list names sub\c.bmp, which must find this file while
        // the transcript keeps the backslash.
        WriteBitmaps("sub/");
        test::WriteFile("a.txt", c.list);
        EXPECT_EQ(Run(), "TPK Archiver\na.txt\n" + c.report + "complete!\n");
        EXPECT_EQ(test::ReadFile("a.tpk").size(), c.archiveSize);
        // Size 0 could also be an empty file, so existence is checked separately.
        EXPECT_EQ(fs::exists("a.tpk"), c.archiveSize != 0);
    }
}

TEST_F(Archiver, ACountOfZeroWritesTheTwelveByteHeader) {
    test::WriteFile("zero.txt", "0\n");
    Run();
    // The explicit length is needed because the string holds zero bytes; without it the
    // constructor would stop after the first byte.
    EXPECT_EQ(test::ReadFile("zero.tpk"), std::string("\x01\0\0\0\0\0\0\0\0\0\0\0", 12));
}

TEST_F(Archiver, AFailedListDoesNotStopTheNextAndEachListReplacesTheRecords) {
    WriteBitmaps();
    test::WriteFile("a.txt", "2\nc.bmp\na.bmp\nc2.bmp\na2.bmp\n");
    test::WriteFile("b.txt", "1\nc.bmp\nalpha8.bmp\n");
    test::WriteFile("c.txt", "1\nc.bmp\na.bmp\n");
    EXPECT_EQ(Run(), "TPK Archiver\n"
                     "a.txt\nArchive_Num:2\nArchived : [c.bmp] [a.bmp]\nArchived : [c2.bmp] [a2.bmp]\n"
                     "Write 8Byte\nWrite 4Byte\n"
                     "b.txt\nArchive_Num:1\n!ERROR! 24Bit/Pixelデータ以外は使用できません。\n読み込み失敗！\n"
                     "c.txt\nArchive_Num:1\nArchived : [c.bmp] [a.bmp]\nWrite 8Byte\n"
                     "complete!\n");
    EXPECT_FALSE(fs::exists("b.tpk"));
    // The first list left two records and the second failed midway; a byte-for-byte match with the
    // single-image archive shows that neither left anything in the third.
    EXPECT_EQ(test::ReadFile("c.tpk"), kOneImage);
}

TEST_F(Archiver, OnlyFilesEndingInLowerCaseTxtAreListsInFolderOrder) {
    WriteBitmaps();
    for (const char* name : {"B.TXT", "d.txt", "C.txt", "e.text"})
        test::WriteFile(name, "1\nc.bmp\na.bmp\n");
    // A folder whose name matches the pattern must be passed over, not opened as a list.
    fs::create_directory("x.txt");
    std::string out = Run();
    EXPECT_EQ(out.find("B.TXT"), std::string::npos);
    EXPECT_EQ(out.find("x.txt"), std::string::npos);
    // d.txt was written before C.txt, so order of creation would fail here. A missing d.txt would
    // make find return npos and pass, which the check for d.tpk below catches.
    EXPECT_LT(out.find("C.txt\n"), out.find("d.txt\n"));
    EXPECT_TRUE(fs::exists("C.tpk"));
    EXPECT_TRUE(fs::exists("d.tpk"));
    EXPECT_FALSE(fs::exists("B.tpk"));
    EXPECT_FALSE(fs::exists("e.tpk"));
}

TEST_F(Archiver, AFailedWriteLeavesNoArchive) {
    // The obstacles stop the write at three stages: a folder under the temporary name prevents
    // opening, /dev/full opens but refuses the data, and a folder named a.tpk lets the temporary
    // file be written but not take its final name. Only the first fails before "Write 8Byte" is
    // printed.
    const struct {
        const char* name;
        void (*prepare)();
        const char* report;
    } cases[] = {
        {"the file cannot be opened", [] { fs::create_directory("a.tpk.tmp"); },
         "!ERROR! 書き込みファイルのオープンに失敗しました！\n書き込み失敗！\n"},
        {"the disk is full", [] { fs::create_symlink("/dev/full", "a.tpk.tmp"); },
         "Write 8Byte\n書き込み失敗！\n"},
        {"the name is taken by a folder", [] { fs::create_directory("a.tpk"); },
         "Write 8Byte\n書き込み失敗！\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        WriteBitmaps();
        test::WriteFile("a.txt", "1\nc.bmp\na.bmp\n");
        // Runs after the case's folder is made, since the obstacles use relative names too.
        c.prepare();
        EXPECT_EQ(Run(), std::string("TPK Archiver\na.txt\nArchive_Num:1\nArchived : [c.bmp] [a.bmp]\n") +
                             c.report + "complete!\n");
        // Not fs::exists, because the obstacle itself may still bear the name: a folder is no
        // regular file, nor is the device the link leads to.
        EXPECT_FALSE(fs::is_regular_file("a.tpk"));
        EXPECT_FALSE(fs::is_regular_file("a.tpk.tmp"));
    }
}

TEST_F(Archiver, ASearchThatCannotBeginEndsTheRun) {
    test::WriteFile("a.txt", "0\n");
    // A count of 0 would otherwise produce a.tpk, so its absence below shows that the list was
    // never processed. The failure is told in a message box and not in the transcript.
    headless::FailNext("FindFirstFileA");
    EXPECT_EQ(Run(), "TPK Archiver\ncomplete!\n");
    ASSERT_EQ(headless::Boxes().size(), 1u);
    EXPECT_EQ(headless::Boxes()[0].caption, "OFIND");
    EXPECT_FALSE(fs::exists("a.tpk"));
}

TEST_F(Archiver, ReportsInShiftJis) {
    test::WriteFile("a.txt", "1\nmissing.bmp\nmissing.bmp\n");
    // The expected bytes are spelled out, so this fails even if the program and the literals of
    // the other tests were both built with the same wrong character set.
    std::string out = Run();
    // "読み込み失敗！" in code page 932.
    EXPECT_NE(out.find("\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x8E\xB8\x94\x73\x81\x49\n"), std::string::npos);
}

// The program itself, run in a folder of lists: the game's reader gets back the pixels of the bitmaps.
TEST_F(Archiver, TheProgramWritesArchivesTheReaderLoads) {
    WriteBitmaps();
    test::WriteFile("menu_window.txt", "2\nc.bmp\na.bmp\nc2.bmp\na2.bmp\n");
    // The quotes keep a program path with spaces in one piece for the shell.
    std::string command = std::string("'") + TPKARCHIVE_PROGRAM + "' < /dev/null > out.log";
    // The later checks need the program's output, so the test stops here if the shell or the
    // program reports failure.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(test::ReadFile("out.log"),
              "TPK Archiver\nmenu_window.txt\nArchive_Num:2\nArchived : [c.bmp] [a.bmp]\n"
              "Archived : [c2.bmp] [a2.bmp]\nWrite 8Byte\nWrite 4Byte\ncomplete!\n");
    EXPECT_FALSE(fs::exists("log.txt"));

    tpCTPKArchive archive;
    ASSERT_TRUE(archive.LoadArchive("menu_window.tpk"));
    ASSERT_EQ(archive.m_Count, 2u);
    const tpCTPKImage& first = archive.m_Images[0];
    ASSERT_EQ(first.m_Width * first.m_Height, 2u);
    // Alpha 0xC8 from a.bmp sits above colour 0x1E140A from c.bmp.
    EXPECT_EQ(first.m_Pixels[0], 0xC81E140Au);
    EXPECT_EQ(first.m_Pixels[1], 0x04030201u);
    EXPECT_EQ(archive.m_Images[1].m_Pixels[0], 0x80445566u);
}

} // namespace
