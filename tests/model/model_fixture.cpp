/*
 * Implements what the model tests share: a small data set, an unloaded game, and helpers that
 * write the set, run InitGame and read back the log and message boxes. Changes to m_Set reach the
 * game only if they are made before WriteSet or StartGame.
 */
#include "tests/model/model_fixture.h"

#include "platform/host/headless/headless.h"
#include "tests/support/files.h"

#include <algorithm>
#include <sstream>

namespace test {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

ModelTest::ModelTest() : m_Set(datawriter::MinimalDataSet()), m_Game(std::make_unique<CGameData>()) {
    headless::Reset();
}

void ModelTest::WriteSet() { ASSERT_TRUE(datawriter::WriteDataSet(m_Set)); }

void ModelTest::StartGame() {
    WriteSet();
    ASSERT_TRUE(m_Game->InitGame());
}

std::vector<std::string> ModelTest::LogLines() const {
    std::istringstream log(ReadFile("log.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) {
        // std::getline removes only the line feed, so the carriage return of a CRLF line is
        // dropped here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ModelTest::BoxTexts() const {
    std::vector<std::string> texts;
    for (const headless::Box& box : headless::Boxes()) {
        EXPECT_EQ(box.caption, "Marchwind");
        texts.push_back(box.text);
    }
    return texts;
}

void ModelTest::ExpectInitGameFailure(const char8_t* box, const std::vector<std::string>& lines) {
    EXPECT_FALSE(m_Game->InitGame());
    std::vector<std::string> boxes;
    // Without an expected box the list stays empty, so an unexpected box fails the comparison.
    if (box) boxes.push_back(Utf8(box));
    EXPECT_EQ(BoxTexts(), boxes);
    const std::vector<std::string> log = LogLines();
    for (const std::string& line : lines)
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
    EXPECT_EQ(std::find(log.begin(), log.end(), "■ Complete -InitGame. "), log.end());
    EXPECT_EQ(m_Game->m_Loaded, 0);
}

// Appends a unit to the roster. Its number for party cells is m_RosterCount after the call.
ServantRecord& ModelTest::AddUnit() {
    ServantRecord& unit = m_Game->m_Roster[m_Game->m_RosterCount++];
    unit = ServantRecord{};
    unit.classId = 1;
    unit.race = 1;
    unit.level = 1;
    // -1 marks an empty place; the zeros of a fresh record would not.
    for (int i = 0; i < kUnitNatures; ++i)
        unit.natures[i] = unit.skills[i] = -1;
    return unit;
}

} // namespace test
