// The opening (logo card, text cards, title fade-in), the music task and the backdrop task.
#include "engine/app/application.h"
#include "engine/app/frame_tasks.h"
#include "engine/file/file.h"
#include "engine/file/log.h"
#include "engine/graphics/camera.h"
#include "engine/image/dib_layer.h"
#include "engine/input/direct_input.h"
#include "engine/sound/direct_music.h"
#include "engine/sound/mp3_player.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/resource_tables.h"
#include "game/scenes/scenes.h"

#include <cstdio>

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kKeyGreen = 0x00FF00;
constexpr uint32_t kOpaque = 255;

constexpr int kFades = 8;
constexpr uint32_t kFadeAlpha[kFades] = {0, 32, 64, 96, 128, 160, 192, 255};
constexpr int32_t kFadeSide = 16;

// The title's bitmaps, in their load order.
struct TitleBitmap {
    tpCTexture CResourceStore::*member;
    const char* path;
};
const TitleBitmap kTitleBitmaps[] = {
    {&CResourceStore::g_TexLogoLowmarsh, "resource\\texture\\lowmarsh.bmp"},
    {&CResourceStore::g_TexLogoQk, "resource\\texture\\qk.bmp"},
    {&CResourceStore::g_TexLogoTallbow, "resource\\texture\\tallbow.bmp"},
    {&CResourceStore::g_TexLogoFernwick, "resource\\texture\\fernwick.bmp"},
    {&CResourceStore::g_TexNotice, "resource\\texture\\copyright.bmp"},
    {&CResourceStore::g_TexMenu, "resource\\texture\\menu.bmp"},
    {&CResourceStore::g_TexTitle, "resource\\texture\\title.bmp"},
    {&CResourceStore::g_TexCrews, "resource\\texture\\crews.bmp"},
};

const char kOpeningText[] = "data\\event\\opening.dat";
// The four lines of a text card in the wide layer.
constexpr int32_t kCardLineX = 8;
constexpr int32_t kCardLineY[] = {4, 18, 34, 48};
// The logo card and fifteen text cards; after the gap of the last one the title fades in.
constexpr int32_t kCards = 16;

// Step lengths in ticks.
constexpr int32_t kEmptyTicks = 3;
constexpr int32_t kFadeTicks = 32;
constexpr int32_t kHoldTicks = 180;
constexpr int32_t kGapTicks = 32;

// A sprite at its top-left corner, at scale 1.
struct Placed {
    tpCTexture CResourceStore::*member;
    float x, y;
};
const Placed kLogoCard = {&CResourceStore::g_TexLogoQk, 220, 120};
const Placed kTextCard = {&CResourceStore::g_TexInfoText, 140, 150};
const Placed kTitleLogos[] = {
    {&CResourceStore::g_TexLogoLowmarsh, 40, 50},
    {&CResourceStore::g_TexTitle, 195, 180},
};

// The opening's own objects, built on its first call and kept for the whole run.
struct OpeningState {
    tpCDIBLayer fadeLayer;
    tpCFile text;
    int32_t cards = 0;     // cards shown so far
    uint8_t textShown = 0; // 0 while the logo card shows
};

OpeningState& Opening() {
    static OpeningState state;
    return state;
}

tpCDirectGraphics* Graphics() { return g_App; }

void Draw(const Placed& sprite) {
    Graphics()->DrawSprite(&(g_ResourceStore.*sprite.member), sprite.x, sprite.y, 1, 1);
}

// The step's tick counter is the first byte of the task data.
uint8_t& Counter(tpTask* task) { return task->data[0]; }

void NextStep(tpTask* task, uint8_t step) {
    Counter(task) = 0;
    task->step = step;
}

bool Failed(const char* step, const char* subject) {
    tpCLog::WriteFormat(">>ERROR!! -OpeningTask %s %s!", step, subject);
    return false;
}

// Everything the opening draws, loaded into the same objects on every run; false at the first failing step,
// after the line that names it. Each object is released or refilled in place by the call that fills it.
bool LoadOpening() {
    OpeningState& s = Opening();
    if (!s.fadeLayer.CreateLayer(kFadeSide, kFadeSide)) return Failed("CreateLayer", "fade layer");
    s.fadeLayer.FillRectIMG(0, 0, kFadeSide, kFadeSide, kBlack, false);
    for (int k = 0; k < kFades; ++k) {
        if (g_ResourceStore.g_TexFade[k].CreateTextureFromBMP(Graphics(), &s.fadeLayer, kKeyGreen,
                                                              kFadeAlpha[k]))
            continue;
        char name[32];
        std::snprintf(name, sizeof name, "g_TexFade[%d]", k);
        return Failed("CreateTextureFromBMP", name);
    }
    for (const TitleBitmap& bitmap : kTitleBitmaps)
        if (!(g_ResourceStore.*bitmap.member).LoadTexture(Graphics(), bitmap.path, kKeyGreen, kOpaque))
            return Failed("LoadTexture", bitmap.path);
    if (!kWideTextLayer.layer->CreateSurface(kWideTextLayer.width, kWideTextLayer.height))
        return Failed("CreateSurface", kWideTextLayer.member);
    if (!s.text.Open(kOpeningText, "rt")) return Failed("Open", kOpeningText);
    SetTextLayerFont(kWideTextLayer);
    return true;
}

