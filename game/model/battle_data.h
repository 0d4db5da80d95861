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
};
