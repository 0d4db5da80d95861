// CBattleData: the battle layer of the game object. It holds the skill and nature tables (CSkillData) and the
// state of the battle: eighteen units, the action being resolved with its working values, and the turn order.
#pragma once

#include "game/model/master_data.h"
#include "game/model/skill_data.h"

#include <cstdint>

// Battle positions 1..9 are the player's grid, 10..18 the enemy's; position p is m_Units[p - 1].
constexpr int kPositions = 18;
constexpr int kSideUnits = 9;
constexpr int kUnitSlots = 6; // command slots 1..6 hold the unit's skills
constexpr int kActionListSize = 92;
constexpr int kTurnOrderSize = 19;   // 18 positions and the end sentinel
constexpr uint8_t kNoPosition = 255; // a turn-order entry of an absent unit, and the end sentinel

constexpr bool IsPosition(int p) { return p >= 1 && p <= kPositions; }
constexpr bool IsEnemyPosition(int p) { return p > kSideUnits && p <= kPositions; }
constexpr bool SameSide(int a, int b) { return IsEnemyPosition(a) == IsEnemyPosition(b); }
// The cell 1..9 of a position within its side's grid: 1-3 front row, 4-6 middle, 7-9 back.
constexpr int CellOf(int p) { return IsEnemyPosition(p) ? p - kSideUnits : p; }
// The grid row of a cell: 0 front, 1 middle, 2 back.
constexpr int CellRow(int cell) { return (cell - 1) / 3; }
// The order in which the rules visit the units: for each cell 1..9 the player's unit, then the enemy's
// (1, 10, 2, 11, ..., 9, 18); k runs from 0 to 17.
constexpr int PairedPosition(int k) { return k % 2 == 0 ? k / 2 + 1 : k / 2 + 1 + kSideUnits; }

// The condition field of a BattleUnit.
enum UnitCondition : uint8_t {
    kCondAbsent = 0, // absent or fallen
    kCondNormal = 1,
    kCondWait = 2,    // "WAIT"
    kCondPalsy = 3,   // "PALSY"
    kCondKill = 4,    // "KILL": never held; inflicting it makes the unit fall
    kCondSilence = 5, // "SILEN"
    kCondPoison = 6,  // "POIS"
    kCondStop = 7,    // "STOP"
};

// The result code of the last resolved action (m_Result). 7 is not used.
enum ActionResult : uint8_t {
    kResultNormal = 0,
    kResultNullified = 1,
    kResultMissed = 2,
    kResultHealed = 3,
    kResultDrained = 4,
    kResultCountered = 5,
    kResultFell = 6,
    kResultAbsorbed = 8,
    kResultCritical = 9,
    kResultAbsent = 10,
};

// The named-race byte (ClassRecord byte 3) of an ordinary class; any other value makes a named character.
constexpr uint8_t kOrdinaryClass = 1;

// Bits of a skill's target flags (record byte 3). Bits 0x01, 0x02 and 0x04 are the reach, coded like the
// range byte (record byte 2).
constexpr uint8_t kReachBits = 0x07;
constexpr uint8_t kTargetRow = 0x08;
constexpr uint8_t kTargetColumn = 0x10;
constexpr uint8_t kTargetSelfOrAll = 0x20;
constexpr uint8_t kTargetOwnSide = 0x40;
constexpr uint8_t kTargetOtherSide = 0x80;

