/*
 * Loads the skill and nature tables through one shared loader and supplies the labels for attack
 * types and elements. A load reads the whole file, checks its two counts against its length,
 * allocates both tables, then decodes the records and their effect commands. Each record is
 * checked as it is decoded, and the command table is closed with an end command, so a list that
 * starts inside the table cannot run past it. The counts are set last and therefore stay 0 after
 * any failure, which is logged and shown in a message box.
 */
#include "game/model/skill_data.h"

#include "game/model/data_file.h"

namespace {

constexpr size_t kHeaderSize = 8; // record count and command count, 32-bit each
constexpr uint8_t kMaxRequirementCode = 10;

struct SkillFile {
    const char* path;
    const char* openBox;          // cannot be opened, a bad count, or shorter than its counts
    const char* recordMemoryBox;  // the record table cannot be allocated
    const char* commandMemoryBox; // the command table cannot be allocated
};

const SkillFile kSkillFile = {"data\\skill.gsc", "スキルデータファイルのオープンに失敗しました",
                              "スキルデータファイルのメモリ確保に失敗しました",
                              "スキルコマンド情報のメモリ確保に失敗しました"};
const SkillFile kNatureFile = {"data\\nature.gsc", "性質データファイルのオープンに失敗しました",
                               "性質データファイルのメモリ確保に失敗しました",
                               "性質コマンド情報のメモリ確保に失敗しました"};

// Values that no rule can use read as none, so that every later reader may trust the record.
void CheckSkillRecord(SkillRecord& skill, int32_t commandCount) {
    // The index commandCount is that of the end command, so a bad start becomes an empty list.
    // With 40 commands, -1 and 40 both become 40.
    if (skill.firstCommand < 0 || skill.firstCommand >= commandCount) skill.firstCommand = commandCount;
    if (skill.category > kCategoryCount) skill.category = 0;
    for (uint8_t& code : skill.reqCodes)
        if (code > kMaxRequirementCode) code = 0;
}

// The old tables are released first, so a failure leaves none.
TableStatus LoadSkillFile(tpCFile& file, const char* path, std::unique_ptr<SkillRecord[]>& records,
                          int32_t& count, std::unique_ptr<EffectCommand[]>& commands, int32_t& commandCount) {
    records.reset();
    commands.reset();
    count = commandCount = 0;
    if (!file.Open(path, "rb")) return TableStatus::CannotOpen;
    std::vector<uint8_t> bytes = ReadAll(file);
    file.Close();
    int32_t n = 0, m = 0;
    const TableStatus counts = ReadTwoCounts(bytes, n, m);
    if (counts != TableStatus::Ok) return counts;
    // The commands follow directly behind the n records, so their start moves with the record
    // count.
    const size_t commandsAt = kHeaderSize + SkillRecord::kSize * static_cast<size_t>(n);
    if (!HoldsRecords(bytes, kHeaderSize, n, SkillRecord::kSize) ||
        !HoldsRecords(bytes, commandsAt, m, EffectCommand::kSize))
        return TableStatus::TooShort;

    records = AllocTable<SkillRecord>(static_cast<size_t>(n) + 1);
    if (!records) return TableStatus::NoMemory;
    commands = AllocTable<EffectCommand>(static_cast<size_t>(m) + 1);
    if (!commands) {
        // Records without their commands would be half a table, so they go too.
        records.reset();
        return TableStatus::NoCommandMemory;
    }
    for (int32_t i = 0; i < n; ++i) {
        Decode(bytes.data() + kHeaderSize + SkillRecord::kSize * i, records[i]);
        CheckSkillRecord(records[i], m);
    }
    for (int32_t i = 0; i < m; ++i)
        Decode(bytes.data() + commandsAt + EffectCommand::kSize * i, commands[i]);
    // Written at index m, behind the last decoded command: this is the entry that CheckSkillRecord
    // points bad records at.
    commands[m].opcode = EffectCommand::kEnd;
    count = n;
    commandCount = m;
    return TableStatus::Ok;
}

bool LoadSkillTables(tpCFile& file, const SkillFile& entry, std::unique_ptr<SkillRecord[]>& records,
                     int32_t& count, std::unique_ptr<EffectCommand[]>& commands, int32_t& commandCount) {
    TableStatus status = LoadSkillFile(file, entry.path, records, count, commands, commandCount);
    if (status == TableStatus::Ok) return true;
    LogTableFault(status, entry.path);
    if (status == TableStatus::NoMemory)
        ShowWarningBox(entry.recordMemoryBox);
    else if (status == TableStatus::NoCommandMemory)
        ShowWarningBox(entry.commandMemoryBox);
    else
        ShowWarningBox(entry.openBox);
    return false;
}

} // namespace

bool CSkillData::LoadSkillData() {
    tpCFile file;
    // The && stops at the first failure: the nature file is not opened when the skills fail, while
    // skills already loaded stay when the natures fail.
    return LoadSkillTables(file, kSkillFile, m_Skills, m_SkillCount, m_SkillCommands, m_SkillCommandCount) &&
           LoadSkillTables(file, kNatureFile, m_Natures, m_NatureCount, m_NatureCommands,
                           m_NatureCommandCount);
}

const char* CSkillData::GetAttackTypeName(uint8_t attackType) {
    switch (attackType) {
    case 2:
        return "魔術";
    case 3:
        return "秘術";
    case 5:
        return "フォース";
    default:
        return "物理";
    }
}

const char* CSkillData::GetElementName(uint8_t element) {
    // Element 1 is at index 0. Element 0 and numbers above 10 give a full-width space instead.
    static const char* const kNames[] = {"無", "闇", "光", "火", "水", "風", "地", "時", "空", "死"};
    if (element >= 1 && element <= 10) return kNames[element - 1];
    return "　";
}
