/*
 * Writes small event scripts to the game's script files, opens them with OpenEventFile, plays them
 * record by record with RunEventStep and then checks the state they leave behind. Tables of cases
 * drive most of it: event types, refused files, condition blocks, condition items and opcodes.
 * Where the question is which commands ran, the scripts set mission flags as marks and the test
 * reads them back. Opening a script resets part of the state, the current slot among it, so a test
 * that needs its own value there must set it between the open and the first step.
 */
#include "tests/model/event_fixture.h"
#include "tests/support/files.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using test::Cmd;
using test::EventTest;
using test::Rec;

// The whole line must match, not a part of it.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasNumberLine(const std::vector<std::string>& lines) {
    // rfind with start position 0 can match at the very beginning alone, which makes it a prefix
    // test.
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& l) { return l.rfind("# ", 0) == 0; });
}

// --- Opening ------------------------------------------------------------------------------------------

struct OpenCase {
    // The event type passed to OpenEventFile. It selects the file and, for the area and end
    // events, the party as well.
    int32_t type;
    const char* file;     // whose record 1 names it
    uint8_t triggerParty; // 0: unchanged (kept at 0)
    uint8_t triggerArea;  // 9: unchanged
    // The slot of the trigger party's area, or 1 when there is no such party or area.
    uint8_t currentSlot;
    int32_t infoEvent;     // 77: unchanged
    // In the table, just the first party's types, 2 and 5, clear the lock.
    uint8_t ordersLocked;  // 1 before
    const char* numberLog; // the "# n" line, or null
};

// Both tests run once for each OpenCase. Each calls SetUpState itself, since the state must be in
// place before the file is opened.
class OpenEvent : public EventTest, public ::testing::WithParamInterface<OpenCase> {
protected:
    // Party 1 stands in area 3 (slot 4), party 2 in area 5 (slot 2, mission 2), party 3 in area 0; the state
    // of an earlier script is left everywhere an open may reset or keep it.
    void SetUpState() {
        // Each file gets one record whose text is the file's own path, so the text on display
        // tells which file was opened.
        for (const char* file : {test::kDayStartScript, test::kAreaScript, test::kEndScript,
                                 test::kWaitScript, test::kInfoScript})
            WriteScript(file, {Rec(0, 0, file)}, {});
        CGameData& g = *m_Game;
        g.m_Parties[0].area = 3;
        g.m_Parties[1].area = 5;
        g.m_Parties[2].area = 0;
        g.m_AreaSlot[2] = 4;
        g.m_AreaSlot[4] = 2;
        // Slot 2 is the slot of party 2's area, so types 3 and 6 log "# 2". The types of parties 1
        // and 3 write no such line.
        g.m_ActiveMission[1] = 2;
        g.m_TriggerParty = 0;
        // The values 9, 7 and 77 below are results of no reset or lookup in the table, so a field
        // that still holds one was left alone, and a current slot of 7 would show that the open
        // did not set it.
        g.m_TriggerArea = 9;
        g.m_CurrentSlot = 7;
        g.m_InfoEvent = 77;
        g.m_OrdersLocked = 1;
        g.m_CurrentEvent = 3;
        g.m_Face = 7;
        // All four requests start at 1, so it shows which of them an open clears and which it
        // keeps.
        g.m_EventFinished = g.m_BattleRequested = g.m_TitleRequested = g.m_CreditsRequested = 1;
        // Lines logged during the set-up must not count as output of the open under test.
        std::filesystem::remove("log.txt");
    }
};

TEST_P(OpenEvent, ReadsItsFileAndSetsTheTriggerState) {
    SetUpState();
    const OpenCase& c = GetParam();
    CGameData& g = *m_Game;
    ASSERT_TRUE(g.OpenEventFile(c.type));
    // Nothing is on display until the first step, so the text can be checked only after it.
    g.RunEventStep();
    EXPECT_EQ(Shown(), c.file);
    EXPECT_EQ(g.m_TriggerParty, c.triggerParty);
    EXPECT_EQ(g.m_TriggerArea, c.triggerArea);
    EXPECT_EQ(g.m_CurrentSlot, c.currentSlot);
    EXPECT_EQ(g.m_InfoEvent, c.infoEvent);
    EXPECT_EQ(g.m_OrdersLocked, c.ordersLocked);
    const std::vector<std::string> log = LogLines();
    // Where a number line is expected, it must be the whole log. Otherwise other lines are
    // allowed, just none that begins with "# ".
    if (c.numberLog)
        EXPECT_EQ(log, std::vector<std::string>{c.numberLog});
    else
        EXPECT_FALSE(HasNumberLine(log));
}

