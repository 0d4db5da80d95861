// What the camp's task and its renderers both read of the game object, checked: the learnable-skill list as
// far as the camp uses it, and the texts of fixed-size fields.
#pragma once

#include "game/model/game_data.h"

#include <algorithm>
#include <cstring>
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

// The text of a fixed-size field, read to the field's size at most.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

} // namespace camp
