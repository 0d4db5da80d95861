/*
 * Checks the byte layout of the game's fixed-size records with an image whose bytes tell their own
 * offsets. Pattern builds the image, DecodePattern turns it into a record, and EXPECT_AT or
 * PatternI32 gives the value a field must have if it was read from the right place. The typed test
 * then runs both directions for the listed record types: it decodes the image, encodes the record
 * over filler bytes and compares the two, with zeros expected at the text ends that Texts names.
 */
#include "game/model/records.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// A record image whose byte at offset o is (o + 1) & 0xFF: a one-byte field at offset o reads o + 1.
std::vector<uint8_t> Pattern(size_t size) {
    // The values wrap after 255, so offset 255 holds 0 and two offsets 256 apart look the same.
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i + 1);
    return bytes;
}

// The little-endian 32-bit field of the pattern at offset o.
int32_t PatternI32(size_t o) {
    // Put together unsigned, so that shifting into the top byte does not meet the sign bit. Offset
    // 12 holds the bytes 13, 14, 15 and 16, which read 0x100F0E0D.
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>((o + i + 1) & 0xFF) << (8 * i);
    return static_cast<int32_t>(v);
}

template <class T>
T DecodePattern() {
    std::vector<uint8_t> bytes = Pattern(T::kSize);
    T record;
    Decode(bytes.data(), record);
    return record;
}

// Both sides are cut to one unsigned byte: a text character at offset 151 holds 152, which is
// negative where char is signed. The field's name is printed on failure.
#define EXPECT_AT(field, offset)                                                                             \
    EXPECT_EQ(static_cast<uint8_t>(field), static_cast<uint8_t>((offset) + 1)) << #field

TEST(Records, MasterRecordsDecodeAtTheirOffsets) {
    ClassRecord c = DecodePattern<ClassRecord>();
    EXPECT_AT(c.wage, 0);
    EXPECT_AT(c.rowType, 4);
    EXPECT_AT(c.baseParams[0], 5);
    EXPECT_AT(c.raiseCosts[8], 22);
    EXPECT_AT(c.requiredClass, 23);
    EXPECT_AT(c.minParams[0], 24);
    EXPECT_AT(c.natures[0], 33);
    EXPECT_AT(c.natureLevels[2], 38);
    EXPECT_AT(c.aptitudes[0], 39); // category 1 at byte 38 + 1
    EXPECT_AT(c.aptitudes[44], 83);

    RaceRecord r = DecodePattern<RaceRecord>();
    EXPECT_AT(r.natures[0], 9);
    EXPECT_AT(r.natureLevels[0], 12);
    EXPECT_AT(r.classRules[0], 15); // class 1 at byte 14 + 1
    EXPECT_AT(r.aptitudes[0], 83);
    EXPECT_AT(r.aptitudes[44], 127);

    ItemRecord k = DecodePattern<ItemRecord>();
    EXPECT_AT(k.grantedSkill, 1);
    EXPECT_AT(k.classBans[0], 2);
    EXPECT_AT(k.classBans[67], 69);
}

// The last byte of a text is replaced by a terminator whatever the image holds: name covers bytes
// 36 to 50, so name[14] would be 51 but must read 0.
TEST(Records, SkillRecordDecodesCountsAndTerminatesItsTexts) {
    SkillRecord s = DecodePattern<SkillRecord>();
    EXPECT_AT(s.attackType, 5);
    EXPECT_AT(s.uses, 8);
    EXPECT_AT(s.reqCodes[0], 11);
    EXPECT_AT(s.reqMins[0], 16);
    EXPECT_AT(s.oneMoreUseLevel, 21);
    EXPECT_AT(s.twoMoreUsesLevel, 22);
    EXPECT_EQ(s.firstCommand, PatternI32(32));
    EXPECT_AT(s.name[0], 36);
    EXPECT_AT(s.name[13], 49);
    EXPECT_EQ(s.name[14], '\0');
    EXPECT_AT(s.text1[0], 51);
    EXPECT_EQ(s.text1[99], '\0');
    EXPECT_AT(s.text2[0], 151);
    EXPECT_EQ(s.text2[100], '\0');
}