TEST_P(OpenEvent, StartsTheScriptAndKeepsTheTitleAndCreditsRequests) {
    SetUpState();
    CGameData& g = *m_Game;
    // No step follows here: the values below are those the open itself leaves. The face starts at
    // 1, and m_CurrentEvent is 0 because no record has been played yet.
    ASSERT_TRUE(g.OpenEventFile(GetParam().type));
    EXPECT_EQ(g.m_CurrentEvent, 0);
    EXPECT_EQ(g.m_Face, 1);
    EXPECT_EQ(g.m_EventFinished, 0);
    EXPECT_EQ(g.m_BattleRequested, 0);
    EXPECT_EQ(g.m_TitleRequested, 1);
    EXPECT_EQ(g.m_CreditsRequested, 1);
    EXPECT_EQ(g.m_EventCount, 1);
}

// Types 2 to 4 are the area events of parties 1 to 3, and types 5 to 7 their end events. Type 8 is
// an end event without a party. From 10 on the type less 10 is the info event, so 13 gives 3.
INSTANTIATE_TEST_SUITE_P(
    Types, OpenEvent,
    ::testing::Values(OpenCase{1, test::kDayStartScript, 0, 9, 1, 77, 1, nullptr},
                      OpenCase{2, test::kAreaScript, 1, 3, 4, 77, 0, nullptr},
                      OpenCase{3, test::kAreaScript, 2, 5, 2, 77, 1, "# 2"},
                      OpenCase{4, test::kAreaScript, 3, 0, 1, 77, 1, nullptr}, // area 0: slot 1
                      OpenCase{5, test::kEndScript, 1, 3, 4, 77, 0, nullptr},
                      OpenCase{6, test::kEndScript, 2, 5, 2, 77, 1, "# 2"},
                      OpenCase{7, test::kEndScript, 3, 0, 1, 77, 1, nullptr},
                      OpenCase{8, test::kEndScript, 0, 9, 1, 77, 1, nullptr}, // no trigger party
                      OpenCase{9, test::kWaitScript, 0, 9, 1, 77, 1, nullptr},
                      OpenCase{10, test::kInfoScript, 0, 9, 1, 0, 1, nullptr},
                      OpenCase{13, test::kInfoScript, 0, 9, 1, 3, 1, nullptr}),
    [](const ::testing::TestParamInfo<OpenCase>& param) {
        // GoogleTest needs a distinct name for each case, and the types in the table are all
        // different.
        return "Type" + std::to_string(param.param.type);
    });

// A type of 0 or below opens nothing and logs nothing; a file that is missing or broken is refused with its
// log line. Either way the script loaded before and the trigger state stay.
struct RefusedCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int32_t type;
    // Null leaves the files as they are, for the types that open nothing.
    const char* file;
    // A std::string can hold the zero bytes that these headers and fillers consist of.
    std::string bytes; // written to file; "missing" removes it
    // Null demands an empty log. The logged path has backslashes, unlike the one in file.
    const char* logLine;
};

class RefusedEvent : public EventTest, public ::testing::WithParamInterface<RefusedCase> {};

