// The campaign's five event scripts.
//
// Each script's first record is a gate: condition blocks that jump to the scene the moment calls for. A jump
// shows the record it names without running that record's commands, so every scene begins with a record of
// text only, and the records after it carry the commands; the last record of a scene finishes the script.
#include "tools/sampledata/campaign.h"

#include <initializer_list>
#include <utility>

namespace sampledata {

namespace {

using datawriter::ScriptRecord;
using Lines = std::vector<std::string>;

// Script opcodes.
enum Opcode : int32_t {
    kIf = 1,
    kAdvanceProgress = 2,
    kJump = 8,
    kEndIf = 9,
    kElseIf = 10,
    kFinish = 11,
    kOfferRace = 12,
    kOfferClass = 13,
    kAddMission = 14,
    kRemoveMission = 15,
    kCountRun = 16,
    kRequestBattle = 18,
    kAddFunds = 20,
    kSetCostLimit = 22,
    kPutOnSale = 28,
    kOfferTopic = 31,
    kGiveItem = 38,
    kRevealArea = 39,
    kRebuildAreaSlots = 42,
    kAddIncome = 47,
    kRequestCredits = 49,
};

// Condition codes of blocks.
enum Condition : int32_t {
    kProgressIs = 7,
    kSlotMissionIs = 17,
    kRunsAre = 23,
    kBattleWon = 24,
    kInfoTopicIs = 30,
};

// Faces.
constexpr uint8_t kObilia = 1;
constexpr uint8_t kMayor = 3;
constexpr uint8_t kShopkeeper = 4;
constexpr uint8_t kNarration = 250; // no face

EventCommand Cmd(int32_t opcode, std::initializer_list<int32_t> operands = {}) {
    EventCommand command = {opcode, {}};
    int i = 0;
    for (int32_t operand : operands)
        command.operands[i++] = operand;
    return command;
}

// A script under construction: record 1 is the gate, filled in once the scenes it jumps to are known.
class Script {
public:
    Script() : m_Records(1) {}

    // Appends a record; returns its number.
    int32_t Add(uint8_t face, Lines lines, std::vector<EventCommand> commands = {}) {
        m_Records.push_back({face, std::move(lines), std::move(commands)});
        return static_cast<int32_t>(m_Records.size());
    }

    // The gate: the first scene whose conditions hold is shown; with none, the script finishes at once, or
    // shows the fallback scene when there is one.
    void Gate(const std::vector<std::pair<std::vector<int32_t>, int32_t>>& scenes, int32_t fallback = 0) {
        std::vector<EventCommand>& gate = m_Records[0].commands;
        for (const auto& [conditions, scene] : scenes) {
            EventCommand block = {gate.empty() ? kIf : kElseIf, {}};
            for (size_t i = 0; i < conditions.size() && i < kEventOperands; ++i)
                block.operands[i] = conditions[i];
            gate.push_back(block);
            gate.push_back(Cmd(kJump, {scene}));
        }
        gate.push_back(Cmd(kEndIf));
        gate.push_back(fallback ? Cmd(kJump, {fallback}) : Cmd(kFinish));
    }

