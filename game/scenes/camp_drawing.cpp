// The camp's drawing: the selected unit's turning model and, during a placement, the party's formation on
// its floor in 3D (CampModelTask), and the camp's menus, panels and lists as sprites over it (CampDrawTask).
// Both only read the camp's cursors and the game object.
#include "engine/app/application.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/screen_quad.h"
#include "game/model/game_data.h"
#include "game/scenes/camp_lists.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"

#include <iterator>

float g_CampModelAngle = 0.0f;

namespace {

constexpr int32_t kCampState = 1;
constexpr int32_t kFormationMenu = 3; // the main-menu entry whose placement shows the formation
constexpr int32_t kRosterTab = 4;     // the formation browser's tab of the whole roster
constexpr int32_t kEquipCommand = 3;  // the character command whose list is the equip list
constexpr uint8_t kItemOnSale = 1;    // item state
constexpr uint8_t kItemOwned = 2;
constexpr uint8_t kTopicOffered = 1;
constexpr int kSkillPageRows = camp::kSkillRows;
constexpr int32_t kFirstNatureRow = 7; // g_EquipRow 7..12 are the nature slots
constexpr D3DCOLOR kWhite = 0xFFFFFFFF;

// Labels of the camp (entries of g_NameTexCampMenu).
enum CampLabel {
    kLabelHire = 0,
    kLabelDismiss = 1,
    kLabelFormation = 2,
    kLabelOrders = 3,
    kLabelSave = 4,
    kLabelSkills = 6,
    kLabelPlacement = 7,
    kLabelItem = 8,
    kLabelClassChange = 9,
    kLabelShop = 10,
    kLabelBuyItems = 11,
    kLabelBuyInfo = 12,
    kLabelNone = 13,
    kLabelLoad = 15,
};

CResourceStore& Store() { return g_ResourceStore; }

bool LeaveUnlessCamp(tpTask* task) {
    if (g_GameState == kCampState) return false;
    g_App->m_TaskManager.RemoveTask(task);
    return true;
}

// The hired roster unit of a roster number, null for any other number.
const ServantRecord* RosterUnit(int32_t number) {
    if (number < 1 || number > kRosterSize) return nullptr;
    const ServantRecord& unit = g_GameData.m_Roster[number - 1];
    return unit.classId != 0 ? &unit : nullptr;
}

const Party* PartyOf(int32_t party) {
    return party >= 1 && party <= kPartyCount ? &g_GameData.m_Parties[party - 1] : nullptr;
}

// ---- The model ------------------------------------------------------------------------------------------

enum ModelStep : uint8_t { kModelSetUp = 0, kModelRunning = 1 };

struct WorldPoint {
    float x, y, z;
};
constexpr WorldPoint kCamera{1100, 400, 0};
constexpr WorldPoint kModelLeft{300, 0, -200};
constexpr WorldPoint kModelRight{300, 0, 100}; // while the skill list or a placement is open
constexpr float kTurnPerTick = 0.025f;
constexpr WorldPoint kFloorPlace{0, -50, 0};

// Cell i of the formation (i mod 3 across, i div 3 along): the first cell's point and the two steps.
struct CellLayout {
    WorldPoint first;
    float columnStepX, rowStepZ;
    WorldPoint At(int i) const {
        return {first.x + columnStepX * (i % 3), first.y, first.z + rowStepZ * (i / 3)};
    }
};
constexpr CellLayout kFormationCells{{-50, -260, -150}, -300, -200};
// The " SELECT" cursor over a cell, relative to the world offset, and its size in pixels.
constexpr CellLayout kSelectCursor{{0, -150, -140}, -300, -200};
constexpr float kSelectWidth = 70, kSelectHeight = 20;
// The labels of the three rows, on the first cell of each.
constexpr tpCTexture CResourceStore::*kRowMarks[] = {
    &CResourceStore::g_TexFront, &CResourceStore::g_TexMiddle, &CResourceStore::g_TexBack};

IDirect3DDevice8* Device() { return g_App->m_Device; }

void SetTexture(tpCTexture* texture) { Device()->SetTexture(0, texture ? texture->m_Texture : nullptr); }

void SetWorld(const WorldPoint& p, float yaw = 0.0f) { SetWorldTransform(p.x, p.y, p.z, yaw, 0.0f, 0.0f); }

void DrawClassModel(uint8_t classId) {
    if (tpCMesh* mesh = GetClassMesh(classId)) g_App->DrawMesh(mesh);
}

void SetUpCampQuads() {
    CQuadStore& q = g_QuadStore;
    q.g_QuadCampFloor.SetQuadXZ(50, -800, -850, 0, -210, 0, 0, 5, 10, kWhite);
    q.g_QuadCampEdge.SetQuadYZ(-210, -800, -360, 0, 50, 0, 0, 5, 10, kWhite);
    q.g_QuadCampEdge.SetNormal(0, 0.5f, 0);
}

void SetModulateStage() {
    Device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    Device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    Device()->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
}

void SetAlphaBlend(bool on) { Device()->SetRenderState(D3DRS_ALPHABLENDENABLE, on ? TRUE : FALSE); }

// The selected unit's model, turning; the angle turns on also while models are off.
void DrawTurningModel(const ServantRecord* unit) {
    SetTexture(nullptr);
    if (g_ShowModels && unit) {
        SetWorld(g_SkillPage || g_PlaceParty ? kModelRight : kModelLeft, g_CampModelAngle);
        DrawClassModel(unit->classId);
    }
    g_CampModelAngle += kTurnPerTick;
}

// The nine cells with their units' models and markers: blue the target cell, red the unit's own cell.
void DrawFormationCells(const Party& party) {
    CResourceStore& s = Store();
    const uint8_t standing =
        g_GameData.FindPartySlot(static_cast<uint8_t>(g_PlaceParty), static_cast<uint8_t>(g_CampChara));
    for (int i = 0; i < kPartyCells; ++i) {
        const WorldPoint cell = kFormationCells.At(i);
        const int32_t number = i + 1;
        SetTexture(nullptr);
        SetWorld(cell);
        if (const ServantRecord* unit = RosterUnit(party.cells[i])) DrawClassModel(unit->classId);
        SetWorld(cell);
        SetAlphaBlend(true);
        SetTexture(number == g_FormCell ? &s.g_TexSqBlue
                   : number == standing ? &s.g_TexSqRed
                                        : &s.g_TexSqBlack);
        DrawWorldQuad(g_QuadStore.g_QuadMarker);
        if (i % 3 == 0) {
            SetTexture(&(s.*kRowMarks[i / 3]));
            DrawWorldQuad(g_QuadStore.g_QuadMarker);
        }
        SetAlphaBlend(false);
    }
}

void DrawSelectCursor() {
    CResourceStore& s = Store();
    const WorldPoint at = kSelectCursor.At(g_FormCell - 1);
    tpCScreenQuad quad;
    quad.SetBillboard(&g_ProjMatrix, &g_ViewMatrix, g_WorldOffset.x + at.x, g_WorldOffset.y + at.y,
                      g_WorldOffset.z + at.z, kSelectWidth, kSelectHeight);
    SetTexture(&s.g_TexSqGreen);
    DrawScreenQuad(quad);
    SetTexture(&s.g_TexSelect);
    DrawScreenQuad(quad);
}

// The floor, the formation of party g_PlaceParty and the cursor on the target cell.
void DrawPlacement() {
    IDirect3DDevice8* device = Device();
    SetModulateStage();
    SetWorld(kFloorPlace);
    SetTexture(&Store().g_TexGround);
    DrawWorldQuad(g_QuadStore.g_QuadCampFloor);
    DrawWorldQuad(g_QuadStore.g_QuadCampEdge);
    const Party* party = PartyOf(g_PlaceParty);
    if (g_ShowModels && party) DrawFormationCells(*party);
    SetAlphaBlend(true);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    SetModulateStage();
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    if (g_FormCell) DrawSelectCursor();
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    SetAlphaBlend(false);
}

// ---- Sprite layouts -------------------------------------------------------------------------------------

// A sprite's top-left corner and scale.
struct Place {
    float x, y;
    float sx = 1.0f, sy = 1.0f;
};

// Entry n of a list: perLine entries a line, (dx, dy) apart, the lines (lineDx, lineDy) apart.
struct ListLayout {
    Place first;
    float dx, dy;
    int perLine;
    float lineDx, lineDy;
    Place At(int n) const {
        const int along = n % perLine, line = n / perLine;
        return {first.x + dx * along + lineDx * line, first.y + dy * along + lineDy * line, first.sx,
                first.sy};
    }
};
constexpr int kOneLine = 1 << 20;

// A frame and the info text in it.
struct InfoLayout {
    Place frame, text;
};

constexpr float kBoxSy = 1.1f;

// 1. The unit panel below its head: rows of a frame, or a box with a label over it.
using RowLabel = tpCTexture* (*)(const ServantRecord&);
struct PanelRow {
    tpCTexture CResourceStore::*texture;
    Place place;
    RowLabel label; // null: a frame without a label
};

tpCTexture* WageLabel(const ServantRecord&) { return &Store().g_TexWage; }
tpCTexture* LimitLabel(const ServantRecord&) { return &Store().g_TexLimit; }
// "UNIT 1" to "UNIT 3" for a unit in a party, "--" otherwise.
tpCTexture* PartyLabel(const ServantRecord& unit) {
    CResourceStore& s = Store();
    if (unit.party == 0) return &s.g_NameTexCampMenu[kLabelNone];
    return NameTexture(s.g_NameTexUnit, kPartyCount, unit.party);
}
tpCTexture* ItemLabel(const ServantRecord& unit) {
    CResourceStore& s = Store();
    if (unit.item == 0) return &s.g_NameTexCampMenu[kLabelNone];
    return NameTexture(s.g_NameTexItem, std::size(s.g_NameTexItem), unit.item);
}

constexpr PanelRow kUnitPanelRows[] = {
    {&CResourceStore::g_TexBoxG, {20, 165, 1.0f, kBoxSy}, WageLabel},
    {&CResourceStore::g_TexBoxG, {90, 165, 0.7f, kBoxSy}, LimitLabel},
    {&CResourceStore::g_TexWindow3, {225, 155}, nullptr},
    {&CResourceStore::g_TexBoxG, {228, 165, 1.0f, kBoxSy}, PartyLabel},
    {&CResourceStore::g_TexWindow2, {148, 155}, nullptr},
    {&CResourceStore::g_TexBox, {151, 165, 1.0f, kBoxSy}, ItemLabel},
};
constexpr float kCampValueY = 28; // the top of the first parameter value

// 2. Category levels: columns of seven, a name box and a level box per category.
constexpr ListLayout kCategoryList{{0, 205}, 0, 23, 7, 110, 0};
constexpr Place kCategoryLevelBox{80, 0, 0.5f, kBoxSy};
constexpr Place kCategoryNameBox{10, 0, 1.0f, kBoxSy};

// 3. The info window of the skill or nature under the cursor, the details and the uses per battle.
constexpr InfoLayout kSkillInfo{{300, 0}, {305, 10}};
constexpr float kDetailsX = 300;
constexpr ListLayout kUsePips{{600, 78}, -40, 0, kOneLine, 0, 0};

// 4. The command list.
constexpr Place kCommandFrame{560, 31};
constexpr Place kCommandTitle{560, 30};
constexpr ListLayout kCommandList{{567, 45, 1.0f, kBoxSy}, 0, 30, kOneLine, 0, 0};
constexpr int kCommandLabels[] = {kLabelSkills, kLabelPlacement, kLabelItem, kLabelClassChange};

// 5. The formation browser: the grid and the tab row.
constexpr Place kGridFrame{340, 30};
constexpr ListLayout kGrid{{345, 45, 1.0f, kBoxSy}, 70, 0, 3, 0, 24};
constexpr Place kTabFrame{340, 0};
constexpr ListLayout kTabs{{344, 10}, 75, 0, kOneLine, 0, 0};
constexpr int kTabCount = 4;

// 6. The skill list.
constexpr Place kSkillListFrame{550, 115};
constexpr ListLayout kSkillRows{{560, 135, 1.0f, kBoxSy}, 0, 25, kOneLine, 0, 0};

// 7. The shop: its menu, and the item or topic list with the info window.
constexpr ListLayout kShopMenu{{20, 10, 1.0f, kBoxSy}, 0, 30, kOneLine, 0, 0};
constexpr int kShopLabels[] = {kLabelBuyItems, kLabelBuyInfo};
constexpr ListLayout kShopList{{120, 10, 1.0f, kBoxSy}, 0, 30, kOneLine, 0, 0};
constexpr InfoLayout kShopInfo{{220, 10, 1.0f, 1.2f}, {230, 20}};

// 8. The equip list, in columns of eight, and 9. the class list, both with the lower info window.
constexpr ListLayout kEquipList{{10, 190, 1.0f, kBoxSy}, 0, 22, 8, 80, 0};
constexpr ListLayout kClassList{{20, 210, 1.0f, kBoxSy}, 0, 30, kOneLine, 0, 0};
constexpr InfoLayout kListInfo{{220, 300, 1.0f, 1.2f}, {230, 310}};

// 10. Money, income and turn, and the main menu: its entries' labels before progress 7 and from 7 on.
constexpr ListLayout kHeaderBoxes{{20, 270, 1.1f, kBoxSy}, 0, 30, kOneLine, 0, 0};
constexpr tpCTexture CResourceStore::*kHeaderTexts[] = {
    &CResourceStore::g_TexMoney, &CResourceStore::g_TexIncome, &CResourceStore::g_TexTurn};
constexpr ListLayout kMenuBoxes{{20, 10}, 0, 35, kOneLine, 0, 0};
constexpr ListLayout kMenuLabels{{25, 15}, 0, 35, kOneLine, 0, 0};
constexpr int32_t kShopProgress = 7;
struct MainMenu {
    int entries;
    int labels[7];
};
constexpr MainMenu kMainMenus[] = {
    {6, {kLabelHire, kLabelDismiss, kLabelFormation, kLabelOrders, kLabelSave, kLabelLoad}},
    {7, {kLabelHire, kLabelDismiss, kLabelFormation, kLabelOrders, kLabelShop, kLabelSave, kLabelLoad}},
};

// 11. The party limit during a placement.
constexpr Place kPartyLimit{20, 220, 1.0f, kBoxSy};

// ---- Sprite drawing -------------------------------------------------------------------------------------

void Draw(tpCTexture& texture, const Place& p) { g_App->DrawSprite(&texture, p.x, p.y, p.sx, p.sy); }

// A label over a box: the box scaled, the label unscaled at the same corner; no label for a null one.
void DrawBoxed(tpCTexture& box, const Place& p, tpCTexture* label) {
    Draw(box, p);
    if (label) Draw(*label, {p.x, p.y});
}

tpCTexture& CursorBox(bool onCursor) { return onCursor ? Store().g_TexBoxB : Store().g_TexBox; }

void DrawInfo(const InfoLayout& info) {
    Draw(Store().g_TexWindow1, info.frame);
    Draw(Store().g_TexInfoText, info.text);
}

tpCTexture* ClassName(uint8_t classId) {
    CResourceStore& s = Store();
    return NameTexture(s.g_NameTexClass, std::size(s.g_NameTexClass), classId);
}

void DrawUnitPanel(const ServantRecord& unit) {
    CResourceStore& s = Store();
    DrawPanelHead(0, unit.classId, s.g_TexPanelLevel);
    for (const PanelRow& row : kUnitPanelRows)
        DrawBoxed(s.*row.texture, row.place, row.label ? row.label(unit) : nullptr);
    DrawPanelParams(0, unit.params, s.g_TexPanelParam, kCampValueY);
    DrawSlotColumns(unit.natures, unit.skills, g_EquipRow, true);
}

void DrawCategoryLevels(const ServantRecord& unit) {
    CResourceStore& s = Store();
    int n = 0;
    for (int c = 0; c < kCategoryCount; ++c) {
        if (unit.categoryLevels[c] == 0) continue;
        const Place at = kCategoryList.At(n++);
        const Place level{at.x + kCategoryLevelBox.x, at.y, kCategoryLevelBox.sx, kCategoryLevelBox.sy};
        const Place name{at.x + kCategoryNameBox.x, at.y, kCategoryNameBox.sx, kCategoryNameBox.sy};
        Draw(s.g_TexBox, level);
        DrawBoxed(s.g_TexBox, name, &s.g_NameTexSkillCat[c]);
        Draw(s.g_TexSkillLevel[c], {level.x, level.y});
    }
}

// The entry of the learnable-skill list under the skill cursor, null when the list has none there.
const SkillRecord* LearnableUnderCursor() {
    return camp::LearnableSkill((g_SkillPage - 1) * kSkillPageRows + g_SkillRow);
}

// The skill the info window describes: the list entry, or the unit's skill slot; null for a nature slot.
const SkillRecord* InfoSkill(const ServantRecord& unit) {
    if (g_EquipRow == 0) return LearnableUnderCursor();
    if (g_EquipRow >= 1 && g_EquipRow < kFirstNatureRow)
        return g_GameData.FindSkill(unit.skills[g_EquipRow - 1]);
    return nullptr;
}

void DrawInfoWindow(const ServantRecord& unit) {
    CResourceStore& s = Store();
    Draw(s.g_TexWindow6, kSkillInfo.frame);
    Draw(s.g_TexInfoText, kSkillInfo.text);
    const SkillRecord* skill = InfoSkill(unit);
    if (!skill) return;
    DrawSkillDetails(*skill, kDetailsX, false);
    for (int j = 0; j < skill->uses; ++j)
        Draw(s.g_TexCount, kUsePips.At(j));
}

void DrawCommandList(const ServantRecord& unit) {
    CResourceStore& s = Store();
    Draw(s.g_TexWindow5, kCommandFrame);
    Draw(s.g_TexSubMenu, kCommandTitle);
    const int commands = 3 + (unit.classChangeFlag ? 1 : 0);
    for (int k = 0; k < commands; ++k)
        DrawBoxed(CursorBox(g_CharaCmd == k + 1), kCommandList.At(k),
                  &s.g_NameTexCampMenu[kCommandLabels[k]]);
}

void DrawGridCell(int i, const ServantRecord* unit) {
    DrawBoxed(CursorBox(g_FormPos == i + 1), kGrid.At(i), unit ? ClassName(unit->classId) : nullptr);
}

void DrawTabs() {
    CResourceStore& s = Store();
    Draw(s.g_TexWindow8, kTabFrame);
    for (int t = 0; t < kTabCount; ++t) {
        const int32_t tab = t + 1;
        if (tab != kRosterTab && tab > g_GameData.m_PartyCount) continue;
        Place at = kTabs.At(t);
        const bool chosen = tab == g_PlaceParty || (g_FormPos == 0 && tab == g_FormParty);
        if (chosen) at.sy = kBoxSy;
        Draw(chosen ? s.g_TexBoxB : tab == g_FormParty ? s.g_TexBoxG : s.g_TexBoxR, at);
        Draw(s.g_NameTexUnit[t], kTabs.At(t));
    }
}

void DrawFormationBrowser() {
    Draw(Store().g_TexWindow4, kGridFrame);
    if (g_FormParty == kRosterTab) {
        for (int i = 0; i < g_GameData.m_RosterCount && i < kRosterSize; ++i) {
            const ServantRecord* unit = RosterUnit(i + 1);
            if (!unit) break;
            DrawGridCell(i, unit);
        }
    } else if (const Party* party = PartyOf(g_FormParty)) {
        for (int i = 0; i < kPartyCells; ++i)
            DrawGridCell(i, RosterUnit(party->cells[i]));
    }
    DrawTabs();
}

void DrawSkillList() {
    CResourceStore& s = Store();
    Draw(s.g_TexWindow7, kSkillListFrame);
    for (int i = 0; i < kSkillPageRows; ++i) {
        const bool listed = (g_SkillPage - 1) * kSkillPageRows + i + 1 <= camp::LearnableLength();
        DrawBoxed(CursorBox(g_SkillRow == i + 1), kSkillRows.At(i), listed ? &s.g_TexSkillPage[i] : nullptr);
    }
}

// Ids 1..count whose state is the one listed, each boxed with its name, the cursor's id in blue.
template <size_t NameCount>
void DrawStateList(const ListLayout& layout, const uint8_t* states, int count, uint8_t listed, int32_t cursor,
                   tpCTexture (&names)[NameCount]) {
    int n = 0;
    for (int id = 1; id <= count; ++id)
        if (states[id - 1] == listed)
            DrawBoxed(CursorBox(id == cursor), layout.At(n++), NameTexture(names, NameCount, id));
}

void DrawShop() {
    CResourceStore& s = Store();
    for (int t = 0; t < 2; ++t)
        DrawBoxed(CursorBox(g_ShopMenu == t + 1), kShopMenu.At(t), &s.g_NameTexCampMenu[kShopLabels[t]]);
    const CGameData& d = g_GameData;
    if (g_ShopMenu == 1 && g_ShopItem) {
        DrawStateList(kShopList, d.m_ItemState, camp::LastListedItem(), kItemOnSale, g_ShopItem,
                      s.g_NameTexItem);
        DrawInfo(kShopInfo);
    } else if (g_ShopMenu == 2 && g_ShopInfo) {
        DrawStateList(kShopList, d.m_TopicState, camp::LastListedTopic(), kTopicOffered, g_ShopInfo,
                      s.g_NameTexTopic);
        DrawInfo(kShopInfo);
    }
}

// The owned items; one that a unit holds in green.
void DrawEquipList() {
    CResourceStore& s = Store();
    const CGameData& d = g_GameData;
    int n = 0;
    for (int id = 1; id <= camp::LastListedItem(); ++id) {
        if (d.m_ItemState[id - 1] != kItemOwned) continue;
        tpCTexture& box = id == g_ShopItem ? s.g_TexBoxB : d.m_ItemHolder[id - 1] ? s.g_TexBoxG : s.g_TexBox;
        DrawBoxed(box, kEquipList.At(n++), NameTexture(s.g_NameTexItem, std::size(s.g_NameTexItem), id));
    }
    DrawInfo(kListInfo);
}

// The classes the unit may change into, asked of the rules in every tick the list is shown.
void DrawClassList() {
    int n = 0;
    for (int c = 1; c <= g_GameData.m_ClassCount; ++c) {
        if (!g_GameData.CanChangeClass(static_cast<uint8_t>(g_CampChara), static_cast<uint8_t>(c))) continue;
        DrawBoxed(CursorBox(c == g_ClassPick), kClassList.At(n++), ClassName(static_cast<uint8_t>(c)));
    }
    DrawInfo(kListInfo);
}

void DrawHeader() {
    CResourceStore& s = Store();
    for (int k = 0; k < 3; ++k)
        DrawBoxed(s.g_TexBoxG, kHeaderBoxes.At(k), &(s.*kHeaderTexts[k]));
}

void DrawMainMenu() {
    CResourceStore& s = Store();
    const MainMenu& menu = kMainMenus[g_GameData.m_Progress >= kShopProgress ? 1 : 0];
    for (int e = 1; e <= menu.entries; ++e) {
        Draw(g_CampMenu == e ? s.g_TexMenuBoxR : s.g_TexMenuBox, kMenuBoxes.At(e - 1));
        Draw(s.g_NameTexCampMenu[menu.labels[e - 1]], kMenuLabels.At(e - 1));
    }
}

} // namespace