// Opcodes of an effect command (byte 0); a = the actor copy, t = the target copy.
enum EffectOpcode : uint8_t {
    kOpNone = 0,
    kOpPhysical = 1, // amount STR(a) - TGH(t), may be critical
    kOpMagic = 2,    // INT(a) - MND(t)
    kOpRaiseParam = 3,
    kOpLowerParam = 4,
    kOpAmountUp = 5,
    kOpAmountDown = 6,
    kOpNullify = 7,
    kOpHitRate = 8,
    kOpEvadeRate = 9,
    kOpHeal = 10,
    kOpCondition = 11,
    kOpMixedPhysical = 12, // INT(a) - TGH(t) + STR(a)
    kOpLoseVit = 13,       // the owner's own VIT
    kOpGainVit = 14,
    kOpDrain = 15,           // INT(a) - MND(t), given to the actor
    kOpCounterPhysical = 16, // against the actor: STR(t) - TGH(a)
    kOpMixedMagic = 17,      // INT(a) - MND(t) + STR(a)
    kOpAbsorb = 18,
    kOpStrength = 19,     // STR(a)
    kOpMind = 22,         // MND(a) - MND(t) + INT(a)
    kOpIntellect = 23,    // INT(a)
    kOpCounterMagic = 24, // against the actor: INT(t) - MND(a)
    kOpIfPasses = 100,    // the list takes part only when the test passes
    kOpIfFails = 101,     // ... only when it fails
};

// Operand codes that recur in the commands.
enum EffectOperand : uint8_t {
    kWhoEntryCopy = 1, // parameter commands, short form: the copy on the entry's own side
    kWhoActor = 11,
    kWhoTarget = 12,
    kWhoEntrySide = 15, // parameter commands: the copy on the entry's own side
    kWhoOtherSide = 16, // ... the copy on the other side
    kWhoEntryTest = 17, // parameter tests: the copy on the entry's own side
    kModePercent = 21,
    kModeAbsolute = 22,
    kEitherOf = 31, // connectives of the equality tests
    kBothOf = 32,
    kAmountAtLeast = 35, // guard thresholds
    kAmountAtMost = 36,
};

// The tests of opcodes 100 and 101 (operand b2).
enum EffectTest : uint8_t {
    kTestAttackType = 2,
    kTestElement = 3,
    kTestRace = 4,
    kTestCategory = 7,
    kTestFrontRow = 18,
    kTestMiddleRow = 19,
    kTestBackRow = 20,
    kTestAtLeast = 33,
    kTestAtMost = 34,
    kTestChance = 37,
};

// The places of the action list. Entries 2-7, 10-15 and from 32 on hold natures, all others skills.
constexpr int kEntryUsedSkill = 0;
constexpr int kEntryActorSupport = 1;
constexpr int kEntryActorNatures = 2;
constexpr int kEntryTargetAttack = 8;
constexpr int kEntryTargetSupport = 9;
constexpr int kEntryTargetNatures = 10;
constexpr int kEntryWideSupports = 16; // kind-5 supports laid on other units, at most 16
constexpr int kEntryBarriers = 32;     // barrier natures of the other units, up to the end of the list

// A command list: the commands from a record's first command up to, not including, its end command.
struct EffectList {
    const EffectCommand* first = nullptr;
    int count = 0;
};

// Sorts keys[lo..hi] ascending as unsigned bytes and moves payload[lo..hi] alongside. The sort is not stable:
// the turn order, the enemy's candidate order and the enemy's stat buying rely on the exact order in which it
// leaves equal keys.
void QuickSortBytes(uint8_t* keys, uint8_t* payload, int32_t lo, int32_t hi);
// One partition of keys[lo..hi] around keys[hi]; returns the pivot's final index.
int32_t PartitionBytes(uint8_t* keys, uint8_t* payload, int32_t lo, int32_t hi);

