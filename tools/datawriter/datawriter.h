// Builds the game's data files from tables in code: for the tests, which write their fixtures into a
// temporary folder, and for the sample data generator.
#pragma once

#include "game/model/records.h"

#include <string>
#include <vector>

namespace datawriter {

// The records packed one after the other.
template <class T>
std::string RecordBytes(const std::vector<T>& records) {
    std::string bytes(T::kSize * records.size(), '\0');
    for (size_t i = 0; i < records.size(); ++i)
        Encode(records[i], reinterpret_cast<uint8_t*>(&bytes[T::kSize * i]));
    return bytes;
}

// A file of a count byte and its records ("data\class.dat", race, item, mission and enemy tables).
template <class T>
std::string TableFile(const std::vector<T>& records) {
    return std::string(1, static_cast<char>(records.size())) + RecordBytes(records);
}

// "data\skill.gsc" or "data\nature.gsc": two 32-bit counts, the records, then the command table.
std::string SkillFile(const std::vector<SkillRecord>& records, const std::vector<EffectCommand>& commands);
// An event script: two 32-bit counts (records, commands), the commands, then the records.
std::string EventFile(const std::vector<EventRecord>& records, const std::vector<EventCommand>& commands);
// One record of an event script as it is written: the face shown from it on (0 keeps the last one), up to
// three text lines and its commands, to which the end command is added (none: the record has no commands).
struct ScriptRecord {
    uint8_t face = 0;
    std::vector<std::string> lines;
    std::vector<EventCommand> commands;
};
// An event script of records in order; their command lists are laid out one after the other. A line longer
// than its field is cut to 59 bytes.
std::string ScriptFile(const std::vector<ScriptRecord>& records);
// A text file of lines, each followed by lineEnd.
std::string TextFile(const std::vector<std::string>& lines, const char* lineEnd = "\r\n");

// Writes bytes to path ('/'-separated, relative to the working directory), creating its folders.
bool WriteFile(const std::string& path, const std::string& bytes);

// Every file CGameData::InitGame reads. Info texts are lists of lines: three or four per entry, as the file's
// entries have them.
struct DataSet {
    std::vector<ClassRecord> classes;
    std::vector<RaceRecord> races;
    std::vector<ItemRecord> items;
    std::vector<SkillRecord> skills;
    std::vector<EffectCommand> skillCommands;
    std::vector<SkillRecord> natures;
    std::vector<EffectCommand> natureCommands;
    std::vector<MissionRecord> missions;
    std::vector<EnemyRecord> enemies;
    std::vector<std::string> classInfo, raceInfo, itemInfo, statusInfo;
    std::vector<std::string> helpInfo, missionInfo, shopInfo;
    const char* lineEnd = "\r\n";
};

// Writes every file of the set under data\ in the working directory; false when one cannot be written.
bool WriteDataSet(const DataSet& set);

// A small set in which every file is present and every id names an entry: two classes, one race, one item,
// two skills, one nature, one mission, one enemy, one entry per info text.
DataSet MinimalDataSet();

} // namespace datawriter
