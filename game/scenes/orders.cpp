// The orders screen: on the world map each party in use is sent to an area, then the orders of all parties
// are confirmed at once and the day's area events begin.
#include "engine/app/application.h"
#include "engine/app/frame_tasks.h"
#include "engine/input/direct_input.h"
#include "engine/sound/direct_music.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/resource_tables.h"
#include "game/scenes/scenes.h"

#include <algorithm>
#include <cstdio>

int32_t g_OrderParty = 1;     // party cursor: 1..3 a party, kConfirmEntry the confirm entry
int32_t g_OrderArea = 0;      // area cursor of party g_OrderParty (1..11); 0: the party cursor is active
int32_t g_OrderAreaSaved = 0; // the party's area before the choice began, restored by X

namespace {

constexpr int32_t kConfirmEntry = 4;
constexpr uint8_t kNoMissionSlot = 1; // the slot of areas without a mission of their own
constexpr COLORREF kShadowBlack = 0x000000;

// Help texts.
constexpr int32_t kHelpOrders = 15;
constexpr int32_t kHelpForcedMission = 16;
constexpr int32_t kHelpOrdersLocked = 41;
constexpr int32_t kHelpClassNeeded = 52;

// The vertical order of the map, from the top down: 11, 7, 5, 6, 4, 1, 9, 2, 10, 3, 8. Area a at a - 1;
// 0 ends the order.
constexpr uint8_t kAreaBelow[kMapAreas] = {9, 10, 8, 1, 6, 4, 5, 0, 2, 3, 7};
constexpr uint8_t kAreaAbove[kMapAreas] = {4, 9, 10, 6, 7, 5, 11, 3, 1, 2, 0};

// A party with no area of the map is first given the lowest of these in which no party stands.
constexpr uint8_t kStartAreas[] = {1, 2, 3};

struct Spot {
    float x, y;
};
struct Scale {
    float x, y;
};

// The screen's layout in pixels. The squares are 16 x 16, so a scale of 4 x 1.1 backs a 64-pixel label.
constexpr struct {
    Spot map{65, 5};
    Scale label{4, 1.1f};
    float missionRow = 20; // below an area's name
    float partyRow = -20;  // above it, one row more for each party already standing there
    Spot partyList{5, 10}; // party p at y + 30 (p - 1)
    float partyListStep = 30;
    Scale box{1, 1.1f};
    Spot formationBack{415, 5};
    Scale formationBackScale{14, 4.5f};
    Spot formation{420, 10}; // cell i at (x + 70 (i mod 3), y + 22 (i div 3))
    Spot formationStep{70, 22};
    Spot confirm{5, 100};
    Spot infoPanel{340, 310};
    Scale infoPanelScale{20, 4};
    Spot infoClass{435, 355};
} kLayout{};

// The lines of the mission panel on the wide text layer.
constexpr int32_t kInfoWidth = 512;
constexpr int32_t kInfoHeight = 64;
constexpr int32_t kInfoX = 8;
constexpr int32_t kInfoLevelY = 4;
constexpr int32_t kInfoRunsY = 18;
constexpr int32_t kInfoForcedY = 32;
constexpr int32_t kInfoClassY = 46;

// The element of a name-texture array for game number n, null outside the array.
template <size_t N>
tpCTexture* NameTexture(tpCTexture (&textures)[N], int n) {
    return n >= 1 && n <= static_cast<int>(N) ? &textures[n - 1] : nullptr;
}

void Draw(tpCTexture* texture, Spot at, Scale scale = {1, 1}) {
    if (texture) g_App->DrawSprite(texture, at.x, at.y, scale.x, scale.y);
}

void PlaySound(IDirectMusicSegment8* segment) { g_Sound.PlaySegment(segment, 0, nullptr, nullptr); }

int PartiesInUse() { return std::min<int>(g_GameData.m_PartyCount, kPartyCount); }

Party& PartyAt(int32_t party) { return g_GameData.m_Parties[party - 1]; }

// The area of the map where a party stands; 0 for none, also for an area the map does not have.
uint8_t MapArea(const Party& party) { return party.area <= kMapAreas ? party.area : 0; }

Spot AreaSpot(uint8_t area) { return {g_AreaX[area - 1], g_AreaY[area - 1]}; }

bool AreaKnown(uint8_t area) { return g_GameData.m_AreaKnown[area - 1] != 0; }

uint8_t AreaSlot(uint8_t area) { return g_GameData.m_AreaSlot[area - 1]; }

// The mission id an active slot holds, 0 for a slot outside 1..10.
uint8_t SlotMissionId(uint8_t slot) {
    return slot >= 1 && slot <= kMissionSlots ? g_GameData.m_ActiveMission[slot - 1] : 0;
}

// The mission of a slot as the map and the info panel show it: none for slot 1 and for an id outside the
// mission table.
const MissionRecord* SlotMission(uint8_t slot) {
    return slot == kNoMissionSlot ? nullptr : g_GameData.GetMission(SlotMissionId(slot));
}

// The lowest start area in which no party in use stands; 0 when every one is taken.
uint8_t FreeStartArea() {
    const Party* parties = g_GameData.m_Parties;
    for (uint8_t area : kStartAreas)
        if (std::none_of(parties, parties + PartiesInUse(),
                         [&](const Party& p) { return MapArea(p) == area; }))
            return area;
    return 0;
}

// The mission text of the area in the message window and the facts of its mission in the info panel.
void ShowAreaMission(uint8_t area) {
    const uint8_t slot = AreaSlot(area);
    g_HelpMessage = SlotMissionId(slot);
    g_SubState = 5;
    RenderMissionInfo(slot);
}

void RemoveSelf(tpTask* task) { g_App->m_TaskManager.RemoveTask(task); }

// ---- Party cursor ----

void PartyDown(tpTask*) {
    if (g_OrderParty > PartiesInUse()) return;
    PlaySound(g_SeCursor);
    g_OrderParty = g_OrderParty == PartiesInUse() ? kConfirmEntry : g_OrderParty + 1;
}

void PartyUp(tpTask*) {
    if (g_OrderParty <= 1) return;
    PlaySound(g_SeCursor);
    g_OrderParty = g_OrderParty == kConfirmEntry ? PartiesInUse() : g_OrderParty - 1;
}

// Opens the area cursor on the chosen party's area; a party with no area first gets a free start area.
void ChooseArea() {
    Party& party = PartyAt(g_OrderParty);
    const uint8_t area = MapArea(party) != 0 ? MapArea(party) : FreeStartArea();
    if (area == 0) {
        PlaySound(g_SeCancel);
        return;
    }
    PlaySound(g_SeDecide);
    g_OrderAreaSaved = party.area;
    party.area = area;
    g_OrderArea = area;
    ShowAreaMission(area);
}

// Confirms the orders of every party; the area events of the day begin.
void ConfirmOrders(tpTask* task) {
    if (!g_GameData.CheckMissionParties() && g_GameData.m_OrdersLocked == 0) {
        PlaySound(g_SeCancel);
        g_HelpMessage = kHelpForcedMission;
        return;
    }
    for (int p = 1; p <= PartiesInUse(); ++p) {
        if (!g_GameData.PartyMeetsMission(static_cast<uint8_t>(p), PartyAt(p).area)) {
            PlaySound(g_SeCancel);
            g_SubState = 0;
            g_HelpMessage = kHelpClassNeeded;
            return;
        }
    }
    g_CurParty = 1;
    g_SubState = 0;
    g_GameState = 6;
    RemoveSelf(task);
    PlaySound(g_SeDecide);
}

void PartyDecide(tpTask* task) {
    if (g_OrderParty == kConfirmEntry)
        ConfirmOrders(task);
    else
        ChooseArea();
}

void LeaveOrders(tpTask* task) {
    PlaySound(g_SeCancel);
    g_GameState = 1;
    g_App->m_TaskManager.AddTask(2, CampTask);
    RemoveSelf(task);
}

// ---- Area cursor ----

void AreaDecide(tpTask*) {
    g_SubState = 0;
    if (g_GameData.m_OrdersLocked != 0) {
        PlaySound(g_SeCancel);
        g_HelpMessage = kHelpOrdersLocked;
    } else if (g_GameData.PartyMeetsMission(static_cast<uint8_t>(g_OrderParty),
                                            static_cast<uint8_t>(g_OrderArea))) {
        PlaySound(g_SeDecide);
        g_OrderArea = 0;
        g_HelpMessage = kHelpOrders;
    } else {
        PlaySound(g_SeCancel);
        g_HelpMessage = kHelpClassNeeded;
    }
}

// Moves the cursor, and the party with it, to the next known area of the order; at its end nothing changes.
void AreaWalk(const uint8_t (&next)[kMapAreas]) {
    uint8_t area = static_cast<uint8_t>(g_OrderArea);
    do
        area = next[area - 1];
    while (area != 0 && !AreaKnown(area));
    if (area == 0) return;
    PlaySound(g_SeCursor);
    g_OrderArea = area;
    PartyAt(g_OrderParty).area = area;
    ShowAreaMission(area);
}

void AreaDown(tpTask*) { AreaWalk(kAreaBelow); }

void AreaUp(tpTask*) { AreaWalk(kAreaAbove); }

void AreaCancel(tpTask*) {
    PlaySound(g_SeCancel);
    PartyAt(g_OrderParty).area = static_cast<uint8_t>(g_OrderAreaSaved);
    g_HelpMessage = kHelpOrders;
    g_OrderArea = 0;
    g_SubState = 0;
}

// The keys of each cursor in the order they are tested; only the first one held is handled.
struct KeyAction {
    const uint8_t* key;
    void (*act)(tpTask* task);
};
const KeyAction kPartyKeys[] = {
    {&g_KeyDown, PartyDown}, {&g_KeyUp, PartyUp}, {&g_KeyZ, PartyDecide}, {&g_KeyX, LeaveOrders}};
const KeyAction kAreaKeys[] = {
    {&g_KeyZ, AreaDecide}, {&g_KeyDown, AreaDown}, {&g_KeyUp, AreaUp}, {&g_KeyX, AreaCancel}};

template <size_t N>
void HandleKeys(const KeyAction (&keys)[N], tpTask* task) {
    for (const KeyAction& k : keys) {
        if (*k.key == 0) continue;
        g_KeyWait = 10 / g_FrameStep;
        k.act(task);
        return;
    }
}

void SetUpOrders(tpTask* task) {
    g_OrderArea = 0;
    g_OrderParty = 1;
    g_HelpMessage = kHelpOrders;
    g_GameData.RebuildAreaSlots();
    g_App->m_TaskManager.AddTask(4, OrdersDrawTask);
    task->step = 1;
}

// ---- Drawing ----

// Every known area with its name and, unless its slot is 1, its mission below it (blue when forced).
void DrawAreas() {
    CResourceStore& store = g_ResourceStore;
    for (uint8_t area = 1; area <= kMapAreas; ++area) {
        if (!AreaKnown(area)) continue;
        const Spot at = AreaSpot(area);
        Draw(&store.g_TexSqBlue, at, kLayout.label);
        Draw(NameTexture(store.g_NameTexArea, area), at);
        const uint8_t slot = AreaSlot(area);
        const MissionRecord* mission = SlotMission(slot);
        tpCTexture* name = NameTexture(store.g_NameTexMission, SlotMissionId(slot));
        if (!mission || !name) continue;
        const Spot row{at.x, at.y + kLayout.missionRow};
        Draw(mission->forced != 0 ? &store.g_TexSqBlue : &store.g_TexSqBlack, row, kLayout.label);
        Draw(name, row);
    }
}

// The label of each party in use above its area; parties in one area stack upwards, the chosen one red.
void DrawPartyLabels() {
    CResourceStore& store = g_ResourceStore;
    for (int p = 1; p <= PartiesInUse(); ++p) {
        const uint8_t area = MapArea(PartyAt(p));
        if (area == 0) continue;
        int before = 0;
        for (int q = 1; q < p; ++q)
            before += MapArea(PartyAt(q)) == area ? 1 : 0;
        const Spot at = AreaSpot(area);
        const Spot label{at.x, at.y + kLayout.partyRow * static_cast<float>(1 + before)};
        Draw(p == g_OrderParty ? &store.g_TexSqRed : &store.g_TexSqBlack, label, kLayout.label);
        Draw(NameTexture(store.g_NameTexUnit, p), label);
    }
}

void DrawPartyList() {
    CResourceStore& store = g_ResourceStore;
    for (int p = 1; p <= PartiesInUse(); ++p) {
        const Spot at{kLayout.partyList.x,
                      kLayout.partyList.y + kLayout.partyListStep * static_cast<float>(p - 1)};
        Draw(p == g_OrderParty ? &store.g_TexBoxB : &store.g_TexBox, at, kLayout.box);
        Draw(NameTexture(store.g_NameTexUnit, p), at);
    }
}

// The nine cells of the chosen party, front row on top, with the class of each unit.
void DrawFormation() {
    CResourceStore& store = g_ResourceStore;
    Draw(&store.g_TexSqBlack, kLayout.formationBack, kLayout.formationBackScale);
    const Party& party = PartyAt(g_OrderParty);
    for (int i = 0; i < kPartyCells; ++i) {
        const Spot at{kLayout.formation.x + kLayout.formationStep.x * static_cast<float>(i % 3),
                      kLayout.formation.y + kLayout.formationStep.y * static_cast<float>(i / 3)};
        Draw(&store.g_TexBox, at);
        const uint8_t unit = party.cells[i];
        if (unit >= 1 && unit <= kRosterSize)
            Draw(NameTexture(store.g_NameTexClass, g_GameData.m_Roster[unit - 1].classId), at);
    }
}

void DrawConfirmEntry() {
    CResourceStore& store = g_ResourceStore;
    Draw(g_OrderParty == kConfirmEntry ? &store.g_TexBoxB : &store.g_TexBox, kLayout.confirm, kLayout.box);
    Draw(&store.g_NameTexCampMenu[5], kLayout.confirm); // "指示完了"
}

// The mission facts of the area under the cursor, with the name of the class its mission needs.
void DrawInfoPanel() {
    CResourceStore& store = g_ResourceStore;
    Draw(&store.g_TexSqBlack, kLayout.infoPanel, kLayout.infoPanelScale);
    Draw(&store.g_TexInfoText, kLayout.infoPanel);
    const MissionRecord* mission = SlotMission(AreaSlot(static_cast<uint8_t>(g_OrderArea)));
    if (mission && mission->requiredClass != 0)
        Draw(NameTexture(store.g_NameTexClass, mission->requiredClass), kLayout.infoClass);
}

} // namespace

