/*
 * Saves and loads the whole game state through real files in data/save and holds both directions
 * to exact bytes, return values and log lines. Most tests build a state with MakeState, write it
 * with OnSaveData, then either reset the game with InitGame and load it back or damage the file
 * and expect a refusal. Snapshot turns the live state into a string, so comparing two of them
 * shows whether a refused call changed anything. The file has a fixed part of 442 bytes plus 184
 * for each unit, hence 994 for the three units of MakeState. Parameterised suites run the list of
 * damaged files and the list of failing writes.
 */
#include "platform/host/headless/headless.h"
#include "tests/model/model_fixture.h"
#include "tests/support/files.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Puts the value together from the lowest byte up, so the test fixes the file's byte order
// whatever the host uses. The inner cast to uint8_t matters where char is signed: funds of -20 are
// stored as EC FF FF FF, and a sign-extended EC would set all the higher bits. The caller must
// leave four bytes from offset on.
int32_t I32At(const std::string& bytes, size_t offset) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
    return static_cast<int32_t>(v);
}

// The counterpart of I32At. The value becomes unsigned before the shift, so a negative one such as
// -1 gives four FF bytes with no reliance on signed shifts, and 31 gives 1F 00 00 00.
void SetI32(std::string& bytes, size_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
}

// RefusedLoad and FailingSave build on this fixture. Their offsets and sizes count on MakeState
// making exactly three units, so a unit more or less there moves every field behind the roster by
// 184 bytes.
class SaveTest : public test::ModelTest {
protected:
    void SetUp() override { StartGame(); }

    // Three units: 1 stands in party 1, 2 holds item 1, 3 stands nowhere; two parties; mission 1 in slot 2.
    void MakeState() {
        CGameData& g = *m_Game;
        g.m_Turn = 7;
        g.m_Funds = -20;
        ServantRecord& first = AddUnit();
        first.classId = 2;
        // Has to agree with cell 1 of party 1 below. A load compares both directions and refuses a
        // unit whose party has no cell for it as well as a cell whose unit names no party.
        first.party = 1;
        first.skills[0] = 2;
        first.natures[0] = 1;
        std::snprintf(first.name, sizeof first.name, "Aldo");
        // Unit 2's item and the holder entry of item 1 name each other, and a load refuses the
        // file if only one of them is set. Units, items and parties count from 1, their arrays
        // from 0.
        AddUnit().item = 1;
        AddUnit().level = 5;
        g.m_Parties[0].cells[0] = 1;
        g.m_Parties[0].area = 3;
        // 20 is the highest area that a load accepts. It sits in the third party although the
        // party count is 2, so the tests also cover a party behind the count.
        g.m_Parties[2].area = 20;
        g.m_PartyCount = 2;
        g.m_CostTotal[0] = 5;
        g.m_CostTotal[2] = -3;
        g.m_CostLimit = 40;
        // The lowest value that a load accepts, and also the one a new game saves; -2 is refused.
        g.m_Counter = -1;
        g.m_Income = 300;
        g.m_OrdersLocked = 1;
        g.m_Progress = 4;
        g.m_ActiveMission[1] = 1;
        // Indexes 9, 99, 29 and 19 here and below are the last entries that their arrays have in
        // the file, so a load that stops one entry early loses a set value and the next save
        // differs.
        g.m_SpareSlot[9] = 9;
        g.m_RunCount[1] = 2;
        g.m_MissionFlags[99] = 1;
        g.m_ClassOffered[0] = 1;
        g.m_ClassOffered[99] = 1;
        g.m_RaceOffered[0] = 1;
        g.m_ItemState[0] = 2;
        g.m_ItemHolder[0] = 2;
        g.m_TopicState[29] = 1;
        g.m_AreaKnown[19] = 1;
    }

    std::string Slot(int n) const { return test::ReadFile("data/save/save" + std::to_string(n) + ".dat"); }

