// What the camp's task, its renderers and its drawing read of the game object, checked: the learnable-skill
// list as far as the camp uses it, the ids its item and topic lists offer, and the texts of fixed-size
// fields.
#pragma once

#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace camp {

constexpr int kListPositions = 255; // list positions reach the renderers as 8-bit values
constexpr int kSkillRows = 10;      // rows of a skill page

inline int LearnableLength() {
    const CGameData& g = g_GameData;
    return g.m_Learnable ? std::clamp(g.m_LearnableCount, 0, kListPositions) : 0;
}

// The skill at a 1-based position of the learnable-skill list, null outside the list or the skill table.
inline const SkillRecord* LearnableSkill(int position) {
    if (position < 1 || position > LearnableLength()) return nullptr;
    return g_GameData.FindSkill(g_GameData.m_Learnable[position - 1]);
}

// The last id the item lists (the shop's and the equip list) and the topic list offer: a list shows, and its
// cursor reaches, only ids the game object holds that have a name to show.
inline int LastListedItem() {
    return std::min<int>(g_GameData.m_ItemCount, std::size(g_ResourceStore.g_NameTexItem));
}
inline int LastListedTopic() { return std::min<int>(kTopicCount, std::size(g_ResourceStore.g_NameTexTopic)); }

// The text of a fixed-size field, read to the field's size at most.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

} // namespace camp
