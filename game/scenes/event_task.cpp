// The event task: it drives the campaign day through g_GameState, runs the day's event scripts one record per
// key press, serves the YES/NO prompt that other scenes open, draws the world map while a script runs, and
// owns the message window with its face.
#include "engine/app/application.h"
#include "engine/app/frame_tasks.h"
#include "engine/sound/mp3_player.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr COLORREF kKeyGreen = 0x00FF00;
constexpr COLORREF kShadowBlack = 0x000000;
constexpr uint32_t kOpaque = 0xFF;
constexpr int32_t kTextLineY[3] = {6, 26, 42};

constexpr int32_t kSubNone = 0;
constexpr int32_t kSubPrompt = 1;
constexpr int32_t kSubAnswered = 2;
constexpr int32_t kSubScript = 4;
constexpr int32_t kSubMission = 5;

constexpr int32_t kStateTitle = 0;
constexpr int32_t kStateCamp = 1;
constexpr int32_t kStateDayStart = 5;
constexpr int32_t kStateArea = 6;
constexpr int32_t kStateEnd = 7;
constexpr int32_t kStateInfo = 8;
constexpr int32_t kStateWait = 9;

// A sprite's place on the screen and its scale.
struct Placement {
    float x, y, sx, sy;
};

constexpr Placement kFacePlace = {20, 370, 1, 1};
constexpr Placement kFramePlace = {14, 364, 1, 1};
constexpr Placement kIncomePanel = {130, 400, 1, 1};
constexpr Placement kMessagePanel = {130, 390, 1, 1.3f};
constexpr Placement kTextPlace = {135, 400, 1, 1};
constexpr Placement kMapPlace = {65, 5, 1, 1};
constexpr float kPartyMarkRise = 20; // the party's label stands this far above its area's name
constexpr float kNameBackingSx = 4, kNameBackingSy = 1.1f;

// The prompt's two lines: the choice they stand for and their height; both at x 550.
struct PromptLine {
    int32_t choice;
    float y;
};
constexpr float kPromptX = 550;
constexpr PromptLine kPromptLines[] = {{1, 400}, {2, 430}};

// The script each event state opens: its type is the base type plus the global named (none: nothing added).
struct EventStart {
    int32_t gameState;
    int32_t baseType;
    const int32_t* added;
};

const EventStart kEventStarts[] = {
    {kStateDayStart, kEventDayStart, nullptr}, {kStateArea, kEventArea - 1, &g_CurParty},
    {kStateEnd, kEventEnd - 1, &g_CurParty},   {kStateInfo, kEventInfo, &g_CampInfoSel},
    {kStateWait, kEventWait, nullptr},
};

// The hand-overs that end this task: the request of the script and the task that takes over.
struct Ending {
    uint8_t CEventData::*requested;
    tpTaskProc next;
};

const Ending kEndings[] = {
    {&CEventData::m_TitleRequested, OpeningTask},
    {&CEventData::m_CreditsRequested, CreditsTask},
};

// What the rest of a tick does after a step of the day.
enum class Flow { kGoOn, kStartOver, kEndTick };

tpCTaskManager& Tasks() { return g_App->m_TaskManager; }

void Draw(tpCTexture& texture, const Placement& place) {
    g_App->DrawSprite(&texture, place.x, place.y, place.sx, place.sy);
}

int32_t KeyWait(int32_t ticks) { return ticks / g_FrameStep; }

bool InEventState() { return g_GameState >= kStateDayStart && g_GameState <= kStateWait; }

void StartCamp() {
    Tasks().AddTask(2, CampTask);
    g_GameState = kStateCamp;
}

// A text of a fixed-size field, read to the field's size at most.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// Clears the wide text layer to the key colour, draws the three lines with their shadows and makes the help
// text's texture of it.
bool RenderWindowText(const std::string (&lines)[3]) {
    tpCTextLayer& layer = g_ResourceStore.g_TextLayerWide;
    layer.FillRectIMG(0, 0, 512, 64, kKeyGreen, false);
    for (int i = 0; i < 3; ++i)
        layer.DrawShadowText(lines[i].c_str(), 8, kTextLineY[i], kShadowBlack);
    return g_ResourceStore.g_TexHelpText.CreateTextureFromBMP(g_App, &layer, kKeyGreen, kOpaque);
}