enum class CardText { EndOfFile, Made, Failed };

// The next four lines of the opening text into g_TexInfoText; a missing line is not drawn.
CardText ReadCard() {
    OpeningState& s = Opening();
    tpCTextLayer& wide = *kWideTextLayer.layer;
    wide.FillRectIMG(0, 0, kWideTextLayer.width, kWideTextLayer.height, kKeyGreen, false);
    for (int32_t y : kCardLineY) {
        const char* line = s.text.ReadLine();
        if (!line) {
            if (y == kCardLineY[0]) return CardText::EndOfFile;
            break;
        }
        wide.DrawShadowText(line, kCardLineX, y, kBlack);
    }
    if (g_ResourceStore.g_TexInfoText.CreateTextureFromBMP(Graphics(), &wide, kKeyGreen, kOpaque))
        return CardText::Made;
    Failed("CreateTextureFromBMP", "g_TexInfoText");
    return CardText::Failed;
}

void DrawCard() { Draw(Opening().textShown ? kTextCard : kLogoCard); }

void ToTitleMenu(tpTask* task) {
    g_App->m_TaskManager.RemoveTask(task);
    g_App->m_TaskManager.AddTask(2, TitleMenuTask);
}

// After the gap of a card: the next card, the title when all are shown, or another gap at the file's end.
void NextCard(tpTask* task) {
    OpeningState& s = Opening();
    Counter(task) = 0;
    ++s.cards;
    s.textShown = 1;
    if (s.cards == kCards) {
        NextStep(task, 8);
        return;
    }
    switch (ReadCard()) {
    case CardText::EndOfFile:
        break;
    case CardText::Made:
        NextStep(task, 3);
        break;
    case CardText::Failed:
        QuitOnResourceFailure();
        break;
    }
}

bool InBattle() { return g_GameState >= 13 && g_GameState <= 18; }

} // namespace

bool CountStepTick(uint8_t& counter, int32_t ticks) {
    ++counter;
    return counter >= ticks / g_FrameStep;
}

void DrawFadeOverlay(uint8_t counter, bool fadeIn) {
    const int index = (counter / 2 - g_FrameStep) / 2;
    Graphics()->DrawSprite(&g_ResourceStore.g_TexFade[fadeIn ? kFades - 1 - index : index], 0, 0, 40, 30);
}

void OpeningTask(tpTask* task) {
    OpeningState& s = Opening();
    uint8_t& counter = Counter(task);
    if (task->step >= 3 && g_KeyZ) {
        g_KeyWait = 10 / g_FrameStep;
        ToTitleMenu(task);
        return;
    }
    switch (task->step) {
    case 0:
        PlayMp3Track(0);
        // A return to the title has been acted on.
        g_GameData.m_TitleRequested = 0;
        counter = 0;
        s.cards = 0;
        s.textShown = 0;
        task->step = 1;
        break;
    case 1:
        if (CountStepTick(counter, kEmptyTicks)) task->step = 2;
        break;
    case 2:
        if (!LoadOpening()) {
            QuitOnResourceFailure();
            return;
        }
        NextStep(task, 3);
        break;
    case 3: {
        const bool end = CountStepTick(counter, kFadeTicks);
        DrawCard();
        DrawFadeOverlay(counter, true);
        if (end) NextStep(task, 4);
        break;
    }
    case 4: {
        const bool end = CountStepTick(counter, kHoldTicks);
        DrawCard();
        if (end) NextStep(task, 5);
        break;
    }
    case 5: {
        const bool end = CountStepTick(counter, kFadeTicks);
        DrawCard();
        DrawFadeOverlay(counter, false);
        if (end) NextStep(task, 6);
        break;
    }
    case 6:
        if (CountStepTick(counter, kGapTicks)) NextCard(task);
        break;
    case 8: {
        const bool end = CountStepTick(counter, kFadeTicks);
        for (const Placed& logo : kTitleLogos)
            Draw(logo);
        DrawFadeOverlay(counter, true);
        if (end) ToTitleMenu(task);
        break;
    }
    default:
        break;
    }
}

void BgmTask(tpTask* task) {
    if (g_GameState == 0) g_App->m_TaskManager.RemoveTask(task);
    IDirectMusicSegment8* tune = InBattle() ? g_BgmBattle : g_BgmNormal;
    if (!g_SoundMidi.IsPlaying(tune)) g_SoundMidi.PlaySegment(tune, 0, nullptr, nullptr);
}

void BackdropTask(tpTask* task) {
    if (g_GameState == 0) {
        g_App->m_TaskManager.RemoveTask(task);
        return;
    }
    if (InBattle()) return;
    SetupCamera();
    SetCameraPosition(1100, 0, 0);
    SetWorldTransform(0, 0, 0, 0, 0, 0);
    IDirect3DDevice8* device = g_App->m_Device;
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTexture(0, g_ResourceStore.g_TexBackground.m_Texture);
    DrawWorldQuad(g_QuadStore.g_QuadBackdrop);
}