// Builds the first 8 bytes of a script file: the record count at offset 0 and the command count at
// offset 4. The length is passed to the string explicitly, since the bytes contain zeros.
std::string Header(int32_t records, int32_t commands) {
    uint8_t bytes[8];
    RecordCodec io = RecordCodec::Writer(bytes);
    io.I32(0, records);
    io.I32(4, commands);
    return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

TEST_P(RefusedEvent, KeepsTheLoadedScript) {
    const RefusedCase& c = GetParam();
    CGameData& g = *m_Game;
    // Two records are loaded and one is played, so the script is left in the middle. If the
    // refused open disturbed it, the next step could not show "older".
    WriteScript(test::kWaitScript, {Rec(0, 0, "old"), Rec(0, 0, "older")}, {});
    ASSERT_TRUE(g.OpenEventFile(kEventWait));
    g.RunEventStep();
    g.m_TriggerParty = 2;
    g.m_TriggerArea = 7;
    // The file is changed after the first script has been opened. In the case WaitMissing this
    // removes the very file that script came from, and its second record must still play from
    // memory.
    if (c.file) {
        if (c.bytes == "missing")
            std::filesystem::remove(c.file);
        else
            test::WriteFile(c.file, c.bytes);
    }
    // From here on, anything in the log was written by the refused open.
    std::filesystem::remove("log.txt");

    EXPECT_FALSE(g.OpenEventFile(c.type));
    const std::vector<std::string> log = LogLines();
    if (c.logLine)
        EXPECT_TRUE(HasLine(log, c.logLine));
    else
        EXPECT_TRUE(log.empty());
    // Two records with one of them played: these are the counts of the old script, not of the
    // refused file.
    EXPECT_EQ(g.m_EventCount, 2);
    EXPECT_EQ(g.m_CurrentEvent, 1);
    EXPECT_EQ(g.m_TriggerParty, 2);
    EXPECT_EQ(g.m_TriggerArea, 7);
    g.RunEventStep();
    EXPECT_EQ(Shown(), "older");
}

// The commands, 36 bytes each, come straight after the 8-byte header, then the records of 188
// bytes. The short files lack a single byte: 7 of 8, 35 of 36, and 187 of 188 in the second
// record. A negative count is reported as FileCount. The huge counts are positive but ask for
// about 404 billion bytes of records, far beyond 32 bits, and are reported as FileSize.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedEvent,
    ::testing::Values(RefusedCase{"Type0", 0, nullptr, "", nullptr},
                      RefusedCase{"TypeNegative", -4, nullptr, "", nullptr},
                      RefusedCase{"DayStartMissing", 1, test::kDayStartScript, "missing",
                                  "＞ERROR!! FileOpen[data\\event\\event.esc]"},
                      RefusedCase{"AreaMissing", 2, test::kAreaScript, "missing",
                                  "＞ERROR!! FileOpen[data\\event\\event_mis.esc]"},
                      RefusedCase{"EndMissing", 8, test::kEndScript, "missing",
                                  "＞ERROR!! FileOpen[data\\event\\event_end.esc]"},
                      RefusedCase{"WaitMissing", 9, test::kWaitScript, "missing",
                                  "＞ERROR!! FileOpen[data\\event\\event_wait.esc]"},
                      RefusedCase{"InfoMissing", 12, test::kInfoScript, "missing",
                                  "＞ERROR!! FileOpen[data\\event\\event_info.esc]"},
                      RefusedCase{"HeaderShort", 1, test::kDayStartScript, std::string(7, '\0'),
                                  "＞ERROR!! FileSize[data\\event\\event.esc]"},
                      RefusedCase{"RecordCountNegative", 1, test::kDayStartScript, Header(-1, 0),
                                  "＞ERROR!! FileCount[data\\event\\event.esc]"},
                      RefusedCase{"CommandCountNegative", 1, test::kDayStartScript, Header(0, -1),
                                  "＞ERROR!! FileCount[data\\event\\event.esc]"},
                      RefusedCase{"CommandsShort", 1, test::kDayStartScript,
                                  Header(0, 1) + std::string(35, '\0'),
                                  "＞ERROR!! FileSize[data\\event\\event.esc]"},
                      RefusedCase{"RecordsShort", 1, test::kDayStartScript,
                                  Header(2, 1) + std::string(36 + 188 + 187, '\0'),
                                  "＞ERROR!! FileSize[data\\event\\event.esc]"},
                      RefusedCase{"CountsHuge", 1, test::kDayStartScript, Header(INT32_MAX, INT32_MAX),
                                  "＞ERROR!! FileSize[data\\event\\event.esc]"}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.name); });

TEST_F(EventTest, AFirstCommandOutsideTheTableMeansNoCommands) {
    const std::vector<EventCommand> commands = {Cmd(3, {1}), Cmd(255), Cmd(3, {2}), Cmd(255)};
    // The table has four commands, so -2 and 5 lie outside it and become 0, while 4 is the last
    // valid start.
    WriteScript(test::kDayStartScript, {Rec(-2), Rec(5), Rec(3), Rec(4)}, commands);
    ASSERT_TRUE(m_Game->OpenEventFile(kEventDayStart));
    EXPECT_TRUE(HasLine(LogLines(),
                        "＞WARNING!! FileData[data\\event\\event.esc] 2 records start outside the commands: "
                        "no commands"));
    EXPECT_EQ(m_Game->m_Events[0].firstCommand, 0);
    EXPECT_EQ(m_Game->m_Events[1].firstCommand, 0);
    // The first two records now run nothing, so flag 1 stays clear. Record 3 sets flag 2 and stops
    // at the 255; record 4 starts on a 255.
    for (int i = 0; i < 4; ++i)
        m_Game->RunEventStep();
    EXPECT_EQ(m_Game->m_MissionFlags[0], 0);
    EXPECT_EQ(m_Game->m_MissionFlags[1], 1); // record 3 runs from command 3
}

