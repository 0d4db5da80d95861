/*
 * Builds event scripts in memory, writes them to disk and starts a game on a changed mission set,
 * so tests can open them through the game's own loader.
 */
#include "tests/model/event_fixture.h"

#include "tests/support/files.h"

#include <algorithm>
#include <cstring>

namespace test {

EventCommand Cmd(int32_t opcode, std::initializer_list<int32_t> operands) {
    EventCommand command = {};
    command.opcode = opcode;
    std::copy(operands.begin(), operands.end(), command.operands);
    return command;
}

EventRecord Rec(int32_t firstCommand, uint8_t face, const char* text) {
    EventRecord record = {};
    record.firstCommand = firstCommand;
    record.face = face;
    // One byte less than the line is copied into a zeroed record, so a longer text is cut and
    // still ends in 0.
    std::strncpy(record.lines[0], text, kInfoLineSize - 1);
    return record;
}

void EventTest::SetUp() {
    // Copied before the list is cleared, as the four new missions differ from it only in the
    // fields set below.
    MissionRecord mission = m_Set.missions[0];
    m_Set.missions.clear();
    for (uint8_t area : {2, 4, 4, 6}) {
        mission.area = area;
        m_Set.missions.push_back(mission);
    }
    m_Set.missions[0].forced = 1;
    m_Set.missions[1].requiredClass = 2;
    StartGame();
}

void EventTest::WriteScript(const char* path, const std::vector<EventRecord>& records,
                            const std::vector<EventCommand>& commands) {
    WriteFile(path, datawriter::EventFile(records, commands));
}

void EventTest::RunCommands(const std::vector<EventCommand>& commands) {
    WriteScript(kDayStartScript, {Rec(1)}, commands);
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(m_Game->OpenEventFile(kEventDayStart));
    m_Game->RunEventStep();
}

} // namespace test