// One unit on the battle field. Held only in memory (no file stores it) and copied whole.
struct BattleUnit {
    uint8_t classId;             // 0 = no unit
    uint8_t maxVit;              // maximum VIT in this battle
    uint8_t params[kParamCount]; // VIT (current), STR, TGH, INT, MND, SPD, CON, AGI, LUK
    uint8_t condition;           // UnitCondition
    uint8_t level;               // for an enemy also the experience it is worth
    uint8_t race;
    int32_t natures[kUnitNatures];   // nature ids, -1 empty
    int32_t skills[kUnitSlots];      // skill ids of the command slots 1..6, -1 empty
    uint8_t uses[kUnitSlots];        // uses left in this battle (limited skills)
    uint8_t usesAtStart[kUnitSlots]; // uses at the start of the battle, 0 = unlimited
    int32_t supportOn;               // id of the support skill laid on this unit this round, -1 none
    uint8_t attackSlot;              // slot 1..6 of the attack command, 0 none
    uint8_t attackTarget;            // position it aims at
    uint8_t supportSlot;             // slot of the support command, 0 none
    uint8_t supportTarget;
    uint8_t specialSlot; // slot of the special command, 0 none
    uint8_t specialTarget;
    char name[41]; // at most 40 bytes and its terminator; player units only
};

class CBattleData : public CMasterData {
public:
    // Builds the master data and the skill tables, then seeds the random generator with the current time:
    // the only seeding in the game. Every draw of the rules goes through crt::rand.
    CBattleData();

    // Positions are 1..18, slots 1..6 and rows 1..6 (1..3 the player's front, middle and back row, 4..6 the
    // enemy's). An entry point refuses an argument outside its range: it returns false or 0, or does nothing.

    // Battle state (battle_data.cpp).
    // Starts the command phase of a round: supports and commands are cleared, WAIT ends, SILEN and STOP end
    // with chance 5 in 10 (one draw per such unit, in the paired order).
    void ResetRound();
    // Ends the battle on an escape (a defeat), when every enemy is down (a victory, also when the player's
    // units fell in the same action) or when every player unit is down.
    bool IsBattleOver();
    void RequestEscape();
    void SetAttackCommand(uint8_t position, uint8_t slot, uint8_t target);
    void SetSupportCommand(uint8_t position, uint8_t slot, uint8_t target);
    void SetSpecialCommand(uint8_t position, uint8_t slot, uint8_t target);
    void ClearCommands(uint8_t position);

    // Reach (reach.cpp). A row is occupied while one of its three units has a condition other than 0.
    bool IsRowOccupied(uint8_t row);
    // The range rule: whether the unit may use the attack skill in the slot from its cell.
    bool CanUseSkill(uint8_t position, uint8_t slot);
    // The target rule. skipActorChecks leaves out the tests of the actor's condition and its uses left.
    bool CanTarget(uint8_t actor, uint8_t slot, uint8_t target, bool skipActorChecks);

    // The enemy at position enemyIndex + 10 chooses a special or an attack command; false when it has none
    // (enemy_choice.cpp).
    bool ChooseEnemyAction(int32_t enemyIndex);
    // The position of the next unit to act this round, kNoPosition once the round is over (turn_order.cpp).
    uint8_t NextActor();

    // Round start (round_start.cpp): enemy choices, supports laid, natures acting on their owners' VIT, then
    // the turn order, walked from its end.
    void StartActiveStep();
    void MakeTurnOrder();
    // Leaves the actor's initiative, its SPD after its own parameter commands, in m_ActorCopy; slot 0 none.
    void SetUpActor(uint8_t position, uint8_t slot);

    // Action resolution (action.cpp).
    // Builds the action list of the actor using its slot (0 none) against target (0 none).
    void PrepareAction(uint8_t actor, uint8_t slot, uint8_t target);
    // Resolves the action against one target; returns m_Amount when the target lost VIT, else 0.
    int32_t ResolveAction(uint8_t actor, uint8_t slot, uint8_t target);
    // Spends one use of the slot's skill (never below 0) and applies its own-VIT commands to the user.
    void ApplySkillUse(uint8_t position, uint8_t slot);

    // The handlers of the effect commands (effect_commands.cpp). Each acts only on its own opcodes; entry is
    // the command's action-list entry, whose side byte some commands read.
    bool TestEffectCondition(const EffectCommand* command, int32_t entry);
    void ComputeBaseAmount(const EffectCommand* command);
    void ComputeCounterAmount(const EffectCommand* command);
    void ApplyStatCommand(const EffectCommand* command, int32_t entry);
    void ModifyAmount(const EffectCommand* command, int32_t entry);
    void ApplyGuardCommand(const EffectCommand* command, int32_t entry);
    void ApplyConditionCommand(const EffectCommand* command, int32_t entry);

