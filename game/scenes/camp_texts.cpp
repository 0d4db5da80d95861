// The camp's renderers: each clears a text layer of the resource store to the key green, writes numbers or
// texts of the game object on it with a shadow and makes it into a texture that the camp's drawing shows.
#include "engine/app/application.h"
#include "game/model/game_data.h"
#include "game/scenes/camp_lists.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"
#include "platform/win32.h"

#include <cstdio>
#include <span>
#include <string>
#include <vector>

using camp::FieldText;
using camp::kSkillRows;
using camp::LearnableLength;
using camp::LearnableSkill;

namespace {

// The same value fills the layer and is passed as the key when the texture is made, so both uses
// must stay equal. COLORREF stores blue, green, red from the high byte down, and pure green reads
// the same in either order.
constexpr COLORREF kKeyGreen = 0x00FF00;
constexpr uint32_t kOpaque = 255;

CResourceStore& Store() { return g_ResourceStore; }

struct TextSpot {
    int32_t x, y;
};

// The layers are shared between renderers, so text from an earlier call would show through if a
// draw skipped this step.
void ClearLayer(tpCTextLayer& layer) {
    layer.FillRectIMG(0, 0, layer.GetWidth(), layer.GetHeight(), kKeyGreen, false);
}

bool MakeTexture(tpCTexture& texture, tpCTextLayer& layer) {
    return texture.CreateTextureFromBMP(g_App, &layer, kKeyGreen, kOpaque);
}

// One short text at (2, 2) of a cleared layer, made into the texture.
bool RenderLabel(tpCTextLayer& layer, tpCTexture& texture, const char* text) {
    ClearLayer(layer);
    layer.DrawShadowText(text, 2, 2, 0);
    return MakeTexture(texture, layer);
}

// Lines of text at their spots of the wide layer, made into the info text; no lines leave it empty.
bool RenderInfo(std::span<const std::string> lines, std::span<const TextSpot> spots) {
    tpCTextLayer& layer = Store().g_TextLayerWide;
    ClearLayer(layer);
    // The shorter of the two lists ends the loop, so lines without a spot are dropped and spare
    // spots stay blank.
    for (size_t i = 0; i < lines.size() && i < spots.size(); ++i)
        layer.DrawShadowText(lines[i].c_str(), spots[i].x, spots[i].y, 0);
    return MakeTexture(Store().g_TexInfoText, layer);
}

const TextSpot kSkillTextSpots[] = {{8, 4}, {8, 18}, {8, 34}, {8, 48}};
const TextSpot kShopTextSpots[] = {{8, 6}, {8, 26}, {8, 42}};
const TextSpot kClassInfoSpots[] = {{4, 4}, {4, 19}, {4, 34}, {4, 49}};

// The lines of an info entry, none for an entry outside its table.
template <int Lines>
std::vector<std::string> InfoLines(const InfoText<Lines>* text) {
    // A null entry gives an empty list, which RenderInfo turns into a blank texture, replacing the
    // previous text.
    std::vector<std::string> lines;
    if (text)
        for (const auto& line : text->line)
            lines.push_back(FieldText(line));
    return lines;
}

// One header number: its printf format, which must take exactly one int, the party field it reads
// and the texture it fills.
struct HeaderLabel {
    const char* format;
    int32_t CPartyData::*value;
    tpCTexture CResourceStore::*texture;
};

const HeaderLabel kHeaderLabels[] = {
    {"%d Gp", &CPartyData::m_Funds, &CResourceStore::g_TexMoney},
    {"収入:%d", &CPartyData::m_Income, &CResourceStore::g_TexIncome},
    {"%dターン", &CPartyData::m_Turn, &CResourceStore::g_TexTurn},
};

} // namespace