// Face n (1..30); nothing for another number (kNoFace among them).
void DrawFace(int32_t face) {
    if (face >= 1 && face <= static_cast<int32_t>(std::size(g_ResourceStore.g_TexFace)))
        Draw(g_ResourceStore.g_TexFace[face - 1], kFacePlace);
}

void DrawWindow(int32_t face, const Placement& panel) {
    DrawFace(face);
    Draw(g_ResourceStore.g_TexWindow0, kFramePlace);
    Draw(g_ResourceStore.g_TexWindow1, panel);
    Draw(g_ResourceStore.g_TexHelpText, kTextPlace);
}

// The area where party p (1..3) stands, 0 for another party.
int32_t PartyArea(int32_t party) {
    return party >= 1 && party <= kPartyCount ? g_GameData.m_Parties[party - 1].area : 0;
}

bool OnMap(int32_t area) { return area >= 1 && area <= kMapAreas; }

// --- The day ---------------------------------------------------------------------------------------------

// The income of every third day: the wages are paid as the message is made.
void PrepareIncomeMessage() {
    char income[128];
    std::snprintf(income, sizeof income, "　このターンは%dGpの援助金がありました。", g_GameData.m_Income);
    const std::string lines[3] = {"オビリア", income, g_GameData.PayWages()};
    RenderWindowText(lines); // the message is shown even with the old texture
    g_IncomeMessageOn = 1;
}

void ShowIncomeMessage() {
    DrawWindow(1, kIncomePanel);
    if (g_KeyWait == 0 && g_KeyZ) {
        g_KeyWait = KeyWait(10);
        g_IncomeMessageOn = 0;
    }
}

// The next party's area event, or the end of the day after the last party.
Flow NextParty() {
    g_SubState = kSubNone;
    if (++g_CurParty <= g_GameData.m_PartyCount) {
        g_GameState = kStateArea;
        return Flow::kStartOver;
    }
    g_GameData.AdvanceTurn();
    g_GameState = kStateDayStart;
    if (g_GameData.m_Turn % 3 == 0) PrepareIncomeMessage();
    return Flow::kStartOver;
}

// Opens the script of the state and shows its first record; a script that cannot be opened or finishes in
// its first record ends the events of the state.
Flow StartEvent() {
    for (const EventStart& start : kEventStarts) {
        if (start.gameState != g_GameState) continue;
        const int32_t type = start.baseType + (start.added ? *start.added : 0);
        if (!g_GameData.OpenEventFile(type)) {
            StartCamp();
            tpCLog::Write(">ERROR!! OpenEventFile!");
            return Flow::kGoOn;
        }
        g_GameData.RunEventStep();
        if (!g_GameData.m_EventFinished)
            ShowScriptStart();
        else if (g_GameState == kStateWait)
            return NextParty();
        else
            StartCamp();
        return Flow::kGoOn;
    }
    return Flow::kGoOn;
}

// Runs the next record of the script; false when none was left, so the step only finished the script.
bool StepScript() {
    const int32_t next = g_GameData.m_CurrentEvent + 1;
    const bool recordLeft = next >= 1 && next <= g_GameData.m_EventCount;
    g_GameData.RunEventStep();
    return recordLeft;
}

// The area slot of the area where party p stands, 0 outside the tables.
int32_t PartyAreaSlot(int32_t party) {
    const int32_t area = PartyArea(party);
    return area >= 1 && area <= kAreaCount ? g_GameData.m_AreaSlot[area - 1] : 0;
}

