/*
 * Puts battle tests on a known footing: a data set with extra skills and natures, a field of units
 * with plain values, and a fixed list of random numbers. Records and their command lists go into
 * the data set first, then StartBattle starts the game and empties the field, and Place fills
 * single positions. A ScriptedRand reaches the static draw function through one global pointer, so
 * one instance at a time may live.
 */
#include "tests/model/battle_fixture.h"

#include "platform/crt.h"

#include <algorithm>
#include <cstring>

namespace test {

namespace {

ScriptedRand* g_Script = nullptr;

int AddRecord(std::vector<SkillRecord>& records, std::vector<EffectCommand>& table, SkillRecord record,
              const std::vector<EffectCommand>& commands) {
    // The table's size before the insert is the index of the record's first command: 5 if the
    // table held 5. The id returned below counts from 1.
    record.firstCommand = static_cast<int32_t>(table.size());
    table.insert(table.end(), commands.begin(), commands.end());
    table.push_back({EffectCommand::kEnd, 0, 0, 0, 0, 0, 0, 0});
    records.push_back(record);
    return static_cast<int>(records.size());
}

} // namespace

EffectCommand Cmd(uint8_t opcode, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5, uint8_t b6,
                  uint8_t b7) {
    return {opcode, b1, b2, b3, b4, b5, b6, b7};
}

SkillRecord Kind(uint8_t kind) {
    SkillRecord record = {};
    record.kind = kind;
    return record;
}

ScriptedRand::ScriptedRand(std::vector<int> values) : m_Values(std::move(values)) {
    g_Script = this;
    crt::SetRandSource(Draw);
}

ScriptedRand::~ScriptedRand() {
    crt::SetRandSource(nullptr);
    g_Script = nullptr;
}

void ScriptedRand::Add(const std::vector<int>& values) {
    m_Values.insert(m_Values.end(), values.begin(), values.end());
}

int ScriptedRand::Draw() {
    ScriptedRand& s = *g_Script;
    if (s.m_Next >= static_cast<int>(s.m_Values.size())) {
        ADD_FAILURE() << "draw " << s.m_Next + 1 << " is beyond the script";
        // The count also grows past the end of the script, so Draws() tells the draws made: 3 for
        // two values drawn three times.
        ++s.m_Next;
        return 0;
    }
    return s.m_Values[s.m_Next++];
}

int BattleTest::AddSkill(SkillRecord skill, const std::vector<EffectCommand>& commands) {
    return AddRecord(m_Set.skills, m_Set.skillCommands, skill, commands);
}

int BattleTest::AddNature(SkillRecord nature, const std::vector<EffectCommand>& commands) {
    return AddRecord(m_Set.natures, m_Set.natureCommands, nature, commands);
}

SkillRecord BattleTest::Attack() {
    SkillRecord skill = {};
    skill.kind = kKindAction;
    skill.category = 1;
    skill.range = 7;
    skill.targetFlags = kTargetOtherSide | kReachBits;
    return skill;
}

void BattleTest::StartBattle() {
    StartGame();
    ClearField();
}

void BattleTest::ClearField() {
    for (BattleUnit& unit : m_Game->m_Units) {
        unit = BattleUnit{};
        unit.supportOn = -1;
        std::fill(std::begin(unit.natures), std::end(unit.natures), -1);
        std::fill(std::begin(unit.skills), std::end(unit.skills), -1);
    }
}

BattleUnit& BattleTest::Place(int position, int skill) {
    // Fields not set below, such as commands and uses, keep what they held.
    BattleUnit& unit = Unit(position);
    unit.classId = 1;
    unit.condition = kCondNormal;
    unit.level = 1;
    unit.race = 1;
    std::fill(std::begin(unit.params), std::end(unit.params), 10);
    unit.maxVit = 10;
    unit.skills[0] = skill;
    return unit;
}

} // namespace test