void OrdersTask(tpTask* task) {
    if (task->step == 0) SetUpOrders(task);
    if (g_KeyWait != 0 || (g_SubState != 0 && g_SubState != 5)) return;
    if (g_OrderArea == 0)
        HandleKeys(kPartyKeys, task);
    else
        HandleKeys(kAreaKeys, task);
}

void OrdersDrawTask(tpTask* task) {
    if (g_GameState != 4) {
        RemoveSelf(task);
        return;
    }
    Draw(&g_ResourceStore.g_TexMap, kLayout.map);
    DrawAreas();
    DrawPartyLabels();
    DrawPartyList();
    if (g_OrderParty >= 1 && g_OrderParty <= kPartyCount) DrawFormation();
    DrawConfirmEntry();
    if (g_OrderArea != 0) DrawInfoPanel();
}

bool RenderMissionInfo(uint8_t slot) {
    tpCTextLayer& layer = g_ResourceStore.g_TextLayerWide;
    layer.FillRectIMG(0, 0, kInfoWidth, kInfoHeight, kKeyGreen, false);
    const MissionRecord* mission = SlotMission(slot);
    char line[96];
    std::snprintf(line, sizeof line, "作戦レベル：%d", mission ? mission->baseLevel : 0);
    layer.DrawShadowText(line, kInfoX, kInfoLevelY, kShadowBlack);
    if (mission) {
        std::snprintf(line, sizeof line, "実行回数：%d / 攻略に必要な回数 : %d",
                      g_GameData.m_RunCount[slot - 1], mission->timesNeeded);
        layer.DrawShadowText(line, kInfoX, kInfoRunsY, kShadowBlack);
        if (mission->forced != 0)
            layer.DrawShadowText("[強制ミッション]", kInfoX, kInfoForcedY, kShadowBlack);
        if (mission->requiredClass != 0)
            layer.DrawShadowText("NameClass:", kInfoX, kInfoClassY, kShadowBlack);
    }
    return g_ResourceStore.g_TexInfoText.CreateTextureFromBMP(g_App, &layer, kKeyGreen, 255);
}
