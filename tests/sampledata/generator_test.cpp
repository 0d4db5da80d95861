// The generated tree as a whole: its folders, its names and its determinism.
#include "tests/sampledata/sample_fixture.h"
#include "tests/support/files.h"
#include "tools/sampledata/sample_data.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

// Every file of a tree with its bytes, by path relative to the tree.
std::map<std::string, std::string> TreeFiles(const fs::path& root) {
    // Keys are relative to the root, so trees in different places can be compared. Directories are
    // skipped, and an empty folder therefore leaves no trace in the result.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = test::ReadFile(entry.path().string());
    return files;
}

TEST(SampleDataSet, TwoRunsWriteTheSameBytes) {
    test::TempDir dir;
    ASSERT_TRUE(sampledata::WriteSampleData("again"));
    const std::map<std::string, std::string> first = TreeFiles(test::GeneratedSet());
    const std::map<std::string, std::string> second = TreeFiles("again");
    // Without this, two empty trees would pass as equal.
    ASSERT_FALSE(first.empty());
    for (const auto& [path, bytes] : first) {
        ASSERT_TRUE(second.count(path)) << path;
        // Compares inside EXPECT_TRUE so that a failure prints the path and not the contents of
        // both files.
        EXPECT_TRUE(second.at(path) == bytes) << path << " differs between two runs";
    }
    // The loop finds files that are missing or changed in the second tree; the count finds extra
    // ones.
    EXPECT_EQ(first.size(), second.size());
}

TEST(SampleDataSet, HasEveryFolderAndOnlyLowerCaseNames) {
    const fs::path root = test::GeneratedSet();
    for (const char* folder : {"data", "data/event", "data/map", "data/save", "resource/texture/sys",
                               "resource/texture/tex", "resource/texture/face", "resource/texture/effect",
                               "resource/texture/tpk", "resource/mesh/cheap", "wave", "midi"})
        EXPECT_TRUE(fs::is_directory(root / folder)) << folder;
    EXPECT_TRUE(fs::is_empty(root / "data/save"));
    EXPECT_FALSE(fs::exists(root / "log.txt")) << "writing the set must not leave a log behind";
    // The walk visits folders as well as files, so checking each last name covers every part of
    // the paths below the root.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](unsigned char c) { return std::isupper(c); }))
            << entry.path();
    }
}

TEST(SampleDataSet, RefusesAFolderThatCannotBeMade) {
    test::TempDir dir;
    // A regular file cannot have a folder beneath it, so file/set cannot be created.
    test::WriteFile("file", "x");
    EXPECT_FALSE(sampledata::WriteSampleData("file/set"));
}

TEST(SampleDataSet, WritesFromAWorkingDirectoryThatIsGone) {
    test::TempDir dir;
    // Made absolute while the working directory still exists, since a relative path could not be
    // resolved later.
    const fs::path target = fs::absolute("set");
    fs::create_directory("gone");
    fs::current_path("gone");
    // The path removed is the working directory itself; it is still empty, as remove requires of a
    // folder.
    fs::remove(fs::current_path().parent_path() / "gone");
    EXPECT_TRUE(sampledata::WriteSampleData(target.string()));
    EXPECT_TRUE(fs::exists(target / "data/class.dat"));
}

} // namespace
