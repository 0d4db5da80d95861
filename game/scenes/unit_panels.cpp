// The unit panels: the textures of a unit's numbers, names, VIT gauges and skill text, and the battle's
// status panel task that shows them with the command columns, the skill details and the overview of both
// grids. The camp's drawing shows the same panel pieces for roster units.
#include "engine/app/application.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr COLORREF kGreen = 0x00FF00; // cleared text layers and their key
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kShadow = 0x000000;
constexpr uint32_t kOpaque = 255;
constexpr int32_t kEmptySlot = -1;
constexpr int32_t kWaitSlot = 13;
constexpr int32_t kFirstNatureSlot = 7;
constexpr int32_t kInspectionState = 14;
constexpr int32_t kTopMenuState = 13;
constexpr int32_t kBattleOverState = 18;

// ---- Rendering ------------------------------------------------------------------------------------------

// A text layer cleared over width x height and the place of the text in it.
struct TextPlace {
    tpCTextLayer CResourceStore::*layer;
    int32_t width, height;
    int32_t x, y;
};
constexpr TextPlace kValueText{&CResourceStore::g_TextLayerSmall, 32, 16, 2, 4};
constexpr TextPlace kLineText{&CResourceStore::g_TextLayer, 64, 16, 2, 2};

tpCTextLayer& Cleared(tpCTextLayer CResourceStore::*member, int32_t width, int32_t height) {
    tpCTextLayer& layer = g_ResourceStore.*member;
    layer.FillRectIMG(0, 0, width, height, kGreen, false);
    return layer;
}

bool MakeTexture(tpCTexture& texture, tpCTextLayer& layer, COLORREF key) {
    return texture.CreateTextureFromBMP(g_App, &layer, key, kOpaque);
}

bool RenderText(const TextPlace& place, const char* text, tpCTexture& texture) {
    tpCTextLayer& layer = Cleared(place.layer, place.width, place.height);
    layer.DrawShadowText(text, place.x, place.y, kShadow);
    return MakeTexture(texture, layer, kGreen);
}

bool RenderNumber(const TextPlace& place, const char* format, int value, tpCTexture& texture) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return RenderText(place, text, texture);
}

// A text field of a record up to its terminator, cut at the end of the field when it has none.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// What the panels read of a roster unit or a battle unit.
struct UnitView {
    uint8_t classId;
    const uint8_t* params;
    uint8_t level;
    const int32_t* natures;
    const int32_t* skills;
};

template <class Unit>
UnitView ViewOf(const Unit& unit) {
    return {unit.classId, unit.params, unit.level, unit.natures, unit.skills};
}

// Roster number 1..30 on the camp screens, battle position 1..18 otherwise; false for any other number.
bool FindUnit(int32_t unit, bool fromRoster, UnitView& view) {
    if (fromRoster) {
        if (unit < 1 || unit > kRosterSize) return false;
        view = ViewOf(g_GameData.m_Roster[unit - 1]);
        return true;
    }
    const BattleUnit* battleUnit = g_GameData.UnitAt(unit);
    if (!battleUnit) return false;
    view = ViewOf(*battleUnit);
    return true;
}

// The camp screens on which DrawUnitParams reads the roster; the others read it only in the camp itself.
bool ParamsFromRoster() {
    return g_GameState == 1 || g_GameState == 2 || g_GameState == 3 || g_GameState == 20;
}
bool NamesFromRoster() { return g_GameState == 1; }

// The units of the left and the right panel, 0 for none, from the actor and the target.
struct PanelUnits {
    int32_t left = 0;
    int32_t right = 0;
};

// A position takes the panel of its side (left for the player's, right for the enemy's); the target takes
// the other panel when the actor holds that one. Anything but a position takes none.
void TakePanel(PanelUnits& panels, int32_t position, bool isTarget) {
    if (!IsPosition(position)) return;
    int32_t& own = IsEnemyPosition(position) ? panels.right : panels.left;
    int32_t& other = IsEnemyPosition(position) ? panels.left : panels.right;
    (isTarget && own != 0 ? other : own) = position;
}

