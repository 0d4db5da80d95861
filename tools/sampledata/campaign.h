// The sample campaign: the band hired by the city of Almadel drives a goblin army back to its lair. Its
// tables, texts and event scripts, with the ids that tie them together. Every id names the entry of the
// game's fixed vocabulary that carries the same number (class 3 is "重装歩兵", area 7 "深淵の洞窟", ...).
#pragma once

#include "tools/datawriter/datawriter.h"

#include <string>
#include <vector>

namespace sampledata {

enum CampaignClass : uint8_t {
    kLightInfantry = 1, // 軽装歩兵
    kArcher,            // 弓兵
    kHeavyInfantry,     // 重装歩兵
    kShadowSoldier,     // 暗兵
    kMage,              // 魔道士
    kPriestWarrior,     // 神官戦士
    kSpearman,          // 槍兵
    kBrawler,           // 格闘家
    kSealCaster,        // 印術士
    kSamurai,           // 武士
    kLesserGoblin,      // 下級妖魔
    kGunner,            // ガンナー
    kLieutenant,        // 中尉: the goblin army's commander, a named character of the demon race
    kClassCount = kLieutenant,
};

enum CampaignRace : uint8_t {
    kCivil = 1, // シヴィル
    kDemon,     // 魔族
    kAngel,     // 天使
    kForestFolk,
    kBeastFolk,
    kSeaKing,
    kScaleFolk,
    kGoblin, // 妖魔
    kRaceCount = kGoblin,
};

enum CampaignItem : uint8_t {
    kAccelerator = 1, // 加速装置
    kVoidRing,        // 無の指輪
    kPlatedArmour,    // 強化装甲
    kItemCount = kPlatedArmour,
};

enum CampaignMission : uint8_t {
    kStandBy = 1,  // 待機: the placeholder of slot 1, which also stands for "no mission"
    kEastGate,     // 東門防衛
    kGoblinHunt,   // 妖魔退治
    kFinalAssault, // 総攻撃: its victory ends the campaign with the staff roll
    kCheckpoint,   // 関所奪回: offered by the mayor's request bought in the shop
    kMissionCount = kCheckpoint,
};

enum CampaignArea : uint8_t {
    kAlmadel = 1,         // アルマデル: the home city
    kQuarkFort = 2,       // クオーク砦
    kMildaCheckpoint = 3, // ミルダ関所
    kDarkSpiritTree = 6,  // 闇精霊の木
    kAbyssCave = 7,       // 深淵の洞窟
};

// Information topics the shop offers (their prices are fixed by the program).
enum CampaignTopic : uint8_t {
    kMayorsRequest = 2, // 市長依頼
    kAlchemist = 3,     // 錬金術師
    kMagician = 4,      // 魔術師
};

// Stages of the story (the progress counter). The shop opens at kShopOpen.
enum CampaignProgress : int32_t {
    kNewGame = 1,
    kDefendingGate = 2,
    kGateHeld = 3,
    kHuntingGoblins = 4,
    kForestCleared = 5,
    kAssaultOrdered = 6,
    kShopOpen = 7,
    kCampaignWon = 8,
};

// The tables and the info, help, mission and shop texts (every file CGameData::InitGame reads). A name or
// description that does not fit its field of a skill or nature record is cut and added to overlong.
datawriter::DataSet CampaignTables(std::vector<std::string>& overlong);
void AddCampaignTexts(datawriter::DataSet& set);

// An event script and the file it is written to ('/'-separated, relative to the set's root).
struct CampaignScript {
    const char* path;
    std::vector<datawriter::ScriptRecord> records;
};
std::vector<CampaignScript> CampaignScripts();

// "data\event\opening.dat": the cards of the opening scene, four lines each.
std::vector<std::string> OpeningText();

} // namespace sampledata