TEST_F(EventTest, ACommandListWithoutAnEndStopsAtTheEndOfTheTable) {
    // The list starts at the second command, so flag 1 stays clear. Running off the end of the
    // table closes the record like a 255, without finishing the script.
    WriteScript(test::kDayStartScript, {Rec(2), Rec(0, 0, "next")}, {Cmd(3, {1}), Cmd(3, {2}), Cmd(3, {3})});
    ASSERT_TRUE(m_Game->OpenEventFile(kEventDayStart));
    m_Game->RunEventStep();
    EXPECT_EQ(m_Game->m_MissionFlags[0], 0);
    EXPECT_EQ(m_Game->m_MissionFlags[1], 1);
    EXPECT_EQ(m_Game->m_MissionFlags[2], 1);
    EXPECT_EQ(m_Game->m_EventFinished, 0);
    m_Game->RunEventStep();
    EXPECT_EQ(Shown(), "next");
}

// --- Condition blocks ---------------------------------------------------------------------------------

// Flag 50 is set: T holds, F fails. The commands mark what runs by setting flags 1, 2, 3.
const EventCommand T = Cmd(1, {5, 50});
const EventCommand F = Cmd(1, {5, 51});
// Opcode 10 tests its operands as opcode 1 does. In addition, a skip started by a false block
// stops at it and tests it.
const EventCommand TElse = Cmd(10, {5, 50});
const EventCommand FElse = Cmd(10, {5, 51});
// A skip ends here and the commands behind it run. When reached without a skip, it does nothing.
const EventCommand EndIf = Cmd(9);
// Ends the commands of the current record, not the script.
const EventCommand End = Cmd(255);
EventCommand Mark(int flag) { return Cmd(3, {flag}); }

struct BlockCase {
    const char* name;
    std::vector<EventCommand> commands;
    // In ascending order, because the test collects the flags from 1 to 3.
    std::vector<int> marked;
};

class ConditionBlock : public EventTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ConditionBlock, SkipsWhatAFalseBlockGuards) {
    // Flag 50 is entry 49. Flag 51 stays clear, which makes F and FElse false.
    m_Game->m_MissionFlags[49] = 1;
    RunCommands(GetParam().commands);
    std::vector<int> marked;
    for (int flag = 1; flag <= 3; ++flag)
        if (m_Game->m_MissionFlags[flag - 1]) marked.push_back(flag);
    EXPECT_EQ(marked, GetParam().marked);
}

// In BlocksDoNotNest the skip from F passes over T and stops at the first 9, so flag 2 is set
// although it stands before the second 9. An opcode 10 is no plain else: after a true block it is
// tested again, so FElse skips flag 2 and TElse sets it. A 255 met during a skip ends the step, so
// the 9 behind it is not reached and flag 2 stays clear.
INSTANTIATE_TEST_SUITE_P(
    Lists, ConditionBlock,
    ::testing::Values(
        BlockCase{"TrueRuns", {T, Mark(1), End}, {1}},
        BlockCase{"FalseSkipsToTheNext9", {F, Mark(1), EndIf, Mark(2), End}, {2}},
        BlockCase{"FalseSkipsToATrue10", {F, Mark(1), TElse, Mark(2), End}, {2}},
        BlockCase{"FalseThenFalse10ThenThe9", {F, Mark(1), FElse, Mark(2), EndIf, Mark(3), End}, {3}},
        BlockCase{"AnOpcode1OnTheWayIsSkipped", {F, Mark(1), T, Mark(2), EndIf, Mark(3), End}, {3}},
        BlockCase{"BlocksDoNotNest", {F, T, Mark(1), EndIf, Mark(2), EndIf, Mark(3), End}, {2, 3}},
        BlockCase{"An255OnTheWayEndsTheStep", {F, Mark(1), End, EndIf, Mark(2), End}, {}},
        BlockCase{"TheEndOfTheTableOnTheWayEndsTheStep", {F, Mark(1)}, {}},
        BlockCase{"A9AfterATrueBlockDoesNothing", {T, Mark(1), EndIf, Mark(2), End}, {1, 2}},
        BlockCase{
            "A10AfterATrueBlockIsTestedOnItsOwn", {T, Mark(1), FElse, Mark(2), EndIf, Mark(3), End}, {1, 3}},
        BlockCase{"ATrue10AfterATrueBlockRuns", {T, Mark(1), TElse, Mark(2), End}, {1, 2}}),
    [](const ::testing::TestParamInfo<BlockCase>& param) { return std::string(param.param.name); });

struct ItemCase {
    const char* name;
    // Condition codes, each followed by its value if it takes one. At most eight fit, and the rest
    // of the command stays 0.
    std::vector<int32_t> operands;
    bool holds;
};

class ConditionItems : public EventTest, public ::testing::WithParamInterface<ItemCase> {};