PanelUnits TakePanelUnits() {
    PanelUnits panels;
    TakePanel(panels, g_BattleActor, false);
    TakePanel(panels, g_BattleTarget, true);
    return panels;
}

// The textures of one panel.
struct PanelTextures {
    tpCTexture (CResourceStore::*values)[kParamCount];
    tpCTexture CResourceStore::*level;
};
constexpr PanelTextures kLeftPanel{&CResourceStore::g_TexPanelParam, &CResourceStore::g_TexPanelLevel};
constexpr PanelTextures kRightPanel{&CResourceStore::g_TexPanelParam2, &CResourceStore::g_TexPanelLevel2};

bool RenderPanelNumbers(const UnitView& unit, const PanelTextures& panel) {
    CResourceStore& s = g_ResourceStore;
    for (int k = 0; k < kParamCount; ++k)
        if (!RenderNumber(kValueText, "%d", unit.params[k], (s.*panel.values)[k])) return false;
    return RenderNumber(kLineText, "LV:%d", unit.level, s.*panel.level);
}

bool RenderCostAndWage(const UnitView& unit) {
    const ClassRecord* record = g_GameData.FindClass(unit.classId);
    if (!record) return false;
    CResourceStore& s = g_ResourceStore;
    return RenderNumber(kLineText, "Lm:%d", record->cost, s.g_TexLimit) &&
           RenderNumber(kLineText, "賃金:%d", record->wage, s.g_TexWage);
}

using RecordFinder = const SkillRecord* (CBattleData::*)(int32_t) const;

// The names of six slots into their textures; an empty slot, or one naming no record, keeps its texture.
bool RenderSlotNames(const int32_t* ids, RecordFinder find, tpCTexture* textures) {
    for (int j = 0; j < kUnitSkills; ++j) {
        if (ids[j] == kEmptySlot) continue;
        const SkillRecord* record = (g_GameData.*find)(ids[j]);
        if (!record) continue;
        if (!RenderText(kLineText, FieldText(record->name).c_str(), textures[j])) return false;
    }
    return true;
}

// The record shown for command slot 1..6 (a skill) or 7..12 (a nature) of a unit; null when there is none.
const SkillRecord* SlotRecord(const UnitView& unit, int32_t slot) {
    if (slot >= 1 && slot <= kUnitSkills) return g_GameData.FindSkill(unit.skills[slot - 1]);
    if (slot >= kFirstNatureSlot && slot < kFirstNatureSlot + kUnitNatures)
        return g_GameData.FindNature(unit.natures[slot - kFirstNatureSlot]);
    return nullptr;
}

// ---- Drawing --------------------------------------------------------------------------------------------

void Draw(tpCTexture& texture, float x, float y, float sx = 1.0f, float sy = 1.0f) {
    g_App->DrawSprite(&texture, x, y, sx, sy);
}

void DrawIfAny(tpCTexture* texture, float x, float y) {
    if (texture) Draw(*texture, x, y);
}

constexpr float kBoxScaleY = 1.1f;

// The panel head at x0: frame, class box with the name, level box with the level.
struct PanelHeadLayout {
    float frameX, frameY;
    float classX, classY, classSx;
    float levelX, levelY, levelSx;
};
constexpr PanelHeadLayout kPanelHead{15, 0, 20, 13, 1.0f, 90, 13, 0.7f};

// Parameter k: bar, name and value rows, 14 pixels apart.
struct ParamRowsLayout {
    float barX, barY, nameX, nameY, valueX, step, barSy;
};
constexpr ParamRowsLayout kParamRows{40, 35, 17, 30, 120, 14, 0.5f};
constexpr float kBattleValueY = 30; // the top of the first value in the battle (the camp's: 28)
// The bar of value v is v times the factor wide: VIT, STR, TGH, INT, MND, SPD, CON, AGI, LUK.
constexpr float kBarFactor[kParamCount] = {0.05f, 0.15f, 0.15f, 0.15f, 0.15f, 0.1f, 0.035f, 0.05f, 0.15f};

