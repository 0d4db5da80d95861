/*
 * Turns tables of records into the bytes of the game's files and writes them to disk. The file
 * builders touch no disk and return strings; WriteDataSet pairs each string with its path and
 * passes it to WriteFile. ScriptFile first flattens its records into the event and command tables
 * that EventFile then lays out. MinimalDataSet fills a DataSet by hand, with ids that count from
 * 1, so a record inserted before another shifts the ids that must point to the later one.
 */
#include "tools/datawriter/datawriter.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace datawriter {

namespace {

// The scripts and the skill files: a record count and a command count, 32 bits each, then the tables.
std::string TwoCountFile(size_t records, size_t commands, const std::string& tables) {
    // Two counts of four bytes fill this buffer exactly; the codec writes straight into it.
    uint8_t header[8];
    RecordCodec io = RecordCodec::Writer(header);
    int32_t counts[2] = {static_cast<int32_t>(records), static_cast<int32_t>(commands)};
    io.I32s(0, counts);
    return std::string(reinterpret_cast<const char*>(header), sizeof header) + tables;
}

// One info-text entry of Lines lines: first, then empty lines.
template <int Lines>
std::vector<std::string> Entry(const char* first) {
    // Starting with Lines empty strings keeps each entry at a fixed number of lines; Lines must be
    // at least 1.
    std::vector<std::string> lines(Lines);
    lines[0] = first;
    return lines;
}

// Appends whole copies in sequence: a four-line entry repeated 11 times gives 44 lines.
std::vector<std::string> Repeat(const std::vector<std::string>& entry, int times) {
    std::vector<std::string> lines;
    for (int i = 0; i < times; ++i)
        lines.insert(lines.end(), entry.begin(), entry.end());
    return lines;
}

} // namespace

std::string SkillFile(const std::vector<SkillRecord>& records, const std::vector<EffectCommand>& commands) {
    return TwoCountFile(records.size(), commands.size(), RecordBytes(records) + RecordBytes(commands));
}

std::string EventFile(const std::vector<EventRecord>& records, const std::vector<EventCommand>& commands) {
    return TwoCountFile(records.size(), commands.size(), RecordBytes(commands) + RecordBytes(records));
}

std::string ScriptFile(const std::vector<ScriptRecord>& records) {
    std::vector<EventRecord> events;
    std::vector<EventCommand> commands;
    for (const ScriptRecord& record : records) {
        // Zeroing gives a record without commands a firstCommand of 0 and leaves each copied line
        // ended by a zero byte, since strncpy below stops one byte short of the field.
        EventRecord event = {};
        event.face = record.face;
        for (size_t i = 0; i < record.lines.size() && i < kEventLines; ++i)
            std::strncpy(event.lines[i], record.lines[i].c_str(), kInfoLineSize - 1);
        if (!record.commands.empty()) {
            // Counted from 1, since 0 stands for no commands. With lists of two, none and one
            // command the records get 1, 0 and 4: the first list takes three places with its end
            // command.
            event.firstCommand = static_cast<int32_t>(commands.size()) + 1;
            commands.insert(commands.end(), record.commands.begin(), record.commands.end());
            // Without this end mark the list would run on into the next record's commands.
            commands.push_back({EventCommand::kEnd, {}});
        }
        events.push_back(event);
    }
    return EventFile(events, commands);
}

std::string TextFile(const std::vector<std::string>& lines, const char* lineEnd) {
    std::string text;
    for (const std::string& line : lines)
        text += line + lineEnd;
    return text;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::path p(path);
    std::error_code error;
    // A failure here is left to the stream, which then cannot open the file, so the result is
    // false.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), error);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool WriteDataSet(const DataSet& set) {
    const std::pair<const char*, std::string> files[] = {
        {"data/class.dat", TableFile(set.classes)},
        {"data/race.dat", TableFile(set.races)},
        {"data/item.dat", TableFile(set.items)},
        {"data/skill.gsc", SkillFile(set.skills, set.skillCommands)},
        {"data/nature.gsc", SkillFile(set.natures, set.natureCommands)},
        {"data/mission.dat", TableFile(set.missions)},
        {"data/enemy.dat", TableFile(set.enemies)},
        {"data/event/classinfo.dat", TextFile(set.classInfo, set.lineEnd)},
        {"data/event/raceinfo.dat", TextFile(set.raceInfo, set.lineEnd)},
        {"data/event/iteminfo.dat", TextFile(set.itemInfo, set.lineEnd)},
        {"data/event/statusinfo.dat", TextFile(set.statusInfo, set.lineEnd)},
        {"data/event/info.dat", TextFile(set.helpInfo, set.lineEnd)},
        {"data/event/missioninfo.dat", TextFile(set.missionInfo, set.lineEnd)},
        {"data/event/shopinfo.dat", TextFile(set.shopInfo, set.lineEnd)},
    };
    bool ok = true;
    // WriteFile stands before && so that a failed file does not keep the later ones from being
    // written.
    for (const auto& [path, bytes] : files)
        ok = WriteFile(path, bytes) && ok;
    return ok;
}

