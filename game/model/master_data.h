// CMasterData: the lowest layer of the game object: the class, race and item tables with their info texts,
// the status texts and the growth bonus. Loaded once by CGameData::InitGame and unchanged after.
#pragma once

#include "game/model/records.h"

#include <cstdint>
#include <memory>

constexpr int kStatusTexts = 11;

class CMasterData {
public:
    CMasterData();
    CMasterData(const CMasterData&) = delete;
    CMasterData& operator=(const CMasterData&) = delete;

    // Reads "data\class.dat", "data\race.dat", "data\item.dat" and their info texts and the status texts.
    // A failure shows its box and returns false at once, keeping what the earlier steps loaded.
    bool LoadClassData();

    // The record of an id, or null when the loaded table holds no such entry.
    const ClassRecord* FindClass(int id) const {
        return id >= 1 && id <= m_ClassCount ? &m_Classes[id - 1] : nullptr;
    }
    const RaceRecord* FindRace(int id) const {
        return id >= 1 && id <= m_RaceCount ? &m_Races[id - 1] : nullptr;
    }
    const ItemRecord* FindItem(int id) const {
        return id >= 1 && id <= m_ItemCount ? &m_Items[id - 1] : nullptr;
    }
    // Whether a unit of classId may stand in a formation cell (1..3 front, 4..6 middle, 7..9 back).
    bool CanPlaceInRow(uint8_t classId, uint8_t cell) const;

    // Tables: id n at index n - 1; count + 1 entries (the last spare), null until loaded.
    std::unique_ptr<ClassRecord[]> m_Classes;
    uint8_t m_ClassCount = 0; // at most kMaxClasses
    // Added to a parameter by one growth step or one paid raise: VIT, STR, TGH, INT, MND, SPD, CON, AGI, LUK.
    uint8_t m_GrowthBonus[kParamCount] = {};
    std::unique_ptr<InfoText<4>[]> m_ClassInfo; // entry c - 1 describes class c
    std::unique_ptr<RaceRecord[]> m_Races;
    uint8_t m_RaceCount = 0; // at most kMaxRaces
    // Race count + 1 entries: entry r - 1 describes race r, the last the named-character list.
    std::unique_ptr<InfoText<4>[]> m_RaceInfo;
    std::unique_ptr<ItemRecord[]> m_Items;
    uint8_t m_ItemCount = 0;                     // at most kMaxItems
    std::unique_ptr<InfoText<3>[]> m_ItemInfo;   // entry k - 1 describes item k
    std::unique_ptr<InfoText<4>[]> m_StatusInfo; // kStatusTexts help texts of the status list
};