void RenderSkillPage(uint8_t page) {
    for (int i = 0; i < kSkillRows; ++i) {
        // Pages and list entries both count from 1: page 1 starts at entry 1, page 2 at kSkillRows
        // + 1. Page 0 gives only numbers below 1, so every row is skipped.
        const int n = (page - 1) * kSkillRows + i + 1;
        if (n < 1 || n > LearnableLength()) continue; // rows beyond the list keep what they showed
        const SkillRecord* skill = LearnableSkill(n);
        // An entry without a skill record still renders, as an empty name, so its row goes blank.
        const std::string name = skill ? FieldText(skill->name) : std::string();
        if (!RenderLabel(Store().g_TextLayer, Store().g_TexSkillPage[i], name.c_str())) {
            MessageBoxA(nullptr, "テクスチャの作成に失敗しました！", "Vantor", MB_ICONEXCLAMATION | MB_OK);
            return;
        }
    }
}

bool RenderSkillLevels(uint8_t unit) {
    // Units count from 1, so 0 and numbers past the roster are refused before the index is formed.
    if (unit < 1 || unit > kRosterSize) return false;
    const ServantRecord& record = g_GameData.m_Roster[unit - 1];
    for (int c = 1; c <= kCategoryCount; ++c) {
        // Level 0 keeps the dashes; any other level overwrites them with its number.
        char text[8] = "--";
        if (record.categoryLevels[c - 1] != 0)
            std::snprintf(text, sizeof text, "%d", record.categoryLevels[c - 1]);
        if (!RenderLabel(Store().g_TextLayerSmall, Store().g_TexSkillLevel[c - 1], text)) return false;
    }
    return true;
}

bool RenderSkillText(uint8_t entry) {
    // Entry 0 counts as success and leaves the info text as it was, while a nonzero entry without
    // a skill record blanks it.
    if (entry == 0) return true;
    std::vector<std::string> lines;
    if (const SkillRecord* skill = LearnableSkill(entry)) {
        char kind[64];
        std::snprintf(kind, sizeof kind, ": 属性 %s / %s", CSkillData::GetAttackTypeName(skill->attackType),
                      CSkillData::GetElementName(skill->element));
        lines = {FieldText(skill->name), kind, FieldText(skill->text1), FieldText(skill->text2)};
    }
    return RenderInfo(lines, kSkillTextSpots);
}

bool RenderItemText(uint8_t item) {
    const CGameData& g = g_GameData;
    // The table pointer is tested first, so the address of an element is formed only when the
    // table exists and the item is found.
    const bool known = g.m_ItemInfo && g.FindItem(item);
    return RenderInfo(InfoLines(known ? &g.m_ItemInfo[item - 1] : nullptr), kShopTextSpots);
}

bool RenderTopicText(uint8_t topic) {
    // ShopText yields an object whose address is taken, so the null case of InfoLines does not
    // arise here.
    return RenderInfo(InfoLines(&g_GameData.ShopText(topic)), kShopTextSpots);
}

bool RenderPartyLimit() {
    // With no valid party selected, the limit texture keeps its last content and the caller gets
    // false.
    if (g_PlaceParty < 1 || g_PlaceParty > kPartyCount) return false;
    char text[32];
    // A total of 12 under a limit of 20 reads "12/20".
    std::snprintf(text, sizeof text, "%d/%d", g_GameData.m_CostTotal[g_PlaceParty - 1],
                  g_GameData.m_CostLimit);
    return RenderLabel(Store().g_TextLayer, Store().g_TexPartyLimit, text);
}

bool RenderCampHeader() {
    for (const HeaderLabel& label : kHeaderLabels) {
        char text[32];
        // The member access binds tighter than the pointer-to-member operator, so this reads the
        // field that the label names: funds of 500 give "500 Gp".
        std::snprintf(text, sizeof text, label.format, g_GameData.*label.value);
        // All labels go through one layer, so each texture must be made before the next label
        // clears it. A failure stops here and leaves the later labels unchanged.
        if (!RenderLabel(Store().g_TextLayer, Store().*label.texture, text)) return false;
    }
    return true;
}

bool RenderClassInfo(uint8_t classId) {
    const CGameData& g = g_GameData;
    const bool known = g.m_ClassInfo && g.FindClass(classId);
    // Class ids count from 1 while the table counts from 0. An unknown class passes null and so
    // blanks the info text.
    return RenderInfo(InfoLines(known ? &g.m_ClassInfo[classId - 1] : nullptr), kClassInfoSpots);
}