// Two columns of six slots: each column's head frame with its label 5 to the right, the slot boxes below.
struct SlotColumnsLayout {
    float natureHeadX, skillHeadX;
    float natureX, skillX;
};
constexpr SlotColumnsLayout kCommandColumns{145, 220, 155, 228};
constexpr SlotColumnsLayout kInspectionColumns{350, 425, 360, 435};
constexpr float kHeadFrameY = 1, kHeadLabelDx = 5, kHeadLabelY = 0, kSlotY = 15, kSlotStep = 22;

void DrawSlotColumnsAt(const SlotColumnsLayout& layout, const int32_t* natures, const int32_t* skills,
                       int32_t slot, bool emptySlotBoxes) {
    CResourceStore& s = g_ResourceStore;
    Draw(s.g_TexWindow5, layout.natureHeadX, kHeadFrameY);
    Draw(s.g_TexClassSkill, layout.natureHeadX + kHeadLabelDx, kHeadLabelY);
    Draw(s.g_TexWindow5, layout.skillHeadX, kHeadFrameY);
    Draw(s.g_TexUserSkill, layout.skillHeadX + kHeadLabelDx, kHeadLabelY);
    for (int j = 0; j < kUnitSkills; ++j) {
        const float y = kSlotY + kSlotStep * j;
        const bool nature = natures[j] != kEmptySlot, skill = skills[j] != kEmptySlot;
        if (nature || emptySlotBoxes) {
            Draw(slot == kFirstNatureSlot + j ? s.g_TexBoxR : s.g_TexBox, layout.natureX, y, 1.0f,
                 kBoxScaleY);
            if (nature) Draw(s.g_TexNatureName[j], layout.natureX, y);
        }
        if (skill || emptySlotBoxes) {
            Draw(slot == j + 1 ? s.g_TexBoxB : s.g_TexBox, layout.skillX, y, 1.0f, kBoxScaleY);
            if (skill) Draw(s.g_TexSkillName[j], layout.skillX, y);
        }
    }
}

// Row bits of a skill (1 front, 4 middle, 2 back) to the entry of g_NameTexRow; -1 draws nothing.
constexpr int kRowLabel[8] = {-1, 0, 2, 0, 1, 3, 4, 5};
// Side bits 0x40 and 0x80 of the target flags (as bits 0 and 1) to the entry of g_NameTexSide.
constexpr int kSideLabel[4] = {-1, 0, 1, 2};
enum RangeLabel { kRangeOne = 0, kRangeColumn = 1, kRangeRow = 2, kRangeAll = 3, kRangeSelf = 4 };
constexpr uint8_t kRowBits = 0x07;
constexpr int kKindNames = 7; // the skill kinds that have a name

// The details line at xo: offsets of each label, the squares under them and their scales.
struct DetailsLayout {
    float y;
    float kindX, kindSx;
    float rowsSquareX, rowsSquareSx;
    float rowsX;
    float sideSquareX, sideSquareSx;
    float sideX, reachX, extentX;
};
constexpr DetailsLayout kDetails{85, 3, 2.4f, 47, 2.2f, 47, 87, 7.0f, 85, 120, 155};

tpCTexture* RowName(uint8_t bits) {
    const int label = kRowLabel[bits & kRowBits];
    return label < 0 ? nullptr : &g_ResourceStore.g_NameTexRow[label];
}

tpCTexture& KindSquare(uint8_t kind) {
    CResourceStore& s = g_ResourceStore;
    if (kind == kKindAction) return s.g_TexSqRed;
    if (kind == kKindChant) return s.g_TexSqBlue;
    return s.g_TexSqGreen;
}

// The battle's uses pips: n at the start, those still left (the rightmost) full, the spent ones empty.
struct PipsLayout {
    float x, y, step;
};
constexpr PipsLayout kBattlePips{600, 78, -35};

void DrawUsePips(const BattleUnit& unit, int32_t slot) {
    CResourceStore& s = g_ResourceStore;
    const int n = unit.usesAtStart[slot - 1];
    for (int i = 0; i < n; ++i)
        Draw(unit.uses[slot - 1] > i ? s.g_TexCount : s.g_TexCount2, kBattlePips.x + kBattlePips.step * i,
             kBattlePips.y);
}

