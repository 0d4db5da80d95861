/*
 * Maps each record type between its struct and its packed bytes, field by field at fixed offsets.
 * Decode and Encode call the same Sync overload, one with a reading codec and the other with a
 * writing one, so a single field list serves both directions. The assertions compare whole sizes
 * only, so a wrong offset inside a Sync still compiles. Sync takes a non-const reference because
 * reading fills the record; Encode therefore passes its own copy.
 */
#include "game/model/records.h"

// The in-memory structs have no padding of their own; nothing relies on it, but it keeps them as compact as
// the files.
static_assert(sizeof(ClassRecord) == ClassRecord::kSize);
static_assert(sizeof(RaceRecord) == RaceRecord::kSize);
static_assert(sizeof(ItemRecord) == ItemRecord::kSize);
static_assert(sizeof(SkillRecord) == SkillRecord::kSize);
static_assert(sizeof(EffectCommand) == EffectCommand::kSize);
static_assert(sizeof(InfoText<3>) == 180 && sizeof(InfoText<4>) == 240);
static_assert(sizeof(ServantRecord) == ServantRecord::kSize);
static_assert(sizeof(Party) == Party::kSize);
static_assert(sizeof(MissionRecord) == MissionRecord::kSize);
static_assert(sizeof(EnemyRecord) == EnemyRecord::kSize);
static_assert(sizeof(EventCommand) == EventCommand::kSize);
static_assert(sizeof(EventRecord) == EventRecord::kSize);

void Sync(RecordCodec& io, ClassRecord& r) {
    io.U8(0, r.wage);
    io.U8(1, r.cost);
    io.U8(2, r.baseLevel);
    io.U8(3, r.namedRace);
    io.U8(4, r.rowType);
    io.U8s(5, r.baseParams);
    io.U8s(14, r.raiseCosts);
    io.U8(23, r.requiredClass);
    io.U8s(24, r.minParams);
    io.U8s(33, r.natures);
    io.U8s(36, r.natureLevels);
    io.U8s(39, r.aptitudes);
}

void Sync(RecordCodec& io, RaceRecord& r) {
    io.U8s(0, r.growthPeriods);
    io.U8s(9, r.natures);
    io.U8s(12, r.natureLevels);
    io.U8s(15, r.classRules);
    // 83 is 15 plus the 68 bytes of classRules, so a change of kMaxClasses must move this offset
    // too.
    io.U8s(83, r.aptitudes);
}

void Sync(RecordCodec& io, ItemRecord& r) {
    io.U8(0, r.price);
    io.U8(1, r.grantedSkill);
    io.U8s(2, r.classBans);
}

void Sync(RecordCodec& io, SkillRecord& r) {
    io.U8(0, r.kind);
    io.U8(1, r.category);
    io.U8(2, r.range);
    io.U8(3, r.targetFlags);
    io.U8(4, r.targetMode);
    io.U8(5, r.attackType);
    io.U8(6, r.element);
    io.U8(7, r.reserved7);
    io.U8(8, r.uses);
    io.U8(9, r.effect);
    io.U8(10, r.secondaryEffect);
    io.U8s(11, r.reqCodes);
    io.U8s(16, r.reqMins);
    io.U8(21, r.oneMoreUseLevel);
    io.U8(22, r.twoMoreUsesLevel);
    // These nine bytes fill 23 to 31 and bring firstCommand to 32, a multiple of four, so the
    // struct needs no padding before it.
    io.U8s(23, r.reserved23);
    io.I32(32, r.firstCommand);
    io.Text(36, r.name);
    io.Text(51, r.text1);
    io.Text(151, r.text2);
}

void Sync(RecordCodec& io, EffectCommand& r) {
    // The position in this list is the byte offset, so the order of the names is part of the
    // format.
    uint8_t* fields[] = {&r.opcode, &r.b1, &r.b2, &r.b3, &r.b4, &r.b5, &r.b6, &r.b7};
    for (size_t i = 0; i < 8; ++i)
        io.U8(i, *fields[i]);
}

void Sync(RecordCodec& io, ServantRecord& r) {
    io.U8(0, r.classId);
    io.U8s(1, r.params);
    io.U8(10, r.classChangeFlag);
    io.U8(11, r.level);
    io.I32(12, r.exp);
    io.I32(16, r.statPoints);
    io.I32(20, r.skillPoints);
    io.U8(24, r.cost);
    io.U8(25, r.party);
    io.U8(26, r.item);
    io.U8s(27, r.raises);
    io.U8(36, r.race);
    io.U8s(37, r.reserved37);
    io.I32s(48, r.natures);
    io.I32s(72, r.skills);
    // Six 32-bit skills from 72 end at 96, and 45 levels from there end at 141, where the name
    // starts.
    io.U8s(96, r.categoryLevels);
    io.Text(141, r.name);
}

void Sync(RecordCodec& io, Party& r) {
    io.U8s(0, r.cells);
    io.U8(9, r.area);
}

void Sync(RecordCodec& io, MissionRecord& r) {
    io.U8(0, r.area);
    io.U8(1, r.timesNeeded);
    io.U8(2, r.baseLevel);
    io.U8(3, r.requiredClass);
    io.U8(4, r.forced);
    io.U8s(5, r.enemies);
}

void Sync(RecordCodec& io, EnemyRecord& r) {
    io.U8(0, r.classId);
    io.U8(1, r.row);
    io.U8(2, r.race);
    io.U8(3, r.levelOffset);
    io.U8s(4, r.growth);
    io.U8s(13, r.skills);
}

void Sync(RecordCodec& io, EventCommand& r) {
    io.I32(0, r.opcode);
    // Operand i lies at 4 + 4 * i; the eighth starts at 32 and ends the record at 36.
    io.I32s(4, r.operands);
}

void Sync(RecordCodec& io, EventRecord& r) {
    io.I32(0, r.firstCommand);
    io.U8(4, r.face);
    for (int i = 0; i < kEventLines; ++i)
        io.Text(5 + kInfoLineSize * i, r.lines[i]);
    // The third line ends at 125 + 60 = 185; three more bytes make 188, a multiple of four, so the
    // struct gets no tail padding.
    io.U8s(185, r.reserved);
}