    // The state as a save would hold it, with what a load must leave alone.
    std::string Snapshot() {
        // An expectation and not an assertion, because a gtest assertion can only return from a
        // void function. Slot 8 is overwritten here, so a test that calls Snapshot must keep its
        // own file elsewhere and count one more file in the folder.
        EXPECT_TRUE(m_Game->OnSaveData(8));
        std::string state = Slot(8);
        // The area slots and m_UnitAfter are not part of the file, so their raw memory is
        // appended. Without it, a refused load that had already rebuilt the slots would go
        // unnoticed.
        state.append(reinterpret_cast<const char*>(m_Game->m_AreaSlot), kAreaCount);
        state.append(reinterpret_cast<const char*>(&m_Game->m_UnitAfter), sizeof m_Game->m_UnitAfter);
        return state;
    }
};

// With no units the parties start right behind the 12 bytes of turn, funds and count. Each takes
// nine cells and an area, so party 1's area lies at 12 + 9 = 21 and party 3's at 12 + 29 = 41. The
// counter at 59 is the one at 611 in a file of three units, less 552.
TEST_F(SaveTest, ANewGameIs442Bytes) {
    ASSERT_TRUE(m_Game->OnSaveData(1));
    const std::string bytes = Slot(1);
    ASSERT_EQ(bytes.size(), 442u);
    EXPECT_EQ(I32At(bytes, 0), 1);   // turn
    EXPECT_EQ(I32At(bytes, 4), 0);   // funds
    EXPECT_EQ(I32At(bytes, 8), 0);   // roster count
    EXPECT_EQ(bytes[21], 1);         // party 1's area
    EXPECT_EQ(bytes[41], 1);         // party 3's area
    EXPECT_EQ(bytes[42], 1);         // party count
    EXPECT_EQ(I32At(bytes, 59), -1); // counter
    EXPECT_EQ(I32At(bytes, 68), 1);  // progress
    const std::vector<std::string> log = LogLines();
    // A save ends its log block with an empty line, as a refused load does. That is why the
    // failure tests read the line before the last.
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{"■ Start -OnSaveData.", "■ Complete -OnSaveData.", ""}));
}

