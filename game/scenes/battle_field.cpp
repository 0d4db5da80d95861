// The battle's 3D scene: the field (ground, the city's backdrop, the props of the map file, each drawn again
// mirrored across z = 0) and the two unit grids with their markers, cursors and support names.
#include "engine/app/application.h"
#include "engine/file/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/screen_quad.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"
#include "platform/win32.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int32_t kBattleOver = 18; // the g_GameState at which the battle's tasks remove themselves
constexpr float kPi = 3.14159265f;

// ---- Tables ----------------------------------------------------------------------------------------------

// The class models: each mesh with the class ids drawn with it (0 ends a list). Class 18, 0 and every id
// above 68 have none.
struct ClassMeshRow {
    tpCMesh CMeshStore::*mesh;
    uint8_t classIds[9];
};

const ClassMeshRow kClassMeshes[] = {
    {&CMeshStore::kei, {1, 19, 24, 25, 57}},
    {&CMeshStore::yumi, {2, 15, 26, 27}},
    {&CMeshStore::jyuu, {3, 28, 29, 41, 43, 44, 46, 48, 65}},
    {&CMeshStore::anp, {4, 17, 30, 31, 45}},
    {&CMeshStore::wiz, {5, 16, 32, 33, 52}},
    {&CMeshStore::sin, {6, 34, 35, 42, 51}},
    {&CMeshStore::kaku, {8, 14, 20, 23, 38, 39}},
    {&CMeshStore::yari, {7, 36, 37}},
    {&CMeshStore::kai, {9}},
    {&CMeshStore::rin, {10}},
    {&CMeshStore::you, {11, 50, 56, 58, 61, 68}},
    {&CMeshStore::gun, {12, 13}},
    {&CMeshStore::doll, {21, 47, 49, 59, 60, 62, 63, 64}},
    {&CMeshStore::wy, {22}},
    {&CMeshStore::giant, {40}},
    {&CMeshStore::wy2, {53}},
    {&CMeshStore::atooi, {54, 66}},
    {&CMeshStore::yadori, {55, 67}},
};

// The prop kinds 1..8: the texture and the quad each is drawn with.
struct PropRow {
    tpCTexture CResourceStore::*texture;
    tpCQuad CQuadStore::*quad;
};

const PropRow kProps[] = {
    {&CResourceStore::g_TexTree, &CQuadStore::g_QuadTree},
    {&CResourceStore::g_TexGrass, &CQuadStore::g_QuadGrass},
    {&CResourceStore::g_TexField, &CQuadStore::g_QuadPatch},
    {&CResourceStore::g_TexMad2, &CQuadStore::g_QuadMad2},
    {&CResourceStore::g_TexMad2, &CQuadStore::g_QuadMad2Large},
    {&CResourceStore::g_TexMad1, &CQuadStore::g_QuadMad1},
    {&CResourceStore::g_TexTree, &CQuadStore::g_QuadTreeLarge},
    {&CResourceStore::g_TexSwamp, &CQuadStore::g_QuadPatch},
};

enum MapType : int32_t { kMapCity = 1, kMapForest = 2, kMapSwamp = 3, kMapDungeon = 4 };

// The areas fought on a map of their own; every other area is fought in the city.
struct AreaMapRow {
    uint8_t area;
    int32_t mapType;
};

const AreaMapRow kAreaMaps[] = {{5, kMapSwamp}, {6, kMapForest}, {7, kMapDungeon}};

// The map file of each map type other than the city.
struct MapFileRow {
    int32_t mapType;
    const char* path;
};

const MapFileRow kMapFiles[] = {{kMapDungeon, "data\\map\\dungeon.dat"},
                                {kMapForest, "data\\map\\forest.dat"},
                                {kMapSwamp, "data\\map\\swamp.dat"}};
const char* const kCityMapFile = "data\\map\\city.dat";

constexpr size_t kPropBytes = 4;  // kind, x, y, z
constexpr size_t kMaxProps = 255; // the count is one byte

