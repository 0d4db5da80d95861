// The records of the game's data files and save files, with their sizes on disk.
//
// In memory a record is a plain struct with named fields; on disk it is packed little-endian. Decode and
// Encode move a record field by field between the two through its Sync function, so nothing depends on the
// host's padding. Ids count from 1 and index their tables at id - 1; 0 (or 0xFF, or -1 in 32-bit fields, as
// each field says) means none.
#pragma once

#include "game/model/codec.h"

#include <cstddef>
#include <cstdint>

// Sizes of the tables and arrays the records index.
constexpr int kParamCount = 9;     // VIT, STR, TGH, INT, MND, SPD, CON, AGI, LUK
constexpr int kCategoryCount = 45; // skill categories 1..45
constexpr int kMaxClasses = 68;    // race and item records hold one byte per class
constexpr int kMaxRaces = 30;      // the race offers hold 30 entries
constexpr int kMaxItems = 30;      // the item states and holders hold 30 entries
constexpr int kRosterSize = 30;
constexpr int kPartyCount = 3;
constexpr int kPartyCells = 9;
constexpr int kAreaCount = 20;
constexpr int kUnitNatures = 6;
constexpr int kUnitSkills = 6;
constexpr int kRequirements = 5;
constexpr uint8_t kNoNature = 0xFF; // a nature byte of a class or race record that grants nothing
constexpr uint8_t kItemSkillCategory = 35;

// Parameter indexes (the game numbers them 1..9 in the same order).
enum Param { kVit, kStr, kTgh, kInt, kMnd, kSpd, kCon, kAgi, kLuk };

// A class of "data\class.dat" (84 bytes).
struct ClassRecord {
    static constexpr size_t kSize = 84;
    uint8_t wage;                      // 0: hire price, and the wage every third day
    uint8_t cost;                      // 1: weight against a party's cost limit
    uint8_t baseLevel;                 // 2: level of a new unit before the progress bonus
    uint8_t namedRace;                 // 3: 1 ordinary; n > 1 a named character of race n - 1
    uint8_t rowType;                   // 4: 1 front, 2 front+middle, 3 middle, 4 middle+back, 5 back, 6 any
    uint8_t baseParams[kParamCount];   // 5
    uint8_t raiseCosts[kParamCount];   // 14: base price in stat points of one raise
    uint8_t requiredClass;             // 23: class a unit must have to change into this one; 0 none can
    uint8_t minParams[kParamCount];    // 24: parameters needed to change into this class
    uint8_t natures[3];                // 33: nature ids granted, kNoNature = none
    uint8_t natureLevels[3];           // 36: level from which each nature is granted
    uint8_t aptitudes[kCategoryCount]; // 39: category c at c - 1: 1 closed, 2 learnable, else neither
};

// A race of "data\race.dat" (128 bytes).
struct RaceRecord {
    static constexpr size_t kSize = 128;
    uint8_t growthPeriods[kParamCount]; // 0: parameter k grows at every level that is a multiple of it
    uint8_t natures[3];                 // 9: nature ids granted, kNoNature = none
    uint8_t natureLevels[3];            // 12
    uint8_t classRules[kMaxClasses];    // 15: class c at c - 1: 2 = may be hired as class c
    uint8_t aptitudes[kCategoryCount];  // 83: as the class's
};

// An item of "data\item.dat" (70 bytes).
struct ItemRecord {
    static constexpr size_t kSize = 70;
    uint8_t price;                  // 0: in tens of Gp
    uint8_t grantedSkill;           // 1: skill id a holder may learn (category 35), 0 = none
    uint8_t classBans[kMaxClasses]; // 2: class c at c - 1: 2 = a unit of class c may not hold it
};

// A skill or nature of "data\skill.gsc" / "data\nature.gsc" (252 bytes).
struct SkillRecord {
    static constexpr size_t kSize = 252;
    uint8_t kind;                    // 0: SkillKind
    uint8_t category;                // 1: 1..45; 0 = no learnable skill; 35 = item skill
    uint8_t range;                   // 2: cells of the own grid it may be used from (bits 1, 2, 4)
    uint8_t targetFlags;             // 3: reach bits 1, 2, 4; 0x08 row, 0x10 column, 0x20 self/all,
                                     //    0x40 own side, 0x80 opposing side
    uint8_t targetMode;              // 4: bit 0 random target, bit 1 runs twice, bit 2 three times
    uint8_t attackType;              // 5: see CSkillData::GetAttackTypeName
    uint8_t element;                 // 6: see CSkillData::GetElementName
    uint8_t reserved7;               // 7
    uint8_t uses;                    // 8: uses per battle, 0 = unlimited
    uint8_t effect;                  // 9: effect animation 0..17
    uint8_t secondaryEffect;         // 10: 0..4
    uint8_t reqCodes[kRequirements]; // 11: 1..9 a parameter, 10 the category level, 0 none
    uint8_t reqMins[kRequirements];  // 16
    uint8_t oneMoreUseLevel;         // 21: category level from which it has one use more, 0 never
    uint8_t twoMoreUsesLevel;        // 22: category level from which it has two uses more, 0 never
    uint8_t reserved23[9];           // 23
    int32_t firstCommand;            // 32: 0-based index of its first EffectCommand in its file's table
    char name[15];                   // 36
    char text1[100];                 // 51
    char text2[101];                 // 151
};