// Turn 4, progress 6, flag 7 set, counter 2, the battle won, info event 3, trigger area 5, party 1 the
// trigger party with a unit of class 2, current slot 2 holding mission 1 run three times.
TEST_P(ConditionItems, TestTheGameState) {
    CGameData& g = *m_Game;
    g.m_Turn = 4;
    g.m_Progress = 6;
    g.m_MissionFlags[6] = 1;
    g.m_Counter = 2;
    g.m_Victory = 1;
    g.m_InfoEvent = 3;
    g.m_TriggerArea = 5;
    g.m_TriggerParty = 1;
    // Unit 1 has class 1 but stands in no cell, so the party does not count as holding class 1.
    // Unit 2 is the one placed, in cell 5.
    AddUnit();
    AddUnit().classId = 2;
    g.m_Parties[0].cells[4] = 2;
    g.m_ActiveMission[1] = 1;
    g.m_RunCount[1] = 3;
    // The command starts with all operands at 0, and the case's operands are then copied over the
    // front ones. Flag 100 is the mark, as no case tests that flag.
    std::vector<EventCommand> commands = {Cmd(1), Mark(100), End};
    std::copy(GetParam().operands.begin(), GetParam().operands.end(), commands[0].operands);
    WriteScript(test::kDayStartScript, {Rec(1)}, commands);
    ASSERT_TRUE(g.OpenEventFile(kEventDayStart)); // keeps the trigger party and area
    // The open has just set the current slot to 1, so slot 2 must be chosen after it and before
    // the step. This is why the test does not go through RunCommands.
    g.m_CurrentSlot = 2;
    g.RunEventStep();
    EXPECT_EQ(g.m_MissionFlags[99], GetParam().holds ? 1 : 0);
}

// Codes 24 and 25 take no value, so {24, 5, 7} is "won" followed by flag 7. An unknown code takes
// one operand: {99, 5, 7} goes on with flag 7 and holds, while skipping two would read 7 as the
// progress code with value 0 and fail. A 0 is passed over the same way. A code in the eighth
// operand has no room for a value: code 6 fails there, although flag 0 itself would read as clear.
INSTANTIATE_TEST_SUITE_P(
    Codes, ConditionItems,
    ::testing::Values(ItemCase{"AnEmptyBlockHolds", {}, true}, ItemCase{"Flag7Set", {5, 7}, true},
                      ItemCase{"Flag8Set", {5, 8}, false}, ItemCase{"Flag8Clear", {6, 8}, true},
                      ItemCase{"Flag7Clear", {6, 7}, false}, ItemCase{"Flag0ReadsAs0", {5, 0}, false},
                      ItemCase{"Flag101ReadsAs0", {5, 101}, false}, ItemCase{"Flag0Clear", {6, 0}, true},
                      ItemCase{"Flag101Clear", {6, 101}, true}, ItemCase{"Progress6", {7, 6}, true},
                      ItemCase{"Progress5", {7, 5}, false}, ItemCase{"SlotMission1", {17, 1}, true},
                      ItemCase{"SlotMission2", {17, 2}, false}, ItemCase{"RunCount3", {23, 3}, true},
                      ItemCase{"RunCount2", {23, 2}, false}, ItemCase{"Won", {24}, true},
                      ItemCase{"NotWon", {25}, false}, ItemCase{"WonAndFlag7InThreeSlots", {24, 5, 7}, true},
                      ItemCase{"WonAndFlag8InThreeSlots", {24, 5, 8}, false},
                      ItemCase{"InfoEvent3", {30, 3}, true}, ItemCase{"Turn4", {33, 4}, true},
                      ItemCase{"Turn5", {33, 5}, false}, ItemCase{"TurnAtLeast5", {34, 5}, false},
                      ItemCase{"TurnAtMost3", {35, 3}, false}, ItemCase{"TriggerArea5", {41, 5}, true},
                      ItemCase{"TriggerArea4", {41, 4}, false}, ItemCase{"Counter2", {46, 2}, true},
                      ItemCase{"CounterOff", {46, -1}, false}, ItemCase{"PartyHoldsClass2", {50, 2}, true},
                      ItemCase{"PartyHoldsNoClass1", {50, 1}, false},
                      ItemCase{"EmptyCellsAreNoClass0", {50, 0}, false},
                      ItemCase{"AnUnknownCodeTakesOneSlot", {99, 5, 7}, true},
                      ItemCase{"AnUnknownCodeThenAFalseItem", {99, 6, 7}, false},
                      ItemCase{"EveryItemMustHold", {5, 7, 33, 4, 5, 8}, false},
                      ItemCase{"AValueBehindTheEighthOperandFails", {0, 0, 0, 0, 0, 0, 0, 6}, false},
                      ItemCase{"ACodeWithoutValueInTheEighthOperand", {0, 0, 0, 0, 0, 0, 0, 24}, true},
                      ItemCase{"EightOperandsOfItems", {5, 7, 7, 6, 33, 4, 17, 1}, true}),
    [](const ::testing::TestParamInfo<ItemCase>& param) { return std::string(param.param.name); });

