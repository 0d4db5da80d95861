// A game object in a fresh working folder that holds a small, complete data set.
#pragma once

#include "game/model/game_data.h"
#include "tests/support/temp_dir.h"
#include "tools/datawriter/datawriter.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A UTF-8 text (the message boxes are recorded in UTF-8; narrow literals are Shift-JIS).
std::string Utf8(const char8_t* text);

class ModelTest : public ::testing::Test {
protected:
    ModelTest();

    // Writes m_Set into the folder.
    void WriteSet();
    // Writes m_Set and starts a game; fails the test when InitGame fails.
    void StartGame();
    // The lines of "log.txt" (Shift-JIS, CRLF removed) and the texts of the boxes shown (UTF-8).
    std::vector<std::string> LogLines() const;
    std::vector<std::string> BoxTexts() const;
    // Runs InitGame and expects it to fail with this box (none when null) and these log lines among others.
    void ExpectInitGameFailure(const char8_t* box, const std::vector<std::string>& lines);
    // Adds a unit of class 1 and race 1 at the next roster number.
    ServantRecord& AddUnit();

    TempDir m_Dir; // first: the folder is entered before anything is written
    datawriter::DataSet m_Set;
    std::unique_ptr<CGameData> m_Game;
};

} // namespace test