// Every field gets a value of its own, so a field written at another's place, or two fields swapped, show.
TEST_F(SaveTest, ThreeUnitsAre994BytesWithEveryFieldAtItsOffset) {
    using Set = void (*)(CGameData&, int32_t);
    // Units start at 12, 196 and 380, so 12 + 72 is byte 72 of unit 1 and 380 + 11 is byte 11 of
    // unit 3. The parties follow at 564. Negative values stand only in fields of four bytes, since
    // one-byte fields are read back as unsigned.
    const struct Field {
        size_t offset;
        int width;
        int32_t value;
        Set set; // null: the roster count, which the three units make
    } fields[] = {
        {0, 4, 101, [](CGameData& g, int32_t v) { g.m_Turn = v; }},
        {4, 4, -102, [](CGameData& g, int32_t v) { g.m_Funds = v; }},
        {8, 4, 3, nullptr},
        {12, 1, 12, [](CGameData& g, int32_t v) { g.m_Roster[0].classId = static_cast<uint8_t>(v); }},
        {12 + 25, 1, 13, [](CGameData& g, int32_t v) { g.m_Roster[0].party = static_cast<uint8_t>(v); }},
        {12 + 72, 4, 114, [](CGameData& g, int32_t v) { g.m_Roster[0].skills[0] = v; }},
        {12 + 141, 1, 'A', [](CGameData& g, int32_t v) { g.m_Roster[0].name[0] = static_cast<char>(v); }},
        {196 + 26, 1, 16, [](CGameData& g, int32_t v) { g.m_Roster[1].item = static_cast<uint8_t>(v); }},
        {380 + 11, 1, 17, [](CGameData& g, int32_t v) { g.m_Roster[2].level = static_cast<uint8_t>(v); }},
        {564, 1, 18, [](CGameData& g, int32_t v) { g.m_Parties[0].cells[0] = static_cast<uint8_t>(v); }},
        {573, 1, 19, [](CGameData& g, int32_t v) { g.m_Parties[0].area = static_cast<uint8_t>(v); }},
        {593, 1, 20, [](CGameData& g, int32_t v) { g.m_Parties[2].area = static_cast<uint8_t>(v); }},
        {594, 1, 21, [](CGameData& g, int32_t v) { g.m_PartyCount = static_cast<uint8_t>(v); }},
        {595, 4, 105, [](CGameData& g, int32_t v) { g.m_CostTotal[0] = v; }},
        {599, 4, 106, [](CGameData& g, int32_t v) { g.m_CostTotal[1] = v; }},
        {603, 4, -107, [](CGameData& g, int32_t v) { g.m_CostTotal[2] = v; }},
        {607, 4, 108, [](CGameData& g, int32_t v) { g.m_CostLimit = v; }},
        {611, 4, -109, [](CGameData& g, int32_t v) { g.m_Counter = v; }},
        {615, 4, 110, [](CGameData& g, int32_t v) { g.m_Income = v; }},
        {619, 1, 22, [](CGameData& g, int32_t v) { g.m_OrdersLocked = static_cast<uint8_t>(v); }},
        {620, 4, 111, [](CGameData& g, int32_t v) { g.m_Progress = v; }},
        {625, 1, 23, [](CGameData& g, int32_t v) { g.m_ActiveMission[1] = static_cast<uint8_t>(v); }},
        {643, 1, 24, [](CGameData& g, int32_t v) { g.m_SpareSlot[9] = static_cast<uint8_t>(v); }},
        {645, 1, 25, [](CGameData& g, int32_t v) { g.m_RunCount[1] = static_cast<uint8_t>(v); }},
        {753, 1, 26, [](CGameData& g, int32_t v) { g.m_MissionFlags[99] = static_cast<uint8_t>(v); }},
        {754, 1, 27, [](CGameData& g, int32_t v) { g.m_ClassOffered[0] = static_cast<uint8_t>(v); }},
        {853, 1, 28, [](CGameData& g, int32_t v) { g.m_ClassOffered[99] = static_cast<uint8_t>(v); }},
        {854, 1, 29, [](CGameData& g, int32_t v) { g.m_RaceOffered[0] = static_cast<uint8_t>(v); }},
        {884, 1, 30, [](CGameData& g, int32_t v) { g.m_ItemState[0] = static_cast<uint8_t>(v); }},
        {914, 1, 31, [](CGameData& g, int32_t v) { g.m_ItemHolder[0] = static_cast<uint8_t>(v); }},
        {973, 1, 32, [](CGameData& g, int32_t v) { g.m_TopicState[29] = static_cast<uint8_t>(v); }},
        {993, 1, 33, [](CGameData& g, int32_t v) { g.m_AreaKnown[19] = static_cast<uint8_t>(v); }},
    };
    // The units come before the setters, which write into their records. The roster count they
    // leave decides how many records the save writes.
    for (int u = 0; u < 3; ++u)
        AddUnit();
    for (const Field& f : fields)
        if (f.set) f.set(*m_Game, f.value);
    // The save takes a party count of 21 as it stands, while a load refuses even 4. This state is
    // therefore only written and compared, not loaded back.
    ASSERT_TRUE(m_Game->OnSaveData(1));
    const std::string bytes = Slot(1);
    ASSERT_EQ(bytes.size(), 994u);
    for (const Field& f : fields) {
        const int32_t actual = f.width == 4 ? I32At(bytes, f.offset) : static_cast<uint8_t>(bytes[f.offset]);
        EXPECT_EQ(actual, f.value) << "offset " << f.offset;
    }
}

TEST_F(SaveTest, ALoadRestoresTheSavedStateAndRebuildsTheAreaSlots) {
    MakeState();
    ASSERT_TRUE(m_Game->OnSaveData(2));
    const std::string saved = Slot(2);
    // Clears the state first, so that the values checked below can only come from the file.
    ASSERT_TRUE(m_Game->InitGame());
    m_Game->m_UnitAfter.level = 9;
    m_Game->m_Roster[20].classId = 1; // behind the loaded count: cleared by the reset

    ASSERT_TRUE(m_Game->OnLoadData(2));
    EXPECT_EQ(LogLines().back(), "■ Complete -OnLoadData.");
    EXPECT_EQ(m_Game->m_Funds, -20);
    EXPECT_EQ(m_Game->m_RosterCount, 3);
    EXPECT_STREQ(m_Game->m_Roster[0].name, "Aldo");
    EXPECT_EQ(m_Game->m_Parties[0].area, 3);
    EXPECT_EQ(m_Game->m_OrdersLocked, 1);
    EXPECT_EQ(m_Game->m_ItemHolder[0], 2);
    EXPECT_EQ(m_Game->m_Roster[20].classId, 0);
    EXPECT_EQ(m_Game->m_UnitAfter.level, 9);
    // The index is the area less 1 and the value is the slot, counted from 1. The file holds only
    // which mission stands in which slot, so the load has to work this out.
    EXPECT_EQ(m_Game->m_AreaSlot[0], 2); // mission 1 lies in area 1 and stands in slot 2
    EXPECT_EQ(m_Game->m_AreaSlot[1], 1);
    // Saving the loaded state again and comparing the bytes covers every saved field that the
    // checks above do not name.
    ASSERT_TRUE(m_Game->OnSaveData(3));
    EXPECT_EQ(Slot(3), saved);
}