const SkillRecord* SlotSkill(const BattleUnit& unit, int32_t slot) {
    return slot >= 1 && slot <= kUnitSlots ? g_GameData.SlotSkill(unit, static_cast<uint8_t>(slot)) : nullptr;
}

// The inspected enemy's columns and, with a slot chosen, its info window and details at the left.
void DrawInspection(const BattleUnit& unit) {
    CResourceStore& s = g_ResourceStore;
    DrawSlotColumnsAt(kInspectionColumns, unit.natures, unit.skills, g_BattleSlot, false);
    if (g_BattleSlot == 0) return;
    Draw(s.g_TexWindow6, 0, 0);
    Draw(s.g_TexInfoText, 5, 10);
    if (const SkillRecord* skill = SlotSkill(unit, g_BattleSlot)) DrawSkillDetails(*skill, 0, true);
}

// The actor's command column in slot mode: its slots, the wait entry, the info window, details and pips.
struct WaitLayout {
    float boxX, boxY, helpX, helpY;
};
constexpr WaitLayout kWaitEntry{230, 160, 300, 20};

void DrawCommandColumn(const BattleUnit& unit) {
    CResourceStore& s = g_ResourceStore;
    DrawSlotColumnsAt(kCommandColumns, unit.natures, unit.skills, g_BattleSlot, false);
    Draw(g_BattleSlot == kWaitSlot ? s.g_TexBoxB : s.g_TexBox, kWaitEntry.boxX, kWaitEntry.boxY, 1.0f,
         kBoxScaleY);
    Draw(s.g_TexWait, kWaitEntry.boxX, kWaitEntry.boxY);
    Draw(s.g_TexWindow6, 300, 0);
    if (g_BattleSlot == kWaitSlot)
        Draw(s.g_TexWaitHelp, kWaitEntry.helpX, kWaitEntry.helpY);
    else
        Draw(s.g_TexInfoText, 305, 10);
    if (const SkillRecord* skill = SlotSkill(unit, g_BattleSlot)) {
        DrawSkillDetails(*skill, 300, true);
        DrawUsePips(unit, g_BattleSlot);
    }
}

struct PanelSide {
    float x0;
    PanelTextures textures;
    bool left;
};
constexpr PanelSide kPanelSides[] = {{0, kLeftPanel, true}, {490, kRightPanel, false}};

void DrawStatusPanel(const PanelSide& side, const BattleUnit& unit) {
    CResourceStore& s = g_ResourceStore;
    DrawPanelHead(side.x0, unit.classId, s.*side.textures.level);
    DrawPanelParams(side.x0, unit.params, s.*side.textures.values, kBattleValueY);
    if (g_GameState == kInspectionState)
        if (const BattleUnit* inspected = g_GameData.UnitAt(g_BattleTarget)) DrawInspection(*inspected);
    if (side.left && g_BattleSlot != 0 && g_BattleTarget == 0 && g_BattleActor <= kSideUnits)
        DrawCommandColumn(unit);
}

// The grid overview: cell i of each side (row i / 3, column i % 3) with its class name, gauge and icon.
struct OverviewSide {
    int32_t firstPosition;
    float nameX, gaugeX, rowStep;
};
constexpr OverviewSide kOverviewSides[] = {{1, 225, 200, -95}, {10, 375, 350, 95}};
struct OverviewLayout {
    float nameY, gaugeY, iconY, columnStep, gaugeSx, gaugeSy;
    int32_t iconSize;
};
constexpr OverviewLayout kOverview{455, 445, 450, -35, 1.3f, 0.25f, 24};
// The x offset in g_TexIcon of the icon of conditions 1..7.
constexpr int32_t kIconOffset[] = {0, 24, 72, 0, 96, 48, 120};

void DrawConditionIcon(uint8_t condition, float x, float y) {
    if (condition < 1 || condition > std::size(kIconOffset)) return;
    const int32_t left = kIconOffset[condition - 1];
    g_App->DrawSpriteRect(&g_ResourceStore.g_TexIcon, x, y, left, 0, left + kOverview.iconSize,
                          kOverview.iconSize, 1.0f, 1.0f);
}