// The grids: cell (row, column) of a side stands at x = -50 - 300 column and |z| = 220 + 200 row, the
// player's at negative z, the enemy's at positive z and turned to face the player. The billboards over a cell
// stand at |z| = 200 + 200 row; a support name stands 15 units toward its own side's outer column.
struct SideLayout {
    float zSign;
    float yaw;
    float nameDx;
};

const SideLayout kPlayerSide = {-1, 0, -15};
const SideLayout kEnemySide = {1, kPi, 15};

constexpr float kColumnStep = 300, kRowStep = 200;
constexpr float kUnitX = -50, kUnitY = -210, kUnitZ = 220;
constexpr float kBillboardZ = 200;

// A billboard over a cell, in world units from the offset, and its size in pixels.
struct BillboardLayout {
    float y;
    float width, height;
};

constexpr BillboardLayout kCursor = {-100, 70, 20};
constexpr BillboardLayout kSupportName = {-180, 60, 18};

constexpr float kCameraX = 1100, kCameraY = 400, kCameraZ = 0;
constexpr float kOffsetStep = 50;
const D3DXVECTOR3 kOffsetTarget = {0, -50, 0};

// ---- Helpers ---------------------------------------------------------------------------------------------

IDirect3DDevice8* Device() { return g_App->m_Device; }

void SetStageTexture(const tpCTexture& texture) { Device()->SetTexture(0, texture.m_Texture); }

void SetAlphaBlend(bool on) { Device()->SetRenderState(D3DRS_ALPHABLENDENABLE, on ? TRUE : FALSE); }

void SetTextureTimesDiffuse() { Device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE); }

void RemoveTask(tpTask* task) { g_App->m_TaskManager.RemoveTask(task); }

const SideLayout& SideOf(int position) { return IsEnemyPosition(position) ? kEnemySide : kPlayerSide; }

// The row 0..2 and column 0..2 of a position's cell.
int RowOf(int position) { return CellRow(CellOf(position)); }
int ColumnOf(int position) { return (CellOf(position) - 1) % 3; }

// ---- The field -------------------------------------------------------------------------------------------

int32_t MapTypeOfArea(uint8_t area) {
    for (const AreaMapRow& row : kAreaMaps)
        if (row.area == area) return row.mapType;
    return kMapCity;
}

// The area of the fighting party; 0 (the city) when g_CurParty names no party.
uint8_t FightingArea() {
    if (g_CurParty < 1 || g_CurParty > kPartyCount) return 0;
    return g_GameData.m_Parties[g_CurParty - 1].area;
}

const char* MapFilePath(int32_t mapType) {
    for (const MapFileRow& row : kMapFiles)
        if (row.mapType == mapType) return row.path;
    return kCityMapFile;
}

// The props of the open map file: of the records its count byte gives, those the file holds whole. Nothing
// past the count byte and 255 records can be used, so that much is read.
void ReadMapProps(const char* path) {
    uint8_t bytes[1 + kMaxProps * kPropBytes];
    const size_t size = g_MapFile.Read(bytes, sizeof bytes);
    const size_t count = size == 0 ? 0 : bytes[0];
    const size_t whole = size == 0 ? 0 : std::min(count, (size - 1) / kPropBytes);
    if (whole < count) tpCLog::WriteFormat("＞ERROR!! FileSize[%s]\n", path);
    g_MapPropCount = static_cast<int32_t>(whole);
    if (whole == 0) return;
    g_MapProps = new MapProp[whole];
    for (size_t i = 0; i < whole; ++i) {
        const uint8_t* b = bytes + 1 + i * kPropBytes;
        g_MapProps[i] = {b[0], static_cast<int8_t>(b[1]), static_cast<int8_t>(b[2]),
                         static_cast<int8_t>(b[3])};
    }
}

