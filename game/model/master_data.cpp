#include "game/model/master_data.h"

#include "game/model/data_file.h"

#include <algorithm>

namespace {

// A master table file with the boxes its failures show.
struct MasterFile {
    const char* path;
    int maxCount;
    const char* readBox;   // cannot be opened, count too large, or shorter than its count
    const char* memoryBox; // the table cannot be allocated
};

const MasterFile kClassFile = {"data\\class.dat", kMaxClasses, "クラスデータの読み込みに失敗しました！",
                               "クラスデータのメモリの確保に失敗しました！"};
const MasterFile kRaceFile = {"data\\race.dat", kMaxRaces, "種族データの読み込みに失敗しました！",
                              "種族データのメモリの確保に失敗しました！"};
const MasterFile kItemFile = {"data\\item.dat", kMaxItems, "アイテムデータの読み込みに失敗しました！",
                              "アイテムデータのメモリの確保に失敗しました！"};

// The item-info text is also the box of the status texts: there is no text of their own.
const char kItemInfoBox[] = "アイテムインフォデータの読み込みに失敗しました！";

template <class T>
bool LoadMasterTable(tpCFile& file, const MasterFile& entry, std::unique_ptr<T[]>& table, uint8_t& count) {
    TableStatus status = LoadCountedTable(file, entry.path, entry.maxCount, table, count);
    if (status == TableStatus::Ok) return true;
    LogTableFault(status, entry.path);
    ShowWarningBox(status == TableStatus::NoMemory ? entry.memoryBox : entry.readBox);
    return false;
}

// Info texts of the master tables are read in binary mode: a CR before the line feed stays in the line.
template <int Lines>
bool LoadMasterInfo(tpCFile& file, const char* path, const char* box, int tableSize, int entries,
                    std::unique_ptr<InfoText<Lines>[]>& table) {
    if (LoadInfoFile(file, path, "rb", tableSize, entries, table) == TableStatus::Ok) return true;
    ShowWarningBox(box);
    return false;
}

} // namespace

CMasterData::CMasterData() {
    const uint8_t bonus[kParamCount] = {6, 2, 2, 2, 2, 1, 5, 5, 1};
    std::copy(bonus, bonus + kParamCount, m_GrowthBonus);
}

bool CMasterData::LoadClassData() {
    tpCFile file;
    return LoadMasterTable(file, kClassFile, m_Classes, m_ClassCount) &&
           LoadMasterInfo(file, "data\\event\\classinfo.dat",
                          "クラスインフォデータの読み込みに失敗しました！", m_ClassCount + 1, m_ClassCount,
                          m_ClassInfo) &&
           LoadMasterTable(file, kRaceFile, m_Races, m_RaceCount) &&
           LoadMasterInfo(file, "data\\event\\raceinfo.dat", "種族インフォデータの読み込みに失敗しました！",
                          m_RaceCount + 1, m_RaceCount + 1, m_RaceInfo) &&
           LoadMasterTable(file, kItemFile, m_Items, m_ItemCount) &&
           LoadMasterInfo(file, "data\\event\\iteminfo.dat", kItemInfoBox, m_ItemCount + 1, m_ItemCount,
                          m_ItemInfo) &&
           LoadMasterInfo(file, "data\\event\\statusinfo.dat", kItemInfoBox, kStatusTexts, kStatusTexts,
                          m_StatusInfo);
}