TEST_F(EventTest, TheTurnRangeHoldsFromTheFirstToTheLastTurn) {
    // Both ends belong to the range: turns 3 and 5 hold, 2 and 6 do not.
    const bool expected[] = {false, true, true, true, false}; // turns 2..6 against (34, 3), (35, 5)
    for (int turn = 2; turn <= 6; ++turn) {
        m_Game->m_Turn = turn;
        // The mark of an earlier turn would otherwise still be set and hide a failing condition.
        m_Game->m_MissionFlags[0] = 0;
        RunCommands({Cmd(1, {34, 3, 35, 5}), Mark(1), End});
        EXPECT_EQ(m_Game->m_MissionFlags[0] == 1, expected[turn - 2]) << "turn " << turn;
    }
}

TEST_F(EventTest, TheTriggerPartysClassIsNoneWithoutATriggerParty) {
    // Party 1 does hold a unit of class 2, so the condition would hold if a trigger party of 0
    // were taken for the first party.
    AddUnit().classId = 2;
    m_Game->m_Parties[0].cells[0] = 1;
    m_Game->m_TriggerParty = 0;
    RunCommands({Cmd(1, {50, 2}), Mark(1), End});
    EXPECT_EQ(m_Game->m_MissionFlags[0], 0);
}

// --- Records, jumps and faces -------------------------------------------------------------------------

TEST_F(EventTest, RecordsKeepTheLastFaceAndAJumpShowsItsRecordWithoutItsCommands) {
    // The third step reaches "three", whose commands jump to record 5. The display goes straight
    // to "five" with face 9, and face 3 does not appear. Face 0 means no change, so "two" keeps 12
    // and "six" keeps 9.
    const std::vector<EventRecord> records = {
        Rec(0, 12, "one"), Rec(0, 0, "two"),  Rec(1, 3, "three"),
        Rec(0, 4, "four"), Rec(3, 9, "five"), Rec(4, 0, "six"),
    };
    // Record 3 starts at the jump, record 5 at Mark(1) and record 6 at Mark(2). Record 6 sets flag
    // 2 and finishes the script at opcode 11, before Mark(3).
    const std::vector<EventCommand> commands = {Cmd(8, {5}), End, Mark(1), Mark(2), Cmd(11), Mark(3)};
    WriteScript(test::kDayStartScript, records, commands);
    CGameData& g = *m_Game;
    ASSERT_TRUE(g.OpenEventFile(kEventDayStart));
    EXPECT_EQ(g.m_Face, 1);
    EXPECT_EQ(Shown(), ""); // nothing on display before the first step

    const struct {
        const char* shown;
        int32_t face;
    } steps[] = {{"one", 12}, {"two", 12}, {"five", 9}, {"six", 9}};
    for (const auto& step : steps) {
        EXPECT_EQ(g.m_EventFinished, 0);
        g.RunEventStep();
        EXPECT_EQ(Shown(), step.shown);
        EXPECT_EQ(g.m_Face, step.face) << step.shown;
    }
    EXPECT_EQ(g.m_MissionFlags[0], 0); // record 5's commands did not run when it was jumped to
    EXPECT_EQ(g.m_MissionFlags[1], 1);
    EXPECT_EQ(g.m_MissionFlags[2], 0); // behind the opcode 11
    EXPECT_EQ(g.m_EventFinished, 1);
    // Counts from 1 and follows the jump: the last record played is number 6, although only four
    // were shown.
    EXPECT_EQ(g.m_CurrentEvent, 6);
}

TEST_F(EventTest, AJumpOutsideTheScriptEndsItLikeOpcode11) {
    // The script has two records, so 3 is the first target behind it and 0 and -1 lie before it.
    // The jump is made by the second record, which therefore stays on display with its face.
    for (int32_t target : {0, -1, 3, INT32_MAX}) {
        WriteScript(test::kDayStartScript, {Rec(0, 0, "one"), Rec(1, 5, "two")}, {Cmd(8, {target})});
        ASSERT_TRUE(m_Game->OpenEventFile(kEventDayStart));
        m_Game->RunEventStep();
        m_Game->RunEventStep();
        EXPECT_EQ(m_Game->m_EventFinished, 1) << target;
        EXPECT_EQ(Shown(), "two") << target;
        EXPECT_EQ(m_Game->m_Face, 5) << target;
    }
}

