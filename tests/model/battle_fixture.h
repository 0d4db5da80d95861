// A game object with a data set for battles, and a scripted random generator.
#pragma once

#include "tests/model/model_fixture.h"

#include <vector>

namespace test {

// Replaces crt::rand by scripted values while it lives and counts the draws. A draw beyond the script fails
// the test.
class ScriptedRand {
public:
    explicit ScriptedRand(std::vector<int> values);
    ~ScriptedRand();
    ScriptedRand(const ScriptedRand&) = delete;
    ScriptedRand& operator=(const ScriptedRand&) = delete;

    int Draws() const { return m_Next; }
    // Appends values to the script.
    void Add(const std::vector<int>& values);

private:
    static int Draw();

    std::vector<int> m_Values;
    int m_Next = 0;
};

// An effect command from its opcode and operands.
EffectCommand Cmd(uint8_t opcode, uint8_t b1 = 0, uint8_t b2 = 0, uint8_t b3 = 0, uint8_t b4 = 0,
                  uint8_t b5 = 0, uint8_t b6 = 0, uint8_t b7 = 0);
// A skill or nature record of a kind and nothing else.
SkillRecord Kind(uint8_t kind);

class BattleTest : public ModelTest {
protected:
    // Appends a record to the data set's skill or nature table with its command list (the end command is
    // added); returns the new id. Call before StartBattle.
    int AddSkill(SkillRecord skill, const std::vector<EffectCommand>& commands = {});
    int AddNature(SkillRecord nature, const std::vector<EffectCommand>& commands = {});
    // A kind-2 skill usable from any cell at any enemy (range 7, target flags 0x80 | 7).
    static SkillRecord Attack();

    // Starts the game and clears the field.
    void StartBattle();
    // Every position absent with empty slots.
    void ClearField();
    // A present unit of class 1: condition 1, every parameter 10 and maxVit 10, the given skill in slot 1
    // with no uses limit.
    BattleUnit& Place(int position, int skill = -1);
    BattleUnit& Unit(int position) { return m_Game->m_Units[position - 1]; }
};

} // namespace test
