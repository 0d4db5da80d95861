// A started game with four missions, and event scripts written from tables of records and commands.
#pragma once

#include "tests/model/model_fixture.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace test {

// The script files by name.
constexpr const char* kDayStartScript = "data/event/event.esc";
constexpr const char* kAreaScript = "data/event/event_mis.esc";
constexpr const char* kEndScript = "data/event/event_end.esc";
constexpr const char* kWaitScript = "data/event/event_wait.esc";
constexpr const char* kInfoScript = "data/event/event_info.esc";

// A command: opcode and its operands from the first on, the rest 0.
EventCommand Cmd(int32_t opcode, std::initializer_list<int32_t> operands = {});
// A record: first command (1-based, 0 none), face, first text line.
EventRecord Rec(int32_t firstCommand, uint8_t face = 0, const char* text = "");

class EventTest : public ModelTest {
protected:
    // Missions 1..4 lie in areas 2, 4, 4 and 6; mission 1 is forced, mission 2 needs class 2.
    void SetUp() override;

    void WriteScript(const char* path, const std::vector<EventRecord>& records,
                     const std::vector<EventCommand>& commands);
    // Opens a day-start script of one record whose list is commands and runs that record.
    void RunCommands(const std::vector<EventCommand>& commands);
    // The first text line of the record on display.
    std::string Shown() const { return m_Game->ShownRecord().lines[0]; }
};

} // namespace test