TEST_F(EventTest, AStepBehindTheLastRecordEndsTheScript) {
    WriteScript(test::kDayStartScript, {Rec(0, 0, "one"), Rec(0, 0, "two")}, {});
    ASSERT_TRUE(m_Game->OpenEventFile(kEventDayStart));
    m_Game->RunEventStep();
    m_Game->RunEventStep();
    // Showing the last record does not finish the script; that takes one more step.
    EXPECT_EQ(m_Game->m_EventFinished, 0);
    // The second pass shows that further steps change nothing: the last record stays current and
    // on display.
    for (int i = 0; i < 2; ++i) {
        m_Game->RunEventStep();
        EXPECT_EQ(m_Game->m_EventFinished, 1);
        EXPECT_EQ(m_Game->m_CurrentEvent, 2);
        EXPECT_EQ(Shown(), "two");
    }
}

TEST_F(EventTest, AScriptWithoutRecordsEndsInItsFirstStep) {
    WriteScript(test::kDayStartScript, {}, {});
    ASSERT_TRUE(m_Game->OpenEventFile(kEventDayStart));
    m_Game->RunEventStep();
    EXPECT_EQ(m_Game->m_EventFinished, 1);
    // There was no record to play, so the position and the face keep the values set by the open.
    EXPECT_EQ(m_Game->m_CurrentEvent, 0);
    EXPECT_EQ(m_Game->m_Face, 1);
}

// --- Opcodes ------------------------------------------------------------------------------------------

struct OpcodeCase {
    const char* name;
    std::vector<EventCommand> commands;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    bool (*check)(const CGameData& g);
};

class Opcode : public EventTest, public ::testing::WithParamInterface<OpcodeCase> {};

// Funds 100, income 50, one party, progress 1, topic 2 bought, mission 1 in slot 1 run 254 times.
TEST_P(Opcode, ChangesTheGameState) {
    CGameData& g = *m_Game;
    g.m_Funds = 100;
    g.m_Income = 50;
    g.m_TopicState[1] = 2;
    // RunCommands opens a day-start script, which makes slot 1 current. Opcode 16 counts the runs
    // of the current slot, so its mission and run count must be in entry 0.
    g.m_ActiveMission[0] = 1;
    g.m_RunCount[0] = 254;
    std::vector<EventCommand> commands = GetParam().commands;
    // The cases leave out the closing 255, which is added to each of them here.
    commands.push_back(End);
    RunCommands(commands);
    EXPECT_TRUE(GetParam().check(g));
}

