// The campaign's tables: classes, races, items, skills, natures, enemies and missions.
#include "tools/sampledata/campaign.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

namespace sampledata {

namespace {

using Params = std::array<uint8_t, kParamCount>; // VIT, STR, TGH, INT, MND, SPD, CON, AGI, LUK

// Skill categories of the vocabulary that the campaign's classes use.
enum Category : uint8_t {
    // Categories count from 1, and both record makers store category c at aptitudes[c - 1]. That
    // leaves 0 free to mean no category, as in RaceRow::racialCategory.
    kCatMelee = 1,      // 格闘
    kCatSword = 2,      // 剣術
    kCatBlunt = 4,      // 打撃
    kCatSpear = 5,      // 槍
    kCatFist = 6,       // 素手
    kCatShooting = 7,   // 射撃
    kCatArrow = 8,      // 矢
    kCatMagic = 11,     // 魔術
    kCatDark = 12,      // 黒魔術
    kCatWhite = 13,     // 白魔術
    kCatSeal = 24,      // 印術
    kCatCivil = 25,     // 文明, the first racial category (the races 1..7 have theirs in race order)
    kCatGhost = 32,     // 幽霊, the last racial category
    kCatFirearm = 33,   // 銃器
    kCatMonster = 36,   // 魔物
    kCatHighSword = 39, // 上位剣術
    kCatArmour = 41,    // 装甲
    kCatShadow = 44,    // 影
};

// Aptitude values of class and race records.
constexpr uint8_t kClosed = 1;
// MakeClass also writes a third value, 0, for the racial categories, so a class record by itself
// neither closes nor opens them.
constexpr uint8_t kLearnable = 2;

// Both ends are included, so the range holds eight categories, 25 to 32. Those between the two
// named ends have no enumerator; Races() reaches them as kCatCivil plus an offset.
bool IsRacialCategory(int c) { return c >= kCatCivil && c <= kCatGhost; }

// --- Classes ----------------------------------------------------------------------------------------------

struct NatureGrant {
    uint8_t nature;
    uint8_t level;
};

// The form in which a class is written by hand, with lists of any length where the record has
// fixed arrays. MakeClass turns it into the record.
struct ClassRow {
    uint8_t wage, cost, baseLevel, namedRace, rowType;
    // Both hold nine values in the order given at Params. In the first class, 60 is VIT, 12 in
    // sixth place is SPD and 80 in seventh place is CON.
    Params base, raise;
    uint8_t requiredClass; // 0: no unit can change into the class
    Params minimum;
    std::vector<NatureGrant> natures;
    std::vector<uint8_t> categories; // learnable; every other category is closed, the racial ones are left
                                     // to the race
};

// The arrays are taken by reference with their length, so a record whose slot count is not 3 fails
// to compile. All slots are reset first and then filled from the front, which leaves an unused
// slot at kNoNature with level 0. One grant gives one used slot and two empty ones; a fourth grant
// would be left out without a message.
void SetNatures(uint8_t (&natures)[3], uint8_t (&levels)[3], const std::vector<NatureGrant>& grants) {
    std::fill(std::begin(natures), std::end(natures), kNoNature);
    std::fill(std::begin(levels), std::end(levels), 0);
    for (size_t i = 0; i < grants.size() && i < 3; ++i) {
        natures[i] = grants[i].nature;
        levels[i] = grants[i].level;
    }
}

ClassRecord MakeClass(const ClassRow& row) {
    ClassRecord r = {};
    r.wage = row.wage;
    r.cost = row.cost;
    r.baseLevel = row.baseLevel;
    r.namedRace = row.namedRace;
    r.rowType = row.rowType;
    std::copy(row.base.begin(), row.base.end(), r.baseParams);
    std::copy(row.raise.begin(), row.raise.end(), r.raiseCosts);
    r.requiredClass = row.requiredClass;
    std::copy(row.minimum.begin(), row.minimum.end(), r.minParams);
    SetNatures(r.natures, r.natureLevels, row.natures);
    // This pass gives every category a value, and the next loop then overrides the listed ones, so
    // the two cannot change places. For the first class, which lists 1 and 2, the slots 0 and 1
    // end as kLearnable, the slots 24 to 31 as 0 and the rest as kClosed.
    for (int c = 1; c <= kCategoryCount; ++c)
        r.aptitudes[c - 1] = IsRacialCategory(c) ? 0 : kClosed;
    // There is no range check here: a listed category must lie in 1..kCategoryCount, as a 0 would
    // write before the start of the array.
    for (uint8_t c : row.categories)
        r.aptitudes[c - 1] = kLearnable;
    return r;
}

// The values are positions in NatureRows(), counted from 1: kLeadership is 7, and the leadership
// row is the seventh there. A nature inserted in one place must be inserted at the same position
// in the other, or the grants after it point to the wrong effect.
enum NatureId : uint8_t {
    kSwift = 1,      // 俊足
    kIronWall,       // 鉄壁
    kPrayer,         // 祈り
    kHawkEye,        // 鷹の目
    kMana,           // 魔力
    kRegeneration,   // 再生
    kLeadership,     // 指揮 (a barrier: it acts on every action of its side)
    kDemonBlood,     // 魔族の血
    kForesight,      // 見切り
    kFightingSpirit, // 闘気
    kSwordAura,      // 剣気
    kSpearWall,      // 槍衾
};

// All nine minimums are 0. It goes with a required class of 0 in the rows below.
const Params kNoMinimum = {};

// The order of the rows is the order of the records, so moving a row renumbers the classes. More
// rows than kClassCount do not compile, but fewer do: the missing ones become zeroed rows, whose
// records have no natures and no learnable category.
std::vector<ClassRecord> Classes() {
    // clang-format off
    const ClassRow rows[kClassCount] = {
        // wage, cost, base level, named race, row type; base parameters; raise costs; required class and
        // the parameters it takes to change into the class; natures; learnable categories
        {40, 3, 1, 1, 2, {60, 22, 12, 5, 8, 12, 80, 20, 5}, {4, 4, 5, 8, 7, 5, 4, 4, 6},
         0, kNoMinimum, {{kSwift, 1}}, {kCatMelee, kCatSword}},
        {45, 3, 1, 1, 4, {45, 20, 8, 6, 8, 11, 90, 18, 5}, {5, 4, 6, 7, 7, 5, 3, 4, 6},
         0, kNoMinimum, {{kHawkEye, 3}}, {kCatShooting, kCatArrow}},
        {55, 4, 1, 1, 1, {80, 24, 18, 3, 6, 7, 70, 10, 3}, {3, 4, 4, 9, 8, 7, 5, 6, 7},
         0, kNoMinimum, {{kIronWall, 1}}, {kCatMelee, kCatBlunt, kCatArmour}},
        {55, 3, 1, 1, 6, {45, 20, 8, 6, 8, 14, 85, 35, 8}, {5, 4, 6, 7, 7, 4, 4, 3, 5},
         kLightInfantry, {70, 26, 14, 5, 8, 14, 90, 30, 5}, {{kForesight, 1}}, {kCatSword, kCatShadow}},
        {60, 4, 1, 1, 5, {35, 6, 6, 24, 14, 9, 80, 12, 4}, {5, 8, 7, 3, 4, 6, 4, 5, 6},
         0, kNoMinimum, {{kMana, 1}}, {kCatMagic, kCatDark}},
        {50, 3, 1, 1, 2, {55, 18, 12, 14, 16, 9, 75, 14, 4}, {4, 5, 5, 5, 4, 6, 4, 5, 6},
         0, kNoMinimum, {{kPrayer, 1}}, {kCatMelee, kCatWhite}},
        {50, 3, 1, 1, 2, {65, 23, 14, 4, 7, 10, 78, 15, 4}, {4, 4, 5, 8, 7, 5, 4, 5, 6},
         0, kNoMinimum, {{kSpearWall, 1}}, {kCatMelee, kCatSpear}},
        {55, 3, 1, 1, 1, {75, 26, 14, 4, 10, 12, 85, 22, 6}, {3, 3, 5, 8, 6, 5, 4, 4, 5},
         kPriestWarrior, {70, 22, 14, 14, 18, 9, 80, 18, 4}, {{kFightingSpirit, 1}}, {kCatMelee, kCatFist}},
        {65, 4, 1, 1, 5, {40, 6, 8, 30, 20, 9, 85, 14, 5}, {5, 8, 7, 3, 3, 6, 4, 5, 6},
         kMage, {45, 6, 6, 30, 18, 9, 85, 12, 4}, {{kMana, 1}}, {kCatMagic, kCatSeal}},
        {70, 4, 1, 1, 2, {75, 30, 16, 5, 10, 13, 95, 22, 8}, {4, 3, 5, 8, 7, 5, 3, 4, 4},
         kSpearman, {77, 27, 16, 4, 7, 10, 88, 15, 4}, {{kSwordAura, 1}}, {kCatSword, kCatHighSword}},
        {20, 2, 1, 1, 6, {30, 16, 6, 3, 4, 10, 60, 10, 3}, {4, 4, 4, 6, 6, 4, 4, 4, 6},
         0, kNoMinimum, {}, {kCatMelee, kCatMonster}},
        {40, 3, 1, 1, 4, {40, 19, 8, 5, 6, 8, 70, 12, 4}, {5, 4, 5, 7, 7, 6, 4, 5, 6},
         0, kNoMinimum, {}, {kCatFirearm}},
        {150, 6, 3, kDemon + 1, 2, {90, 24, 14, 34, 14, 11, 80, 16, 6}, {4, 4, 5, 4, 5, 6, 4, 5, 6},
         0, kNoMinimum, {{kLeadership, 1}}, {kCatFirearm, kCatDark}},
    };
    // clang-format on
    std::vector<ClassRecord> classes;
    for (const ClassRow& row : rows)
        classes.push_back(MakeClass(row));
    return classes;
}

// --- Races ------------------------------------------------------------------------------------------------

struct RaceRow {
    Params periods;
    std::vector<NatureGrant> natures;
    // MakeRace marks the listed classes with 2 in classRules and leaves the others at 0. Class ids
    // count from 1, hence the shift by one there.
    std::vector<uint8_t> classes; // classes a unit of the race may be hired as
    uint8_t racialCategory;       // 0 none
};

// Fills the aptitudes the opposite way round from MakeClass: ordinary categories are learnable for
// every race, and the racial ones are closed except the race's own. The class record therefore
// restricts the ordinary categories, and the race record restricts the racial ones.
RaceRecord MakeRace(const RaceRow& row) {
    RaceRecord r = {};
    std::copy(row.periods.begin(), row.periods.end(), r.growthPeriods);
    SetNatures(r.natures, r.natureLevels, row.natures);
    for (uint8_t c : row.classes)
        r.classRules[c - 1] = 2;
    for (int c = 1; c <= kCategoryCount; ++c)
        r.aptitudes[c - 1] = IsRacialCategory(c) ? kClosed : kLearnable;
    // Has to come after the loop, which has just closed this category. The test for 0 keeps a race
    // without a category from writing at index -1. The second race has 26, so slot 25 becomes
    // learnable while slots 24 and 26 to 31 stay closed.
    if (row.racialCategory) r.aptitudes[row.racialCategory - 1] = kLearnable;
    return r;
}

// The first seven rows take the racial categories 25 to 31 in order, and the eighth has neither a
// racial category nor a class it can be hired as. As with the classes, a record's position follows
// from its row.
std::vector<RaceRecord> Races() {
    // The classes of the first race. kLesserGoblin, kGunner and kLieutenant, which Enemies() uses,
    // are in no race's list, so their classRules entries stay 0 throughout.
    const std::vector<uint8_t> people = {kLightInfantry, kArcher,   kHeavyInfantry, kShadowSoldier, kMage,
                                         kPriestWarrior, kSpearman, kBrawler,       kSealCaster,    kSamurai};
    const RaceRow rows[kRaceCount] = {
        {{1, 2, 2, 2, 2, 3, 2, 2, 4}, {}, people, kCatCivil},
        {{1, 2, 3, 2, 2, 3, 3, 3, 4},
         {{kDemonBlood, 1}},
         {kShadowSoldier, kMage, kSealCaster},
         kCatCivil + 1},
        {{2, 3, 3, 2, 2, 3, 2, 2, 3}, {}, {kArcher, kMage, kPriestWarrior}, kCatCivil + 2},
        {{2, 3, 3, 2, 2, 2, 2, 2, 4}, {}, {kArcher, kMage, kSealCaster}, kCatCivil + 3},
        {{1, 2, 2, 4, 4, 2, 3, 2, 4}, {}, {kLightInfantry, kSpearman, kBrawler}, kCatCivil + 4},
        {{1, 3, 2, 3, 2, 3, 2, 3, 4}, {}, {kSpearman, kPriestWarrior, kMage}, kCatCivil + 5},
        {{1, 2, 2, 4, 3, 4, 3, 3, 4}, {}, {kHeavyInfantry, kSpearman, kBrawler}, kCatCivil + 6},
        {{1, 2, 3, 4, 4, 3, 3, 3, 4}, {{kRegeneration, 1}}, {}, 0},
    };
    std::vector<RaceRecord> races;
    for (const RaceRow& row : rows)
        races.push_back(MakeRace(row));
    return races;
}

// --- Skills and natures -----------------------------------------------------------------------------------

struct Requirement {
    // Parameter codes are the Param value plus 1. Level() and Needs() build both kinds, so the
    // rows do not spell out the codes.
    uint8_t code; // 1..9 a parameter, 10 the category level
    uint8_t minimum;
};

// Serves skills and natures alike, since MakeSkill turns both into SkillRecords. Nature() fills in
// the few fields that a nature needs and leaves the rest at 0.
struct SkillRow {
    uint8_t kind, category, range, targetFlags, targetMode, attackType, element, uses, effect, secondary;
    std::vector<Requirement> requirements;
    uint8_t oneMoreUse, twoMoreUses;
    const char* name;
    const char* text1;
    const char* text2;
    std::vector<EffectCommand> commands; // the end command is added
};

// Operand codes of effect commands.
constexpr uint8_t kPercent = 21;
// This and kPercent say how the value after them is read: GainVit(kAbsolute, 2) gives 2 points,
// while GainVit(kPercent, 5) gives 5% of the maximum.
constexpr uint8_t kAbsolute = 22;
constexpr uint8_t kActor = 11;
constexpr uint8_t kTarget = 12;
constexpr uint8_t kOwnSide = 15;
constexpr uint8_t kAtMost = 36;
constexpr uint8_t kAlways = 0; // a condition test that always passes: only its side demand counts

// Target flags.
constexpr uint8_t kReachFront = 0x01; // the front row, then the rows behind it as they empty
constexpr uint8_t kReachAny = 0x07;
// The two masks share the bit 0x04, just as their cell ranges share the cells 4..6. The bits 0x01
// and 0x02 tell the front from the back, and all three together make kReachAny, which the rows use
// both as a range and inside the target flags.
constexpr uint8_t kFromFrontRows = 0x05; // used from cells 1..6
constexpr uint8_t kFromBackRows = 0x06;  // used from cells 4..9
constexpr uint8_t kRow = 0x08;
constexpr uint8_t kColumn = 0x10;
constexpr uint8_t kAllies = 0x40;
constexpr uint8_t kFoes = 0x80;
// Goes into targetMode and not into the target flags, so it does not collide with the 0x02 bit in
// kReachAny.
constexpr uint8_t kTwice = 0x02;

constexpr uint8_t kPhysical = 1;
constexpr uint8_t kSorcery = 2; // 魔術
enum Element : uint8_t { kNone = 1, kDark = 2, kLight = 3, kFire = 4, kWind = 6 };

// Builds the eight bytes of a command. Operands that are not given are 0, and the last two bytes
// are 0 in every command made here. The meaning of an operand's position depends on the opcode, so
// the named functions below are the place to change a layout.
EffectCommand Op(uint8_t opcode, uint8_t b1 = 0, uint8_t b2 = 0, uint8_t b3 = 0, uint8_t b4 = 0,
                 uint8_t b5 = 0) {
    return {opcode, b1, b2, b3, b4, b5, 0, 0};
}

// Effect commands by their opcodes.
EffectCommand Physical(uint8_t percent = 100) { return Op(1, kPercent, percent); }
EffectCommand Magical(uint8_t percent = 100) { return Op(2, kPercent, percent); }
EffectCommand Heal(uint8_t percentOfMax) { return Op(10, kPercent, percentOfMax); }
// The rows that use it put it ahead of the damage command. Rows without it state no hit chance of
// their own.
EffectCommand HitRate(uint8_t chance) { return Op(8, 0, chance); }
EffectCommand OnlyAsActor() { return Op(100, kActor, kAlways); }
// Put first in a list, it ties the commands after it to the owner being the target, as
// OnlyAsActor() does for the actor. The natures that cut damage start with it; prayer and
// regeneration have no such test.
EffectCommand OnlyAsTarget() { return Op(100, kTarget, kAlways); }
// Param counts from 0 and serves directly as an array index in MakeEnemy, while commands count
// parameters from 1, hence p + 1.
EffectCommand RaiseOwn(Param p, uint8_t amount) { return Op(3, kActor, 0, p + 1, kAbsolute, amount); }
// Raises a parameter of the unit the list belongs to (the supported or the nature's owner), as actor or
// target.
EffectCommand RaiseBearer(Param p, uint8_t amount) { return Op(3, kOwnSide, 0, p + 1, kAbsolute, amount); }
// Differs from RaiseOwn() only in the kPercent operand: with 10, an INT of 30 gains 3 instead of
// 10.
EffectCommand RaiseOwnPercent(Param p, uint8_t percent) { return Op(3, kActor, 0, p + 1, kPercent, percent); }
EffectCommand ReduceDamage(uint8_t mode, uint8_t value) { return Op(6, mode, value); }
// The amount is a threshold and not a reduction: by its row's text, the guard skill with 8 stops
// wounds of 8 or less. ReduceDamage() is the command that takes something off a larger wound.
EffectCommand NullifyUpTo(uint8_t amount) { return Op(7, kTarget, kAtMost, amount); }
EffectCommand GainVit(uint8_t mode, uint8_t value) { return Op(14, mode, value); }
EffectCommand Inflict(uint8_t condition, uint8_t chance) {
    return Op(11, kTarget, 0, condition, kPercent, chance);
}

constexpr uint8_t kCondStop = 7;

// Copies a text into a field, cut to fit with its terminator; a text that had to be cut goes to overlong.
template <size_t N>
void CopyText(char (&field)[N], const char* text, std::vector<std::string>& overlong) {
    // Length is counted in bytes, so a Japanese text reaches the limit with far fewer characters
    // than N. A text of exactly N bytes is already too long, because the terminator needs the last
    // one.
    if (std::strlen(text) >= N) overlong.push_back(text);
    // Does not write the last byte of the field. The terminator of a cut text is there because
    // MakeSkill zeroes the record first, so the field passed in must be zeroed.
    std::strncpy(field, text, N - 1);
}

// Turns one row into a record and appends its commands to the shared table. The record keeps just
// the index of its first command, so the table must not be reordered or have entries inserted
// before existing lists afterwards.
SkillRecord MakeSkill(const SkillRow& row, std::vector<EffectCommand>& table,
                      std::vector<std::string>& overlong) {
    SkillRecord r = {};
    r.kind = row.kind;
    r.category = row.category;
    r.range = row.range;
    r.targetFlags = row.targetFlags;
    r.targetMode = row.targetMode;
    r.attackType = row.attackType;
    r.element = row.element;
    r.uses = row.uses;
    r.effect = row.effect;
    r.secondaryEffect = row.secondary;
    // Unused requirement slots keep code 0, which matches neither a parameter nor the category
    // level. Requirements beyond kRequirements are dropped.
    for (size_t i = 0; i < row.requirements.size() && i < kRequirements; ++i) {
        r.reqCodes[i] = row.requirements[i].code;
        r.reqMins[i] = row.requirements[i].minimum;
    }
    r.oneMoreUseLevel = row.oneMoreUse;
    r.twoMoreUsesLevel = row.twoMoreUses;
    // Must be read before the commands are appended, while the table's size is still the index of
    // the next entry. Skills 1 and 2 have one command each plus the end, so skill 2 starts at 2
    // and skill 3 at 4; skill 3 has two commands, so skill 4 starts at 7.
    r.firstCommand = static_cast<int32_t>(table.size());
    CopyText(r.name, row.name, overlong);
    CopyText(r.text1, row.text1, overlong);
    CopyText(r.text2, row.text2, overlong);
    table.insert(table.end(), row.commands.begin(), row.commands.end());
    // No length is stored with firstCommand, so this entry is what separates a list from the next
    // one in the table. It is added even to a row without commands.
    table.push_back(Op(EffectCommand::kEnd));
    return r;
}

// Keeps the order of the rows, which gives each skill or nature its number, and lays their command
// lists one after another in the table.
std::vector<SkillRecord> MakeSkills(const std::vector<SkillRow>& rows, std::vector<EffectCommand>& table,
                                    std::vector<std::string>& overlong) {
    std::vector<SkillRecord> records;
    for (const SkillRow& row : rows)
        records.push_back(MakeSkill(row, table, overlong));
    return records;
}

constexpr Requirement Level(uint8_t minimum) { return {10, minimum}; }
// The cast is needed because p + 1 is an int, and braces do not allow it to be narrowed to uint8_t
// silently.
constexpr Requirement Needs(Param p, uint8_t minimum) { return {static_cast<uint8_t>(p + 1), minimum}; }

// Skills 1 to 4 are the first skills the program gives hired units (1 most classes, 2 archers and gunners,
// 3 shadow soldiers, 4 mages and seal casters); 15 to 17 are the items' skills.
std::vector<SkillRow> SkillRows() {
    // Works out as 0x87, against 0x81 for front and 0x47 for allies. The skills that hit a whole
    // row or column add kRow or kColumn: the lightning skill has 0x8F and the charge 0x91.
    const uint8_t foes = kFoes | kReachAny;
    const uint8_t front = kFoes | kReachFront;
    const uint8_t allies = kAllies | kReachAny;
    // clang-format off
    return {
        // kind, category, range, target flags, target mode, attack type, element, uses, effect, secondary;
        // requirements, levels for one and two more uses; name, description; commands
        {kKindAction, kCatMelee, kFromFrontRows, front, 0, kPhysical, kNone, 0, 2, 0, {}, 0, 0,
         "攻撃", "目の前の敵に斬りかかる。前列と中列から使える。", "前の列が倒れると奥の敵に届く。",
         {Physical()}},
        {kKindAction, kCatShooting, kFromBackRows, foes, 0, kPhysical, kNone, 0, 2, 0, {}, 0, 0,
         "射撃", "中列と後列から、どの敵でも狙い撃つ。", "力で威力が決まる。",
         {Physical(90)}},
        {kKindAction, kCatShadow, kReachAny, foes, 0, kPhysical, kDark, 0, 8, 0, {}, 0, 0,
         "影討ち", "影から忍び寄り、どこの敵でも刺す。", "威力は低いが狙いは外れにくい。",
         {HitRate(85), Physical(80)}},
        {kKindAction, kCatMagic, kFromBackRows, foes, 0, kSorcery, kFire, 0, 3, 1, {}, 0, 0,
         "火球", "炎の球をどの敵にでも放つ魔術。", "知力と相手の精神力で威力が決まる。",
         {Magical()}},
        {kKindAction, kCatBlunt, kFromFrontRows, front, 0, kPhysical, kNone, 2, 8, 2, {Level(2)}, 3, 5,
         "強打", "渾身の一撃。通常の一・五倍の威力。", "打撃レベル2で覚える。",
         {Physical(150)}},
        {kKindAction, kCatWhite, kReachAny, allies, 0, kSorcery, kLight, 3, 11, 0, {Needs(kInt, 14)}, 3, 5,
         "治癒", "味方ひとりの体力を最大値の三割五分回復する。", "知力14で覚える。",
         {Heal(35)}},
        {kKindAction, kCatArrow, kFromBackRows, foes, 0, kPhysical, kNone, 3, 2, 0, {Level(2)}, 4, 0,
         "狙撃", "狙い澄ました一矢。ほぼ必中で威力も高い。", "矢レベル2で覚える。",
         {HitRate(95), Physical(130)}},
        {kKindAction, kCatDark, kFromBackRows, kFoes | kRow | kReachAny, 0, kSorcery, kWind, 2, 4, 0,
         {Needs(kInt, 26)}, 3, 0,
         "雷撃", "雷を落とし、敵の横一列をまとめて撃つ。", "知力26で覚える。",
         {Magical(70)}},
        {kKindAction, kCatSpear, kFromFrontRows, kFoes | kColumn | kReachFront, 0, kPhysical, kNone, 3, 7, 0,
         {Level(2)}, 4, 0,
         "突撃", "槍を構えて突き進み、敵の縦一列を貫く。", "槍レベル2で覚える。",
         {Physical(80)}},
        {kKindAction, kCatSword, kFromFrontRows, front, kTwice, kPhysical, kNone, 3, 2, 0, {Level(2)}, 4, 0,
         "連撃", "素早い二連続の斬撃。", "剣術レベル2で覚える。",
         {Physical(65)}},
        {kKindAction, kCatFist, kFromFrontRows, front, 0, kPhysical, kNone, 0, 1, 0, {Needs(kStr, 26)}, 0, 0,
         "正拳", "鍛えた拳で打ち抜く。回数の制限はない。", "力26で覚える。",
         {Physical(120)}},
        {kKindAction, kCatSeal, kFromBackRows, foes, 0, kSorcery, kDark, 2, 6, 0, {Level(2)}, 4, 0,
         "封印", "印を刻み、敵の動きを止めることがある。", "止まった敵は詠唱しない限り動けない。",
         {Magical(60), Inflict(kCondStop, 40)}},
        {kKindAction, kCatHighSword, kFromFrontRows, front, 0, kPhysical, kNone, 2, 8, 2, {Level(2)}, 4, 0,
         "居合", "抜く手も見せぬ一刀。必中に近く威力も高い。", "上位剣術レベル2で覚える。",
         {HitRate(90), Physical(170)}},
        {kKindSupport, kCatArmour, kReachAny, allies, 0, kPhysical, kNone, 3, 0, 0, {Level(2)}, 4, 0,
         "守護", "味方ひとりをかばう。この回、8以下の傷を防ぐ。", "装甲レベル2で覚える。",
         {NullifyUpTo(8)}},
        {kKindSupport, kItemSkillCategory, kReachAny, allies, 0, kPhysical, kNone, 0, 0, 0, {}, 0, 0,
         "加速", "加速装置の力。味方ひとりの素早さをこの回5上げる。", "装置を持つ者だけが使える。",
         {RaiseBearer(kSpd, 5)}},
        {kKindSupport, kItemSkillCategory, kReachAny, allies, 0, kSorcery, kNone, 2, 0, 0, {}, 0, 0,
         "無の守り", "無の指輪の力。味方ひとりへの12以下の傷を消す。", "指輪を持つ者だけが使える。",
         {NullifyUpTo(12)}},
        {kKindSupport, kItemSkillCategory, kReachAny, allies, 0, kPhysical, kNone, 0, 0, 0, {}, 0, 0,
         "装甲強化", "強化装甲の力。味方ひとりの耐久をこの回6上げる。", "装甲を持つ者だけが使える。",
         {RaiseBearer(kTgh, 6)}},
        {kKindAction, kCatMonster, kFromFrontRows, front, 0, kPhysical, kNone, 0, 8, 0, {}, 0, 0,
         "爪", "妖魔の鋭い爪。", "",
         {Physical()}},
        {kKindAction, kCatFirearm, kFromBackRows, foes, 0, kPhysical, kFire, 0, 2, 0, {}, 0, 0,
         "銃撃", "火薬の力で鉛玉を撃ち出す。どの敵にも届く。", "",
         {Physical(90)}},
        {kKindAction, kCatDark, kReachAny, kFoes | kRow | kReachAny, 0, kSorcery, kDark, 2, 6, 1,
         {Needs(kInt, 34)}, 0, 0,
         "闇の炎", "黒い炎が敵の横一列を焼く。", "知力34で覚える禁断の術。",
         {Magical(60)}},
    };
    // clang-format on
}

// Category, range, targets, uses and requirements stay 0 or empty. Attack type and element are set
// because their codes start at 1, where kNone is itself 1 and not 0.
SkillRow Nature(const char* name, const char* text, std::vector<EffectCommand> commands) {
    SkillRow row = {};
    row.kind = kKindNature;
    row.attackType = kPhysical;
    row.element = kNone;
    row.name = name;
    row.text1 = text;
    // An empty text and not a null pointer, since CopyText calls strlen on all three texts.
    row.text2 = "";
    row.commands = std::move(commands);
    return row;
}

// The order must match NatureId, whose values are used in the class and race rows.
std::vector<SkillRow> NatureRows() {
    // Built apart from the list because its kind has to be changed from kKindNature to
    // kKindBarrier. Its command also has the parameter code as the second operand, where
    // RaiseOwn() has it as the third, so that helper cannot make it.
    SkillRow leadership = Nature("指揮", "同じ側の味方の力を3上げる。", {Op(3, 1, kStr + 1, kAbsolute, 3)});
    leadership.kind = kKindBarrier;
    return {
        Nature("俊足", "自分が動くとき素早さが3上がる。", {OnlyAsActor(), RaiseOwn(kSpd, 3)}),
        Nature("鉄壁", "受ける傷を3減らす。", {OnlyAsTarget(), ReduceDamage(kAbsolute, 3)}),
        Nature("祈り", "毎回、体力が最大値の5%回復する。", {GainVit(kPercent, 5)}),
        Nature("鷹の目", "自分が動くとき集中が10上がる。", {OnlyAsActor(), RaiseOwn(kCon, 10)}),
        Nature("魔力", "自分が動くとき知力が一割上がる。", {OnlyAsActor(), RaiseOwnPercent(kInt, 10)}),
        Nature("再生", "毎回、体力が2回復する。", {GainVit(kAbsolute, 2)}),
        leadership,
        Nature("魔族の血", "受ける傷を一割減らす。", {OnlyAsTarget(), ReduceDamage(kPercent, 10)}),
        Nature("見切り", "狙われたとき回避が10上がる。", {OnlyAsTarget(), RaiseBearer(kAgi, 10)}),
        Nature("闘気", "自分が動くとき力が4上がる。", {OnlyAsActor(), RaiseOwn(kStr, 4)}),
        Nature("剣気", "自分が動くとき運が10上がる。", {OnlyAsActor(), RaiseOwn(kLuk, 10)}),
        Nature("槍衾", "受ける傷を一割減らす。", {OnlyAsTarget(), ReduceDamage(kPercent, 10)}),
    };
}

// --- Items, enemies, missions -----------------------------------------------------------------------------

ItemRecord MakeItem(uint8_t price, uint8_t skill, std::initializer_list<uint8_t> bannedClasses) {
    ItemRecord r = {};
    r.price = price;
    r.grantedSkill = skill;
    for (uint8_t c : bannedClasses)
        r.classBans[c - 1] = 2;
    return r;
}

// The items' skills (category 35).
constexpr uint8_t kAccelerate = 15, kVoidGuard = 16, kArmourUp = 17;

std::vector<ItemRecord> Items() {
    return {MakeItem(30, kAccelerate, {}), MakeItem(40, kVoidGuard, {kHeavyInfantry}),
            MakeItem(35, kArmourUp, {kMage, kSealCaster})};
}

// Positions in Enemies(), counted from 1; Missions() refers to enemies by them. Both lists must
// keep the same order.
enum EnemyId : uint8_t {
    kFrontGoblin = 1,
    kMiddleGoblin,
    kMercenaryGunner,
    kGoblinElite,
    kGoblinLieutenant,
};

EnemyRecord MakeEnemy(uint8_t classId, uint8_t row, uint8_t race, uint8_t levelOffset,
                      std::initializer_list<Param> raised, std::initializer_list<uint8_t> skills) {
    EnemyRecord r = {};
    r.classId = classId;
    r.row = row;
    r.race = race;
    r.levelOffset = levelOffset;
    // Raised parameters get 2 and the others keep 0. The growth array is indexed by Param itself,
    // without the shift by one that commands and requirements use.
    for (Param p : raised)
        r.growth[p] = 2;
    // Filled before the copy, so that every slot after the given skills holds the end mark. One
    // skill leaves the mark from the second slot on; a list as long as the array would leave none,
    // and a longer one would write past it.
    std::fill(std::begin(r.skills), std::end(r.skills), EnemyRecord::kSkillsEnd);
    std::copy(skills.begin(), skills.end(), r.skills);
    return r;
}

// Positions in SkillRows() again. They follow directly on the items' skills, which end at 17.
constexpr uint8_t kClaw = 18, kGunShot = 19, kDarkFlame = 20;

std::vector<EnemyRecord> Enemies() {
    return {
        MakeEnemy(kLesserGoblin, 1, kGoblin, 1, {kVit, kStr}, {kClaw}),
        MakeEnemy(kLesserGoblin, 2, kGoblin, 1, {kVit, kCon}, {kClaw}),
        MakeEnemy(kGunner, 3, kCivil, 1, {kCon, kStr}, {kGunShot}),
        MakeEnemy(kLesserGoblin, 1, kGoblin, 2, {kVit, kStr, kTgh}, {kClaw}),
        MakeEnemy(kLieutenant, 2, 0, 2, {kVit, kInt, kStr}, {kGunShot, kDarkFlame}),
    };
}

// The enemies go into the first slots and the rest stay 0, which cannot be mistaken for an enemy
// because EnemyId starts at 1. The list must not be longer than the record's array, as the copy
// does not check it.
MissionRecord MakeMission(uint8_t area, uint8_t times, uint8_t level, uint8_t requiredClass, uint8_t forced,
                          std::initializer_list<uint8_t> enemies) {
    MissionRecord r = {};
    r.area = area;
    r.timesNeeded = times;
    r.baseLevel = level;
    r.requiredClass = requiredClass;
    r.forced = forced;
    std::copy(enemies.begin(), enemies.end(), r.enemies);
    return r;
}

// The list order of the enemies is kept: the cave's record starts with 5, 4, 2, the lieutenant
// first. The first mission has no enemies, so all its slots are 0.
std::vector<MissionRecord> Missions() {
    return {
        MakeMission(kAlmadel, 1, 1, 0, 0, {}),
        MakeMission(kQuarkFort, 1, 1, 0, 1, {kFrontGoblin}),
        MakeMission(kDarkSpiritTree, 2, 2, 0, 0, {kFrontGoblin, kMiddleGoblin}),
        MakeMission(kAbyssCave, 1, 4, 0, 0, {kGoblinLieutenant, kGoblinElite, kMiddleGoblin}),
        MakeMission(kMildaCheckpoint, 1, 3, kHeavyInfantry, 0, {kFrontGoblin, kMercenaryGunner}),
    };
}

} // namespace

// Assembles the whole data set. Texts that did not fit are added to overlong and the set is still
// returned, with those texts cut, so the caller has to look at the list to notice them.
datawriter::DataSet CampaignTables(std::vector<std::string>& overlong) {
    datawriter::DataSet set;
    set.classes = Classes();
    set.races = Races();
    set.items = Items();
    // Skills and natures write to separate command tables, so firstCommand is an index into the
    // table of its own kind.
    set.skills = MakeSkills(SkillRows(), set.skillCommands, overlong);
    set.natures = MakeSkills(NatureRows(), set.natureCommands, overlong);
    set.enemies = Enemies();
    set.missions = Missions();
    // Called last, when the seven tables above are already in the set.
    AddCampaignTexts(set);
    return set;
}

} // namespace sampledata
