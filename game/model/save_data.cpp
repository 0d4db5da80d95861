// The save files "data\save\save1.dat" to "save8.dat": the campaign state, packed little-endian, 442 + 184 x
// n bytes for n hired units. The master data is not saved.
#include "game/model/game_data.h"

#include "engine/file/log.h"
#include "game/model/data_file.h"
#include "platform/crt.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr size_t kSaveBaseSize = 442;
constexpr size_t kMaxSaveSize = kSaveBaseSize + ServantRecord::kSize * kRosterSize;

size_t SaveSize(int32_t rosterCount) { return kSaveBaseSize + ServantRecord::kSize * rosterCount; }

// The field list of a save file. State is the game object when saving and SaveImage when checking a file.
template <class State>
void SyncSave(RecordCodec& io, State& s, int32_t rosterCount) {
    io.I32(0, s.m_Turn);
    io.I32(4, s.m_Funds);
    io.I32(8, s.m_RosterCount);
    for (int32_t u = 0; u < rosterCount; ++u) {
        RecordCodec unit = io.At(12 + ServantRecord::kSize * u);
        Sync(unit, s.m_Roster[u]);
    }
    const size_t t = ServantRecord::kSize * rosterCount; // the fields behind the roster move with it
    for (int p = 0; p < kPartyCount; ++p) {
        RecordCodec party = io.At(12 + t + Party::kSize * p);
        Sync(party, s.m_Parties[p]);
    }
    io.U8(42 + t, s.m_PartyCount);
    io.I32s(43 + t, s.m_CostTotal);
    io.I32(55 + t, s.m_CostLimit);
    io.I32(59 + t, s.m_Counter);
    io.I32(63 + t, s.m_Income);
    io.U8(67 + t, s.m_OrdersLocked);
    io.I32(68 + t, s.m_Progress);
    io.U8s(72 + t, s.m_ActiveMission);
    io.U8s(82 + t, s.m_SpareSlot);
    io.U8s(92 + t, s.m_RunCount);
    io.U8s(102 + t, s.m_MissionFlags);
    io.U8s(202 + t, s.m_ClassOffered);
    io.U8s(302 + t, s.m_RaceOffered);
    io.U8s(332 + t, s.m_ItemState);
    io.U8s(362 + t, s.m_ItemHolder);
    io.U8s(392 + t, s.m_TopicState);
    io.U8s(422 + t, s.m_AreaKnown);
}

// A save file decoded for checking, before it may replace the game's state.
struct SaveImage {
    int32_t m_Turn, m_Funds, m_RosterCount;
    ServantRecord m_Roster[kRosterSize];
    Party m_Parties[kPartyCount];
    uint8_t m_PartyCount;
    int32_t m_CostTotal[kPartyCount], m_CostLimit, m_Counter, m_Income;
    uint8_t m_OrdersLocked;
    int32_t m_Progress;
    uint8_t m_ActiveMission[kMissionSlots], m_SpareSlot[kMissionSlots], m_RunCount[kMissionSlots];
    uint8_t m_MissionFlags[kMissionFlags], m_ClassOffered[kClassOffers], m_RaceOffered[kMaxRaces];
    uint8_t m_ItemState[kMaxItems], m_ItemHolder[kMaxItems], m_TopicState[kTopicCount],
        m_AreaKnown[kAreaCount];
};

template <size_t N>
bool IdsValid(const int32_t (&ids)[N], int32_t count) {
    for (int32_t id : ids)
        if (id != -1 && (id < 1 || id > count)) return false;
    return true;
}

bool UnitIdsValid(const ServantRecord& unit, const CGameData& game) {
    return unit.classId >= 1 && unit.classId <= game.m_ClassCount && unit.race >= 1 &&
           unit.race <= game.m_RaceCount && unit.item <= game.m_ItemCount &&
           IdsValid(unit.natures, game.m_SkillData.m_NatureCount) &&
           IdsValid(unit.skills, game.m_SkillData.m_SkillCount);
}

// Counters below what the game ever writes: days and points never fall below 0, the event counter below -1
// (switched off), experience below what a level-up leaves.
bool CountersValid(const SaveImage& s) { return s.m_Turn >= 0 && s.m_Counter >= -1; }

bool UnitCountersValid(const ServantRecord& unit) {
    return unit.exp >= CPartyData::LowestExp(unit.level) && unit.statPoints >= 0 && unit.skillPoints >= 0;
}

// What makes a decoded save unusable, or null: every id must name an entry of the loaded tables, the
// formations and item holders must agree with the units' own party and item fields, and no counter may hold
// a value the game cannot write.
const char* FindSaveFault(const SaveImage& s, const CGameData& game) {
    const int n = s.m_RosterCount;
    if (!CountersValid(s)) return "counters";
    if (s.m_PartyCount < 1 || s.m_PartyCount > kPartyCount) return "party count";
    int placed[kRosterSize + 1] = {}; // cells each roster number stands in
    for (int p = 0; p < kPartyCount; ++p) {
        const Party& party = s.m_Parties[p];
        if (party.area > kAreaCount) return "party area"; // 0: the party stands nowhere yet
        for (uint8_t u : party.cells) {
            if (u == 0) continue;
            if (u > n || s.m_Roster[u - 1].party != p + 1 || ++placed[u] > 1) return "formation";
        }
    }
    for (int u = 1; u <= n; ++u) {
        const ServantRecord& unit = s.m_Roster[u - 1];
        if (!UnitIdsValid(unit, game)) return "unit ids";
        if (!UnitCountersValid(unit)) return "counters";
        if ((unit.party != 0) != (placed[u] == 1)) return "formation";
        if (unit.item != 0 && s.m_ItemHolder[unit.item - 1] != u) return "item holder";
    }
    for (int k = 1; k <= kMaxItems; ++k) {
        const int holder = s.m_ItemHolder[k - 1];
        if (holder != 0 && (holder > n || s.m_Roster[holder - 1].item != k)) return "item holder";
    }
    for (uint8_t mission : s.m_ActiveMission)
        if (mission > game.m_MissionCount) return "mission";
    return nullptr;
}