// The city's backdrop, from the origin's transform: the wall, the roof and a row of roof blocks along the
// back of the field.
void DrawCity() {
    SetStageTexture(g_ResourceStore.g_TexFloor1);
    DrawWorldQuad(g_QuadStore.g_QuadCityWall);
    DrawWorldQuad(g_QuadStore.g_QuadCityRoof);
    DrawWorldQuad(g_QuadStore.g_QuadCityBlockEnd);
    for (int j = 1; j <= 10; ++j) {
        SetWorldTransform(0, 0, 90.0f * j, 0, 0, 0);
        DrawWorldQuad(g_QuadStore.g_QuadCityBlockEnd);
        DrawWorldQuad(g_QuadStore.g_QuadCityBlockSide2);
        SetWorldTransform(0, 0, -90.0f * j, 0, 0, 0);
        DrawWorldQuad(g_QuadStore.g_QuadCityBlockEnd);
        DrawWorldQuad(g_QuadStore.g_QuadCityBlockSide);
    }
}

// Each prop, then its mirror image across z = 0.
void DrawProps() {
    for (int32_t i = 0; i < g_MapPropCount; ++i) {
        const MapProp& prop = g_MapProps[i];
        const float x = 10.0f * prop.x, y = 0.1f * prop.y, z = 10.0f * prop.z;
        SetWorldTransform(x, y, z, 0, 0, 0);
        DrawMapProp(prop.kind);
        SetWorldTransform(x, y, -z, 0, 0, 0);
        DrawMapProp(prop.kind);
    }
}

void DrawField() {
    SetAlphaBlend(true);
    SetTextureTimesDiffuse();
    SetWorldTransform(0, 0, 0, 0, 0, 0);
    SetStageTexture(g_ResourceStore.g_TexGround);
    DrawWorldQuad(g_QuadStore.g_QuadGround);
    DrawWorldQuad(g_QuadStore.g_QuadEdge);
    if (g_MapType == kMapCity) DrawCity();
    DrawProps();
    SetAlphaBlend(false);
}

// ---- The units -------------------------------------------------------------------------------------------

float MoveToward(float value, float target) {
    if (value + kOffsetStep < target) return value + kOffsetStep;
    if (value - kOffsetStep > target) return value - kOffsetStep;
    return target;
}

void MoveWorldOffset() {
    g_WorldOffset.x = MoveToward(g_WorldOffset.x, kOffsetTarget.x);
    g_WorldOffset.y = MoveToward(g_WorldOffset.y, kOffsetTarget.y);
    g_WorldOffset.z = MoveToward(g_WorldOffset.z, kOffsetTarget.z);
}

// The square under a unit: the actor's, the target's, a special command's, a support's, or black.
const tpCTexture& MarkerTexture(int position, const BattleUnit& unit) {
    if (position == g_BattleActor) return g_ResourceStore.g_TexSqBlue;
    if (position == g_BattleTarget) return g_ResourceStore.g_TexSqRed;
    if (unit.specialSlot != 0) return g_ResourceStore.g_TexSpell;
    if (unit.supportSlot != 0 || unit.supportOn != -1) return g_ResourceStore.g_TexSqGreen;
    return g_ResourceStore.g_TexSqBlack;
}

void DrawUnit(int position) {
    const SideLayout& side = SideOf(position);
    SetWorldTransform(kUnitX - kColumnStep * ColumnOf(position), kUnitY,
                      side.zSign * (kUnitZ + kRowStep * RowOf(position)), side.yaw, 0, 0);
    const BattleUnit& unit = g_GameData.m_Units[position - 1];
    if (unit.condition == kCondAbsent) return;
    Device()->SetTexture(0, nullptr);
    if (tpCMesh* mesh = GetClassMesh(unit.classId)) g_App->DrawMesh(mesh);
    SetAlphaBlend(true);
    SetTextureTimesDiffuse();
    Device()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    Device()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    SetStageTexture(MarkerTexture(position, unit));
    DrawWorldQuad(g_QuadStore.g_QuadMarker);
    SetAlphaBlend(false);
}

// For each cell, the player's unit and then the enemy's.
void DrawUnits() {
    SetAlphaBlend(false);
    if (!g_ShowModels) return;
    for (int cell = 1; cell <= kSideUnits; ++cell) {
        DrawUnit(cell);
        DrawUnit(cell + kSideUnits);
    }
}

