/*
 * Builds archive files byte by byte, loads them with tpCTPKArchive::LoadArchive and checks the
 * header, the records and the exact log lines. An archive is a 12-byte header followed by records,
 * each a 16-byte header and its 32-bit pixels. The tests share log.txt, which is read whole, so a
 * test that loads several times removes it before the load it checks.
 */
#include "engine/image/tpk.h"

#include "tests/support/files.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Writes four bytes, lowest first: 0x04030201 becomes 01 02 03 04. The braces build the string
// from a list of characters, so zero bytes count and Word(0) is four bytes long.
std::string Word(uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}

// The kind fills only the first byte of its word; the next three are the unused bytes. The count
// follows at offset 4 and the reserved word at offset 8.
std::string ArchiveHeader(uint32_t count, uint8_t kind = 1) { return Word(kind) + Word(count) + Word(0); }

// The count is passed apart from the pixels so that a case can make the two disagree.
std::string Record(uint32_t width, uint32_t height, uint32_t count, const std::vector<uint32_t>& pixels,
                   uint8_t tag = 0x88) {
    std::string bytes = Word(tag) + Word(width) + Word(height) + Word(count);
    for (uint32_t p : pixels)
        bytes += Word(p);
    return bytes;
}

const std::string kOneImage = test::OneImageArchive();

class Archive : public testing::Test {
protected:
    Lines Log() const { return test::ReadLines("log.txt"); }
    test::TempDir m_Dir;
};

TEST_F(Archive, LoadsTheOneImageArchive) {
    test::WriteFile("one.tpk", kOneImage);
    tpCTPKArchive archive;
    ASSERT_TRUE(archive.LoadArchive("one.tpk"));
    EXPECT_EQ(archive.m_Kind, 1);
    ASSERT_EQ(archive.m_Count, 1u);
    const tpCTPKImage& image = archive.m_Images[0];
    EXPECT_EQ(image.m_Tag, 0x88);
    EXPECT_EQ(image.m_Width, 2u);
    EXPECT_EQ(image.m_Height, 1u);
    EXPECT_EQ(image.m_PixelCount, 2u);
    EXPECT_EQ(image.m_Pixels[0], 0xC81E140Au); // alpha 200, red 30, green 20, blue 10
    EXPECT_EQ(image.m_Pixels[1], 0x04030201u);
    EXPECT_EQ(Log(), (Lines{"Complete LoadArchive", "", "one.tpk"}));

    archive.Release();
    EXPECT_EQ(archive.m_Images, nullptr);
    // After Release the count alone does not tell whether images are held; m_Images does.
    EXPECT_EQ(archive.m_Count, 1u); // the header stays as read
}

TEST_F(Archive, UnusedBytesAndTheReservedWordAreNotChecked) {
    std::string bytes = kOneImage;
    // Bytes 1 and 2 follow the kind, byte 8 is the low byte of the reserved word, and byte 13
    // follows the first record's tag at offset 12.
    bytes[1] = bytes[2] = '\x7F';
    bytes[8] = '\x55';
    bytes[13] = '\x01';
    test::WriteFile("odd.tpk", bytes);
    tpCTPKArchive archive;
    ASSERT_TRUE(archive.LoadArchive("odd.tpk"));
    EXPECT_EQ(archive.m_Unused[0], 0x7F);
    EXPECT_EQ(archive.m_Reserved, 0x55u);
    EXPECT_EQ(archive.m_Images[0].m_Unused[0], 1);
}

TEST_F(Archive, RefusesAndHoldsNothingAfterwards) {
    const std::string notArchive = "!EEROR! アーカイブデータが正しくありません！";
    const std::string notRecord = "!ERROR! LoadTPK::TPKデータではありません！";
    const std::string recordFailed = "!EEROR! TPKデータの読み込みに失敗しました！";
    const std::string good = Record(2, 1, 2, {1, 2});
    // Damage to the header or the count gives one line, damage in a record two. In "cut record
    // header" the ten bytes and six zeros still fill 16 bytes and read as 2 x 1 with count 0,
    // which does not match. 65536 x 65536 is 2^32, which would wrap to 0 in 32 bits and agree with
    // the count 0.
    const struct {
        const char* name;
        std::string bytes;
        Lines lines; // before the path line
    } cases[] = {
        {"empty file", "", {notArchive}},
        {"cut header", kOneImage.substr(0, 7), {notArchive}},
        {"count 0", ArchiveHeader(0), {notArchive}},
        {"kind 2", ArchiveHeader(1, 2) + good, {notArchive}},
        {"more records than the file can hold", ArchiveHeader(1000) + good, {notArchive}},
        {"tag 0 in the second record",
         ArchiveHeader(2) + good + Record(2, 1, 2, {1, 2}, 0),
         {notRecord, recordFailed}},
        {"cut record header",
         ArchiveHeader(2) + good + good.substr(0, 10) + std::string(6, '\0'),
         {notRecord, recordFailed}},
        {"count not width x height", ArchiveHeader(1) + Record(2, 2, 2, {1, 2}), {notRecord, recordFailed}},
        {"no width", ArchiveHeader(1) + Record(0, 1, 0, {}), {notRecord, recordFailed}},
        {"no height", ArchiveHeader(1) + Record(1, 0, 0, {}), {notRecord, recordFailed}},
        {"pixels cut short", ArchiveHeader(1) + Record(2, 1, 2, {1}), {notRecord, recordFailed}},
        {"width x height past 32 bits",
         ArchiveHeader(1) + Record(65536, 65536, 0, {}),
         {notRecord, recordFailed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("log.txt");
        test::WriteFile("bad.tpk", c.bytes);
        tpCTPKArchive archive;
        // A good archive is loaded first, so the refusal also has to drop images already held. The
        // comma puts writing and loading into one condition.
        ASSERT_TRUE((test::WriteFile("one.tpk", kOneImage), archive.LoadArchive("one.tpk")));
        std::remove("log.txt");
        EXPECT_FALSE(archive.LoadArchive("bad.tpk"));
        EXPECT_EQ(archive.m_Images, nullptr);
        // Unlike Release, a refused load also clears the count.
        EXPECT_EQ(archive.m_Count, 0u);
        Lines expected = c.lines;
        expected.push_back("bad.tpk");
        EXPECT_EQ(Log(), expected);
    }
}

TEST_F(Archive, AMissingFileIsLoggedWithItsPath) {
    tpCTPKArchive archive;
    EXPECT_FALSE(archive.LoadArchive("resource\\texture\\tpk\\none.tpk"));
    EXPECT_EQ(Log(), (Lines{"!EEROR! アーカイブデータの読み込みに失敗しました！",
                            "resource\\texture\\tpk\\none.tpk"}));
}

TEST_F(Archive, ARecordReadsFromWhereTheFileStands) {
    // The first record takes 16 + 4 bytes, so the second starts at offset 32. It reads correctly
    // only if the first consumed exactly its own bytes.
    test::WriteFile("two.tpk", ArchiveHeader(2) + Record(1, 1, 1, {7}) + Record(1, 2, 2, {8, 9}));
    tpCTPKArchive archive;
    ASSERT_TRUE(archive.LoadArchive("two.tpk"));
    EXPECT_EQ(archive.m_Images[0].m_Pixels[0], 7u);
    EXPECT_EQ(archive.m_Images[1].m_Height, 2u);
    EXPECT_EQ(archive.m_Images[1].m_Pixels[1], 9u);
}

} // namespace
