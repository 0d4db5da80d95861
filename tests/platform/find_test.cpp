/*
 * Checks file searching, extension lookup and console input against the behaviour Windows programs
 * expect, on a POSIX host. The search tests create real files in a temporary folder and compare
 * complete listings, so order, names, sizes and the directory flag are all fixed at once. The
 * console test swaps the process's standard input for a pipe and puts it back afterwards.
 */
#include "platform/crt.h"
#include "platform/host/headless/headless.h"
#include "platform/win32.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The parts of a search result that the tests compare; operator== and the stream output let
// googletest compare whole lists and print them.
struct Found {
    std::string name;
    bool directory;
    DWORD size;
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) {
    return out << f.name << (f.directory ? "/" : "") << " " << f.size;
}

std::vector<Found> FindAll(const char* pattern) {
    std::vector<Found> all;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(pattern, &data);
    // A search that cannot start gives an empty list, the same as one without matches.
    if (search == INVALID_HANDLE_VALUE) return all;
    do
        all.push_back(
            {data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, data.nFileSizeLow});
    while (FindNextFileA(search, &data));
    // Asked once more after the end, the search must fail again and not start over.
    EXPECT_FALSE(FindNextFileA(search, &data));
    EXPECT_TRUE(FindClose(search));
    return all;
}

TEST(FindFile, ListsAFolderAsNtfsDoes) {
    test::TempDir dir;
    headless::Reset();
    test::WriteFile("b.txt", "12");
    test::WriteFile("A.txt", "1");
    test::WriteFile("_z", "");
    test::WriteFile("a1", "");
    std::filesystem::create_directory("C");
    // Names are ordered as if in upper case: 'C' (0x43) comes before '_' (0x5F), whereas
    // lower-case letters would sort behind it. The two dot entries are listed too.
    EXPECT_EQ(FindAll("*"), (std::vector<Found>{{".", true, 0},
                                                {"..", true, 0},
                                                {"A.txt", false, 1}, // '.' comes before '1'
                                                {"a1", false, 0},
                                                {"b.txt", false, 2},
                                                {"C", true, 0},
                                                {"_z", false, 0}}));
}

TEST(FindFile, PatternsMatchWithoutCaseAndInAFolder) {
    test::TempDir dir;
    headless::Reset();
    test::WriteFile("Sub/one.BMP", "");
    test::WriteFile("Sub/two.bmp", "");
    test::WriteFile("Sub/three.txt", "");
    // Folder and extension both differ in case from the pattern, yet the names come back as they
    // were written.
    EXPECT_EQ(FindAll("sub\\*.bmp"), (std::vector<Found>{{"one.BMP", false, 0}, {"two.bmp", false, 0}}));
    EXPECT_EQ(FindAll("Sub/t?o.*"), (std::vector<Found>{{"two.bmp", false, 0}}));
    WIN32_FIND_DATAA data;
    EXPECT_EQ(FindFirstFileA("*.none", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindFirstFileA("missing\\*", &data), INVALID_HANDLE_VALUE);
    // "*" would match here, so the invalid handle comes from the injected failure.
    headless::FailNext("FindFirstFileA");
    EXPECT_EQ(FindFirstFileA("*", &data), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FindNextFileA(INVALID_HANDLE_VALUE, &data));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

TEST(PathFindExtension, FromTheLastDotOfTheLastComponent) {
    // A dot in a folder name does not count, whichever slash follows it. Without an extension the
    // result is an empty string, not null.
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {{"a.txt", ".txt"},   {"a.b.TXT", ".TXT"},     {"a", ""}, {".txt", ".txt"}, {"a.", "."},
                 {"dir.x\\file", ""}, {"dir.x/f.bmp", ".bmp"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(PathFindExtensionA(c.path), c.extension) << c.path;
    const char* path = "name.txt";
    // The extension starts 4 characters in, behind "name".
    EXPECT_EQ(PathFindExtensionA(path), path + 4); // a pointer into the text
}

TEST(Getch, ReturnsAtOnceWhenStandardInputIsNoTerminal) {
    // Keeps the real standard input, so that tests running later in this process get it back.
    int saved = ::dup(STDIN_FILENO);
    int pipes[2];
    ASSERT_EQ(::pipe(pipes), 0); // an empty pipe that stays open: reading it would wait forever
    ::dup2(pipes[0], STDIN_FILENO);
    EXPECT_EQ(crt::_getch(), EOF);
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    ::close(pipes[0]);
    ::close(pipes[1]);
}

} // namespace