// Decodes a whole file into image, or names why its size does not fit its roster count.
const char* DecodeSave(const std::vector<uint8_t>& bytes, SaveImage& image) {
    if (bytes.size() < kSaveBaseSize) return "size";
    RecordCodec io = RecordCodec::Reader(bytes.data());
    int32_t n = 0;
    io.I32(8, n);
    if (n < 0 || n > kRosterSize || bytes.size() != SaveSize(n)) return "size";
    SyncSave(io, image, n);
    return nullptr;
}

constexpr const char* kSaveFolder = "data\\save";

std::string SavePath(uint8_t slot, const char* extension) {
    char path[32];
    std::snprintf(path, sizeof path, "%s\\save%d.%s", kSaveFolder, slot, extension);
    return path;
}

// A file stream whose end of writing is checked: the buffered bytes must reach the disk, not only the file,
// and the close must succeed.
class CSaveFile : public tpCFile {
public:
    bool FinishWriting() {
        if (!m_Stream) return false;
        bool ok = crt::fsync(m_Stream) == 0 && !std::ferror(m_Stream);
        ok = std::fclose(m_Stream) == 0 && ok;
        m_Stream = nullptr;
        return ok;
    }
};

bool SlotValid(uint8_t slot) { return slot >= 1 && slot <= kSaveSlots; }

// Reads a slot's whole file; false when the slot names no file that can be opened.
bool ReadSaveFile(uint8_t slot, std::vector<uint8_t>& bytes) {
    tpCFile file;
    if (!SlotValid(slot) || !file.Open(SavePath(slot, "dat").c_str(), "rb")) return false;
    bytes = ReadAll(file, kMaxSaveSize + 1);
    file.Close();
    return true;
}

// Decodes and checks a file read whole: null when it may replace the game's state, else why not.
const char* CheckSave(const std::vector<uint8_t>& bytes, SaveImage& image, const CGameData& game) {
    const char* fault = DecodeSave(bytes, image);
    return fault ? fault : FindSaveFault(image, game);
}

} // namespace

bool CGameData::OnSaveData(uint8_t slot) {
    tpCLog::Write("■ Start -OnSaveData.");
    if (!SlotValid(slot) || m_RosterCount < 0 || m_RosterCount > kRosterSize) {
        tpCLog::WriteFormat(">>ERROR!! -OnSaveData! slot %d, %d units\n", slot, m_RosterCount);
        return false;
    }
    std::vector<uint8_t> bytes(SaveSize(m_RosterCount));
    RecordCodec io = RecordCodec::Writer(bytes.data());
    SyncSave(io, *this, m_RosterCount);

    crt::mkdir("data");
    crt::mkdir(kSaveFolder);
    const std::string path = SavePath(slot, "dat");
    const std::string temp = SavePath(slot, "tmp");
    CSaveFile file;
    if (!file.Open(temp.c_str(), "wb")) {
        tpCLog::Write(">>ERROR!! -NotOpendFile!\n");
        return false;
    }
    bool written = file.Write(bytes.data(), static_cast<unsigned>(bytes.size())) == bytes.size();
    written = file.FinishWriting() && written;
    const bool renamed = written && crt::rename(temp.c_str(), path.c_str()) == 0;
    if (!renamed) crt::remove(temp.c_str());
    // The rename stands after a power loss only once the folder is on the disk.
    if (!renamed || crt::fsyncdir(kSaveFolder) != 0) {
        tpCLog::Write(">>ERROR!! -NotWrittenFile!\n");
        return false;
    }
    tpCLog::Write("■ Complete -OnSaveData.\n");
    return true;
}

bool CGameData::OnLoadData(uint8_t slot) {
    tpCLog::Write("■ Start -OnLoadData.");
    std::vector<uint8_t> bytes;
    if (!ReadSaveFile(slot, bytes)) {
        tpCLog::Write(" -NotOpendFile!\n");
        return false;
    }
    SaveImage image{};
    if (const char* fault = CheckSave(bytes, image, *this)) {
        tpCLog::WriteFormat(">>ERROR!! -OnLoadData! %s\n", fault);
        return false;
    }
    ResetPartyData();
    RecordCodec io = RecordCodec::Reader(bytes.data());
    SyncSave(io, *this, image.m_RosterCount);
    RebuildAreaSlots();
    tpCLog::Write("■ Complete -OnLoadData.");
    return true;
}

CGameData::SaveCheck CGameData::CheckSaveData(uint8_t slot) const {
    std::vector<uint8_t> bytes;
    if (!ReadSaveFile(slot, bytes)) return SaveCheck::kNoFile;
    SaveImage image{};
    if (const char* fault = CheckSave(bytes, image, *this)) {
        tpCLog::WriteFormat(">>ERROR!! -CheckSaveData! slot %d: %s", slot, fault);
        return SaveCheck::kRefused;
    }
    return SaveCheck::kUsable;
}