// Area 0 is where a party stands before the orders give it its first free area.
TEST_F(SaveTest, APartyThatStandsNowhereIsLoaded) {
    MakeState();
    m_Game->m_Parties[0].area = 0;
    ASSERT_TRUE(m_Game->OnSaveData(2));
    ASSERT_TRUE(m_Game->InitGame());
    ASSERT_TRUE(m_Game->OnLoadData(2));
    EXPECT_EQ(m_Game->m_Parties[0].area, 0);
    EXPECT_EQ(m_Game->m_Parties[2].area, 20);
}

TEST_F(SaveTest, SavingTwiceKeepsOnlyTheSecondState) {
    ASSERT_TRUE(m_Game->OnSaveData(5));
    MakeState();
    ASSERT_TRUE(m_Game->OnSaveData(5));
    EXPECT_EQ(Slot(5).size(), 994u);
    // The file grows from 442 to 994 bytes, and the temporary file used on the way must be gone,
    // so one entry remains.
    EXPECT_EQ(std::distance(fs::directory_iterator("data/save"), fs::directory_iterator()), 1);
}

TEST_F(SaveTest, SavingCreatesTheFoldersAndFindsThemInAnyCase) {
    fs::remove_all("data");
    ASSERT_TRUE(m_Game->OnSaveData(1));
    EXPECT_EQ(Slot(1).size(), 442u);

    fs::remove_all("data");
    // Where case matters, DATA/Save and data/save are two folders. The save has to reuse the
    // existing names, or a second folder would appear beside them. The last check needs such a
    // file system, since elsewhere "data" would also find "DATA".
    test::WriteFile("DATA/Save/SAVE4.DAT", "old");
    ASSERT_TRUE(m_Game->OnSaveData(4));
    EXPECT_EQ(test::ReadFile("DATA/Save/SAVE4.DAT").size(), 442u);
    EXPECT_EQ(std::distance(fs::directory_iterator("DATA/Save"), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists("data"));
}

TEST_F(SaveTest, SlotsOutside1To8AndMissingFilesAreRefused) {
    MakeState();
    const std::string before = Snapshot();
    for (uint8_t slot : {0, 9, 255}) {
        EXPECT_FALSE(m_Game->OnSaveData(slot));
        EXPECT_FALSE(m_Game->OnLoadData(slot));
    }
    EXPECT_FALSE(m_Game->OnLoadData(4));
    // Taken before the next Snapshot, whose save adds log lines of its own. The last call was the
    // load of slot 4, a valid slot without a file, so its lines end the log.
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{"■ Start -OnLoadData.", " -NotOpendFile!", ""}));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(std::distance(fs::directory_iterator("data/save"), fs::directory_iterator()), 1); // slot 8 only
}

// The least of every counter that the game writes: a unit of level 5 just risen with the bare threshold of
// level 4 keeps 44 - 65 experience.
TEST_F(SaveTest, TheLeastCountersTheGameWritesAreLoaded) {
    MakeState();
    m_Game->m_Turn = 0;
    // The limit depends on the level, which MakeState sets to 5 for this unit: -21 loads and -22
    // is refused, while at level 1 even -1 is refused.
    m_Game->m_Roster[2].exp = -21;
    ASSERT_TRUE(m_Game->OnSaveData(1));
    ASSERT_TRUE(m_Game->InitGame());
    ASSERT_TRUE(m_Game->OnLoadData(1));
    EXPECT_EQ(m_Game->m_Turn, 0);
    EXPECT_EQ(m_Game->m_Counter, -1);
    EXPECT_EQ(m_Game->m_Roster[2].exp, -21);
    EXPECT_EQ(m_Game->m_Roster[2].statPoints, 0);
}