enum SkillKind : uint8_t {
    kKindNature = 1,
    kKindAction = 2,  // attack command
    kKindSupport = 3, // support laid on one unit
    kKindBarrier = 4, // a nature acting on every action
    kKindWideSupport = 5,
    kKindFinisher = 6,
    kKindChant = 7, // special command
};

// One command of a skill's or nature's effect list (8 bytes); opcode 255 ends a list.
struct EffectCommand {
    static constexpr size_t kSize = 8;
    static constexpr uint8_t kEnd = 255;
    uint8_t opcode;
    uint8_t b1, b2, b3, b4, b5, b6, b7;
};

// One entry of an info or help text file: Lines lines of 60 bytes, each a zero-terminated text of at most
// 59 bytes (180 bytes for three lines, 240 for four).
constexpr int kInfoLineSize = 60;
template <int Lines>
struct InfoText {
    static constexpr int kLines = Lines;
    char line[Lines][kInfoLineSize];
};

// A hired unit as the roster and the save file hold it (184 bytes).
struct ServantRecord {
    static constexpr size_t kSize = 184;
    uint8_t classId;                        // 0: class id; 0 = free entry
    uint8_t params[kParamCount];            // 1
    uint8_t classChangeFlag;                // 10: 1 once a class change has become possible
    uint8_t level;                          // 11: growth stops at 15
    int32_t exp;                            // 12: may be negative after a level-up
    int32_t statPoints;                     // 16
    int32_t skillPoints;                    // 20
    uint8_t cost;                           // 24: cost against the party limit
    uint8_t party;                          // 25: party 1..3 it stands in, 0 none
    uint8_t item;                           // 26: item id held, 0 none
    uint8_t raises[kParamCount];            // 27: paid raises per parameter
    uint8_t race;                           // 36
    uint8_t reserved37[11];                 // 37
    int32_t natures[kUnitNatures];          // 48: nature ids packed from the first, -1 empty
    int32_t skills[kUnitSkills];            // 72: the six skill slots, packed, -1 empty
    uint8_t categoryLevels[kCategoryCount]; // 96: category c at c - 1
    char name[43];                          // 141
};

// A party: nine formation cells (front 1-3, middle 4-6, back 7-9) and its area (10 bytes).
struct Party {
    static constexpr size_t kSize = 10;
    uint8_t cells[kPartyCells]; // roster numbers, 0 = empty
    uint8_t area;               // world-map area 1..20
};

// A mission of "data\mission.dat" (15 bytes).
constexpr int kMissionEnemies = 10;
struct MissionRecord {
    static constexpr size_t kSize = 15;
    uint8_t area;                     // 0: area 1..20 where it lies (the loader refuses any other)
    uint8_t timesNeeded;              // 1
    uint8_t baseLevel;                // 2: base level of its enemies
    uint8_t requiredClass;            // 3: a party sent there must hold this class; 0 none
    uint8_t forced;                   // 4: not 0: a party must be sent there
    uint8_t enemies[kMissionEnemies]; // 5: enemy ids, 0 none
};

// An enemy of "data\enemy.dat" (19 bytes).
constexpr int kEnemySkills = 6;
struct EnemyRecord {
    static constexpr size_t kSize = 19;
    static constexpr uint8_t kSkillsEnd = 255;
    uint8_t classId;              // 0: 0 after loading when the id named no class: the enemy is skipped
    uint8_t row;                  // 1: 1 front, 2 middle, any other back
    uint8_t race;                 // 2: race of an ordinary enemy, 0 none
    uint8_t levelOffset;          // 3: added to the mission's base level
    uint8_t growth[kParamCount];  // 4: 2 marks a parameter it raises with its points
    uint8_t skills[kEnemySkills]; // 13: skill ids in order, 255 ends the list, 0 is passed over
};

// A command of an event script (36 bytes).
constexpr int kEventOperands = 8;
struct EventCommand {
    static constexpr size_t kSize = 36;
    static constexpr int32_t kEnd = 255;
    int32_t opcode;
    int32_t operands[kEventOperands];
};

// A record of an event script (188 bytes).
constexpr int kEventLines = 3;
struct EventRecord {
    static constexpr size_t kSize = 188;
    int32_t firstCommand;                   // 0: number (1-based) of its first command, 0 none
    uint8_t face;                           // 4: face shown from this record on, 0 keeps the last
    char lines[kEventLines][kInfoLineSize]; // 5, 65, 125
    uint8_t reserved[3];                    // 185
};

// The field lists. Each names every field of the record at its offset.
void Sync(RecordCodec& io, ClassRecord& r);
void Sync(RecordCodec& io, RaceRecord& r);
void Sync(RecordCodec& io, ItemRecord& r);
void Sync(RecordCodec& io, SkillRecord& r);
void Sync(RecordCodec& io, EffectCommand& r);
void Sync(RecordCodec& io, ServantRecord& r);
void Sync(RecordCodec& io, Party& r);
void Sync(RecordCodec& io, MissionRecord& r);
void Sync(RecordCodec& io, EnemyRecord& r);
void Sync(RecordCodec& io, EventCommand& r);
void Sync(RecordCodec& io, EventRecord& r);

// bytes holds at least T::kSize bytes.
template <class T>
void Decode(const uint8_t* bytes, T& record) {
    RecordCodec io = RecordCodec::Reader(bytes);
    Sync(io, record);
}

template <class T>
void Encode(T record, uint8_t* bytes) {
    RecordCodec io = RecordCodec::Writer(bytes);
    Sync(io, record);
}
