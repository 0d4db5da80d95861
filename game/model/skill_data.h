// CSkillData: the skill and nature tables with their effect-command tables (a member of CBattleData).
#pragma once

#include "game/model/records.h"

#include <cstdint>
#include <memory>

class CSkillData {
public:
    CSkillData() = default;
    CSkillData(const CSkillData&) = delete;
    CSkillData& operator=(const CSkillData&) = delete;

    // Reads "data\skill.gsc" and "data\nature.gsc". A failure shows its box and returns false at once.
    bool LoadSkillData();

    // The label of a skill's attack type (its byte 5) and of its element (byte 6).
    static const char* GetAttackTypeName(uint8_t attackType);
    static const char* GetElementName(uint8_t element);

    // Records: id n at index n - 1, count + 1 entries. Command tables: count + 1 entries, the last one an end
    // command (opcode 255); a record whose first command lies outside its table points at that end command
    // after loading, so every list ends inside its table. Categories above 45 read as 0 and requirement codes
    // above 10 as 0 (no requirement).
    std::unique_ptr<SkillRecord[]> m_Skills;
    std::unique_ptr<SkillRecord[]> m_Natures;
    std::unique_ptr<EffectCommand[]> m_SkillCommands;
    std::unique_ptr<EffectCommand[]> m_NatureCommands;
    int32_t m_SkillCount = 0;
    int32_t m_SkillCommandCount = 0;
    int32_t m_NatureCount = 0;
    int32_t m_NatureCommandCount = 0;
};