TEST(Records, SaveAndScriptRecordsDecodeAtTheirOffsets) {
    // The last element of an array checks its start and its stride together: skills[5] at 92 puts
    // skills[0] at 92 - 5 x 4 = 72.
    ServantRecord u = DecodePattern<ServantRecord>();
    EXPECT_AT(u.level, 11);
    EXPECT_EQ(u.exp, PatternI32(12));
    EXPECT_EQ(u.statPoints, PatternI32(16));
    EXPECT_EQ(u.skillPoints, PatternI32(20));
    EXPECT_AT(u.cost, 24);
    EXPECT_AT(u.party, 25);
    EXPECT_AT(u.item, 26);
    EXPECT_AT(u.raises[0], 27);
    EXPECT_AT(u.race, 36);
    EXPECT_EQ(u.natures[0], PatternI32(48));
    EXPECT_EQ(u.skills[5], PatternI32(92));
    EXPECT_AT(u.categoryLevels[0], 96);
    EXPECT_AT(u.name[0], 141);
    EXPECT_EQ(u.name[42], '\0');

    Party p = DecodePattern<Party>();
    EXPECT_AT(p.cells[8], 8);
    EXPECT_AT(p.area, 9);

    MissionRecord m = DecodePattern<MissionRecord>();
    EXPECT_AT(m.forced, 4);
    EXPECT_AT(m.enemies[9], 14);

    EnemyRecord e = DecodePattern<EnemyRecord>();
    EXPECT_AT(e.levelOffset, 3);
    EXPECT_AT(e.growth[0], 4);
    EXPECT_AT(e.skills[5], 18);

    EventCommand c = DecodePattern<EventCommand>();
    EXPECT_EQ(c.opcode, PatternI32(0));
    EXPECT_EQ(c.operands[7], PatternI32(32));

    EventRecord r = DecodePattern<EventRecord>();
    EXPECT_EQ(r.firstCommand, PatternI32(0));
    EXPECT_AT(r.face, 4);
    EXPECT_AT(r.lines[1][0], 65);
    EXPECT_EQ(r.lines[2][59], '\0');
    EXPECT_AT(r.reserved[2], 187);
}

// Decoding and encoding again gives the record's bytes back, except the last byte of each text field: a field
// left out of a record's field list would come back as zeros.
template <class T>
struct Texts {
    static std::set<size_t> Ends() { return {}; }
};
template <>
struct Texts<SkillRecord> {
    // Start plus length - 1 of each text: 36 + 14, 51 + 99 and 151 + 100.
    static std::set<size_t> Ends() { return {50, 150, 251}; }
};
template <>
struct Texts<ServantRecord> {
    static std::set<size_t> Ends() { return {183}; }
};
template <>
struct Texts<EventRecord> {
    static std::set<size_t> Ends() { return {64, 124, 184}; }
};

template <class T>
class RecordRoundTrip : public ::testing::Test {};
using RecordTypes =
    ::testing::Types<ClassRecord, RaceRecord, ItemRecord, SkillRecord, EffectCommand, ServantRecord, Party,
                     MissionRecord, EnemyRecord, EventCommand, EventRecord>;
TYPED_TEST_SUITE(RecordRoundTrip, RecordTypes);

TYPED_TEST(RecordRoundTrip, EveryByteBelongsToAField) {
    const std::vector<uint8_t> bytes = Pattern(TypeParam::kSize);
    TypeParam record;
    Decode(bytes.data(), record);
    // The filler is not 0, so a text end that Encode leaves unwritten does not pass for the
    // expected terminator.
    std::vector<uint8_t> again(TypeParam::kSize, 0xEE);
    Encode(record, again.data());
    const std::set<size_t> ends = Texts<TypeParam>::Ends();
    for (size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(again[i], ends.count(i) ? 0 : bytes[i]) << "byte " << i;
}

} // namespace