void CampModelTask(tpTask* task) {
    if (LeaveUnlessCamp(task)) return;
    if (task->step == kModelSetUp) {
        g_CampModelAngle = 0.0f;
        SetUpCampQuads();
        task->step = kModelRunning;
        return;
    }
    SetCameraPosition(kCamera.x, kCamera.y, kCamera.z);
    if (g_CampChara) DrawTurningModel(RosterUnit(g_CampChara));
    if (g_CampMenu == kFormationMenu && g_CampChara && g_PlaceParty) DrawPlacement();
}

void CampDrawTask(tpTask* task) {
    if (LeaveUnlessCamp(task)) return;
    CResourceStore& s = Store();
    const ServantRecord* unit = RosterUnit(g_CampChara);
    if (unit) DrawUnitPanel(*unit);
    if (unit && g_SkillPage) DrawCategoryLevels(*unit);
    if (unit && (g_EquipRow || g_SkillRow)) DrawInfoWindow(*unit);
    if (unit && g_SkillPage == 0 && g_CharaCmd && g_PlaceParty == 0) DrawCommandList(*unit);
    if (g_FormParty && g_SkillPage == 0) DrawFormationBrowser();
    if (g_SkillPage) DrawSkillList();
    if (g_ShopMenu) DrawShop();
    if (g_ShopItem && g_CharaCmd == kEquipCommand) DrawEquipList();
    if (g_ClassPick) DrawClassList();
    if (g_CampChara == 0 && g_FormParty == 0) {
        DrawHeader();
        if (g_ShopMenu == 0) DrawMainMenu();
    } else if (g_CampMenu == kFormationMenu && g_PlaceParty) {
        DrawBoxed(s.g_TexBoxG, kPartyLimit, &s.g_TexPartyLimit);
    }
}