// The script has finished: the first hand-over that applies.
Flow HandOver(tpTask* task) {
    for (const Ending& ending : kEndings) {
        if (!(g_GameData.*ending.requested)) continue;
        g_HelpMessage = 0;
        g_SubState = kSubNone;
        g_GameState = kStateTitle;
        Tasks().RemoveTask(task);
        Tasks().AddTask(2, ending.next);
        return Flow::kEndTick;
    }
    if (g_GameState == kStateDayStart) { // opened again on the next tick
        g_SubState = kSubNone;
        g_HelpMessage = 0;
        return Flow::kEndTick;
    }
    if (g_GameState == kStateInfo) {
        g_SubState = kSubNone;
        StartCamp();
        g_HelpMessage = 0;
        return Flow::kGoOn;
    }
    if (g_GameData.m_BattleRequested) {
        g_SubState = kSubNone;
        g_GameData.SetUpBattle(g_CurParty);
        Tasks().AddTask(3, BattleSceneTask);
        return Flow::kGoOn;
    }
    if (!g_MessageHold) { // the last text is hidden first; the map stays
        g_MessageHold = 1;
        return Flow::kGoOn;
    }
    g_MessageHold = 0;
    if (g_GameState == kStateArea && PartyAreaSlot(g_CurParty) == 1) { // no mission there: the wait event
        g_SubState = kSubNone;
        g_GameState = kStateWait;
        return Flow::kStartOver;
    }
    return NextParty();
}

// One advance of the script: the next record, or the hand-over once it has finished.
Flow Advance(tpTask* task) {
    if (!g_GameData.m_EventFinished && StepScript()) {
        g_MessageHold = 0;
        ++g_HelpMessage;
        return Flow::kGoOn;
    }
    return HandOver(task);
}

void DrawWorldMap() {
    CResourceStore& store = g_ResourceStore;
    Draw(store.g_TexMap, kMapPlace);
    for (int32_t a = 1; a <= kMapAreas; ++a) {
        if (!g_GameData.m_AreaKnown[a - 1]) continue;
        const float x = g_AreaX[a - 1], y = g_AreaY[a - 1];
        g_App->DrawSprite(&store.g_TexSqRed, x, y, kNameBackingSx, kNameBackingSy);
        g_App->DrawSprite(&store.g_NameTexArea[a - 1], x, y, 1, 1);
    }
    const bool partyEvent =
        g_GameState == kStateArea || g_GameState == kStateEnd || g_GameState == kStateWait;
    const int32_t area = PartyArea(g_CurParty);
    if (!partyEvent || !OnMap(area)) return;
    const float x = g_AreaX[area - 1], y = g_AreaY[area - 1] - kPartyMarkRise;
    g_App->DrawSprite(&store.g_TexSqBlue, x, y, kNameBackingSx, kNameBackingSy);
    g_App->DrawSprite(&store.g_NameTexUnit[g_CurParty - 1], x, y, 1, 1);
}

// The fast mode advances by itself once its lock-out has run out; a lock-out that only stands because a
// key is still held does not stop it, so a held Z neither speeds nor freezes the fast messages.
bool FastStepDue() { return g_MessageFast && (g_KeyWait == 0 || (g_KeyWait == 1 && g_KeyWaitHeld)); }

// The script's messages: Ctrl toggles the fast mode, Z (or the fast mode by itself) advances.
Flow RunMessages(tpTask* task) {
    const bool keysFree = g_KeyWait == 0;
    if (keysFree && g_KeyCtrl) {
        g_MessageFast = !g_MessageFast;
        g_KeyWait = KeyWait(10);
    } else if ((keysFree && g_KeyZ) || FastStepDue()) {
        g_KeyWait = KeyWait(g_MessageFast ? 5 : 10);
        const Flow flow = Advance(task);
        if (flow != Flow::kGoOn) return flow;
    }
    if (g_SubState == kSubScript) DrawWorldMap();
    return Flow::kGoOn;
}

// The steps of the day, up to the prompt.
Flow RunDay(tpTask* task) {
    if (g_GameState >= 15 && g_GameState <= 18) return Flow::kEndTick; // the battle rounds draw alone
    if (InEventState()) PlayMp3Track(g_GameData.m_Music);
    if (g_IncomeMessageOn) {
        ShowIncomeMessage();
        return Flow::kEndTick;
    }
    if (g_SubState == kSubNone && InEventState()) {
        const Flow flow = StartEvent();
        if (flow != Flow::kGoOn) return flow;
    }
    if (g_SubState == kSubScript) return RunMessages(task);
    return Flow::kGoOn;
}

