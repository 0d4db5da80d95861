// What the tests of the camp and of the character screen it hands over to share: hiring by the game's own
// rule, keys pressed as the player presses them with the sound each one played, and a fixture that puts
// back the master class records a test changes and the race and item tables it grows (the master data is
// loaded once per program).
#pragma once

#include "game/model/game_data.h"
#include "game/scenes/scenes.h"
#include "tests/support/files.h"
#include "tests/support/scene_harness.h"
#include "tools/datawriter/datawriter.h"
#include "tools/sampledata/campaign.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace camp {

// Sound names in the tables; "" for none.
inline constexpr const char* kCursor = "g_SeCursor";
inline constexpr const char* kDecide = "g_SeDecide";
inline constexpr const char* kCancel = "g_SeCancel";
inline constexpr const char* kSilent = "";

// Hires a unit with the game object's own rule; its roster index comes back.
inline uint8_t Hire(uint8_t classId = sampledata::kLightInfantry, uint8_t race = sampledata::kCivil) {
    const uint8_t u = g_GameData.FindFreeRosterSlot();
    EXPECT_TRUE(g_GameData.HireUnit(u, race, classId));
    return u;
}

// The game loaded on the sample set with funds to hire from and a cost limit, no prompt open.
class CampFixture : public scene::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(LoadGame());
        g_GameData.m_Funds = 100000;
        g_GameData.m_CostLimit = 100;
        g_SubState = 0;
    }

    void TearDown() override {
        for (const auto& [path, bytes] : m_SavedTables)
            test::WriteFile(path, bytes);
        if (!m_SavedTables.empty()) {
            EXPECT_TRUE(g_GameData.LoadClassData());
        }
        for (const auto& [index, record] : m_SavedClasses)
            g_GameData.m_Classes[index] = record;
        SceneTest::TearDown();
    }

    // The race and item tables loaded again with as many entries as the loader takes, more than there are
    // names for: the sample's entries, then copies of its first one. The sample's tables come back after the
    // test.
    void GrowRaceAndItemTables() {
        const CGameData& g = g_GameData;
        std::vector<RaceRecord> races(g.m_Races.get(), g.m_Races.get() + g.m_RaceCount);
        std::vector<ItemRecord> items(g.m_Items.get(), g.m_Items.get() + g.m_ItemCount);
        ASSERT_FALSE(races.empty() || items.empty());
        races.resize(kMaxRaces, races.front());
        items.resize(kMaxItems, items.front());
        for (const char* path : {"data/race.dat", "data/item.dat"})
            m_SavedTables.emplace_back(path, test::ReadFile(path));
        test::WriteFile("data/race.dat", datawriter::TableFile(races));
        test::WriteFile("data/item.dat", datawriter::TableFile(items));
        ASSERT_TRUE(g_GameData.LoadClassData());
        ASSERT_EQ(g.m_RaceCount, kMaxRaces);
        ASSERT_EQ(g.m_ItemCount, kMaxItems);
    }

    // The master record of a class, to be changed by the test; it comes back as it was after the test.
    ClassRecord& ChangeClassRecord(uint8_t classId) {
        m_SavedClasses.emplace_back(classId - 1, g_GameData.m_Classes[classId - 1]);
        return g_GameData.m_Classes[classId - 1];
    }

    // Presses keys separated by blanks ("Down Down Z"), each once the lock-out allows.
    void Keys(const std::string& keys) {
        std::istringstream in(keys);
        std::string key;
        while (in >> key)
            Press(key.c_str());
    }

    // Presses one key and gives the sound effect it played, "" for none.
    std::string KeySound(const std::string& key) {
        ClearSounds();
        Press(key.c_str());
        return LastSound();
    }

    // The last sound effect started since the sounds were cleared, "" for none.
    std::string LastSound() const {
        std::string sound;
        for (const scene::SoundEvent& e : Sounds())
            if (e.player == "g_Sound" && e.started) sound = e.segment;
        return sound;
    }

private:
    std::vector<std::pair<int, ClassRecord>> m_SavedClasses;
    std::vector<std::pair<std::string, std::string>> m_SavedTables; // path, the sample's bytes
};

} // namespace camp
