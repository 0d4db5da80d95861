/*
 * Checks the event opcodes and CGameData methods that manage the ten mission slots and the area
 * slots derived from them. m_ActiveMission holds a mission number per slot, with 0 for a free one;
 * m_AreaSlot holds a slot number counted from 1 per area, where 1 also stands for no mission. The
 * tests prepare these arrays, run script commands or call a method, and compare the result. A test
 * that fills m_ActiveMission by hand must also set m_AreaSlot or call RebuildAreaSlots before it
 * relies on the area slots.
 */
#include "tests/model/event_fixture.h"

#include <gtest/gtest.h>

namespace {

using test::Cmd;
using test::EventTest;

const EventCommand End = Cmd(255);

// Widens the bytes to int, so failures print numbers rather than characters. The 10 has to stay
// equal to kMissionSlots.
std::vector<int> Slots(const uint8_t (&slots)[kMissionSlots]) { return std::vector<int>(slots, slots + 10); }

TEST_F(EventTest, Opcode14FillsTheFirstFreeSlot) {
    CGameData& g = *m_Game;
    g.m_ActiveMission[0] = 3;
    g.m_RunCount[1] = 7;
    // Mission 2 takes slot 2 and resets its run count from 7. The other numbers lie outside the
    // table of four missions; 256 + 1 would pass as mission 1 if it were cut to a byte before the
    // check.
    RunCommands({Cmd(14, {2}), Cmd(14, {0}), Cmd(14, {5}), Cmd(14, {-1}), Cmd(14, {256 + 1}), End});
    EXPECT_EQ(Slots(g.m_ActiveMission), (std::vector<int>{3, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g.m_RunCount[1], 0);
}

TEST_F(EventTest, Opcode14DoesNothingWhenEverySlotIsTaken) {
    // Eleven commands for ten slots: mission 4 may fill them all, and mission 1 then finds none
    // free.
    std::vector<EventCommand> commands(kMissionSlots + 1, Cmd(14, {4}));
    commands.back() = Cmd(14, {1});
    commands.push_back(End);
    RunCommands(commands);
    EXPECT_EQ(Slots(m_Game->m_ActiveMission), std::vector<int>(kMissionSlots, 4));
}

TEST_F(EventTest, RemovingAMissionShiftsTheSlotsAndRenumbersTheAreaSlots) {
    CGameData& g = *m_Game;
    // Different values in each array and slot make it visible that all three arrays shift
    // together.
    for (int i = 0; i < 4; ++i) {
        g.m_ActiveMission[i] = static_cast<uint8_t>(i + 1);
        g.m_SpareSlot[i] = static_cast<uint8_t>(10 + i);
        g.m_RunCount[i] = static_cast<uint8_t>(20 + i);
    }
    g.m_AreaSlot[1] = 1; // mission 1's area
    g.m_AreaSlot[3] = 3; // missions 2 and 3 share area 4
    g.m_AreaSlot[5] = 4; // mission 4's area
    g.m_AreaSlot[9] = 2; // an area slot naming the removed slot
    RunCommands({Cmd(15, {2}), End});
    EXPECT_EQ(Slots(g.m_ActiveMission), (std::vector<int>{1, 3, 4, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Slots(g.m_SpareSlot), (std::vector<int>{10, 12, 13, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Slots(g.m_RunCount), (std::vector<int>{20, 22, 23, 0, 0, 0, 0, 0, 0, 0}));
    // Slot 2 was removed: slot numbers above it drop by one (3 to 2, 4 to 3), the one below stays,
    // and the one naming it falls back to 1.
    EXPECT_EQ(g.m_AreaSlot[1], 1);
    EXPECT_EQ(g.m_AreaSlot[3], 2);
    EXPECT_EQ(g.m_AreaSlot[5], 3);
    EXPECT_EQ(g.m_AreaSlot[9], 1);
}

TEST_F(EventTest, RemovingTheTenthSlotsMissionFreesIt) {
    CGameData& g = *m_Game;
    // The pattern 1, 2, 3 keeps mission 4 out of the first nine slots, so the removal can hit only
    // the tenth. No slot follows it to be shifted in, so it has to be cleared.
    for (int i = 0; i < kMissionSlots - 1; ++i)
        g.m_ActiveMission[i] = static_cast<uint8_t>(i % 3 + 1);
    g.m_ActiveMission[9] = 4;
    g.m_RunCount[9] = 5;
    g.RebuildAreaSlots();
    EXPECT_EQ(g.m_AreaSlot[5], 10);
    RunCommands({Cmd(15, {4}), End});
    EXPECT_EQ(Slots(g.m_ActiveMission), (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3, 0}));
    EXPECT_EQ(g.m_RunCount[9], 0);
    EXPECT_EQ(g.m_AreaSlot[5], 1);
    EXPECT_EQ(g.m_AreaSlot[3], 9); // missions 2 and 3 in area 4: slot 9 stays
}

TEST_F(EventTest, RemovingAMissionNoSlotHoldsChangesNothing) {
    CGameData& g = *m_Game;
    g.m_ActiveMission[0] = 1;
    g.m_ActiveMission[2] = 3; // slot 2 free
    g.m_AreaSlot[3] = 3;
    // Mission 0 would match the free slot 2 and shift mission 3 down; 256 + 1 would match mission
    // 1 if cut to a byte.
    RunCommands({Cmd(15, {2}), Cmd(15, {0}), Cmd(15, {256 + 1}), End});
    EXPECT_EQ(Slots(g.m_ActiveMission), (std::vector<int>{1, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g.m_AreaSlot[3], 3);
}

TEST_F(EventTest, TheAreaSlotOfTwoMissionsInOneAreaNamesTheHigherSlot) {
    CGameData& g = *m_Game;
    g.m_ActiveMission[1] = 2; // area 4
    g.m_ActiveMission[4] = 3; // area 4
    g.m_ActiveMission[6] = 4; // area 6
    // A stale value, which the rebuild must replace with 1 because area 1 has no mission.
    g.m_AreaSlot[0] = 9;
    RunCommands({Cmd(42), End});
    const std::vector<int> expected = {1, 1, 1, 5, 1, 7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(std::vector<int>(g.m_AreaSlot, g.m_AreaSlot + kAreaCount), expected);
}

TEST_F(EventTest, Opcode29MovesThePartiesInUseToTheMissionsArea) {
    CGameData& g = *m_Game;
    // The third party is not in use, so it has to stay in area 1.
    g.m_PartyCount = 2;
    RunCommands({Cmd(29, {4}), End});
    EXPECT_EQ(g.m_Parties[0].area, 6);
    EXPECT_EQ(g.m_Parties[1].area, 6);
    EXPECT_EQ(g.m_Parties[2].area, 1);
    EXPECT_EQ(g.m_OrdersLocked, 1);
}

TEST_F(EventTest, Opcode29IgnoresAMissionOutsideTheTable) {
    for (int32_t mission : {0, 5}) {
        m_Game->m_OrdersLocked = 0;
        RunCommands({Cmd(29, {mission}), End});
        EXPECT_EQ(m_Game->m_Parties[0].area, 1);
        EXPECT_EQ(m_Game->m_OrdersLocked, 0);
    }
}

TEST_F(EventTest, Opcode16CountsTheRunsOfTheTriggeringSlot) {
    CGameData& g = *m_Game;
    g.m_ActiveMission[2] = 2;
    g.m_Parties[0].area = 4;
    // The slot of the event is looked up through the party's area, so the area slots must be built
    // before the event file is opened.
    g.RebuildAreaSlots();
    test::EventTest::WriteScript(test::kAreaScript, {test::Rec(1)}, {Cmd(16), Cmd(16), End});
    ASSERT_TRUE(g.OpenEventFile(kEventArea));
    g.RunEventStep();
    EXPECT_EQ(g.m_CurrentSlot, 3);
    // Each of the two commands adds one run; slot 3 is index 2.
    EXPECT_EQ(g.m_RunCount[2], 2);
}

struct ForcedCase {
    const char* name;
    uint8_t partyCount;
    uint8_t areas[kPartyCount];
    bool sent;
};

class MissionParties : public EventTest, public ::testing::WithParamInterface<ForcedCase> {};

// Mission 1 (forced) lies in area 2, mission 2 (not forced) in area 4.
TEST_P(MissionParties, AForcedMissionNeedsAPartyInUseInItsArea) {
    CGameData& g = *m_Game;
    g.m_ActiveMission[3] = 2;
    g.m_ActiveMission[5] = 1;
    // Parties from this count on are ignored: in APartyNotInUse the third one stands in area 2,
    // but only two are in use.
    g.m_PartyCount = GetParam().partyCount;
    for (int p = 0; p < kPartyCount; ++p)
        g.m_Parties[p].area = GetParam().areas[p];
    EXPECT_EQ(g.CheckMissionParties(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Orders, MissionParties,
                         ::testing::Values(ForcedCase{"NoneThere", 3, {1, 4, 6}, false},
                                           ForcedCase{"TheFirstParty", 1, {2, 1, 1}, true},
                                           ForcedCase{"TheThirdParty", 3, {1, 1, 2}, true},
                                           ForcedCase{"APartyNotInUse", 2, {1, 1, 2}, false}),
                         [](const ::testing::TestParamInfo<ForcedCase>& param) { return param.param.name; });

// Mission 2 is active and no party stands in its area, yet the check passes because the mission
// isn't forced.
TEST_F(EventTest, WithoutAForcedMissionTheOrdersStand) {
    m_Game->m_ActiveMission[0] = 2;
    EXPECT_TRUE(m_Game->CheckMissionParties());
}

struct MeetCase {
    const char* name;
    // 0 leaves slot 1 free.
    uint8_t slot1Mission; // slot 2 holds mission 2 (area 4, needs class 2)
    uint8_t party;
    uint8_t area;
    bool meets;
};

class MeetsMission : public EventTest, public ::testing::WithParamInterface<MeetCase> {};

// Party 1 holds a unit of class 2, party 2 one of class 1.
TEST_P(MeetsMission, TheMissionOfTheAreaSlotNamesTheClass) {
    CGameData& g = *m_Game;
    AddUnit().classId = 2;
    AddUnit();
    // Cells hold roster numbers counted from 1, so this is the first unit added. Party 3 stays
    // empty for the EmptyParty case.
    g.m_Parties[0].cells[8] = 1;
    g.m_Parties[1].cells[0] = 2;
    g.m_ActiveMission[0] = GetParam().slot1Mission;
    g.m_ActiveMission[1] = 2;
    g.RebuildAreaSlots();
    EXPECT_EQ(g.PartyMeetsMission(GetParam().party, GetParam().area), GetParam().meets);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, MeetsMission,
    ::testing::Values(MeetCase{"PartyWithTheClass", 0, 1, 4, true}, MeetCase{"PartyWithout", 0, 2, 4, false},
                      MeetCase{"EmptyParty", 0, 3, 4, false}, MeetCase{"NoPartyNumber", 0, 0, 4, false},
                      MeetCase{"NoClassNeeded", 1, 2, 2, true},
                      MeetCase{"AnAreaWithoutMissionAndSlot1Free", 0, 2, 9, true},
                      // area slot 1 stands for "no mission" and for slot 1: slot 1's mission is tested
                      MeetCase{"AnAreaWithoutMissionTestsSlot1", 2, 2, 9, false},
                      MeetCase{"AnAreaOutsideTheMapReadsSlot1", 2, 2, 0, false},
                      MeetCase{"Area21ReadsSlot1", 2, 1, 21, true}),
    [](const ::testing::TestParamInfo<MeetCase>& param) { return std::string(param.param.name); });

TEST_F(EventTest, MissionAndShopTextLookUpsStayInsideTheirTables) {
    const CGameData& g = *m_Game;
    EXPECT_STREQ(g.MissionText(1).line[0], "mission");
    EXPECT_STREQ(g.ShopText(1).line[0], "shop");
    // Text numbers count from 1, so 0 and the table size plus one are the nearest numbers outside.
    for (int32_t n : {0, -1, kMissionTexts + 1})
        EXPECT_STREQ(g.MissionText(n).line[0], "") << n;
    for (int32_t n : {0, kShopTexts + 1})
        EXPECT_STREQ(g.ShopText(n).line[0], "") << n;
    EXPECT_STREQ(g.MissionText(kMissionTexts).line[0], "");
    EXPECT_EQ(g.GetMission(4)->area, 6);
    EXPECT_EQ(g.GetMission(0), nullptr);
    EXPECT_EQ(g.GetMission(5), nullptr);
    EXPECT_STREQ(CGameData().MissionText(1).line[0], ""); // nothing loaded
}

} // namespace