// Counters at the top of their range load, and a battle, its growth pass and the next day keep them there.
TEST_F(SaveTest, CountersAtTheirTopLastThroughABattleItsGrowthAndTheNextDay) {
    MakeState();
    CGameData& g = *m_Game;
    g.m_Parties[0].area = 1; // where mission 1 stands
    g.m_Turn = g.m_Counter = INT32_MAX;
    // The reference stays good through InitGame and OnLoadData, because both refill the same
    // roster array. After the load it shows the loaded unit.
    ServantRecord& fighter = g.m_Roster[0]; // in cell 1 of party 1
    fighter.exp = fighter.statPoints = fighter.skillPoints = INT32_MAX;
    ASSERT_TRUE(g.OnSaveData(1));
    ASSERT_TRUE(g.InitGame());
    ASSERT_TRUE(g.OnLoadData(1));

    g.SetUpBattle(1);
    // Index kSideUnits is the first enemy cell, as m_Units counts from 0. The test stops here if
    // it is empty, since the growth below is meant to follow a battle with an enemy in it.
    ASSERT_NE(g.m_Units[kSideUnits].classId, 0); // the mission's enemy stands in the front row
    // No round is played; the victory is set by hand so that the growth pass runs as after a won
    // battle.
    g.m_Victory = 1;
    ASSERT_TRUE(g.GainExp(1, 1));
    g.AdvanceTurn();
    // The level takes one byte in the file, so one more than 255 would come back as 0. The huge
    // experience pays for every rise up to that top, and what is left must stay positive.
    EXPECT_EQ(fighter.level, 255);
    EXPECT_GT(fighter.exp, 0);
    EXPECT_EQ(fighter.statPoints, INT32_MAX);
    EXPECT_EQ(fighter.skillPoints, INT32_MAX);
    EXPECT_EQ(g.m_Turn, INT32_MAX);
    EXPECT_EQ(g.m_Counter, INT32_MAX);
    ASSERT_TRUE(g.OnSaveData(2));
    // Proves that the counters stopped at the top. One that wrapped past INT32_MAX would be
    // negative, and the load would refuse the player's own save.
    EXPECT_TRUE(g.OnLoadData(2));
}

// Stands for "leave the size alone", as 0 is a real size here: the empty file.
constexpr size_t kSameSize = SIZE_MAX;

// A file that a load must refuse: one field set to a value (or the file resized), and the reason logged.
struct Corruption {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    size_t offset;
    int width; // 1 or 4; 0 changes no field
    int32_t value;
    size_t resize; // the file's size; kSameSize keeps it
    // The end of the log line behind ">>ERROR!! -OnLoadData! ". It tells which check refused the
    // file, so a case cannot pass because some other check caught it.
    const char* reason;
};

class RefusedLoad : public SaveTest, public ::testing::WithParamInterface<Corruption> {};

TEST_P(RefusedLoad, ChangesNothing) {
    MakeState();
    ASSERT_TRUE(m_Game->OnSaveData(1));
    std::string bytes = Slot(1);
    const Corruption& c = GetParam();
    // The field is changed before the resize, while the file still has its 994 bytes and the
    // offset is sure to lie inside. A count of 2 is refused as a size, because 442 + 2 x 184 is
    // 810 and not 994.
    if (c.width == 1) bytes[c.offset] = static_cast<char>(c.value);
    if (c.width == 4) SetI32(bytes, c.offset, c.value);
    // Growth is filled with zero bytes. The count of 31 comes with the matching 442 + 31 x 184 =
    // 6146 bytes, so the size fits the count and only the limit of 30 units can refuse it.
    if (c.resize != kSameSize) bytes.resize(c.resize, '\0');
    test::WriteFile("data/save/save1.dat", bytes);
    // Both changes come after the save and before the snapshot. A load that copied the funds of
    // -20 or rebuilt the area slots before it refused the file would then differ from the
    // snapshot.
    m_Game->m_Funds = 999; // differs from the file
    m_Game->m_AreaSlot[5] = 4;
    // Writes slot 8 and so leaves the damaged file in slot 1 as it is.
    const std::string before = Snapshot();

    EXPECT_FALSE(m_Game->OnLoadData(1));
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(log[log.size() - 2], std::string(">>ERROR!! -OnLoadData! ") + c.reason);
    EXPECT_EQ(Snapshot(), before);
}

