// The sample campaign read and played by the game model itself: the loaders take every file without a
// complaint, every script runs to its end in every situation its gates tell apart, and a band hired with
// the first day's offers wins its first battle and plays the campaign to the staff roll.
#include "game/model/game_data.h"
#include "platform/crt.h"
#include "platform/host/headless/headless.h"
#include "tests/sampledata/sample_fixture.h"
#include "tests/support/files.h"
#include "tools/sampledata/campaign.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace sampledata;

constexpr int kWorldMapAreas = 11; // the areas the map and the orders screen can show
constexpr int kMaxSteps = 100;     // a script that has not finished by then runs in circles

class SampleCampaign : public test::SampleDataTest {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        headless::Reset();
        m_Game = std::make_unique<CGameData>();
    }

    void StartGame() { ASSERT_TRUE(m_Game->InitGame()); }

    std::vector<std::string> LogLines() const {
        std::istringstream log(test::ReadFile("log.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }

    // Every log line that reports a fault of the data.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> complaints;
        for (const std::string& line : LogLines())
            if (line.find("ERROR") != std::string::npos || line.find("WARNING") != std::string::npos)
                complaints.push_back(line);
        return complaints;
    }

    // Opens a script and steps it as the event task does: the first record, then one record per key press
    // until it has finished. The number of records shown; 0 when it finished in its first record.
    int Play(int32_t type) {
        CGameData& g = *m_Game;
        if (!g.OpenEventFile(type)) {
            ADD_FAILURE() << "script type " << type << " does not open";
            return 0;
        }
        g.RunEventStep();
        int shown = 0;
        while (!g.m_EventFinished) {
            if (++shown > kMaxSteps) {
                ADD_FAILURE() << "script type " << type << " does not finish";
                break;
            }
            g.RunEventStep();
        }
        return shown;
    }

    // The day's events: the day-start script again and again until it has nothing to show.
    void PlayMorning() {
        for (int i = 0; i < 10; ++i)
            if (Play(kEventDayStart) == 0) return;
        ADD_FAILURE() << "the day-start script never comes to rest";
    }

    // Hires a unit of race 1 and class c and places it into party 1 at the first cell its row allows.
    // False when the funds, the roster or the cost limit refuse it.
    bool Hire(uint8_t c) {
        CGameData& g = *m_Game;
        const uint8_t u = g.FindFreeRosterSlot();
        if (u == 0 || g.m_Funds < g.FindClass(c)->wage) return false;
        g.HireUnit(u, kCivil, c);
        for (uint8_t cell = 1; cell <= kPartyCells; ++cell)
            if (g.m_Parties[0].cells[cell - 1] == 0 && g.CanPlaceInRow(c, cell))
                return g.SetPartyMember(1, cell, u);
        return false;
    }

    // Sends party 1 to an area the way the orders screen confirms it.
    void SendTo(uint8_t area) {
        CGameData& g = *m_Game;
        g.m_Parties[0].area = area;
        g.RebuildAreaSlots();
        EXPECT_TRUE(g.PartyMeetsMission(1, area));
    }

    // The area of the first active mission after the placeholder of slot 1, 0 when none.
    uint8_t NextMissionArea() const {
        const CGameData& g = *m_Game;
        for (int slot = 2; slot <= kMissionSlots; ++slot)
            if (const MissionRecord* mission = g.GetMission(g.m_ActiveMission[slot - 1]))
                return mission->area;
        return 0;
    }

    int EnemiesPresent() const {
        const BattleUnit* enemies = &m_Game->m_Units[kPartyCells];
        return static_cast<int>(std::count_if(enemies, enemies + kPartyCells,
                                              [](const BattleUnit& u) { return u.condition != 0; }));
    }

    std::unique_ptr<CGameData> m_Game;
};

// --- Battles, played through the rules the way the battle scene drives them --------------------------------

// The positions one pass of an action hits, by the skill's target flags: a column, a row, whole sides or the
// target alone.
std::vector<uint8_t> PassTargets(const SkillRecord& skill, uint8_t actor, uint8_t t) {
    std::vector<uint8_t> hit;
    if (skill.targetFlags & 0x10) {
        for (int k = 0; k < 3; ++k)
            if (t + 3 * k <= kPositions) hit.push_back(static_cast<uint8_t>(t + 3 * k));
    } else if (skill.targetFlags & 0x08) {
        for (int k = 0; k < 3; ++k)
            hit.push_back(static_cast<uint8_t>(3 * ((t - 1) / 3) + 1 + k));
    } else if (skill.targetFlags & 0x20) {
        const bool enemyActor = actor > kPartyCells;
        for (uint8_t side : {uint8_t(0x40), uint8_t(0x80)}) {
            if (!(skill.targetFlags & side)) continue;
            const bool enemySide = (side == 0x40) == enemyActor;
            for (int p = 1; p <= kPartyCells; ++p)
                hit.push_back(static_cast<uint8_t>(p + (enemySide ? kPartyCells : 0)));
        }
    } else {
        hit.push_back(t);
    }
    return hit;
}

// The target a command is stored with: a column skill names its column's front cell, a row skill its row's
// first cell (support skills keep the chosen cell).
uint8_t StoredTarget(const SkillRecord& skill, uint8_t t) {
    const int base = t > kPartyCells ? kPartyCells : 0;
    int cell = t - base - 1;
    if (skill.targetFlags & 0x10) cell %= 3;
    if (skill.targetFlags & 0x08) cell = 3 * (cell / 3);
    return static_cast<uint8_t>(base + cell + 1);
}

// One actor's action: its use spent, then one pass (two or three for repeating skills), each hitting the
// pass's targets; a later pass first replaces a fallen target.
void Act(CGameData& g, uint8_t actor, uint8_t slot, uint8_t target) {
    const SkillRecord& skill = *g.SlotSkill(g.m_Units[actor - 1], slot);
    g.ApplySkillUse(actor, slot);
    const int passes = 1 + ((skill.targetMode & 0x06) ? 1 : 0) + ((skill.targetMode & 0x04) ? 1 : 0);
    for (int pass = 0; pass < passes; ++pass) {
        if (pass > 0 && g.m_Units[target - 1].condition == 0) {
            const bool down = target > kPartyCells;
            for (int i = 0; i < kPositions; ++i) {
                const uint8_t p = static_cast<uint8_t>(down ? kPositions - i : i + 1);
                if (g.CanTarget(actor, slot, p, false)) {
                    target = p;
                    break;
                }
            }
        }
        for (uint8_t p : PassTargets(skill, actor, target))
            g.ResolveAction(actor, slot, p);
    }
}

// Every player unit that can take a command attacks with the first of its skills that reaches an enemy.
void CommandParty(CGameData& g) {
    for (uint8_t p = 1; p <= kPartyCells; ++p) {
        const BattleUnit& unit = g.m_Units[p - 1];
        if (unit.condition == kCondAbsent || unit.condition == kCondPalsy) continue;
        for (uint8_t slot = 1; slot <= kUnitSlots; ++slot) {
            const SkillRecord* skill = g.SlotSkill(unit, slot);
            if (!skill || skill->kind != kKindAction || !(skill->targetFlags & 0x80) ||
                !g.CanUseSkill(p, slot))
                continue;
            uint8_t target = 0;
            for (uint8_t t = 1; t <= kPositions && !target; ++t)
                if (g.CanTarget(p, slot, t, false)) target = t;
            if (!target) continue;
            g.SetAttackCommand(p, slot, StoredTarget(*skill, target));
            break;
        }
    }
}

// Plays rounds until the battle is over (at most maxRounds); true when the player won.
bool FightBattle(CGameData& g, int maxRounds = 40) {
    for (int round = 0; round < maxRounds; ++round) {
        g.ResetRound();
        CommandParty(g);
        g.StartActiveStep();
        for (uint8_t a = g.NextActor(); a != kNoPosition; a = g.NextActor()) {
            const BattleUnit& unit = g.m_Units[a - 1];
            const bool special = unit.specialSlot != 0;
            const uint8_t slot = special ? unit.specialSlot : unit.attackSlot;
            if (slot == 0) continue;
            Act(g, a, slot, special ? unit.specialTarget : unit.attackTarget);
            if (g.IsBattleOver()) return g.m_Victory != 0;
        }
        if (g.IsBattleOver()) return g.m_Victory != 0;
    }
    return false;
}

// --- Loading
// ------------------------------------------------------------------------------------------------

TEST_F(SampleCampaign, InitGameReadsEveryFileWithoutAComplaint) {
    StartGame();
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    EXPECT_TRUE(headless::Boxes().empty());

    const CGameData& g = *m_Game;
    EXPECT_EQ(g.m_ClassCount, kClassCount);
    EXPECT_EQ(g.m_RaceCount, kRaceCount);
    EXPECT_EQ(g.m_ItemCount, kItemCount);
    EXPECT_EQ(g.m_MissionCount, kMissionCount);
    for (int m = 1; m <= g.m_MissionCount; ++m) {
        EXPECT_GE(g.GetMission(m)->area, 1) << "mission " << m;
        EXPECT_LE(g.GetMission(m)->area, kWorldMapAreas) << "mission " << m;
        EXPECT_STRNE(g.MissionText(m).line[0], "") << "mission " << m;
    }
    for (int k = 1; k <= g.m_ItemCount; ++k)
        EXPECT_EQ(g.FindSkill(g.m_Items[k - 1].grantedSkill)->category, kItemSkillCategory) << "item " << k;
}

// A skill or nature whose list starts outside its table, or runs off it without an end command, would be
// read as an empty list.
TEST_F(SampleCampaign, EverySkillAndNatureListEndsInItsTable) {
    StartGame();
    const CSkillData& s = m_Game->m_SkillData;
    const struct {
        const char* table;
        const SkillRecord* records;
        int count;
        const EffectCommand* commands;
        int commandCount;
    } tables[] = {
        {"skill", s.m_Skills.get(), s.m_SkillCount, s.m_SkillCommands.get(), s.m_SkillCommandCount},
        {"nature", s.m_Natures.get(), s.m_NatureCount, s.m_NatureCommands.get(), s.m_NatureCommandCount},
    };
    for (const auto& t : tables)
        for (int i = 0; i < t.count; ++i) {
            const int first = t.records[i].firstCommand;
            ASSERT_LT(first, t.commandCount) << t.table << " " << i + 1;
            const EffectCommand* end = std::find_if(t.commands + first, t.commands + t.commandCount,
                                                    [](const EffectCommand& c) { return c.opcode == 255; });
            EXPECT_NE(end, t.commands + t.commandCount) << t.table << " " << i + 1;
            EXPECT_STRNE(t.records[i].name, "") << t.table << " " << i + 1;
        }
}

// Every class a race may be hired as starts with a skill of the table in its first slot.
TEST_F(SampleCampaign, EveryHireableClassStartsWithASkill) {
    StartGame();
    CGameData& g = *m_Game;
    for (uint8_t r = 1; r <= g.m_RaceCount; ++r)
        for (uint8_t c = 1; c <= g.m_ClassCount; ++c) {
            if (g.m_Races[r - 1].classRules[c - 1] != 2) continue;
            ASSERT_TRUE(g.InitGame());
            g.m_Funds = 1000;
            g.HireUnit(1, r, c);
            const ServantRecord& unit = g.m_Roster[0];
            ASSERT_EQ(unit.classId, c);
            EXPECT_NE(g.FindSkill(unit.skills[0]), nullptr) << "race " << int(r) << " class " << int(c);
            EXPECT_NE(g.FindClass(c)->namedRace, 0);
        }
}

// --- Scripts
// ------------------------------------------------------------------------------------------------

// Each script in every situation its gates tell apart: it opens, runs to its end, and an area or end script
// always shows something (finishing in its first record would send the day to the camp).
TEST_F(SampleCampaign, EveryScriptRunsToItsEndInEverySituation) {
    StartGame();
    CGameData& g = *m_Game;
    g.m_Parties[0].area = kAlmadel;
    for (int32_t progress = kNewGame; progress <= kCampaignWon; ++progress) {
        ASSERT_TRUE(g.InitGame());
        g.m_Progress = progress;
        const int shown = Play(kEventDayStart);
        const bool scene = progress == kNewGame || progress == kGateHeld || progress == kForestCleared ||
                           progress == kAssaultOrdered;
        EXPECT_EQ(shown > 0, scene) << "progress " << progress;
        EXPECT_EQ(g.m_Progress, scene ? progress + 1 : progress);
    }
    for (uint8_t mission = 0; mission <= kMissionCount; ++mission)
        for (uint8_t won = 0; won <= 1; ++won) {
            ASSERT_TRUE(g.InitGame());
            g.m_ActiveMission[0] = mission;
            g.m_Victory = won;
            EXPECT_GT(Play(kEventArea), 0) << "mission " << int(mission);
            EXPECT_EQ(g.m_BattleRequested, mission > kStandBy) << "mission " << int(mission);
            EXPECT_GT(Play(kEventEnd), 0) << "mission " << int(mission);
            const bool counted = won && mission > kStandBy;
            EXPECT_EQ(g.m_RunCount[0] != 0 || g.m_ActiveMission[0] != mission, counted) << int(mission);
            EXPECT_EQ(g.m_CreditsRequested, counted && mission == kFinalAssault)
                << "mission " << int(mission);
        }
    EXPECT_GT(Play(kEventEndNoParty), 0);
    EXPECT_GT(Play(kEventWait), 0);
    for (int32_t topic = 1; topic <= 10; ++topic) {
        const bool sold = topic == kMayorsRequest || topic == kAlchemist || topic == kMagician;
        EXPECT_EQ(Play(kEventInfo + topic) > 0, sold) << "topic " << topic;
    }
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// --- The first day and the first battle -------------------------------------------------------------------

TEST_F(SampleCampaign, TheFirstDayLeavesAHireablePartyAndABattle) {
    StartGame();
    PlayMorning();
    CGameData& g = *m_Game;
    EXPECT_EQ(g.m_Progress, kDefendingGate);
    EXPECT_GT(g.m_Funds, 0);
    EXPECT_GT(g.m_Income, 0);
    EXPECT_GT(g.m_CostLimit, 0);
    EXPECT_EQ(g.m_ActiveMission[0], kStandBy);

    // The offered classes the offered race may take; each can be hired and placed alone within the limit.
    std::vector<uint8_t> hireable;
    for (uint8_t c = 1; c <= g.m_ClassCount; ++c)
        if (g.m_ClassOffered[c - 1] && g.m_RaceOffered[kCivil - 1] &&
            g.m_Races[kCivil - 1].classRules[c - 1] == 2)
            hireable.push_back(c);
    ASSERT_FALSE(hireable.empty());
    for (uint8_t c : hireable) {
        EXPECT_LE(g.FindClass(c)->cost, g.m_CostLimit) << "class " << int(c);
        EXPECT_LE(g.FindClass(c)->wage, g.m_Funds) << "class " << int(c);
    }
    ASSERT_TRUE(Hire(hireable.front()));
    EXPECT_LE(g.m_CostTotal[0], g.m_CostLimit);

    const uint8_t area = NextMissionArea();
    ASSERT_NE(area, 0);
    EXPECT_NE(g.m_AreaKnown[area - 1], 0);
    SendTo(area);
    EXPECT_TRUE(g.CheckMissionParties());
    EXPECT_GT(Play(kEventArea), 0);
    ASSERT_TRUE(g.m_BattleRequested);
    g.SetUpBattle(1);
    EXPECT_GT(EnemiesPresent(), 0);
    EXPECT_EQ(g.m_Units[0].condition, kCondNormal);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// A party of the first day's classes, as many as the cost limit takes, wins the first battle whatever the
// draws of the generator.
TEST_F(SampleCampaign, TheFirstPartyWinsTheFirstBattle) {
    StartGame();
    PlayMorning();
    CGameData& g = *m_Game;
    for (uint8_t c : {kHeavyInfantry, kLightInfantry, kArcher})
        ASSERT_TRUE(Hire(c)) << "class " << int(c);
    SendTo(NextMissionArea());
    for (unsigned seed = 1; seed <= 20; ++seed) {
        crt::srand(seed);
        g.SetUpBattle(1);
        ASSERT_EQ(EnemiesPresent(), 3);
        EXPECT_TRUE(FightBattle(g)) << "seed " << seed;
    }
}

// --- The whole campaign ----------------------------------------------------------------------------------

// A player who keeps one party filled up to the cost limit with the offered classes, spends every point on
// STR, VIT and CON, buys what the shop offers, and sends the party to the first mission it can take.
class PlayedCampaign : public SampleCampaign {
protected:
    // The classes the player hires, most wanted first.
    static constexpr uint8_t kWanted[] = {kHeavyInfantry, kPriestWarrior, kLightInfantry,
                                          kArcher,        kSpearman,      kMage};

    void HireToTheLimit() {
        CGameData& g = *m_Game;
        for (uint8_t c : kWanted) {
            const ClassRecord& cls = *g.FindClass(c);
            if (g.m_ClassOffered[c - 1] && g.m_CostTotal[0] + cls.cost <= g.m_CostLimit) Hire(c);
        }
    }

    void SpendPoints() {
        CGameData& g = *m_Game;
        for (uint8_t u = 1; u <= g.m_RosterCount; ++u)
            for (bool raised = true; raised;) {
                raised = false;
                for (int row : {kStr + 1, kVit + 1, kCon + 1})
                    raised = g.RaiseParam(u, row) || raised;
            }
    }

    void Shop() {
        CGameData& g = *m_Game;
        for (int32_t topic = 1; topic <= 10; ++topic)
            if (g.BuyInfo(topic)) {
                ++m_TopicsBought;
                EXPECT_GT(Play(kEventInfo + topic), 0) << "topic " << topic;
            }
        for (int32_t item = 1; item <= g.m_ItemCount; ++item)
            if (g.BuyItem(item)) ++m_ItemsBought;
    }

    // The area of the first mission after slot 1 that the party may be sent to, else the home city.
    uint8_t ChooseArea() const {
        const CGameData& g = *m_Game;
        for (int slot = 2; slot <= kMissionSlots; ++slot) {
            const MissionRecord* mission = g.GetMission(g.m_ActiveMission[slot - 1]);
            if (mission && (mission->requiredClass == 0 || g.PartyHoldsClass(1, mission->requiredClass)))
                return mission->area;
        }
        return kAlmadel;
    }

    // One day; false once the campaign has asked for the staff roll.
    bool PlayDay() {
        CGameData& g = *m_Game;
        PlayMorning();
        HireToTheLimit();
        SpendPoints();
        Shop();
        SendTo(ChooseArea());
        EXPECT_TRUE(g.CheckMissionParties()) << "day " << g.m_Turn;
        EXPECT_GT(Play(kEventArea), 0);
        if (g.m_BattleRequested) {
            g.SetUpBattle(1);
            (FightBattle(g) ? m_Victories : m_Defeats)++;
            for (uint8_t cell = 1; cell <= kPartyCells; ++cell)
                g.GainExp(1, cell);
            EXPECT_GT(Play(kEventEnd), 0);
            if (g.m_CreditsRequested) return false;
        } else {
            EXPECT_EQ(g.m_AreaSlot[g.m_Parties[0].area - 1], 1);
            EXPECT_GT(Play(kEventWait), 0);
        }
        g.AdvanceTurn();
        if (g.m_Turn % 3 == 0) g.PayWages();
        return true;
    }

    int m_Victories = 0;
    int m_Defeats = 0;
    int m_TopicsBought = 0;
    int m_ItemsBought = 0;
};

TEST_F(PlayedCampaign, EndsWithTheStaffRoll) {
    StartGame();
    for (unsigned seed = 1; seed <= 5; ++seed) {
        ASSERT_TRUE(m_Game->InitGame());
        crt::srand(seed);
        m_Victories = m_Defeats = 0;
        int days = 0;
        while (PlayDay() && ++days < 40) {
        }
        CGameData& g = *m_Game;
        ASSERT_TRUE(g.m_CreditsRequested) << "seed " << seed << ": " << m_Victories << " won, " << m_Defeats
                                          << " lost in " << days << " days";
        EXPECT_EQ(g.m_Progress, kCampaignWon);
        // East gate once, the goblin hunt twice, the final assault; the mayor's checkpoint when taken.
        EXPECT_GE(m_Victories, 4) << "seed " << seed;
        EXPECT_LE(m_Defeats, 2) << "seed " << seed;
        // After the roll the day-start script has nothing more to show: the game returns to the opening.
        EXPECT_EQ(Play(kEventDayStart), 0);
    }
    EXPECT_GT(m_TopicsBought, 0);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

} // namespace