// --- Prompt and window -----------------------------------------------------------------------------------

void ServePrompt() {
    if (g_SubState != kSubPrompt) return;
    CResourceStore& store = g_ResourceStore;
    for (const PromptLine& line : kPromptLines) {
        tpCTexture& box = line.choice == g_PromptChoice ? store.g_TexBoxB : store.g_TexBox;
        g_App->DrawSprite(&box, kPromptX, line.y, 1, 1.1f);
    }
    for (const PromptLine& line : kPromptLines)
        g_App->DrawSprite(&store.g_NameTexYesNo[line.choice - 1], kPromptX, line.y, 1, 1);
    if (g_KeyWait != 0) return;
    if (g_KeyDown) {
        if (g_PromptChoice == 1) g_PromptChoice = 2;
        g_KeyWait = KeyWait(10);
    } else if (g_KeyUp) {
        if (g_PromptChoice == 2) g_PromptChoice = 1;
        g_KeyWait = KeyWait(10);
    } else if (g_KeyZ) {
        g_SubState = kSubAnswered;
        g_PromptYes = g_PromptChoice == 1;
        g_KeyWait = KeyWait(10);
    }
}

// The help text n (1-based), an empty text outside the table.
const InfoText<3>& HelpText(int32_t n) {
    static const InfoText<3> kNone = {};
    if (!g_GameData.m_InfoTexts || n < 1 || n > kHelpTexts) return kNone;
    return g_GameData.m_InfoTexts[n - 1];
}

// The three lines the window shows: the script's record, a mission text or a help text.
template <class Lines>
void ReadLines(const Lines& source, std::string (&lines)[3]) {
    for (int i = 0; i < 3; ++i)
        lines[i] = FieldText(source[i]);
}

// The table the window reads: the running script, the mission texts of the orders, else the help texts.
MessageSource WindowSource() {
    if (g_SubState == kSubScript) return MessageSource::kScript;
    return g_SubState == kSubMission ? MessageSource::kMission : MessageSource::kHelp;
}

bool RenderHelpMessage(MessageSource source) {
    std::string lines[3];
    switch (source) {
    case MessageSource::kScript:
        ReadLines(g_GameData.ShownRecord().lines, lines);
        break;
    case MessageSource::kMission:
        ReadLines(g_GameData.MissionText(g_HelpMessage).line, lines);
        break;
    case MessageSource::kHelp:
        ReadLines(HelpText(g_HelpMessage).line, lines);
        break;
    }
    return RenderWindowText(lines);
}

int32_t WindowFace() {
    if (g_SubState == kSubScript) return g_GameData.m_Face;
    return g_HelpMessage >= 30 && g_HelpMessage <= 34 ? 4 : 1;
}

// The window's text is drawn again when its number or its table changes.
void DrawMessageWindow() {
    if (g_MessageHold || g_HelpMessage == 0) return;
    const MessageSource source = WindowSource();
    if (g_HelpMessage != g_HelpMessageDrawn || source != g_HelpMessageDrawnSource) {
        g_HelpMessageDrawn = g_HelpMessage;
        g_HelpMessageDrawnSource = source;
        if (!RenderHelpMessage(source)) return;
    }
    DrawWindow(WindowFace(), kMessagePanel);
}

} // namespace

void ShowScriptStart() {
    g_HelpMessage = 1;
    g_SubState = kSubScript;
    // The counter starts at 1 for every script, so the last script may have left record 1 of its own drawn.
    g_HelpMessageDrawn = 0;
}

void EventTask(tpTask* task) {
    Flow flow;
    do {
        flow = RunDay(task);
    } while (flow == Flow::kStartOver);
    if (flow == Flow::kEndTick) return;
    ServePrompt();
    DrawMessageWindow();
}