void DrawGridOverview() {
    CResourceStore& s = g_ResourceStore;
    for (int i = 0; i < kSideUnits; ++i) {
        const float row = static_cast<float>(i / 3), column = static_cast<float>(i % 3);
        for (const OverviewSide& side : kOverviewSides) {
            const int32_t position = side.firstPosition + i;
            const BattleUnit& unit = *g_GameData.UnitAt(position);
            if (unit.condition == kCondAbsent) continue;
            const float x = side.gaugeX + side.rowStep * row;
            DrawIfAny(NameTexture(s.g_NameTexClass, std::size(s.g_NameTexClass), unit.classId),
                      side.nameX + side.rowStep * row, kOverview.nameY + kOverview.columnStep * column);
            Draw(s.g_TexVitGauge[position - 1], x, kOverview.gaugeY + kOverview.columnStep * column,
                 kOverview.gaugeSx, kOverview.gaugeSy);
            DrawConditionIcon(unit.condition, x, kOverview.iconY + kOverview.columnStep * column);
        }
    }
}

} // namespace

// ---- Shared panel pieces ------------------------------------------------------------------------------

tpCTexture* NameTexture(tpCTexture* names, int count, int32_t id) {
    return id >= 1 && id <= count ? &names[id - 1] : nullptr;
}

void DrawPanelHead(float x0, uint8_t classId, tpCTexture& level) {
    CResourceStore& s = g_ResourceStore;
    const PanelHeadLayout& l = kPanelHead;
    Draw(s.g_TexWindow9, x0 + l.frameX, l.frameY);
    Draw(s.g_TexBox, x0 + l.classX, l.classY, l.classSx, kBoxScaleY);
    DrawIfAny(NameTexture(s.g_NameTexClass, std::size(s.g_NameTexClass), classId), x0 + l.classX, l.classY);
    Draw(s.g_TexBoxG, x0 + l.levelX, l.levelY, l.levelSx, kBoxScaleY);
    Draw(level, x0 + l.levelX, l.levelY);
}

void DrawPanelParams(float x0, const uint8_t* params, tpCTexture* values, float valueY) {
    CResourceStore& s = g_ResourceStore;
    const ParamRowsLayout& l = kParamRows;
    for (int k = 0; k < kParamCount; ++k) {
        const float dy = l.step * k;
        Draw(s.g_TexStBar, x0 + l.barX, l.barY + dy, params[k] * kBarFactor[k], l.barSy);
        Draw(s.g_NameTexParam[k], x0 + l.nameX, l.nameY + dy);
        Draw(values[k], x0 + l.valueX, valueY + dy);
    }
}

void DrawSlotColumns(const int32_t* natures, const int32_t* skills, int32_t slot, bool emptySlotBoxes) {
    DrawSlotColumnsAt(kCommandColumns, natures, skills, slot, emptySlotBoxes);
}

void DrawSkillDetails(const SkillRecord& skill, float xo, bool underlays) {
    CResourceStore& s = g_ResourceStore;
    const DetailsLayout& l = kDetails;
    Draw(KindSquare(skill.kind), xo + l.kindX, l.y, l.kindSx, kBoxScaleY);
    DrawIfAny(NameTexture(s.g_NameTexSkillKind, kKindNames, skill.kind), xo + l.kindX, l.y);
    if (underlays) Draw(s.g_TexSqBlack, xo + l.rowsSquareX, l.y, l.rowsSquareSx, kBoxScaleY);
    DrawIfAny(RowName(skill.range), xo + l.rowsX, l.y);
    if (underlays) Draw(s.g_TexSqBlack, xo + l.sideSquareX, l.y, l.sideSquareSx, kBoxScaleY);
    const uint8_t flags = skill.targetFlags;
    const int side = kSideLabel[flags >> 6];
    if (side >= 0) Draw(s.g_NameTexSide[side], xo + l.sideX, l.y);
    if (flags & kTargetSelfOrAll) {
        Draw(s.g_NameTexRange[kRangeAll], xo + l.reachX, l.y);
    } else if (flags & kTargetColumn) {
        Draw(s.g_NameTexRange[kRangeColumn], xo + l.reachX, l.y);
    } else {
        DrawIfAny(RowName(flags), xo + l.reachX, l.y);
        const bool anySide = flags & (kTargetOwnSide | kTargetOtherSide);
        const int extent = (flags & kTargetRow) ? kRangeRow : anySide ? kRangeOne : kRangeSelf;
        Draw(s.g_NameTexRange[extent], xo + l.extentX, l.y);
    }
}

