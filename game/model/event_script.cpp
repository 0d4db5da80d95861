// The event-script interpreter: opening a script of the day and running it one record per step.
//
// A record's commands run from its first command up to the first end command (opcode 255). Condition blocks
// (opcodes 1 and 10) do not nest: a false block skips forward to the next opcode 9, after which the list goes
// on, or to the next opcode 10, which is tested as a block of its own.
#include "game/model/event_data.h"

#include "engine/file/log.h"
#include "game/model/data_file.h"

#include <algorithm>

namespace {

constexpr size_t kHeaderSize = 8; // record count and command count, 32-bit each

const char kDayStartFile[] = "data\\event\\event.esc";
const char kAreaFile[] = "data\\event\\event_mis.esc";
const char kEndFile[] = "data\\event\\event_end.esc";
const char kWaitFile[] = "data\\event\\event_wait.esc";
const char kInfoFile[] = "data\\event\\event_info.esc";

// The open types from firstType up to the next entry's read path; where they set the trigger party, type
// firstType names party 1.
struct EventFileType {
    int32_t firstType;
    const char* path;
    bool setsTriggerParty;
};

const EventFileType kEventFiles[] = {
    {kEventDayStart, kDayStartFile, false}, {kEventArea, kAreaFile, true},  {kEventEnd, kEndFile, true},
    {kEventEndNoParty, kEndFile, false},    {kEventWait, kWaitFile, false}, {kEventInfo, kInfoFile, false},
};

const EventFileType* FindEventFile(int32_t type) {
    const EventFileType* found = nullptr;
    for (const EventFileType& file : kEventFiles)
        if (type >= file.firstType) found = &file;
    return found;
}

// A script read and checked, not yet in use.
struct Script {
    std::unique_ptr<EventRecord[]> records;
    std::unique_ptr<EventCommand[]> commands;
    int32_t count = 0;
    int32_t commandCount = 0;
};

// Decodes a script file: the two counts, the commands, then the records. A record whose first command lies
// outside the command table gets no commands; repaired counts such records.
TableStatus DecodeScript(const std::vector<uint8_t>& bytes, Script& script, int& repaired) {
    int32_t n = 0, m = 0;
    const TableStatus counts = ReadTwoCounts(bytes, n, m);
    if (counts != TableStatus::Ok) return counts;
    const size_t recordsAt = kHeaderSize + EventCommand::kSize * static_cast<size_t>(m);
    if (!HoldsRecords(bytes, kHeaderSize, m, EventCommand::kSize) ||
        !HoldsRecords(bytes, recordsAt, n, EventRecord::kSize))
        return TableStatus::TooShort;
    script.records = AllocTable<EventRecord>(static_cast<size_t>(n) + 1);
    script.commands = AllocTable<EventCommand>(static_cast<size_t>(m) + 1);
    if (!script.records || !script.commands) return TableStatus::NoMemory;
    for (int32_t k = 0; k < m; ++k)
        Decode(bytes.data() + kHeaderSize + EventCommand::kSize * k, script.commands[k]);
    for (int32_t r = 0; r < n; ++r) {
        EventRecord& record = script.records[r];
        Decode(bytes.data() + recordsAt + EventRecord::kSize * r, record);
        if (record.firstCommand < 0 || record.firstCommand > m) {
            record.firstCommand = 0;
            ++repaired;
        }
    }
    script.count = n;
    script.commandCount = m;
    return TableStatus::Ok;
}

bool LoadScript(const char* path, Script& script) {
    tpCFile file;
    if (!file.Open(path, "rb")) {
        tpCLog::WriteFormat("＞ERROR!! FileOpen[%s]\n", path);
        return false;
    }
    const std::vector<uint8_t> bytes = ReadAll(file);
    file.Close();
    int repaired = 0;
    const TableStatus status = DecodeScript(bytes, script, repaired);
    LogTableFault(status, path);
    if (repaired > 0)
        tpCLog::WriteFormat("＞WARNING!! FileData[%s] %d records start outside the commands: no commands",
                            path, repaired);
    return status == TableStatus::Ok;
}

// Entry v (1-based) of a state array, or null when v lies outside it.
template <size_t N>
uint8_t* EntryAt(uint8_t (&array)[N], int32_t v) {
    return v >= 1 && v <= static_cast<int32_t>(N) ? &array[v - 1] : nullptr;
}

template <size_t N>
uint8_t EntryValue(const uint8_t (&array)[N], int32_t v) {
    return v >= 1 && v <= static_cast<int32_t>(N) ? array[v - 1] : 0;
}

template <size_t N>
void SetEntry(uint8_t (&array)[N], int32_t v, uint8_t value) {
    if (uint8_t* entry = EntryAt(array, v)) *entry = value;
}

// The mission and run count of the slot that triggered the event (none outside the ten slots).
uint8_t CurrentSlotMission(const CEventData& g) { return EntryValue(g.m_ActiveMission, g.m_CurrentSlot); }
uint8_t CurrentSlotRuns(const CEventData& g) { return EntryValue(g.m_RunCount, g.m_CurrentSlot); }

// --- Condition blocks -------------------------------------------------------------------------------------

// A condition code with its test; codes without a value take one operand slot, the others two.
struct ConditionCode {
    int32_t code;
    bool hasValue;
    bool (*holds)(const CEventData& g, int32_t value);
};

const ConditionCode kConditions[] = {
    {5, true, [](const CEventData& g, int32_t n) { return EntryValue(g.m_MissionFlags, n) == 1; }},
    {6, true, [](const CEventData& g, int32_t n) { return EntryValue(g.m_MissionFlags, n) == 0; }},
    {7, true, [](const CEventData& g, int32_t p) { return g.m_Progress == p; }},
    {17, true, [](const CEventData& g, int32_t m) { return CurrentSlotMission(g) == m; }},
    {23, true, [](const CEventData& g, int32_t k) { return CurrentSlotRuns(g) == k; }},
    {24, false, [](const CEventData& g, int32_t) { return g.m_Victory != 0; }},
    {25, false, [](const CEventData& g, int32_t) { return g.m_Victory == 0; }},
    {30, true, [](const CEventData& g, int32_t t) { return g.m_InfoEvent == t; }},
    {33, true, [](const CEventData& g, int32_t d) { return g.m_Turn == d; }},
    {34, true, [](const CEventData& g, int32_t d) { return g.m_Turn >= d; }},
    {35, true, [](const CEventData& g, int32_t d) { return g.m_Turn <= d; }},
    {41, true, [](const CEventData& g, int32_t a) { return g.m_TriggerArea == a; }},
    {46, true, [](const CEventData& g, int32_t v) { return g.m_Counter == v; }},
    {50, true, [](const CEventData& g, int32_t c) { return g.PartyHoldsClass(g.m_TriggerParty, c); }},
};

// The entry of a table of codes (conditions, opcodes) for code, or null.
template <class T, size_t N>
const T* FindCode(const T (&table)[N], int32_t code) {
    for (const T& entry : table)
        if (entry.code == code) return &entry;
    return nullptr;
}

// Every item of the block holds. An unknown code (0 included) takes one slot and holds; an item whose value
// would lie behind the eighth operand fails.
bool BlockHolds(const CEventData& g, const EventCommand& block) {
    int i = 0;
    while (i < kEventOperands) {
        const ConditionCode* condition = FindCode(kConditions, block.operands[i]);
        if (!condition) {
            ++i;
        } else if (!condition->hasValue) {
            if (!condition->holds(g, 0)) return false;
            ++i;
        } else {
            if (i + 1 >= kEventOperands || !condition->holds(g, block.operands[i + 1])) return false;
            i += 2;
        }
    }
    return true;
}

// --- Commands ---------------------------------------------------------------------------------------------

enum Opcode : int32_t {
    kOpIf = 1,
    kOpJump = 8,
    kOpEndIf = 9,
    kOpElseIf = 10,
    kOpFinish = 11,
    kOpEnd = EventCommand::kEnd,
};

// Removes mission v from the first slot holding it; the slots behind move one place forward and the area
// slots follow their slots.
void RemoveMission(CEventData& g, int32_t v) {
    if (v < 1) return;
    uint8_t* slots = g.m_ActiveMission;
    uint8_t* found = std::find(slots, slots + kMissionSlots, v);
    if (found == slots + kMissionSlots) return;
    const int removed = static_cast<int>(found - slots) + 1;
    for (uint8_t* array : {g.m_ActiveMission, g.m_SpareSlot, g.m_RunCount}) {
        std::copy(array + removed, array + kMissionSlots, array + removed - 1);
        array[kMissionSlots - 1] = 0;
    }
    for (uint8_t& areaSlot : g.m_AreaSlot) {
        if (areaSlot == removed)
            areaSlot = 1;
        else if (areaSlot > removed)
            --areaSlot;
    }
}

void AddMission(CEventData& g, int32_t v) {
    if (!g.GetMission(v)) return;
    uint8_t* slots = g.m_ActiveMission;
    uint8_t* free = std::find(slots, slots + kMissionSlots, 0);
    if (free == slots + kMissionSlots) return;
    *free = static_cast<uint8_t>(v);
    g.m_RunCount[free - slots] = 0;
}

void MovePartiesToMission(CEventData& g, int32_t v) {
    const MissionRecord* mission = g.GetMission(v);
    if (!mission) return;
    for (int p = 0; p < std::min<int>(g.m_PartyCount, kPartyCount); ++p)
        g.m_Parties[p].area = mission->area;
    g.m_OrdersLocked = 1;
}

void CountMissionRun(CEventData& g) {
    uint8_t* runs = EntryAt(g.m_RunCount, g.m_CurrentSlot);
    if (runs && *runs < UINT8_MAX) ++*runs;
}

void AddParty(CEventData& g) {
    if (g.m_PartyCount < kPartyCount) ++g.m_PartyCount;
}

void OfferTopic(CEventData& g, int32_t v) {
    if (EntryValue(g.m_TopicState, v) == 0) SetEntry(g.m_TopicState, v, 1);
}

// The opcodes that change the game state, with the first operand v; addressed entries outside their array
// are ignored.
struct EventOpcode {
    int32_t code;
    void (*run)(CEventData& g, int32_t v);
};

const EventOpcode kOpcodes[] = {
    {2, [](CEventData& g, int32_t) { g.m_Progress = AddClamped(g.m_Progress, 1); }},
    {3, [](CEventData& g, int32_t v) { SetEntry(g.m_MissionFlags, v, 1); }},
    {4, [](CEventData& g, int32_t v) { SetEntry(g.m_MissionFlags, v, 0); }},
    {12, [](CEventData& g, int32_t v) { SetEntry(g.m_RaceOffered, v, 1); }},
    {13, [](CEventData& g, int32_t v) { SetEntry(g.m_ClassOffered, v, 1); }},
    {14, AddMission},
    {15, RemoveMission},
    {16, [](CEventData& g, int32_t) { CountMissionRun(g); }},
    {18, [](CEventData& g, int32_t) { g.m_BattleRequested = 1; }},
    {19, [](CEventData& g, int32_t) { AddParty(g); }},
    {20, [](CEventData& g, int32_t v) { g.m_Funds = AddClamped(g.m_Funds, v); }},
    {22, [](CEventData& g, int32_t v) { g.m_CostLimit = v; }},
    {27, [](CEventData& g, int32_t) { g.m_TitleRequested = 1; }},
    {28, [](CEventData& g, int32_t v) { SetEntry(g.m_ItemState, v, 1); }},
    {29, MovePartiesToMission},
    {31, OfferTopic},
    {36, [](CEventData& g, int32_t v) { g.m_Music = v; }},
    {38, [](CEventData& g, int32_t v) { SetEntry(g.m_ItemState, v, 2); }},
    {39, [](CEventData& g, int32_t v) { SetEntry(g.m_AreaKnown, v, 1); }},
    {42, [](CEventData& g, int32_t) { g.RebuildAreaSlots(); }},
    {44, [](CEventData& g, int32_t) { g.m_Counter = 1; }},
    {45, [](CEventData& g, int32_t) { g.m_Counter = -1; }},
    {47, [](CEventData& g, int32_t v) { g.m_Income = AddClamped(g.m_Income, v); }},
    {48, [](CEventData& g, int32_t v) { g.m_Income = AddClamped(g.m_Income, -static_cast<int64_t>(v)); }},
    {49, [](CEventData& g, int32_t) { g.m_CreditsRequested = 1; }},
};

// Runs one command that is no condition block; false when it ends the step. Unknown opcodes do nothing.
bool RunCommand(CEventData& g, const EventCommand& command) {
    const int32_t v = command.operands[0];
    switch (command.opcode) {
    case kOpJump: // a record outside the script ends it
        if (v >= 1 && v <= g.m_EventCount)
            g.m_CurrentEvent = v;
        else
            g.m_EventFinished = 1;
        return false;
    case kOpFinish:
        g.m_EventFinished = 1;
        return false;
    case kOpEnd:
        return false;
    default:
        if (const EventOpcode* opcode = FindCode(kOpcodes, command.opcode)) opcode->run(g, v);
        return true;
    }
}

// Where a false block at command k sends the walk: behind the next opcode 9, or onto the next opcode 10;
// 0 when the list ends first.
int32_t SkipFalseBlock(const CEventData& g, int32_t k) {
    for (++k; k <= g.m_EventCommandCount; ++k) {
        const int32_t opcode = g.m_EventCommands[k - 1].opcode;
        if (opcode == kOpEndIf) return k + 1;
        if (opcode == kOpElseIf) return k;
        if (opcode == kOpEnd) return 0;
    }
    return 0;
}

// Runs the command list that starts at command k (1-based, 0 none) until a command ends the step or the
// command table ends.
void RunCommands(CEventData& g, int32_t k) {
    while (k >= 1 && k <= g.m_EventCommandCount) {
        const EventCommand& command = g.m_EventCommands[k - 1];
        if (command.opcode == kOpIf || command.opcode == kOpElseIf) {
            if (!BlockHolds(g, command)) {
                k = SkipFalseBlock(g, k);
                continue;
            }
        } else if (!RunCommand(g, command)) {
            return;
        }
        ++k;
    }
}

} // namespace