// The limits are reached from the values set above. The run count goes from 254 to 255 and stays
// there. Adding INT32_MAX to 100 stops at INT32_MAX. Opcode 48 subtracts, so 50 + 30 - 5 gives 75,
// and taking away INT32_MIN would give 50 + 2147483648, which also stops at INT32_MAX. Opcode 31
// leaves topic 2 at state 2, as it changes a topic only from 0. In Finish, the progress command
// stands behind opcode 11 and does not run.
INSTANTIATE_TEST_SUITE_P(
    Effects, Opcode,
    ::testing::Values(
        OpcodeCase{"Progress", {Cmd(2), Cmd(2)}, [](const CGameData& g) { return g.m_Progress == 3; }},
        OpcodeCase{"FlagSetAndCleared",
                   {Cmd(3, {100}), Cmd(3, {1}), Cmd(4, {1})},
                   [](const CGameData& g) { return g.m_MissionFlags[99] == 1 && g.m_MissionFlags[0] == 0; }},
        OpcodeCase{"RaceOffer", {Cmd(12, {30})}, [](const CGameData& g) { return g.m_RaceOffered[29] == 1; }},
        OpcodeCase{
            "ClassOffer", {Cmd(13, {100})}, [](const CGameData& g) { return g.m_ClassOffered[99] == 1; }},
        OpcodeCase{"RunCountStopsAt255",
                   {Cmd(16), Cmd(16), Cmd(16)},
                   [](const CGameData& g) { return g.m_RunCount[0] == 255; }},
        OpcodeCase{"Battle", {Cmd(18)}, [](const CGameData& g) { return g.m_BattleRequested == 1; }},
        OpcodeCase{"PartyCountStopsAt3",
                   {Cmd(19), Cmd(19), Cmd(19)},
                   [](const CGameData& g) { return g.m_PartyCount == 3; }},
        OpcodeCase{"Funds", {Cmd(20, {-30})}, [](const CGameData& g) { return g.m_Funds == 70; }},
        OpcodeCase{"FundsStayIn32Bits",
                   {Cmd(20, {INT32_MAX}), Cmd(20, {INT32_MAX})},
                   [](const CGameData& g) { return g.m_Funds == INT32_MAX; }},
        OpcodeCase{"CostLimit", {Cmd(22, {40})}, [](const CGameData& g) { return g.m_CostLimit == 40; }},
        OpcodeCase{"Title", {Cmd(27)}, [](const CGameData& g) { return g.m_TitleRequested == 1; }},
        OpcodeCase{"ItemOnSaleThenOwned",
                   {Cmd(28, {30}), Cmd(28, {1}), Cmd(38, {1})},
                   [](const CGameData& g) { return g.m_ItemState[29] == 1 && g.m_ItemState[0] == 2; }},
        OpcodeCase{"TopicOfferedOnlyWhenNotOffered",
                   {Cmd(31, {1}), Cmd(31, {2})},
                   [](const CGameData& g) { return g.m_TopicState[0] == 1 && g.m_TopicState[1] == 2; }},
        OpcodeCase{"Music", {Cmd(36, {7})}, [](const CGameData& g) { return g.m_Music == 7; }},
        OpcodeCase{"KnownArea", {Cmd(39, {20})}, [](const CGameData& g) { return g.m_AreaKnown[19] == 1; }},
        OpcodeCase{"CounterOn", {Cmd(44)}, [](const CGameData& g) { return g.m_Counter == 1; }},
        OpcodeCase{"CounterOff", {Cmd(44), Cmd(45)}, [](const CGameData& g) { return g.m_Counter == -1; }},
        OpcodeCase{
            "Income", {Cmd(47, {30}), Cmd(48, {5})}, [](const CGameData& g) { return g.m_Income == 75; }},
        OpcodeCase{"IncomeStaysIn32Bits",
                   {Cmd(48, {INT32_MIN})},
                   [](const CGameData& g) { return g.m_Income == INT32_MAX; }},
        OpcodeCase{"Credits", {Cmd(49)}, [](const CGameData& g) { return g.m_CreditsRequested == 1; }},
        OpcodeCase{"Finish",
                   {Cmd(11), Cmd(2)},
                   [](const CGameData& g) { return g.m_EventFinished == 1 && g.m_Progress == 1; }},
        OpcodeCase{"UnknownOpcodesDoNothing",
                   {Cmd(0, {5}), Cmd(21, {5}), Cmd(99, {5}), Cmd(2)},
                   [](const CGameData& g) { return g.m_Progress == 2 && g.m_Funds == 100; }}),
    [](const ::testing::TestParamInfo<OpcodeCase>& param) { return std::string(param.param.name); });

// A progress loaded at the top of its range stays there: the story's steps never wrap it.
TEST_F(EventTest, ProgressStopsAtTheTopOfItsRange) {
    m_Game->m_Progress = INT32_MAX;
    RunCommands({Cmd(2), Cmd(2), End});
    EXPECT_EQ(m_Game->m_Progress, INT32_MAX);
}

bool AllZero(const uint8_t* bytes, int n) {
    return std::all_of(bytes, bytes + n, [](uint8_t b) { return b == 0; });
}

// The opcodes that address an entry of a state array ignore operands outside 1 to its size.
TEST_F(EventTest, OperandsOutsideTheirArrayAreIgnored) {
    const struct {
        int32_t opcode;
        int32_t size;
    } cases[] = {{3, kMissionFlags}, {12, kMaxRaces}, {13, kClassOffers}, {28, kMaxItems},
                 {31, kTopicCount},  {38, kMaxItems}, {39, kAreaCount}};
    for (const auto& c : cases) {
        // Each opcode starts from a new game, so a stray write by one cannot be blamed on the
        // next.
        ASSERT_TRUE(m_Game->InitGame());
        std::vector<EventCommand> commands;
        // 0 and size + 1 are the nearest values outside the range. INT32_MIN would overflow if 1
        // were subtracted to form an index before the range was checked.
        for (int32_t v : {0, -1, c.size + 1, INT32_MIN})
            commands.push_back(Cmd(c.opcode, {v}));
        commands.push_back(End);
        RunCommands(commands);
        // All six arrays are checked for every opcode, so a write that lands in the wrong array is
        // noticed as well.
        EXPECT_TRUE(AllZero(m_Game->m_MissionFlags, kMissionFlags)) << c.opcode;
        EXPECT_TRUE(AllZero(m_Game->m_RaceOffered, kMaxRaces)) << c.opcode;
        EXPECT_TRUE(AllZero(m_Game->m_ClassOffered, kClassOffers)) << c.opcode;
        EXPECT_TRUE(AllZero(m_Game->m_ItemState, kMaxItems)) << c.opcode;
        EXPECT_TRUE(AllZero(m_Game->m_TopicState, kTopicCount)) << c.opcode;
        EXPECT_TRUE(AllZero(m_Game->m_AreaKnown, kAreaCount)) << c.opcode;
    }
}

} // namespace
