// A campaign day played on small scripts, stepped the way the event task steps them: the first record when a
// script opens, then one record per key press until it has finished, then the hand-over the state asks for.
#include "tests/model/event_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using test::Cmd;
using test::EventTest;
using test::Rec;

class CampaignDay : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        WriteDayStart();
        WriteAreaEvent();
        WriteEndEvent();
        WriteWaitEvent();
    }

    // Until flag 1 is set: mission 1, area 2 known, 100 Gp and a second party. Then nothing more to tell.
    void WriteDayStart() {
        WriteScript(test::kDayStartScript, {Rec(1, 2, "Morning"), Rec(0, 0, "A mission"), Rec(10, 5, "Go")},
                    {Cmd(1, {5, 1}), Cmd(11), Cmd(9), Cmd(3, {1}), Cmd(14, {1}), Cmd(39, {2}), Cmd(20, {100}),
                     Cmd(19), Cmd(255), Cmd(11)});
    }

    // In area 2 at mission 1 a battle; in area 5 a jump to the quiet records.
    void WriteAreaEvent() {
        WriteScript(
            test::kAreaScript,
            {Rec(1, 3, "Arrive"), Rec(7, 0, "Enemies!"), Rec(7, 4, "Quiet"), Rec(7, 0, "Nothing here")},
            {Cmd(1, {41, 2, 17, 1}), Cmd(18), Cmd(10, {41, 5}), Cmd(8, {3}), Cmd(9), Cmd(255), Cmd(11)});
    }

    // A won battle counts a run of the mission and pays 50 Gp; once the mission has been carried out as often
    // as it needs, it is removed and flag 2 set.
    void WriteEndEvent() {
        WriteScript(test::kEndScript, {Rec(1, 6, "Victory"), Rec(10, 0, "Mission done")},
                    {Cmd(1, {24, 17, 1}), Cmd(16), Cmd(20, {50}), Cmd(9), Cmd(1, {23, 1}), Cmd(15, {1}),
                     Cmd(3, {2}), Cmd(9), Cmd(255), Cmd(11)});
    }

    void WriteWaitEvent() {
        WriteScript(test::kWaitScript, {Rec(0, 0, "Rest"), Rec(1, 0, "Rested")}, {Cmd(47, {20}), Cmd(11)});
    }

    // The texts (with the face) one script shows; none when it finished in its first record.
    std::vector<std::string> Play(int32_t type) {
        CGameData& g = *m_Game;
        std::vector<std::string> shown;
        if (!g.OpenEventFile(type)) {
            ADD_FAILURE() << "type " << type;
            return shown;
        }
        g.RunEventStep();
        if (g.m_EventFinished) return shown;
        for (;;) {
            shown.push_back(Shown() + "@" + std::to_string(g.m_Face));
            if (g.m_EventFinished) return shown;
            g.RunEventStep();
        }
    }

    void Append(const char* state, const std::vector<std::string>& shown) {
        for (const std::string& text : shown)
            m_Transcript.push_back(std::string(state) + " " + text);
    }

    // One day: the day's events until the script shows nothing, the camp and the orders, then for each party
    // its area event and either its battle and end event or, in an area without a mission, its wait event.
    void PlayDay(void (*orders)(CGameData& g)) {
        CGameData& g = *m_Game;
        for (int i = 0; i < 10; ++i) {
            const std::vector<std::string> shown = Play(kEventDayStart);
            if (shown.empty()) break;
            Append("day", shown);
        }
        m_Transcript.push_back("camp");
        orders(g);
        for (int party = 1; party <= g.m_PartyCount; ++party) {
            Append("area", Play(kEventArea + party - 1));
            if (g.m_BattleRequested) {
                m_Transcript.push_back("battle " + std::to_string(party));
                g.m_Victory = 1;
                Append("end", Play(kEventEnd + party - 1));
            } else if (g.m_AreaSlot[g.m_Parties[party - 1].area - 1] == 1) {
                Append("wait", Play(kEventWait));
            }
        }
        ++g.m_Turn;
        m_Transcript.push_back("next day");
    }

    std::vector<std::string> m_Transcript;
};

// Party 1 goes to mission 1's area 2, party 2 to area 5, where no mission lies.
void SendParties(CGameData& g) {
    g.m_Parties[0].area = 2;
    g.m_Parties[1].area = 5;
    g.RebuildAreaSlots();
    EXPECT_TRUE(g.CheckMissionParties());
    EXPECT_TRUE(g.PartyMeetsMission(1, 2));
}

TEST_F(CampaignDay, PlaysTheDaysEventsMissionBattleAndWait) {
    PlayDay(SendParties);
    const std::vector<std::string> expected = {
        "day Morning@2",
        "day A mission@2",
        "day Go@5",
        "camp",
        "area Arrive@3",
        "area Enemies!@3",
        "battle 1",
        "end Victory@6",
        "end Mission done@6",
        "area Quiet@4",
        "area Nothing here@4",
        "wait Rest@1",
        "wait Rested@1",
        "next day",
    };
    EXPECT_EQ(m_Transcript, expected);

    const CGameData& g = *m_Game;
    EXPECT_EQ(g.m_Funds, 150);
    EXPECT_EQ(g.m_Income, 20);
    EXPECT_EQ(g.m_PartyCount, 2);
    EXPECT_EQ(g.m_AreaKnown[1], 1);
    EXPECT_EQ(g.m_MissionFlags[0], 1);
    EXPECT_EQ(g.m_MissionFlags[1], 1);
    EXPECT_EQ(g.m_ActiveMission[0], 0); // carried out once, as it needs: removed
    EXPECT_EQ(g.m_RunCount[0], 0);
    EXPECT_EQ(g.m_AreaSlot[1], 1);
    // The second party's area event logs the mission of its slot: area 5 has none, so slot 1's, which party
    // 1's end event has just freed.
    const std::vector<std::string> log = LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "# 0"), log.end());

    m_Transcript.clear();
    PlayDay([](CGameData& game) {
        game.RebuildAreaSlots();
        EXPECT_TRUE(game.CheckMissionParties());
    });
    // Mission 1 is done: party 1's area has none now, so it waits like party 2.
    const std::vector<std::string> secondDay = {
        "camp",         "area Arrive@3",       "area Enemies!@3", "wait Rest@1",   "wait Rested@1",
        "area Quiet@4", "area Nothing here@4", "wait Rest@1",     "wait Rested@1", "next day",
    };
    EXPECT_EQ(m_Transcript, secondDay);
    EXPECT_EQ(g.m_Income, 60);
}

} // namespace