bool CEventData::OpenEventFile(int32_t type) {
    const EventFileType* file = FindEventFile(type);
    if (!file) return false;
    Script script;
    if (!LoadScript(file->path, script)) return false;

    const int32_t party = type - file->firstType + 1;
    m_CurrentSlot = 1;
    if (file->setsTriggerParty) {
        m_TriggerParty = static_cast<uint8_t>(party);
        m_TriggerArea = m_Parties[party - 1].area;
        const uint8_t areaSlot = EntryValue(m_AreaSlot, m_TriggerArea);
        if (areaSlot >= 1 && areaSlot <= kMissionSlots) m_CurrentSlot = areaSlot;
        if (party == 1) m_OrdersLocked = 0;
        if (party == 2) tpCLog::WriteNumber(CurrentSlotMission(*this));
    }
    if (type >= kEventInfo) m_InfoEvent = type - kEventInfo;

    m_Events = std::move(script.records);
    m_EventCommands = std::move(script.commands);
    m_EventCount = script.count;
    m_EventCommandCount = script.commandCount;
    m_CurrentEvent = 0;
    m_Face = 1;
    m_EventFinished = 0;
    m_BattleRequested = 0;
    return true;
}

void CEventData::RunEventStep() {
    const int32_t r = m_CurrentEvent + 1;
    if (r < 1 || r > m_EventCount) {
        m_EventFinished = 1;
        return;
    }
    m_CurrentEvent = r;
    RunCommands(*this, m_Events[r - 1].firstCommand);
    const uint8_t face = m_Events[m_CurrentEvent - 1].face;
    if (face != 0) m_Face = face;
}

const EventRecord& CEventData::ShownRecord() const {
    static const EventRecord kNone = {};
    if (m_CurrentEvent < 1 || m_CurrentEvent > m_EventCount) return kNone;
    return m_Events[m_CurrentEvent - 1];
}
