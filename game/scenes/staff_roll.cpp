// The staff roll: seven cards cut from the staff bitmap, each faded in, held, faded out and followed by a
// black pause; then the day-start script decides between going on with the day and the opening.
#include "engine/app/application.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"

namespace {

// A picture of a card: a strip of g_TexCrews (128 x 32, strip k from row 32k), the logo, or none.
constexpr int8_t kNoPicture = -1;
constexpr int8_t kLogo = -2;
constexpr int32_t kStripWidth = 128;
constexpr int32_t kStripHeight = 32;

struct CardPicture {
    int8_t strip;
    float x, y;
};
struct CreditsCard {
    CardPicture first, second;
};
const CreditsCard kCreditsCards[] = {
    {{0, 260, 175}, {kNoPicture, 0, 0}}, {{1, 220, 150}, {2, 320, 200}}, {{3, 220, 150}, {4, 320, 200}},
    {{3, 220, 150}, {5, 320, 200}},      {{3, 220, 150}, {6, 320, 200}}, {{7, 220, 150}, {8, 320, 200}},
    {{9, 260, 150}, {kLogo, 250, 200}},
};
constexpr int32_t kCardCount = sizeof kCreditsCards / sizeof kCreditsCards[0];

constexpr int32_t kFadeTicks = 32;
constexpr int32_t kHoldTicks = 180;
constexpr int32_t kPauseTicks = 32;

int32_t g_CreditsCard = 0; // the card shown; one roll runs at a time

uint8_t& Counter(tpTask* task) { return task->data[0]; }

void NextStep(tpTask* task, uint8_t step) {
    Counter(task) = 0;
    task->step = step;
}

void DrawPicture(const CardPicture& picture) {
    CResourceStore& store = g_ResourceStore;
    if (picture.strip == kLogo) {
        g_App->DrawSprite(&store.g_TexLogoFernwick, picture.x, picture.y, 1, 1);
    } else if (picture.strip != kNoPicture) {
        const int32_t top = picture.strip * kStripHeight;
        g_App->DrawSpriteRect(&store.g_TexCrews, picture.x, picture.y, 0, top, kStripWidth,
                              top + kStripHeight, 1, 1);
    }
}

void DrawCard() {
    const CreditsCard& card = kCreditsCards[g_CreditsCard];
    DrawPicture(card.first);
    DrawPicture(card.second);
}

// The day-start script has something to show after the roll: its first record does not finish it.
bool DayGoesOn() {
    if (!g_GameData.OpenEventFile(kEventDayStart)) return false;
    g_GameData.RunEventStep();
    return !g_GameData.m_EventFinished;
}

// The day goes on with the tasks a confirmed title gives it: the music, the backdrop and the event task at
// its own level.
void ContinueDay(tpTask* task) {
    tpCTaskManager& tasks = g_App->m_TaskManager;
    ShowScriptStart();
    g_GameState = 5;
    tasks.AddTask(2, BackdropTask);
    if (g_MidiOn) tasks.AddTask(3, BgmTask);
    tasks.AddTask(7, EventTask);
    tasks.RemoveTask(task);
}

void End(tpTask* task) {
    if (DayGoesOn()) {
        ContinueDay(task);
        return;
    }
    g_App->m_TaskManager.RemoveTask(task);
    g_App->m_TaskManager.AddTask(2, OpeningTask);
}

} // namespace

void CreditsTask(tpTask* task) {
    uint8_t& counter = Counter(task);
    switch (task->step) {
    case 0:
        // The request that started the roll has been acted on.
        g_GameData.m_CreditsRequested = 0;
        counter = 0;
        g_CreditsCard = 0;
        task->step = 1;
        break;
    case 1: {
        const bool end = CountStepTick(counter, kFadeTicks);
        DrawCard();
        DrawFadeOverlay(counter, true);
        if (end) NextStep(task, 2);
        break;
    }
    case 2: {
        const bool end = CountStepTick(counter, kHoldTicks);
        DrawCard();
        if (end) NextStep(task, 3);
        break;
    }
    case 3: {
        const bool end = CountStepTick(counter, kFadeTicks);
        DrawCard();
        DrawFadeOverlay(counter, false);
        if (end) NextStep(task, 4);
        break;
    }
    case 4:
        if (!CountStepTick(counter, kPauseTicks)) break;
        ++g_CreditsCard;
        NextStep(task, g_CreditsCard == kCardCount ? 5 : 1);
        break;
    case 5:
        End(task);
        break;
    default:
        break;
    }
}
