// CEventData: the event script being run, its requests to the scenes, and the missions with their slots.
#pragma once

#include "game/model/party_data.h"

#include <cstdint>
#include <memory>

constexpr int kMissionSlots = 10;
constexpr int kMissionFlags = 100;
constexpr int kMissionTexts = 30;
constexpr int kShopTexts = 20;
constexpr int32_t kNoFace = 250;

// The script types of OpenEventFile.
enum EventType : int32_t {
    kEventDayStart = 1,   // "data\event\event.esc"
    kEventArea = 2,       // 2..4: the area event of party type - 1, "event_mis.esc"
    kEventEnd = 5,        // 5..7: the event of party type - 4 after its battle, "event_end.esc"
    kEventEndNoParty = 8, // "event_end.esc" with no trigger party set
    kEventWait = 9,       // a party in an area without a mission, "event_wait.esc"
    kEventInfo = 10,      // 10 and above: the event of info topic type - 10, "event_info.esc"
};

class CEventData : public CPartyData {
public:
    CEventData() = default;

    // Reads "data\mission.dat" and the mission and shop texts. A mission whose area lies outside 1..20
    // refuses the file; required classes and enemy ids are checked once everything is loaded.
    bool LoadMission();
    // Clears the slots, the mission flags and the title and credits requests; progress becomes 1.
    bool ResetMissions();
    // Every area slot becomes 1, then each slot holding a mission names its area (a later slot wins).
    void RebuildAreaSlots();

    // Loads the script of a type (EventType) and starts it: no record shown yet, face 1. A script that cannot
    // be opened or read logs its line and returns false, and everything stays as it was. The title and
    // credits requests are left as they are.
    bool OpenEventFile(int32_t type);
    // Runs the next record: its commands, then its face. A step with no record left finishes the script.
    void RunEventStep();

    // False when a slot's mission must be carried out and no party in use stands in its area.
    bool CheckMissionParties() const;
    // True when party p may be sent to area a: the mission whose slot a's area slot names needs no class, or
    // the party holds a unit of that class.
    bool PartyMeetsMission(uint8_t party, uint8_t area) const;
    // One of the formation cells of party p (1..3) holds a unit of class c; empty cells do not count.
    bool PartyHoldsClass(int32_t party, int32_t classId) const;

    // Bounded look-ups: mission m (1..count) or null; the record on display (an empty one before the first
    // step); mission text n (1..kMissionTexts) and shop text n (1..kShopTexts), an empty text outside.
    const MissionRecord* GetMission(int32_t mission) const;
    const EventRecord& ShownRecord() const;
    const InfoText<3>& MissionText(int32_t n) const;
    const InfoText<3>& ShopText(int32_t n) const;

    // The loaded script: count + 1 records and commands (the last spare), null before the first open. Every
    // record's first command is 0 or names a command of the table.
    std::unique_ptr<EventRecord[]> m_Events;
    std::unique_ptr<EventCommand[]> m_EventCommands;
    int32_t m_EventCount = 0;
    int32_t m_EventCommandCount = 0;
    uint8_t m_EventFinished = 0;
    uint8_t m_BattleRequested = 0;
    uint8_t m_TitleRequested = 0;
    uint8_t m_CreditsRequested = 0;
    int32_t m_CurrentEvent = 0; // record (1-based) on display, 0 before the first step
    int32_t m_Face = 0;         // face shown beside the message, kNoFace none
    int32_t m_Music = 0;        // track asked for by the script
    uint8_t m_CurrentSlot = 0;  // active-mission slot (1..10) of the triggering area
    int32_t m_InfoEvent = 0;    // bought info topic whose event runs
    uint8_t m_TriggerArea = 0;  // area of the party whose event runs
    uint8_t m_TriggerParty = 0; // that party (1..3), 0 none
    // Mission m at index m - 1, count + 1 records. After loading every area is 1..20 and every required
    // class and enemy id names an existing entry or is 0.
    std::unique_ptr<MissionRecord[]> m_Missions;
    uint8_t m_ActiveMission[kMissionSlots] = {}; // mission id per slot, 0 free
    uint8_t m_SpareSlot[kMissionSlots] = {};     // shifted and cleared with the slots; saved
    uint8_t m_RunCount[kMissionSlots] = {};      // how often each slot's mission was carried out
    uint8_t m_MissionFlags[kMissionFlags] = {};  // story flags 1..100 at index - 1
    uint8_t m_MissionCount = 0;
    uint8_t m_AreaSlot[kAreaCount] = {};          // per area: the slot whose mission lies there, 1 none
    std::unique_ptr<InfoText<3>[]> m_MissionInfo; // kMissionTexts entries
    std::unique_ptr<InfoText<3>[]> m_ShopInfo;    // kShopTexts entries
};
