// Whole games played through the keys on the headless host: the scene harness runs the program from its
// opening, and keys are pressed either by the test itself or by the automatic player.
#pragma once

#include "tests/e2e/auto_player.h"
#include "tests/support/scene_harness.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace play {

// What a stretch of play went through, watched after every tick.
struct PlayRecord {
    int peakTasks = 0;                 // the most task records in use at once
    int daysEnded = 0;                 // turns advanced
    int battlesWon = 0;                // battles that ended in a victory
    int battlesLost = 0;               // and in a defeat
    int growthEditors = 0;             // units that gained a level and had their points spent after a battle
    int infoEvents = 0;                // info events of topics bought in the shop
    int staffRolls = 0;                // staff rolls begun
    int64_t residentAfterFirstDay = 0; // bytes of resident memory when the first day had ended
};

// Figures of a soak: the ticks it played, the resident memory at its end and its speed.
struct SoakFigures {
    int64_t ticks = 0;
    int64_t residentAtEnd = 0; // bytes
    double ticksPerSecond = 0;
};

// The resident memory of this process in bytes, 0 when it cannot be read.
int64_t ResidentBytes();

class PlayTest : public scene::SceneTest {
protected:
    // The harness's set-up, and the message window's state as the program starts with it: the scenes set
    // their own state when they begin, the event task's is left by the test before in the same process.
    void SetUp() override;

    // Waits until the keys are unlocked, holds the key for one tick and lets it go for one more, so that a
    // following press of the same key is a new one.
    void Tap(const char* key);
    // Taps each key of a list in turn.
    void Taps(std::initializer_list<const char*> keys);
    // Taps a key until the predicate holds; false (with a failure) after tapLimit taps.
    bool TapUntil(const char* key, const std::function<bool()>& done, const std::string& description,
                  int tapLimit = 20);
    // Ticks until done holds, tapping the key whenever the keys are unlocked and ready holds; false (with a
    // failure) when done has not held within tickLimit ticks.
    bool TapWhenReady(const char* key, const std::function<bool()>& ready, const std::function<bool()>& done,
                      const std::string& description, int tickLimit = 2000);
    // Lets the automatic player press the keys until the predicate holds; false (with a failure) when it has
    // not within tickLimit ticks.
    bool PlayUntil(const std::function<bool()>& done, const std::string& description, int tickLimit);
    // Lets the automatic player play on until the program has run that many ticks in all.
    SoakFigures Soak(int64_t totalTicks);

    const PlayRecord& Record() const { return m_Record; }
    // The lines of "log.txt" that report a fault.
    std::vector<std::string> Complaints() const;

private:
    // One tick, and what it changed written into the record.
    void Step();
    // The automatic player's key tapped, or one tick when it has none.
    void PlayOnce();

    AutoPlayer m_Player;
    PlayRecord m_Record;
    // What the last tick left, to tell the changes of the next one.
    int32_t m_LastState = -1;
    int32_t m_LastTurn = 0;
    uint8_t m_LastShown = 0;
    bool m_Rolling = false;
};

} // namespace play