// ---- Renderers ------------------------------------------------------------------------------------------

bool DrawUnitParams(int32_t unit) {
    const bool camp = ParamsFromRoster();
    UnitView view;
    if (!FindUnit(unit, camp, view)) return false;
    if (camp) return RenderPanelNumbers(view, kLeftPanel) && RenderCostAndWage(view);
    const PanelUnits panels = TakePanelUnits();
    if (unit == panels.left && !RenderPanelNumbers(view, kLeftPanel)) return false;
    if (unit == panels.right && !RenderPanelNumbers(view, kRightPanel)) return false;
    return true;
}

bool DrawUnitSkillNames(int32_t unit) {
    if (unit == 0) return true;
    UnitView view;
    if (!FindUnit(unit, NamesFromRoster(), view)) return false;
    CResourceStore& s = g_ResourceStore;
    return RenderSlotNames(view.natures, &CBattleData::FindNature, s.g_TexNatureName) &&
           RenderSlotNames(view.skills, &CBattleData::FindSkill, s.g_TexSkillName);
}

bool DrawVitGauges(int32_t positionA, int32_t positionB) {
    constexpr int32_t kWidth = 64, kHeight = 16;
    for (int32_t position : {positionA, positionB}) {
        const BattleUnit* unit = g_GameData.UnitAt(position);
        if (!unit) return false;
        const int32_t vit = unit->params[kVit];
        const int32_t width = vit >= unit->maxVit ? kWidth : vit * kWidth / unit->maxVit;
        tpCTextLayer& layer = g_ResourceStore.g_TextLayer;
        layer.FillRectIMG(0, 0, kWidth, kHeight, kRed, false);
        layer.FillRectIMG(0, 0, width, kHeight, kGreen, false);
        MakeTexture(g_ResourceStore.g_TexVitGauge[position - 1], layer, kBlack);
    }
    return true;
}

bool DrawSkillInfo(int32_t unit, int32_t slot) {
    UnitView view;
    const SkillRecord* record = FindUnit(unit, NamesFromRoster(), view) ? SlotRecord(view, slot) : nullptr;
    tpCTextLayer& layer = Cleared(&CResourceStore::g_TextLayerWide, 512, 64);
    tpCTexture& info = g_ResourceStore.g_TexInfoText;
    if (!record) {
        MakeTexture(info, layer, kGreen);
        return false;
    }
    layer.DrawShadowText(FieldText(record->name).c_str(), 8, 4, kShadow);
    if (slot < kFirstNatureSlot) {
        char line[128];
        std::snprintf(line, sizeof line, ": 属性 %s / %s", CSkillData::GetAttackTypeName(record->attackType),
                      CSkillData::GetElementName(record->element));
        layer.DrawShadowText(line, 8, 18, kShadow);
    }
    layer.DrawShadowText(FieldText(record->text1).c_str(), 8, 34, kShadow);
    layer.DrawShadowText(FieldText(record->text2).c_str(), 8, 48, kShadow);
    return MakeTexture(info, layer, kGreen);
}

// ---- The status panel task ------------------------------------------------------------------------------

void BattleStatusPanelTask(tpTask* task) {
    if (g_GameState == kBattleOverState) {
        g_App->m_TaskManager.RemoveTask(task);
        return;
    }
    const PanelUnits panels = TakePanelUnits();
    if (panels.left != 0 && g_BattleActor > 0)
        DrawStatusPanel(kPanelSides[0], *g_GameData.UnitAt(panels.left));
    if (panels.right != 0) DrawStatusPanel(kPanelSides[1], *g_GameData.UnitAt(panels.right));
    if (g_GameState != kTopMenuState && g_GameState != kInspectionState) DrawGridOverview();
}