    CampaignScript Written(const char* path) const { return {path, m_Records}; }

private:
    std::vector<ScriptRecord> m_Records;
};

// "data\event\event.esc": the mornings. Each scene moves the story on by one stage; the script is opened
// again after every scene, so two scenes may follow each other on one morning.
CampaignScript DayStart() {
    Script s;
    const int32_t intro = s.Add(kNarration, {"アルマデルの街。東の空に黒い煙が上っている。",
                                             "妖魔の群れがクオーク砦に迫っているという。"});
    s.Add(kObilia,
          {"オビリア「よく来てくれました、傭兵団の皆さん。」", "「街を守るため、力を貸してください。」"});
    s.Add(kObilia,
          {"オビリア「軍資金として500Gpをお渡しします。」", "「三日ごとに200Gpの援助もいたします。」"},
          {Cmd(kAddFunds, {500}), Cmd(kAddIncome, {200})});
    s.Add(kObilia, {"オビリア「街の者から傭兵を雇ってください。」", "「一部隊のコストは10までです。」"},
          {Cmd(kSetCostLimit, {10}), Cmd(kOfferRace, {kCivil}), Cmd(kOfferClass, {kLightInfantry}),
           Cmd(kOfferClass, {kArcher}), Cmd(kOfferClass, {kHeavyInfantry}),
           Cmd(kOfferClass, {kPriestWarrior})});
    s.Add(kObilia,
          {"オビリア「まずはクオーク砦の東門を守ってください。」", "「部隊指示で砦へ向かわせるのです。」"},
          {Cmd(kRevealArea, {kAlmadel}), Cmd(kRevealArea, {kQuarkFort}), Cmd(kAddMission, {kStandBy}),
           Cmd(kAddMission, {kEastGate}), Cmd(kRebuildAreaSlots), Cmd(kAdvanceProgress), Cmd(kFinish)});

    const int32_t gateHeld = s.Add(kNarration, {"東門を守り抜いた傭兵団の名は、街に広まった。"});
    s.Add(kObilia,
          {"オビリア「妖魔は闇精霊の木に巣を作ったようです。」", "「二度叩いて、根絶やしにしてください。」"},
          {Cmd(kRevealArea, {kDarkSpiritTree}), Cmd(kAddMission, {kGoblinHunt}), Cmd(kRebuildAreaSlots)});
    s.Add(kObilia, {"オビリア「槍兵も雇えるよう手配しました。」", "「一部隊のコストは13まで広げます。」"},
          {Cmd(kOfferClass, {kSpearman}), Cmd(kSetCostLimit, {13}), Cmd(kAdvanceProgress), Cmd(kFinish)});

    const int32_t forestCleared =
        s.Add(kNarration, {"闇精霊の木から妖魔の姿が消えた。", "捕らえた妖魔は、深淵の洞窟の名を口にした。"});
    s.Add(kObilia,
          {"オビリア「中尉は深淵の洞窟に潜んでいるそうです。」", "「総攻撃で、この戦を終わらせましょう。」"},
          {Cmd(kRevealArea, {kAbyssCave}), Cmd(kAddMission, {kFinalAssault}), Cmd(kRebuildAreaSlots)});
    s.Add(kObilia, {"オビリア「一部隊のコストは16までとします。」", "「準備を整えてから向かってください。」"},
          {Cmd(kSetCostLimit, {16}), Cmd(kAdvanceProgress), Cmd(kFinish)});

    const int32_t merchant =
        s.Add(kShopkeeper, {"店主「やあ、噂の傭兵団だね。」", "「街の外れに店を出したよ。」"});
    s.Add(kShopkeeper,
          {"店主「加速装置と無の指輪が入ったところさ。」", "「情報もある。陣営の堕店で見ておくれ。」"},
          {Cmd(kPutOnSale, {kAccelerator}), Cmd(kPutOnSale, {kVoidRing}), Cmd(kOfferTopic, {kMayorsRequest}),
           Cmd(kOfferTopic, {kAlchemist}), Cmd(kOfferTopic, {kMagician}), Cmd(kAdvanceProgress),
           Cmd(kFinish)});

    s.Gate({{{kProgressIs, kNewGame}, intro},
            {{kProgressIs, kGateHeld}, gateHeld},
            {{kProgressIs, kForestCleared}, forestCleared},
            {{kProgressIs, kAssaultOrdered}, merchant}});
    return s.Written("data/event/event.esc");
}

// "data\event\event_mis.esc": a party arrives in its area. A mission there asks for its battle; an area
// without one only tells that all is quiet (the wait event follows).
CampaignScript AreaEvents() {
    Script s;
    const int32_t gate =
        s.Add(kNarration, {"クオーク砦の東門。", "丘の向こうから妖魔の群れが押し寄せてくる！"});
    s.Add(kNarration, {"「来るぞ、構えろ！」"}, {Cmd(kRequestBattle), Cmd(kFinish)});
    const int32_t forest = s.Add(kNarration, {"闇精霊の木。ねじれた枝の陰に妖魔が潜む。"});
    s.Add(kNarration, {"妖魔の群れが襲いかかってきた！"}, {Cmd(kRequestBattle), Cmd(kFinish)});
    const int32_t cave = s.Add(kNarration, {"深淵の洞窟の最奥。", "魔族の将、中尉が待ち構えていた。"});
    s.Add(kNarration, {"中尉「傭兵ごときが、よくぞここまで来た。」", "「まとめて闇に還してくれる！」"},
          {Cmd(kRequestBattle), Cmd(kFinish)});
    const int32_t checkpoint = s.Add(kNarration, {"ミルダ関所。妖魔と雇われの銃使いが陣取っている。"});
    s.Add(kNarration, {"「重装歩兵を先頭に、関所を取り戻せ！」"}, {Cmd(kRequestBattle), Cmd(kFinish)});
    const int32_t quiet = s.Add(kNarration, {"部隊は目的地に着いた。", "あたりに敵の気配はない。"});
    s.Add(kNarration, {"部隊はしばらく様子を見ることにした。"}, {Cmd(kFinish)});

    s.Gate({{{kSlotMissionIs, kEastGate}, gate},
            {{kSlotMissionIs, kGoblinHunt}, forest},
            {{kSlotMissionIs, kFinalAssault}, cave},
            {{kSlotMissionIs, kCheckpoint}, checkpoint}},
           quiet);
    return s.Written("data/event/event_mis.esc");
}

// "data\event\event_end.esc": after a party's battle. A victory counts a run of the mission and pays its
// reward; a mission carried out as often as it needs is removed.
CampaignScript EndEvents() {
    Script s;
    const int32_t gateWon = s.Add(kNarration, {"東門を守り抜いた！"});
    s.Add(kObilia, {"オビリア「お見事です。」", "「報酬の300Gpをお受け取りください。」"},
          {Cmd(kCountRun), Cmd(kAddFunds, {300}), Cmd(kIf, {kRunsAre, 1}), Cmd(kRemoveMission, {kEastGate}),
           Cmd(kAdvanceProgress), Cmd(kEndIf), Cmd(kFinish)});

    const int32_t forestWon = s.Add(kNarration, {"妖魔の巣をひとつ焼き払った！"});
    const int32_t forestDone = forestWon + 2;
    s.Add(kObilia, {"オビリア「報酬の200Gpです。」", "「妖魔はまだ残っています。もう一度お願いします。」"},
          {Cmd(kCountRun), Cmd(kAddFunds, {200}), Cmd(kIf, {kRunsAre, 2}), Cmd(kJump, {forestDone}),
           Cmd(kEndIf), Cmd(kFinish)});
    s.Add(kObilia, {"オビリア「報酬の200Gpです。」", "「これで闇精霊の木の妖魔は一掃されました！」"});
    s.Add(kObilia, {"オビリア「明日、次の手を考えましょう。」"},
          {Cmd(kRemoveMission, {kGoblinHunt}), Cmd(kAdvanceProgress), Cmd(kFinish)});

    const int32_t caveWon = s.Add(kNarration, {"中尉は倒れ、妖魔の群れは東の山へ逃げ去った。"});
    s.Add(kObilia, {"オビリア「ついにやりましたね！」", "「報酬の1000Gpです。街を代表して礼を言います。」"},
          {Cmd(kCountRun), Cmd(kAddFunds, {1000}), Cmd(kRemoveMission, {kFinalAssault}),
           Cmd(kAdvanceProgress)});
    s.Add(kObilia,
          {"オビリア「アルマデルに平和が戻りました。」", "「あなた方の名は長く語り継がれるでしょう。」"},
          {Cmd(kRequestCredits), Cmd(kFinish)});

    const int32_t checkpointWon = s.Add(kNarration, {"ミルダ関所を取り戻した！"});
    s.Add(kMayor, {"市長「ありがとう。礼に強化装甲を差し上げよう。」", "「それと、300Gpだ。」"},
          {Cmd(kCountRun), Cmd(kAddFunds, {300}), Cmd(kGiveItem, {kPlatedArmour}),
           Cmd(kRemoveMission, {kCheckpoint}), Cmd(kFinish)});

    const int32_t lost = s.Add(kNarration, {"部隊は押し返され、街へ退いた。"});
    s.Add(kObilia, {"オビリア「無事でなによりです。」", "「態勢を整えて出直しましょう。」"}, {Cmd(kFinish)});

    s.Gate({{{kBattleWon, kSlotMissionIs, kEastGate}, gateWon},
            {{kBattleWon, kSlotMissionIs, kGoblinHunt}, forestWon},
            {{kBattleWon, kSlotMissionIs, kFinalAssault}, caveWon},
            {{kBattleWon, kSlotMissionIs, kCheckpoint}, checkpointWon}},
           lost);
    return s.Written("data/event/event_end.esc");
}

// "data\event\event_wait.esc": a party in an area without a mission.
CampaignScript WaitEvent() {
    Script s;
    s.Gate({}, s.Add(kNarration, {"部隊は街に留まり、次の指示を待った。"}));
    s.Add(kNarration, {"兵たちは束の間の休息をとった。"}, {Cmd(kFinish)});
    return s.Written("data/event/event_wait.esc");
}

// "data\event\event_info.esc": the information topics bought in the shop.
CampaignScript InfoEvents() {
    Script s;
    const int32_t mayor =
        s.Add(kMayor, {"市長「あなた方が噂の傭兵団か。」", "「ミルダ関所が妖魔に奪われてしまったのだ。」"});
    s.Add(kMayor, {"市長「重装歩兵を連れて取り戻してはくれまいか。」"},
          {Cmd(kRevealArea, {kMildaCheckpoint}), Cmd(kAddMission, {kCheckpoint}), Cmd(kRebuildAreaSlots),
           Cmd(kFinish)});
    const int32_t alchemist = s.Add(kShopkeeper, {"店主「錬金術師が鎧を卸してくれることになった。」"});
    s.Add(kShopkeeper, {"店主「強化装甲を店に並べておくよ。」"},
          {Cmd(kPutOnSale, {kPlatedArmour}), Cmd(kFinish)});
    const int32_t magician = s.Add(kShopkeeper, {"店主「旅の魔道士が街に来ているよ。」"});
    s.Add(kShopkeeper, {"店主「腕は確かだ。雇ってみるといい。」"}, {Cmd(kOfferClass, {kMage}), Cmd(kFinish)});

    s.Gate({{{kInfoTopicIs, kMayorsRequest}, mayor},
            {{kInfoTopicIs, kAlchemist}, alchemist},
            {{kInfoTopicIs, kMagician}, magician}});
    return s.Written("data/event/event_info.esc");
}

} // namespace

std::vector<CampaignScript> CampaignScripts() {
    return {DayStart(), AreaEvents(), EndEvents(), WaitEvent(), InfoEvents()};
}

} // namespace sampledata
