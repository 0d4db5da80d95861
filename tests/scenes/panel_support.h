// What the tests of the camp's drawing and of the unit panels share: sprite draws as (name, x, y, sx, sy)
// rows, the texels of a texture, a reference text texture, and a fixture that loads the game and puts back
// the master records a test changes (the master data is loaded once per program).
#pragma once

#include "engine/app/application.h"
#include "engine/graphics/camera.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"
#include "tests/support/scene_harness.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace panels {

struct Draw {
    std::string name;
    float x, y;
    float sx = 1.0f, sy = 1.0f;
};

inline bool operator==(const Draw& a, const Draw& b) {
    auto near = [](float p, float q) { return std::fabs(p - q) < 1e-4f; };
    return a.name == b.name && near(a.x, b.x) && near(a.y, b.y) && near(a.sx, b.sx) && near(a.sy, b.sy);
}

inline void PrintTo(const Draw& d, std::ostream* os) {
    *os << "{" << d.name << ", " << d.x << ", " << d.y << ", " << d.sx << ", " << d.sy << "}";
}

inline std::vector<Draw> DrawsOf(const std::vector<scene::SpriteDraw>& sprites) {
    std::vector<Draw> draws;
    for (const scene::SpriteDraw& s : sprites)
        draws.push_back({s.texture, s.x, s.y, s.sx, s.sy});
    return draws;
}

// The lists one after the other.
inline std::vector<Draw> Join(std::initializer_list<std::vector<Draw>> parts) {
    std::vector<Draw> all;
    for (const std::vector<Draw>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A line of text at (x, y) in a layer cleared to green, made a texture as the renderers make theirs.
struct TextLine {
    std::string text;
    int x, y;
};
inline std::unique_ptr<tpCTexture> ReferenceText(tpCTextLayer& layer, const std::vector<TextLine>& lines) {
    layer.FillRectIMG(0, 0, layer.m_Width, layer.m_Height, 0x00FF00, false);
    for (const TextLine& line : lines)
        layer.DrawShadowText(line.text.c_str(), line.x, line.y, 0);
    auto texture = std::make_unique<tpCTexture>();
    EXPECT_TRUE(texture->CreateTextureFromBMP(g_App, &layer, 0x00FF00, 255));
    return texture;
}

// The game loaded on the sample set, the roster, the parties and the battle units emptied, every cursor
// of the camp and the battle at 0; the master records as they were loaded come back after the test.
class PanelTest : public scene::SceneTest {
protected:
    void SetUp() override {
        scene::SceneTest::SetUp();
        // The wide layer is the opening's; these tests make it as the opening does, before
        // the loading that draws the wait help into it.
        tpCTextLayer& wide = g_ResourceStore.g_TextLayerWide;
        ASSERT_TRUE(wide.CreateSurface(512, 64));
        wide.m_Font = CreateFontA(14, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN, nullptr);
        wide.m_PreviousFont = SelectObject(wide.m_MemoryDC, wide.m_Font);
        wide.m_TextColour = 0xFFFFFF;
        ASSERT_TRUE(LoadGame());
        CGameData& d = g_GameData;
        ASSERT_GE(d.m_SkillData.m_SkillCount, 3);
        ASSERT_GE(d.m_SkillData.m_NatureCount, 2);
        m_Skills.assign(d.m_SkillData.m_Skills.get(),
                        d.m_SkillData.m_Skills.get() + d.m_SkillData.m_SkillCount);
        m_Natures.assign(d.m_SkillData.m_Natures.get(),
                         d.m_SkillData.m_Natures.get() + d.m_SkillData.m_NatureCount);
        m_ItemCount = d.m_ItemCount;
        std::fill(std::begin(d.m_Units), std::end(d.m_Units), BattleUnit{});
        d.m_LearnableCount = 0;
        for (int32_t* cursor :
             {&g_CampMenu, &g_CampChara, &g_FormParty, &g_FormPos, &g_CharaCmd, &g_SkillPage, &g_SkillRow,
              &g_EquipRow, &g_PlaceParty, &g_FormCell, &g_ShopMenu, &g_ShopItem, &g_ShopInfo, &g_ClassPick,
              &g_BattleActor, &g_BattleTarget, &g_BattleSlot})
            *cursor = 0;
    }

    void TearDown() override {
        CGameData& d = g_GameData;
        std::copy(m_Skills.begin(), m_Skills.end(), d.m_SkillData.m_Skills.get());
        std::copy(m_Natures.begin(), m_Natures.end(), d.m_SkillData.m_Natures.get());
        d.m_ItemCount = m_ItemCount;
        d.m_LearnableCount = 0;
        scene::SceneTest::TearDown();
    }

    static SkillRecord& Skill(int id) { return g_GameData.m_SkillData.m_Skills[id - 1]; }
    static SkillRecord& Nature(int id) { return g_GameData.m_SkillData.m_Natures[id - 1]; }

    // A texture of the store made from a cleared layer, for the textures other renderers fill.
    static void Fill(tpCTexture& texture) {
        tpCTextLayer& layer = g_ResourceStore.g_TextLayer;
        layer.FillRectIMG(0, 0, 64, 16, 0x00FF00, false);
        layer.DrawShadowText("x", 2, 2, 0);
        ASSERT_TRUE(texture.CreateTextureFromBMP(g_App, &layer, 0x00FF00, 255));
    }

private:
    std::vector<SkillRecord> m_Skills;
    std::vector<SkillRecord> m_Natures;
    uint8_t m_ItemCount = 0;
};

} // namespace panels