DataSet MinimalDataSet() {
    DataSet set;

    ClassRecord fighter = {};
    fighter.wage = 10;
    fighter.cost = 2;
    fighter.baseLevel = 1;
    fighter.namedRace = 1;
    fighter.rowType = 6;
    std::memset(fighter.baseParams, 10, sizeof fighter.baseParams);
    std::memset(fighter.raiseCosts, 5, sizeof fighter.raiseCosts);
    fighter.natures[0] = 1;
    fighter.natures[1] = fighter.natures[2] = kNoNature;
    fighter.natureLevels[0] = 1;
    std::memset(fighter.aptitudes, 2, sizeof fighter.aptitudes);
    // Differs from fighter only in requiring class 1, which is fighter itself.
    ClassRecord knight = fighter;
    knight.requiredClass = 1;
    set.classes = {fighter, knight};

    RaceRecord human = {};
    std::memset(human.growthPeriods, 2, sizeof human.growthPeriods);
    std::memset(human.natures, kNoNature, sizeof human.natures);
    human.classRules[0] = human.classRules[1] = 2;
    std::memset(human.aptitudes, 2, sizeof human.aptitudes);
    set.races = {human};

    ItemRecord sword = {};
    sword.price = 5;
    // The second entry of set.skills below, itemSkill, the one with the item category.
    sword.grantedSkill = 2;
    set.items = {sword};

    SkillRecord strike = {};
    strike.kind = kKindAction;
    strike.category = 1;
    strike.range = 7;
    strike.targetFlags = 0x80 | 7;
    std::strcpy(strike.name, "Strike");
    strike.firstCommand = 0;
    // A copy, so both skills share firstCommand 0 and with it the same command list.
    SkillRecord itemSkill = strike;
    itemSkill.category = kItemSkillCategory;
    std::strcpy(itemSkill.name, "Slash");
    set.skills = {strike, itemSkill};
    set.skillCommands = {{1, 22, 10, 0, 0, 0, 0, 0}, {EffectCommand::kEnd, 0, 0, 0, 0, 0, 0, 0}};

    SkillRecord guard = {};
    guard.kind = kKindNature;
    set.natures = {guard};
    set.natureCommands = {{EffectCommand::kEnd, 0, 0, 0, 0, 0, 0, 0}};

    MissionRecord patrol = {};
    patrol.area = 1;
    patrol.timesNeeded = 1;
    patrol.baseLevel = 1;
    patrol.enemies[0] = 1;
    set.missions = {patrol};

    EnemyRecord bandit = {};
    bandit.classId = 1;
    bandit.row = 1;
    bandit.race = 1;
    // The end mark goes into all slots first, then skill 1 replaces the first one; the other order
    // would wipe it.
    std::memset(bandit.skills, EnemyRecord::kSkillsEnd, sizeof bandit.skills);
    bandit.skills[0] = 1;
    set.enemies = {bandit};

    set.classInfo = Repeat(Entry<4>("class"), 2);
    set.raceInfo = Repeat(Entry<4>("race"), 2); // one entry more than races: the named-character list
    set.itemInfo = Entry<3>("item");
    set.statusInfo = Repeat(Entry<4>("status"), 11);
    set.helpInfo = Entry<3>("help");
    set.missionInfo = Entry<3>("mission");
    set.shopInfo = Entry<3>("shop");
    return set;
}

} // namespace datawriter