// A billboard over a position's cell, drawn twice: the square behind, then the label.
void DrawBillboard(tpCScreenQuad& quad, int position, const BillboardLayout& layout, float dx,
                   const tpCTexture& square, const tpCTexture& label) {
    const SideLayout& side = SideOf(position);
    quad.SetBillboard(&g_ProjMatrix, &g_ViewMatrix, g_WorldOffset.x - kColumnStep * ColumnOf(position) + dx,
                      g_WorldOffset.y + layout.y,
                      g_WorldOffset.z + side.zSign * (kBillboardZ + kRowStep * RowOf(position)), layout.width,
                      layout.height);
    SetStageTexture(square);
    DrawScreenQuad(quad);
    SetStageTexture(label);
    DrawScreenQuad(quad);
}

void DrawCursorsAndSupportNames() {
    tpCScreenQuad quad;
    if (IsPosition(g_BattleActor))
        DrawBillboard(quad, g_BattleActor, kCursor, 0, g_ResourceStore.g_TexSqBlue,
                      g_ResourceStore.g_TexSelect);
    if (IsPosition(g_BattleTarget))
        DrawBillboard(quad, g_BattleTarget, kCursor, 0, g_ResourceStore.g_TexSqRed,
                      g_ResourceStore.g_TexTarget);
    for (int cell = 1; cell <= kSideUnits; ++cell)
        for (int position : {cell, cell + kSideUnits}) {
            const BattleUnit& unit = g_GameData.m_Units[position - 1];
            if (unit.condition == kCondAbsent || unit.supportOn == -1) continue;
            DrawBillboard(quad, position, kSupportName, SideOf(position).nameDx, g_ResourceStore.g_TexSqGreen,
                          g_ResourceStore.g_TexCommandName[position - 1]);
        }
}

void DrawOverlay() {
    IDirect3DDevice8* device = Device();
    SetTextureTimesDiffuse();
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetVertexShader(kScreenVertexFormat);
    SetAlphaBlend(true);
    if (g_BattleSkill == 0) DrawCursorsAndSupportNames();
    SetAlphaBlend(false);
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
}

void SetUpBattleView() {
    SetupCamera();
    SetWorldTransform(0, 0, 0, 0, 0, 0);
    Device()->SetRenderState(D3DRS_AMBIENT, 0);
    g_App->m_TaskManager.AddTask(2, BattleFieldTask);
    SetCameraPosition(kCameraX, kCameraY, kCameraZ);
}

} // namespace

void BattleUnitsTask(tpTask* task) {
    if (g_GameState == kBattleOver) {
        RemoveTask(task);
        return;
    }
    if (task->step == 0) {
        SetUpBattleView();
        task->step = 1;
        return;
    }
    MoveWorldOffset();
    DrawUnits();
    DrawOverlay();
}

void BattleFieldTask(tpTask* task) {
    if (g_GameState == kBattleOver) {
        RemoveTask(task);
        return;
    }
    if (task->step == 0) {
        g_MapType = MapTypeOfArea(FightingArea());
        LoadMapData(); // a map that cannot be opened leaves the props of the last battle
        SetWorldTransform(0, 0, 0, 0, 0, 0);
        task->step = 1;
    }
    DrawField();
}

void DrawMapProp(uint8_t kind) {
    if (kind < 1 || kind > std::size(kProps)) return;
    const PropRow& row = kProps[kind - 1];
    SetStageTexture(g_ResourceStore.*row.texture);
    DrawWorldQuad(g_QuadStore.*row.quad);
}

bool LoadMapData() {
    const char* path = MapFilePath(g_MapType);
    if (!g_MapFile.Open(path, "rb")) {
        MessageBoxA(nullptr, "マップデータオープンエラー！", "Vantor", MB_ICONWARNING);
        return false;
    }
    delete[] g_MapProps;
    g_MapProps = nullptr;
    g_MapPropCount = 0;
    ReadMapProps(path);
    g_MapFile.Close();
    return true;
}

tpCMesh* GetClassMesh(uint8_t classId) {
    if (classId == 0) return nullptr;
    for (const ClassMeshRow& row : kClassMeshes)
        for (uint8_t id : row.classIds)
            if (id == classId) return &(g_MeshStore.*row.mesh);
    return nullptr;
}