// Offsets in a file of three units: unit u at 12 + 184 (u - 1); the fields behind the roster at 552 more.
INSTANTIATE_TEST_SUITE_P(
    Fields, RefusedLoad,
    ::testing::Values(Corruption{"Empty", 0, 0, 0, 0, "size"}, Corruption{"Of100Bytes", 0, 0, 0, 100, "size"},
                      Corruption{"OneByteShort", 0, 0, 0, 993, "size"},
                      Corruption{"OneByteLong", 0, 0, 0, 995, "size"},
                      Corruption{"CountOfTwo", 8, 4, 2, kSameSize, "size"},
                      Corruption{"NegativeCount", 8, 4, -1, kSameSize, "size"},
                      Corruption{"CountAbove30", 8, 4, 31, 442 + 184 * 31, "size"},
                      Corruption{"NoParty", 594, 1, 0, kSameSize, "party count"},
                      Corruption{"FourParties", 594, 1, 4, kSameSize, "party count"},
                      Corruption{"Area21", 593, 1, 21, kSameSize, "party area"},
                      Corruption{"Area255", 573, 1, 255, kSameSize, "party area"},
                      Corruption{"CellBeyondTheRoster", 565, 1, 4, kSameSize, "formation"},
                      Corruption{"CellOfAUnitWithoutParty", 565, 1, 3, kSameSize, "formation"},
                      Corruption{"UnitInTwoCells", 565, 1, 1, kSameSize, "formation"},
                      Corruption{"PartyFieldWithoutCell", 380 + 25, 1, 2, kSameSize, "formation"},
                      Corruption{"ClassZero", 12, 1, 0, kSameSize, "unit ids"},
                      Corruption{"UnknownClass", 12, 1, 3, kSameSize, "unit ids"},
                      Corruption{"UnknownRace", 12 + 36, 1, 2, kSameSize, "unit ids"},
                      Corruption{"UnknownItem", 196 + 26, 1, 2, kSameSize, "unit ids"},
                      Corruption{"UnknownSkill", 12 + 72, 4, 3, kSameSize, "unit ids"},
                      Corruption{"UnknownNature", 12 + 48, 4, 0, kSameSize, "unit ids"},
                      Corruption{"HolderWithoutItem", 914, 1, 1, kSameSize, "item holder"},
                      Corruption{"ItemWithoutHolder", 914, 1, 0, kSameSize, "item holder"},
                      Corruption{"UnknownMission", 625, 1, 2, kSameSize, "mission"},
                      Corruption{"NegativeTurn", 0, 4, -1, kSameSize, "counters"},
                      Corruption{"CounterBelowOff", 611, 4, -2, kSameSize, "counters"},
                      Corruption{"NegativeExperienceAtLevel1", 12 + 12, 4, -1, kSameSize, "counters"},
                      Corruption{"ExperienceBelowALevelUpsRest", 380 + 12, 4, -22, kSameSize, "counters"},
                      Corruption{"NegativeStatPoints", 196 + 16, 4, -1, kSameSize, "counters"},
                      Corruption{"NegativeSkillPoints", 380 + 20, 4, INT32_MIN, kSameSize, "counters"}),
    [](const ::testing::TestParamInfo<Corruption>& param) { return std::string(param.param.name); });

// Why a save cannot be written: the old file must survive every one of them, and no temporary file stays.
enum class SaveFault { ReadOnlyFolder, WriteFails, Injected, RosterCount };

struct FailingSaveCase {
    const char* name;
    SaveFault fault;
    int32_t rosterCount;  // of RosterCount: a count the roster cannot hold
    const char* line;     // the save's failure line
    const char* function; // of Injected: the platform call that fails
};

class FailingSave : public SaveTest, public ::testing::WithParamInterface<FailingSaveCase> {
protected:
    // Runs after every case, even when an assertion ended the test early. Files in a folder
    // without write permission cannot be removed, so the mode must be back before any clean-up.
    void TearDown() override { ::chmod("data/save", 0755); }
};

