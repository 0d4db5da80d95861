// The archive builder's members of the file class: opening constructor, seeking, tokens, folder search.
#include "engine/file/file.h"

#include "platform/host/headless/headless.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(FileBuilder, TheOpeningConstructorAndSeek) {
    test::TempDir dir;
    test::WriteFile("data.bin", "0123456789");
    tpCFile file("data.bin", "rb");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Seek(4, SEEK_SET), 0);
    char c;
    ASSERT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, '4');
    // The seek to 4 and the read of one byte leave the position at 5, so 10 - 5 = 5 bytes remain.
    EXPECT_EQ(file.RemainingBytes(), 5u);
    tpCFile missing("missing.bin", "rb");
    EXPECT_FALSE(missing.IsOpen());
    // Without an open file the result is 0 too, the same as for a seek that worked. IsOpen is what
    // tells the two apart.
    EXPECT_EQ(missing.Seek(4, SEEK_SET), 0);
}

TEST(FileBuilder, TokensAreCommaSeparatedAndNumbersDecimal) {
    test::TempDir dir;
    test::WriteFile("list.txt", "x");
    // The content plays no part in this test, but the object must be open: a closed one gives 0
    // and null, as the last lines check.
    tpCFile file("list.txt", "rt");
    // Empty fields are skipped, so the first token of ",,3" is 3. Text without a leading number
    // gives 0, "0x10" ends at the x, and values out of range stop at the limits of 32 bits.
    const struct {
        const char* line;
        int value;
    } cases[] = {{"2,comment", 2},
                 {"  17", 17},
                 {"-5", -5},
                 {"abc", 0},
                 {"", 0},
                 {",,3", 3},
                 {"99999999999", INT32_MAX},
                 {"-99999999999", INT32_MIN},
                 {"0x10", 0}};
    for (const auto& c : cases) {
        // The call takes writable text, so each row works on its own copy and not on the literal.
        std::string line = c.line;
        EXPECT_EQ(file.GetInt(line.data()), c.value) << c.line;
    }
    std::string line = "a,b,,c";
    EXPECT_STREQ(file.GetToken(line.data()), "a");
    EXPECT_STREQ(file.GetToken(nullptr), "b"); // a null text goes on with the previous one
    EXPECT_STREQ(file.GetToken(nullptr), "c");
    EXPECT_EQ(file.GetToken(nullptr), nullptr);

    tpCFile closed;
    std::string number = "12";
    EXPECT_EQ(closed.GetInt(number.data()), 0);
    EXPECT_EQ(closed.GetToken(number.data()), nullptr);
}

// Copies each name before asking for the next one, and leaves the search at its end without
// closing it.
std::vector<std::string> FindAll(tpCFile& search, const char* extension) {
    std::vector<std::string> names;
    while (const char* name = search.FindFile("*", extension))
        names.push_back(name);
    return names;
}

TEST(FileBuilder, FindFileTakesFilesOfTheExactExtensionInFolderOrder) {
    test::TempDir dir;
    headless::Reset();
    for (const char* name : {"b.txt", "A.txt", "B.TXT", "c.txt.bak", "d.tx", "_z.txt", "none"})
        test::WriteFile(name, "");
    std::filesystem::create_directory("x.txt");
    tpCFile search;
    // The comparison of extensions minds the case, so B.TXT is left out, as is the folder x.txt.
    // The order does not mind it: the underscore (0x5F) comes after B (0x42), though it would come
    // before a small b (0x62).
    EXPECT_EQ(FindAll(search, ".txt"), (std::vector<std::string>{"A.txt", "b.txt", "_z.txt"}));
    EXPECT_EQ(search.FindFile("*", ".txt"), nullptr); // the search stays at its end
    // Without this call the object would go on returning null, even for another extension.
    search.EndFind();
    EXPECT_EQ(FindAll(search, ".TXT"), std::vector<std::string>{"B.TXT"}); // a new search
    EXPECT_TRUE(headless::Boxes().empty());
}

TEST(FileBuilder, ASearchThatCannotBeginShowsTheBox) {
    test::TempDir dir;
    headless::Reset();
    test::WriteFile("a.txt", "");
    headless::FailNext("FindFirstFileA");
    tpCFile search;
    EXPECT_EQ(search.FindFile("*", ".txt"), nullptr);
    // The failure was armed for one call only, yet the object does not try again, and the box is
    // not shown a second time.
    EXPECT_EQ(search.FindFile("*", ".txt"), nullptr); // and nothing after it
    ASSERT_EQ(headless::Boxes().size(), 1u);
    EXPECT_EQ(headless::Boxes()[0].caption, "OFIND");
    EXPECT_EQ(headless::Boxes()[0].text, reinterpret_cast<const char*>(u8"検索に失敗しました！"));
}

} // namespace