    // Look-ups (battle_data.cpp): null when the id or position names nothing. (Classes and races: the
    // master data's FindClass and FindRace.)
    BattleUnit* UnitAt(int position);
    const SkillRecord* FindSkill(int32_t id) const;
    const SkillRecord* FindNature(int32_t id) const;
    // The skill in a unit's command slot 1..6.
    const SkillRecord* SlotSkill(const BattleUnit& unit, uint8_t slot) const;
    EffectList SkillCommands(int32_t skillId) const;
    EffectList NatureCommands(int32_t natureId) const;

    CSkillData m_SkillData;

    BattleUnit m_Units[kPositions] = {};
    // The action being set up or resolved: skill and nature ids (-1 struck or empty, 0 after the last) and
    // per entry 1 when it belongs to the actor's side.
    int32_t m_ActionList[kActionListSize] = {};
    uint8_t m_ActionSide[kActionListSize] = {};
    int32_t m_Amount = 0;        // against the target: positive VIT lost, negative VIT gained
    int32_t m_CounterAmount = 0; // against the actor (counter or drain)
    BattleUnit m_ActorCopy = {}; // working copies: parameter changes never outlive an action
    BattleUnit m_TargetCopy = {};
    uint8_t m_ActorPos = 0;
    uint8_t m_TargetPos = 0; // 0 none
    uint8_t m_HitRate = 0;   // set by an effect command, 0 not set
    uint8_t m_EvadeRate = 0;
    uint8_t m_Result = 0;       // ActionResult of the last action
    uint8_t m_NewCondActor = 0; // condition taken when the action ends; 1 unchanged
    uint8_t m_NewCondTarget = 0;
    uint8_t m_TurnOrder[kTurnOrderSize] = {}; // positions in ascending initiative, kNoPosition none
    int32_t m_TurnCursor = 0;                 // turn-order entries walked this round
    uint8_t m_BattleOver = 0;
    uint8_t m_Victory = 0; // the last battle was won; read by the scripts and the growth
    uint8_t m_Escape = 0;
    // The used skill as PrepareAction found it: the condition tests read it also after entry 0 was struck.
    int32_t m_UsedSkill = -1;

private:
    // Whether the unit's turn comes, and its attack's target when the one it aimed at fell.
    bool TakesTurn(uint8_t position, BattleUnit& unit);
    // Opcodes 13 and 14 change the unit itself, never a copy. A value mode other than 21 and 22 changes
    // nothing when a skill is used; at a round start such an opcode 14 still brings VIT down to maxVit.
    enum class OwnVitUse { SkillUse, RoundStart };
    static void ApplyOwnVit(BattleUnit& unit, const EffectCommand& command, OwnVitUse use);
    // The commands of an action-list entry, from the nature or the skill table as its number says.
    EffectList EntryCommands(int32_t entry) const;
    // Calls handler on every command of every entry in list order, skipping struck entries.
    void RunPass(void (CBattleData::*handler)(const EffectCommand*, int32_t));
    // Strikes every entry whose list starts with a failed condition test.
    void StrikeFailedEntries();
    // Opcodes 3 and 4 when they change the actor copy: the initiative's parameter pass.
    void ApplyActorStatCommand(const EffectCommand* command, int32_t entry);
    // Whether a parameter command of an entry changes the actor copy (else the target copy).
    bool IsActorCopyChanged(const EffectCommand& command, int32_t entry);
    void LaySupport(uint8_t position, BattleUnit& unit);
    void StoreWideSupports(uint8_t actor, uint8_t target);
    void AppendBarrierNatures(uint8_t actor, uint8_t target);
};
