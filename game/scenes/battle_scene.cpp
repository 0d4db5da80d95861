// The battle scene: its root task, which sets a battle up and ends it, and the command task, which talks to
// the player and paces the battle: the top menu, the command input, the round start, the execution of the
// round action by action, the round end and the inspection of the enemy units.
#include "engine/app/application.h"
#include "engine/app/frame_tasks.h"
#include "engine/input/direct_input.h"
#include "engine/sound/direct_music.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"
#include "platform/crt.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>

namespace {

// ---- Tables -----------------------------------------------------------------------------------------------

// The g_GameState values of a battle.
enum BattleState : int32_t {
    kStateMenu = 13, // the top menu, also at the round end
    kStateInspect = 14,
    kStateInput = 15,
    kStateRound = 16,
    kStateOver = 18, // every battle task removes itself
};

// The steps of the command task.
enum CommandStep : uint8_t {
    kStepMenu,
    kStepInput,
    kStepRoundStart,
    kStepExecute,
    kStepRoundEnd,
    kStepInspect,
};

// Help texts of the message window.
constexpr int32_t kHelpMenu = 45, kHelpOver = 46, kHelpRetreat = 51, kHelpInspect = 53;

// The prompt states of g_SubState.
constexpr int32_t kNoPrompt = 0, kPromptOpen = 1, kPromptAnswered = 2;

// Command slots: 1..6 the skills, 7..12 the natures, 13 the wait entry.
constexpr int32_t kFirstNatureSlot = 7, kWaitSlot = 13;

// Bits of a skill's byte 4.
constexpr uint8_t kRandomTarget = 0x01, kRunsTwice = 0x02, kRunsThrice = 0x04;

constexpr int32_t kPlayerFirst = 1, kEnemyFirst = kSideUnits + 1;
constexpr COLORREF kGreen = 0x00FF00, kBlack = 0;
constexpr int32_t kNameWidth = 64, kNameHeight = 16; // the text layer's area that becomes a texture
constexpr int32_t kNameX = 2, kNameY = 2;

// The top menu: the window, then per entry its box (the chosen one blue) and its label.
struct SpriteAt {
    tpCTexture CResourceStore::*texture;
    float x, y;
};

const SpriteAt kMenuWindow[] = {{&CResourceStore::g_TexWindow5, 280, 65},
                                {&CResourceStore::g_TexSubMenu, 280, 65}};
constexpr int32_t kMenuEntries = 3; // 1 fight, 2 inspect the enemies, 3 retreat
constexpr float kMenuX = 288, kMenuY = 90, kMenuStep = 35, kMenuBoxScaleY = 1.1f;

// How a cursor move on the command slots finds its new slot.
enum class SlotMove : uint8_t {
    kStay,
    kWait,       // to the wait entry
    kFirst,      // to slot 1
    kPrevious,   // to the slot above
    kNextOrWait, // to the next slot when it holds an entry, else to the wait entry
    kNextOrStay, // to the next slot when it holds an entry, else no move
    kLastSkill,  // to the last skill slot that holds a skill, else no move
};

struct SlotMoves {
    SlotMove down, up;
};

// The slots of one unit under a cursor: whose they are and how Down and Up move on them, by slot 1..13.
struct SlotBrowser {
    int32_t* unit;
    SlotMoves moves[kWaitSlot];
    bool redrawWhenStaying; // Down shows the slot's details again also when the cursor stays
};

using enum SlotMove;

// The command input: the skill column ends in the wait entry, and so does the nature column at slot 11.
const SlotBrowser kInputSlots = {&g_BattleActor,
                                 {{kNextOrWait, kWait},
                                  {kNextOrWait, kPrevious},
                                  {kNextOrWait, kPrevious},
                                  {kNextOrWait, kPrevious},
                                  {kNextOrWait, kPrevious},
                                  {kWait, kPrevious},
                                  {kNextOrStay, kWait},
                                  {kNextOrStay, kPrevious},
                                  {kNextOrStay, kPrevious},
                                  {kNextOrStay, kPrevious},
                                  {kWait, kPrevious},
                                  {kWait, kPrevious},
                                  {kFirst, kLastSkill}},
                                 true};

// The inspection: Down stops at the last entry; Up from the wait entry reaches the sixth nature.
const SlotBrowser kInspectSlots = {&g_BattleTarget,
                                   {{kNextOrStay, kWait},
                                    {kNextOrStay, kPrevious},
                                    {kNextOrStay, kPrevious},
                                    {kNextOrStay, kPrevious},
                                    {kNextOrStay, kPrevious},
                                    {kStay, kPrevious},
                                    {kNextOrStay, kWait},
                                    {kNextOrStay, kPrevious},
                                    {kNextOrStay, kPrevious},
                                    {kNextOrStay, kPrevious},
                                    {kStay, kPrevious},
                                    {kStay, kPrevious},
                                    {kStay, kPrevious}},
                                   false};

// What the target mode's Z does by the skill's kind: the command it stores (none for other kinds), whether
// the target is first normalised to its column's front and its row's first cell, and whether the input then
// moves to the next unit. A support keeps the chosen position and leaves the unit selected.
using StoreCommandFn = void (CBattleData::*)(uint8_t position, uint8_t slot, uint8_t target);

struct KindRule {
    uint8_t kind;
    StoreCommandFn store;
    bool normalise;
    bool nextUnit;
};

const KindRule kKindRules[] = {
    {kKindAction, &CBattleData::SetAttackCommand, true, true},
    {kKindSupport, &CBattleData::SetSupportCommand, false, false},
    {kKindWideSupport, &CBattleData::SetSupportCommand, false, false},
    {kKindChant, &CBattleData::SetSpecialCommand, true, true},
};
constexpr KindRule kOtherKind = {0, nullptr, true, false};

// The normalisation of a target, applied in this order to its 0-based cell.
struct Normalisation {
    uint8_t flag;
    int32_t (*cell)(int32_t cell);
};

const Normalisation kNormalisations[] = {
    {kTargetColumn, [](int32_t cell) { return cell % 3; }},    // the column's front cell
    {kTargetRow, [](int32_t cell) { return 3 * (cell / 3); }}, // the row's first cell
};

// The sides a whole-side skill hits, in this order.
struct SideRule {
    uint8_t flag;
    bool actorsSide;
};

const SideRule kSides[] = {{kTargetOwnSide, true}, {kTargetOtherSide, false}};

// The patterns of the positions an action covers; the first whose flag the skill has decides, the last
// always applies.
void HitColumn(uint8_t flags);
void HitRow(uint8_t flags);
void HitSides(uint8_t flags);
void HitSingle(uint8_t flags);

struct Pattern {
    uint8_t flag; // 0: any skill
    void (*hit)(uint8_t flags);
};

const Pattern kPatterns[] = {
    {kTargetColumn, HitColumn},
    {kTargetRow, HitRow},
    {kTargetSelfOrAll, HitSides},
    {0, HitSingle},
};

// A key of a step's key table: the handler of the first held key runs, and sets the key wait unless it
// says otherwise. Target searches start at the target plus the step of its side and go on one position at
// a time in the step's direction; slot moves act on the browser's slots.
enum class KeyResult { kWait, kNoWait };

struct KeyRule {
    const uint8_t* key;
    KeyResult (*handle)(tpTask* task, const KeyRule& rule);
    int32_t playerStep = 0, enemyStep = 0;
    const SlotBrowser* browser = nullptr;
};

// ---- Helpers ----------------------------------------------------------------------------------------------

CGameData& Game() { return g_GameData; }

void Play(IDirectMusicSegment8* segment) { g_Sound.PlaySegment(segment, 0, nullptr, nullptr); }

void SetKeyWait() { g_KeyWait = 10 / g_FrameStep; }

BattleUnit* UnitAt(int32_t position) { return Game().UnitAt(position); }

bool IsDown(int32_t position) {
    const BattleUnit* unit = UnitAt(position);
    return unit && unit->condition == kCondAbsent;
}

bool IsStanding(int32_t position) {
    const BattleUnit* unit = UnitAt(position);
    return unit && unit->condition != kCondAbsent;
}

// Neither fallen nor absent, nor losing its next turn.
bool CanTakeCommand(int32_t position) {
    return IsStanding(position) && UnitAt(position)->condition != kCondPalsy;
}

// The skill in slot 1..6 of the unit; null for the other slots and an empty one.
const SkillRecord* SkillIn(int32_t position, int32_t slot) {
    const BattleUnit* unit = UnitAt(position);
    return unit ? Game().SlotSkill(*unit, static_cast<uint8_t>(slot)) : nullptr;
}

// The skill id in slot 1..6 of the unit as the unit holds it, -1 for none.
int32_t SkillIdIn(int32_t position, int32_t slot) {
    const BattleUnit* unit = UnitAt(position);
    return unit && slot >= 1 && slot <= kUnitSlots ? unit->skills[slot - 1] : -1;
}

// The skill in slot 1..6 of the unit, an empty record (kind 0, no flags) for none.
const SkillRecord& SkillOrNone(int32_t position, int32_t slot) {
    static const SkillRecord kNone = {};
    const SkillRecord* skill = SkillIn(position, slot);
    return skill ? *skill : kNone;
}

const KindRule& RuleOfKind(uint8_t kind) {
    for (const KindRule& rule : kKindRules)
        if (rule.kind == kind) return rule;
    return kOtherKind;
}

// Whether slot 1..12 of the unit holds a skill or a nature.
bool Holds(int32_t position, int32_t slot) {
    const BattleUnit* unit = UnitAt(position);
    if (!unit || slot < 1 || slot >= kWaitSlot) return false;
    return slot < kFirstNatureSlot ? unit->skills[slot - 1] != -1
                                   : unit->natures[slot - kFirstNatureSlot] != -1;
}

// The panel drawers, asked only for battle positions.
void ShowParams(int32_t position) {
    if (IsPosition(position)) DrawUnitParams(position);
}

void ShowSkillNames(int32_t position) {
    if (IsPosition(position)) DrawUnitSkillNames(position);
}

void ShowSkillInfo(int32_t position, int32_t slot) {
    if (IsPosition(position)) DrawSkillInfo(position, slot);
}

bool Accepts(int32_t target, bool skipActorChecks) {
    return Game().CanTarget(static_cast<uint8_t>(g_BattleActor), static_cast<uint8_t>(g_BattleSlot),
                            static_cast<uint8_t>(target), skipActorChecks);
}

// The first position from `from` on, one at a time in the direction of step, that the actor's skill may
// target; 0 when none.
int32_t FindTarget(int32_t from, int32_t step, bool skipActorChecks) {
    for (int32_t p = from; IsPosition(p); p += step > 0 ? 1 : -1)
        if (Accepts(p, skipActorChecks)) return p;
    return 0;
}

// Positions (rand % 18) + 1 drawn until the actor's skill may target one; 0, and nothing drawn, when it may
// target none.
int32_t DrawRandomTarget(bool skipActorChecks) {
    if (FindTarget(kPlayerFirst, 1, skipActorChecks) == 0) return 0;
    for (;;) {
        const int32_t p = crt::rand() % kPositions + 1;
        if (Accepts(p, skipActorChecks)) return p;
    }
}

// The target moved to its column's front and then its row's first position, as the skill's flags say.
int32_t Normalise(int32_t target, uint8_t flags) {
    if (!IsPosition(target)) return target;
    const int32_t first = IsEnemyPosition(target) ? kEnemyFirst : kPlayerFirst;
    int32_t cell = target - first;
    for (const Normalisation& n : kNormalisations)
        if (flags & n.flag) cell = n.cell(cell);
    return first + cell;
}

void RemoveTask(tpTask* task) { g_App->m_TaskManager.RemoveTask(task); }

void DrawSprite(tpCTexture& texture, float x, float y, float scaleX = 1, float scaleY = 1) {
    g_App->DrawSprite(&texture, x, y, scaleX, scaleY);
}

// Handles the first held key of the table; false when none is held.
bool HandleKey(std::span<const KeyRule> rules, tpTask* task) {
    for (const KeyRule& rule : rules) {
        if (!*rule.key) continue;
        if (rule.handle(task, rule) == KeyResult::kWait) SetKeyWait();
        return true;
    }
    return false;
}

// ---- Common moves -----------------------------------------------------------------------------------------

void SelectUnit(int32_t position) {
    g_BattleActor = position;
    g_BattleSlot = 1;
    ShowSkillNames(position);
    ShowSkillInfo(position, 1);
    ShowParams(position);
}

// The next player unit after the actor that can take a command; after the last one the round starts.
void NextUnit(tpTask* task) {
    for (int32_t p = g_BattleActor + 1; p <= kSideUnits; ++p)
        if (CanTakeCommand(p)) {
            SelectUnit(p);
            return;
        }
    task->step = kStepRoundStart;
}

// The actor's commands are taken back, and those of the player unit before it, which is selected again;
// at the first unit the top menu returns.
void PreviousUnit(tpTask* task) {
    Game().ClearCommands(static_cast<uint8_t>(g_BattleActor));
    for (int32_t p = g_BattleActor - 1; p >= kPlayerFirst; --p)
        if (CanTakeCommand(p)) {
            Game().ClearCommands(static_cast<uint8_t>(p));
            SelectUnit(p);
            return;
        }
    g_GameState = kStateMenu;
    task->step = kStepMenu;
    g_BattleSlot = g_BattleActor = g_BattleTarget = 0;
}

// The next unit in turn order with a command to carry out becomes the actor, aiming its special command
// when it holds one, else its attack; when there is none the round ends.
void TakeNextActor(tpTask* task) {
    for (;;) {
        const int32_t a = Game().NextActor();
        if (!IsPosition(a)) {
            task->step = kStepRoundEnd;
            return;
        }
        const BattleUnit& unit = *UnitAt(a);
        if (unit.specialSlot == 0 && unit.attackSlot == 0) continue;
        g_BattleActor = a;
        const bool special = unit.specialSlot != 0;
        g_BattleSlot = special ? unit.specialSlot : unit.attackSlot;
        g_BattleTarget = special ? unit.specialTarget : unit.attackTarget;
        break;
    }
    ShowSkillNames(g_BattleActor);
    ShowParams(g_BattleActor);
    ShowParams(g_BattleTarget);
    ShowSkillInfo(g_BattleActor, g_BattleSlot);
    task->step = kStepExecute;
}

// ---- Hits -------------------------------------------------------------------------------------------------

void Hit(int32_t position, int32_t displaySlot) {
    if (!IsPosition(position)) return;
    Game().ResolveAction(static_cast<uint8_t>(g_BattleActor), static_cast<uint8_t>(g_BattleSlot),
                         static_cast<uint8_t>(position));
    ShowActionResult(g_BattleSkill, g_BattleActor, position, displaySlot);
}

void HitColumn(uint8_t) {
    for (int32_t k = 0; k < 3; ++k)
        Hit(g_BattleTarget + 3 * k, k);
}

void HitRow(uint8_t) {
    const int32_t first = 3 * ((g_BattleTarget - 1) / 3) + 1;
    for (int32_t k = 0; k < 3; ++k)
        Hit(first + k, k);
}

void HitSides(uint8_t flags) {
    for (const SideRule& side : kSides) {
        if (!(flags & side.flag)) continue;
        const bool enemySide = side.actorsSide == IsEnemyPosition(g_BattleActor);
        const int32_t first = enemySide ? kEnemyFirst : kPlayerFirst;
        for (int32_t k = 0; k < kSideUnits; ++k)
            Hit(first + k, k);
        g_BattleTarget = first + 1;
    }
}

void HitSingle(uint8_t) { Hit(g_BattleTarget, 0); }

// One pass of the action: the target normalised as at the command input, then every position its pattern
// covers.
void ResolvePass() {
    const SkillRecord& skill = SkillOrNone(g_BattleActor, g_BattleSlot);
    if (RuleOfKind(skill.kind).normalise) g_BattleTarget = Normalise(g_BattleTarget, skill.targetFlags);
    if (!IsPosition(g_BattleTarget)) return;
    for (const Pattern& pattern : kPatterns)
        if (pattern.flag == 0 || (skill.targetFlags & pattern.flag)) {
            pattern.hit(skill.targetFlags);
            return;
        }
}

// The first pass, on the player's Z.
void StartAction() {
    Play(g_SeDecide);
    g_BattleSkill = SkillIdIn(g_BattleActor, g_BattleSlot);
    Game().ApplySkillUse(static_cast<uint8_t>(g_BattleActor), static_cast<uint8_t>(g_BattleSlot));
    const uint8_t mode = SkillOrNone(g_BattleActor, g_BattleSlot).targetMode;
    g_BattleRepeat = (mode & (kRunsTwice | kRunsThrice)) ? 1 : 0;
    g_BattleRepeat2 = (mode & kRunsThrice) ? 1 : 0;
    ResolvePass();
    SetKeyWait();
}

// A later pass: a fallen target is replaced by the first the skill may reach, searched from its own side's
// end, and a random-target skill draws a new target (its use is already spent).
void RepeatPass() {
    if (IsDown(g_BattleTarget)) {
        const int32_t p = IsEnemyPosition(g_BattleTarget) ? FindTarget(kPositions, -1, false)
                                                          : FindTarget(kPlayerFirst, 1, false);
        if (p != 0) g_BattleTarget = p;
    }
    if (SkillOrNone(g_BattleActor, g_BattleSlot).targetMode & kRandomTarget) {
        const int32_t p = DrawRandomTarget(true);
        if (p != 0) g_BattleTarget = p;
    }
    ResolvePass();
}

// ---- Step 0: the top menu ---------------------------------------------------------------------------------

void StartFight(tpTask* task) {
    g_GameState = kStateInput;
    task->step = kStepInput;
    g_BattleTarget = 0;
    g_BattleSkill = 0;
    Game().ResetRound();
    g_BattleActor = 0;
    NextUnit(task);
}

void StartInspection(tpTask* task) {
    g_GameState = kStateInspect;
    task->step = kStepInspect;
    g_BattleSlot = 0;
    g_BattleTarget = 0;
    for (int32_t p = kEnemyFirst; p <= kPositions && g_BattleTarget == 0; ++p)
        if (IsStanding(p)) g_BattleTarget = p;
    ShowParams(g_BattleTarget);
    ShowSkillNames(g_BattleTarget);
    g_HelpMessage = kHelpInspect;
}

void AskRetreat(tpTask*) {
    g_HelpMessage = kHelpRetreat;
    g_SubState = kPromptOpen;
}

void (*const kMenuChoices[kMenuEntries])(tpTask* task) = {StartFight, StartInspection, AskRetreat};

KeyResult MenuDecide(tpTask* task, const KeyRule&) {
    Play(g_SeDecide);
    if (Game().IsBattleOver()) {
        g_GameState = kStateOver;
        g_App->m_TaskManager.AddTask(3, CharaTask);
        RemoveTask(task);
    } else if (g_BattleMenuCursor >= 1 && g_BattleMenuCursor <= kMenuEntries) {
        kMenuChoices[g_BattleMenuCursor - 1](task);
    }
    return KeyResult::kWait;
}

KeyResult MenuUp(tpTask*, const KeyRule&) {
    if (g_BattleMenuCursor > 1) {
        Play(g_SeCursor);
        --g_BattleMenuCursor;
    }
    return KeyResult::kWait;
}

KeyResult MenuDown(tpTask*, const KeyRule&) {
    if (g_BattleMenuCursor < kMenuEntries) {
        Play(g_SeCursor);
        ++g_BattleMenuCursor;
    }
    return KeyResult::kWait;
}

const KeyRule kMenuKeys[] = {{&g_KeyZ, MenuDecide}, {&g_KeyUp, MenuUp}, {&g_KeyDown, MenuDown}};

void AnswerRetreat() {
    g_SubState = kNoPrompt;
    if (g_PromptYes) {
        Game().RequestEscape();
        Play(g_SeDecide);
    } else {
        Play(g_SeCancel);
    }
}

void DrawTopMenu() {
    for (const SpriteAt& s : kMenuWindow)
        DrawSprite(g_ResourceStore.*s.texture, s.x, s.y);
    for (int32_t i = 0; i < kMenuEntries; ++i) {
        const float y = kMenuY + kMenuStep * i;
        DrawSprite(i + 1 == g_BattleMenuCursor ? g_ResourceStore.g_TexBoxB : g_ResourceStore.g_TexBox, kMenuX,
                   y, 1, kMenuBoxScaleY);
        DrawSprite(g_ResourceStore.g_NameTexPreBattle[i], kMenuX, y);
    }
}

void TopMenuStep(tpTask* task) {
    if (g_SubState == kNoPrompt) g_HelpMessage = Game().IsBattleOver() ? kHelpOver : kHelpMenu;
    if (g_KeyWait == 0 && g_SubState == kNoPrompt)
        HandleKey(kMenuKeys, task);
    else if (g_SubState == kPromptAnswered)
        AnswerRetreat();
    // Once the battle is over nothing is drawn, and the task may be gone.
    if (!Game().IsBattleOver()) DrawTopMenu();
}

// ---- Slot moves, shared by the command input and the inspection -------------------------------------------

int32_t MovedSlot(SlotMove move, int32_t unit, int32_t slot) {
    switch (move) {
    case kWait:
        return kWaitSlot;
    case kFirst:
        return 1;
    case kPrevious:
        return slot - 1;
    case kNextOrWait:
        return Holds(unit, slot + 1) ? slot + 1 : kWaitSlot;
    case kNextOrStay:
        return Holds(unit, slot + 1) ? slot + 1 : slot;
    case kLastSkill:
        for (int32_t s = kUnitSlots; s >= 1; --s)
            if (Holds(unit, s)) return s;
        return slot;
    case kStay:
        break;
    }
    return slot;
}

KeyResult MoveSlot(const SlotBrowser& browser, SlotMove SlotMoves::*direction) {
    Play(g_SeCursor);
    if (g_BattleSlot < 1 || g_BattleSlot > kWaitSlot) return KeyResult::kWait;
    const int32_t unit = *browser.unit;
    const int32_t slot = MovedSlot(browser.moves[g_BattleSlot - 1].*direction, unit, g_BattleSlot);
    const bool moved = slot != g_BattleSlot;
    g_BattleSlot = slot;
    if (slot != kWaitSlot && (moved || browser.redrawWhenStaying)) ShowSkillInfo(unit, slot);
    return KeyResult::kWait;
}

KeyResult SlotDown(tpTask*, const KeyRule& rule) { return MoveSlot(*rule.browser, &SlotMoves::down); }

KeyResult SlotUp(tpTask*, const KeyRule& rule) { return MoveSlot(*rule.browser, &SlotMoves::up); }

// Left from the skill column (not its sixth slot) to the first nature, Right from the natures and the
// wait entry to the first skill; otherwise nothing, not even the key wait.
KeyResult JumpSlot(int32_t unit, bool allowed, int32_t slot) {
    if (!allowed) return KeyResult::kNoWait;
    Play(g_SeCursor);
    g_BattleSlot = slot;
    ShowSkillInfo(unit, slot);
    return KeyResult::kWait;
}

KeyResult SlotLeft(tpTask*, const KeyRule& rule) {
    return JumpSlot(*rule.browser->unit, g_BattleSlot < kUnitSlots, kFirstNatureSlot);
}

KeyResult SlotRight(tpTask*, const KeyRule& rule) {
    return JumpSlot(*rule.browser->unit, g_BattleSlot >= kFirstNatureSlot, 1);
}

// ---- Step 1: the command input ----------------------------------------------------------------------------

KeyResult SlotCancel(tpTask* task, const KeyRule&) {
    Play(g_SeCancel);
    PreviousUnit(task);
    return KeyResult::kWait;
}

// Z on a slot: the wait entry passes to the next unit; a skill slot opens the target mode on the first
// position its skill may target. Natures, empty slots and attacks out of reach from the unit's row are
// refused.
KeyResult SlotDecide(tpTask* task, const KeyRule&) {
    if (g_BattleSlot == kWaitSlot) {
        Play(g_SeDecide);
        NextUnit(task);
        return KeyResult::kWait;
    }
    const SkillRecord* skill = SkillIn(g_BattleActor, g_BattleSlot);
    if (!skill) {
        Play(g_SeCancel);
        return KeyResult::kWait;
    }
    if (skill->kind == kKindAction) {
        if (!Game().CanUseSkill(static_cast<uint8_t>(g_BattleActor), static_cast<uint8_t>(g_BattleSlot))) {
            Play(g_SeCancel);
            return KeyResult::kWait;
        }
        if (skill->targetMode & kRandomTarget) {
            g_BattleTarget = DrawRandomTarget(false);
            if (g_BattleTarget == 0) {
                Play(g_SeDecide);
                return KeyResult::kWait;
            }
            return KeyResult::kNoWait; // the target mode takes the same Z
        }
    }
    g_BattleTarget = FindTarget(kPlayerFirst, 1, false);
    ShowParams(g_BattleTarget);
    Play(g_SeDecide);
    return KeyResult::kWait;
}

const KeyRule kSlotModeKeys[] = {
    {&g_KeyX, SlotCancel},
    {&g_KeyZ, SlotDecide},
    {.key = &g_KeyLeft, .handle = SlotLeft, .browser = &kInputSlots},
    {.key = &g_KeyRight, .handle = SlotRight, .browser = &kInputSlots},
    {.key = &g_KeyDown, .handle = SlotDown, .browser = &kInputSlots},
    {.key = &g_KeyUp, .handle = SlotUp, .browser = &kInputSlots},
};

KeyResult TargetCancel(tpTask*, const KeyRule&) {
    Play(g_SeCancel);
    g_BattleTarget = 0;
    return KeyResult::kWait;
}

// Z on a target stores the command of the skill's kind.
KeyResult TargetDecide(tpTask* task, const KeyRule&) {
    Play(g_SeDecide);
    const SkillRecord& skill = SkillOrNone(g_BattleActor, g_BattleSlot);
    const KindRule& rule = RuleOfKind(skill.kind);
    const int32_t target = rule.normalise ? Normalise(g_BattleTarget, skill.targetFlags) : g_BattleTarget;
    if (rule.store)
        (Game().*rule.store)(static_cast<uint8_t>(g_BattleActor), static_cast<uint8_t>(g_BattleSlot),
                             static_cast<uint8_t>(target));
    g_BattleTarget = 0;
    if (rule.nextUnit) NextUnit(task);
    return KeyResult::kWait;
}

// An arrow moves the target cursor to the next position the skill may target; a whole-side skill keeps it.
KeyResult TargetMove(tpTask*, const KeyRule& rule) {
    Play(g_SeCursor);
    if (!(SkillOrNone(g_BattleActor, g_BattleSlot).targetFlags & kTargetSelfOrAll)) {
        const int32_t step = IsEnemyPosition(g_BattleTarget) ? rule.enemyStep : rule.playerStep;
        const int32_t p = FindTarget(g_BattleTarget + step, step, false);
        if (p != 0) g_BattleTarget = p;
    }
    ShowParams(g_BattleTarget);
    return KeyResult::kWait;
}

// The player's grid stands on the left of the screen with its front toward the middle, the enemy's on the
// right: Left and Right move toward the screen's sides.
const KeyRule kTargetModeKeys[] = {
    {&g_KeyX, TargetCancel},          {&g_KeyZ, TargetDecide},         {&g_KeyUp, TargetMove, 1, 1},
    {&g_KeyDown, TargetMove, -1, -1}, {&g_KeyLeft, TargetMove, 3, -3}, {&g_KeyRight, TargetMove, -3, 3},
};

void CommandInputStep(tpTask* task) {
    if (g_KeyWait != 0) return;
    if (g_BattleTarget == 0) HandleKey(kSlotModeKeys, task);
    // A random target drawn by Z is confirmed by the same, still held Z.
    if (g_BattleTarget != 0 && g_KeyWait == 0) HandleKey(kTargetModeKeys, task);
}

// ---- Step 2: the round start ------------------------------------------------------------------------------

// The name of the support laid on the unit this round, shown over it.
void MakeSupportName(int32_t position) {
    const BattleUnit& unit = *UnitAt(position);
    if (unit.condition == kCondAbsent || unit.supportOn == -1) return;
    const SkillRecord* skill = Game().FindSkill(unit.supportOn);
    if (!skill) return;
    char name[sizeof skill->name + 1] = {};
    std::memcpy(name, skill->name, sizeof skill->name);
    tpCTextLayer& layer = g_ResourceStore.g_TextLayer;
    layer.FillRectIMG(0, 0, kNameWidth, kNameHeight, kGreen, false);
    layer.DrawShadowText(name, kNameX, kNameY, kBlack);
    g_ResourceStore.g_TexCommandName[position - 1].CreateTextureFromBMP(g_App, &layer, kGreen, 255);
}

void RoundStartStep(tpTask* task) {
    Game().StartActiveStep();
    for (int32_t i = 0; i < kSideUnits; ++i) {
        DrawVitGauges(kPlayerFirst + i, kEnemyFirst + i);
        MakeSupportName(kPlayerFirst + i);
        MakeSupportName(kEnemyFirst + i);
    }
    g_GameState = kStateRound;
    TakeNextActor(task);
}

// ---- Step 3: the action execution -------------------------------------------------------------------------

void ExecuteStep(tpTask* task) {
    if (g_BattleSkill != 0 && !g_PopupShowing) {
        if (g_BattleRepeat2) {
            g_BattleRepeat2 = 0;
            RepeatPass();
        } else if (g_BattleRepeat) {
            g_BattleRepeat = 0;
            RepeatPass();
        } else {
            g_BattleSkill = 0;
            g_BattleTarget = 0;
            SetKeyWait();
            if (Game().IsBattleOver())
                task->step = kStepRoundEnd;
            else
                TakeNextActor(task);
        }
    }
    if (g_KeyWait == 0 && g_BattleSkill == 0 && g_BattleTarget != 0 && g_KeyZ) StartAction();
}

// ---- Step 4: the round end --------------------------------------------------------------------------------

void RoundEndStep(tpTask* task) {
    g_GameState = kStateMenu;
    g_BattleSlot = g_BattleActor = g_BattleTarget = g_BattleSkill = 0;
    task->step = kStepMenu;
}

// ---- Step 5: the enemy inspection -------------------------------------------------------------------------

// An arrow moves to the first standing enemy from the target plus the step on, in the step's direction.
KeyResult BrowseEnemies(tpTask*, const KeyRule& rule) {
    Play(g_SeCursor);
    const int32_t direction = rule.enemyStep > 0 ? 1 : -1;
    for (int32_t p = g_BattleTarget + rule.enemyStep; p >= kEnemyFirst && p <= kPositions; p += direction)
        if (IsStanding(p)) {
            g_BattleTarget = p;
            break;
        }
    ShowParams(g_BattleTarget);
    ShowSkillNames(g_BattleTarget);
    return KeyResult::kWait;
}

KeyResult OpenEnemySlots(tpTask*, const KeyRule&) {
    Play(g_SeDecide);
    g_BattleSlot = 1;
    ShowSkillInfo(g_BattleTarget, 1);
    return KeyResult::kWait;
}

KeyResult LeaveInspection(tpTask* task, const KeyRule&) {
    Play(g_SeCancel);
    g_BattleTarget = 0;
    g_BattleSlot = 0;
    task->step = kStepMenu;
    return KeyResult::kWait;
}

KeyResult CloseEnemySlots(tpTask*, const KeyRule&) {
    Play(g_SeCancel);
    g_BattleSlot = 0;
    return KeyResult::kWait;
}

const KeyRule kEnemyKeys[] = {
    {.key = &g_KeyUp, .handle = BrowseEnemies, .enemyStep = 1},
    {.key = &g_KeyDown, .handle = BrowseEnemies, .enemyStep = -1},
    {.key = &g_KeyLeft, .handle = BrowseEnemies, .enemyStep = -3},
    {.key = &g_KeyRight, .handle = BrowseEnemies, .enemyStep = 3},
    {&g_KeyZ, OpenEnemySlots},
    {&g_KeyX, LeaveInspection},
};

const KeyRule kEnemySlotKeys[] = {
    {&g_KeyX, CloseEnemySlots},
    {.key = &g_KeyLeft, .handle = SlotLeft, .browser = &kInspectSlots},
    {.key = &g_KeyRight, .handle = SlotRight, .browser = &kInspectSlots},
    {.key = &g_KeyDown, .handle = SlotDown, .browser = &kInspectSlots},
    {.key = &g_KeyUp, .handle = SlotUp, .browser = &kInspectSlots},
};

void InspectionStep(tpTask* task) {
    if (g_KeyWait != 0) return;
    if (g_BattleSlot == 0)
        HandleKey(kEnemyKeys, task);
    else
        HandleKey(kEnemySlotKeys, task);
}

void (*const kCommandSteps[])(tpTask* task) = {TopMenuStep, CommandInputStep, RoundStartStep,
                                               ExecuteStep, RoundEndStep,     InspectionStep};

// ---- The scene's set-up -----------------------------------------------------------------------------------

// Every gauge starts full: a plain green bar.
void FillVitGauges() {
    tpCTextLayer& layer = g_ResourceStore.g_TextLayer;
    layer.FillRectIMG(0, 0, kNameWidth, kNameHeight, kGreen, false);
    for (tpCTexture& gauge : g_ResourceStore.g_TexVitGauge)
        gauge.CreateTextureFromBMP(g_App, &layer, kBlack, 255);
}

void SetUpScene() {
    g_BattleActor = -1;
    g_BattleTarget = 0;
    g_BattleSlot = 0;
    g_BattleSkill = 0;
    g_BattleMenuCursor = 1;
    g_GameState = kStateMenu;
    // The set-up of the battle keeps the commands of the last one; none is stale at the first menu.
    for (int32_t p = 1; p <= kPositions; ++p)
        Game().ClearCommands(static_cast<uint8_t>(p));
    tpCTaskManager& tasks = g_App->m_TaskManager;
    tasks.AddTask(5, BattleUnitsTask);
    tasks.AddTask(4, BattleCommandTask);
    tasks.AddTask(6, BattleStatusPanelTask);
    FillVitGauges();
}

} // namespace

void BattleSceneTask(tpTask* task) {
    if (task->step == 0) {
        SetUpScene();
        task->step = 1;
        return;
    }
    if (g_GameState == kStateOver) RemoveTask(task);
}

void BattleCommandTask(tpTask* task) {
    if (task->step < std::size(kCommandSteps)) kCommandSteps[task->step](task);
}
