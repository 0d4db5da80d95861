/*
 * Checks the exact bytes of log.txt. Each test works in its own temporary directory, opens the log
 * by constructing a tpCLog and closes it by destroying it, then reads the file back.
 */
#include "engine/file/log.h"

#include "platform/host/headless/headless.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, WritesStartLinesLinesAndEndLinesInShiftJisWithCrLf) {
    test::TempDir dir;
    headless::Reset();
    headless::SetLocalTime({2004, 3, 7, 0, 9, 5, 12, 0});
    {
        tpCLog log;
        tpCLog::Write("■ Start -InitGame.");
        tpCLog::Write("line ending in a line feed\n");
        tpCLog::WriteNumber(-3);
        tpCLog::WriteFormat("  ＞[ %s ]", "X8R8G8B8");
        // The clock moves while the object still lives, so the end stamp 10:0:1 can only come from
        // a time read in the destructor.
        headless::SetLocalTime({2004, 3, 7, 0, 10, 0, 1, 0});
    }
    // Write is static and needs no live object, so this line lands after the end lines.
    tpCLog::Write("---after the end---");
    const std::string expected = "--- LOG START ---\r\n"
                                 "\x81\xA1 2004/3/7 9:5:12\r\n"
                                 " \r\n"
                                 "\x81\xA1 Start -InitGame.\r\n"
                                 "line ending in a line feed\r\n\r\n"
                                 "# -3\r\n"
                                 "  \x81\x84[ X8R8G8B8 ]\r\n"
                                 "--- LOG END ---\r\n"
                                 "\x81\xA1 2004/3/7 10:0:1 \r\n\r\n"
                                 "---after the end---\r\n";
    EXPECT_EQ(test::ReadFile("log.txt"), expected);
}

TEST(Log, ANewLogEmptiesTheOldFile) {
    test::TempDir dir;
    test::WriteFile("log.txt", "old contents\r\n");
    { tpCLog log; }
    EXPECT_EQ(test::ReadFile("log.txt").find("old"), std::string::npos);
}

} // namespace
