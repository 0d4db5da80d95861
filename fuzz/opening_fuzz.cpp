// Fuzzes the opening's reader of "data\event\opening.dat": the input is the file, and the opening runs from
// its first step to the title menu. Its timed steps are cut short (each card's gap, and the title's fade-in,
// start at their last tick), so every call after the loading reads the next card: whatever the text, the
// opening makes each card's texture and hands over to the title menu within its sixteen cards.
#include "fuzz/program_fuzz.h"
#include "fuzz/tiny_bitmap.h"
#include "game/scenes/scenes.h"

#include <cstdint>
#include <string>

namespace {

using fuzz::Require;

constexpr uint8_t kFirstTimedStep = 3; // after the loading
constexpr uint8_t kGapStep = 6;        // the gap after a card, at whose end the next card is read
constexpr uint8_t kLastTick = 31;      // the counter of a 32-tick step before its last call
constexpr int kMaxCalls = 64;          // the loading's five calls, sixteen cards and the title

const char* const kTitleBitmaps[] = {"lowmarsh",  "qk",   "tallbow", "fernwick",
                                     "copyright", "menu", "title",   "crews"};

tpCTaskManager& Tasks() { return g_GameApp.m_TaskManager; }

// The task of a callback in the pool; null when there is none.
tpTask* FindTask(tpTaskProc callback) {
    for (int i = 0; i < tpCTaskManager::kPoolSize; ++i)
        if (Tasks().m_Pool[i].callback == callback) return &Tasks().m_Pool[i];
    return nullptr;
}

// Puts a timed step at its last call; a card's fade-in, hold and fade-out become its gap.
void CutShort(tpTask* task) {
    if (task->step < kFirstTimedStep) return;
    if (task->step < kGapStep) task->step = kGapStep;
    task->data[0] = kLastTick; // the step's tick counter
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpProgramFolder();
    for (const char* name : kTitleBitmaps)
        Require(datawriter::WriteFile(
            std::string("resource/texture/") + name + ".bmp",
            std::string(reinterpret_cast<const char*>(kTinyBitmap), sizeof kTinyBitmap)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::remove("log.txt");
    if (!datawriter::WriteFile("data/event/opening.dat",
                               std::string(reinterpret_cast<const char*>(data), size)))
        std::abort();
    tpTask* task = Tasks().AddTask(1, OpeningTask);
    Require(task != nullptr);
    int calls = 0;
    while (task->callback == OpeningTask) {
        Require(++calls <= kMaxCalls);
        CutShort(task);
        OpeningTask(task);
    }
    Require(Tasks().m_Stop == 0);
    tpTask* title = FindTask(TitleMenuTask);
    Require(title != nullptr);
    Tasks().RemoveTask(title);
    return 0;
}