TEST_P(FailingSave, KeepsTheOldFile) {
    const FailingSaveCase& c = GetParam();
    ASSERT_TRUE(m_Game->OnSaveData(1));
    // The old file is a new game of 442 bytes. MakeState then makes the state differ, so a save
    // that replaced the file despite its failure would show.
    const std::string old = Slot(1);
    MakeState();
    // Starts as true, so a case that never reached the save would fail the check below.
    bool saved = true;
    switch (c.fault) {
    case SaveFault::ReadOnlyFolder:
        ::chmod("data/save", 0555);
        // Root ignores the permission bits and could write into the folder all the same, so the
        // save runs without those rights.
        test::WithoutRootRights([&] { saved = m_Game->OnSaveData(1); });
        break;
    case SaveFault::WriteFails:
        // The link sits where the save puts its temporary file. /dev/full can be opened but fails
        // every write as a full disk does, so the fault strikes after the opening and gives the
        // other log line.
        fs::create_symlink("/dev/full", "data/save/save1.tmp");
        saved = m_Game->OnSaveData(1);
        break;
    case SaveFault::Injected:
        // Set only now, since the first save above has to succeed and would otherwise use up the
        // fault.
        headless::FailNext(c.function);
        saved = m_Game->OnSaveData(1);
        break;
    case SaveFault::RosterCount:
        m_Game->m_RosterCount = c.rosterCount;
        saved = m_Game->OnSaveData(1);
        break;
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(Slot(1), old);
    // symlink_status looks at the entry itself and not at what a link points to, so a link left
    // over from the /dev/full case counts as a leftover too.
    EXPECT_FALSE(fs::exists(fs::symlink_status("data/save/save1.tmp")));
    EXPECT_EQ(std::distance(fs::directory_iterator("data/save"), fs::directory_iterator()), 1);
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(log[log.size() - 2], c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailingSave,
    ::testing::Values(
        FailingSaveCase{"ReadOnlyFolder", SaveFault::ReadOnlyFolder, 0, ">>ERROR!! -NotOpendFile!", nullptr},
        FailingSaveCase{"WriteFails", SaveFault::WriteFails, 0, ">>ERROR!! -NotWrittenFile!", nullptr},
        FailingSaveCase{"RenameFails", SaveFault::Injected, 0, ">>ERROR!! -NotWrittenFile!", "rename"},
        FailingSaveCase{"SyncFails", SaveFault::Injected, 0, ">>ERROR!! -NotWrittenFile!", "fsync"},
        FailingSaveCase{"NegativeRosterCount", SaveFault::RosterCount, -1,
                        ">>ERROR!! -OnSaveData! slot 1, -1 units", nullptr},
        FailingSaveCase{"RosterCountAbove30", SaveFault::RosterCount, 31,
                        ">>ERROR!! -OnSaveData! slot 1, 31 units", nullptr}),
    [](const ::testing::TestParamInfo<FailingSaveCase>& param) { return std::string(param.param.name); });

// The rename is done when the folder cannot be synced: the slot holds the new save, but the save is not
// claimed, for a power loss could still take the rename back.
TEST_F(SaveTest, AFolderThatCannotBeSyncedFailsTheSave) {
    ASSERT_TRUE(m_Game->OnSaveData(1));
    MakeState();
    // The folder's sync is a step of its own behind the rename. When the file's own "fsync" fails,
    // the rename has not happened yet and the old save stays.
    headless::FailNext("fsyncdir");
    EXPECT_FALSE(m_Game->OnSaveData(1));
    EXPECT_EQ(Slot(1).size(), 994u);
    EXPECT_EQ(std::distance(fs::directory_iterator("data/save"), fs::directory_iterator()), 1);
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(log[log.size() - 2], ">>ERROR!! -NotWrittenFile!");
}

// A temporary file that a killed save left behind is written over by the next save of its slot.
TEST_F(SaveTest, ALeftoverTemporaryFileIsIgnored) {
    // Longer than the new save on purpose: writing over it without cutting it first would leave
    // 5000 - 442 = 4558 old bytes at the end of the slot.
    test::WriteFile("data/save/save1.tmp", std::string(5000, 'x'));
    ASSERT_TRUE(m_Game->OnSaveData(1));
    EXPECT_EQ(Slot(1).size(), 442u);
    EXPECT_FALSE(fs::exists("data/save/save1.tmp"));
}

} // namespace
