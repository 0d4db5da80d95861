// The character screen: the hire lists and the hire, the parameter editor with its number and info texts,
// the class change taken back or confirmed, the growth pass after a battle, the panel's layout and the
// turning model. Each test runs the real scheduler on a game the game object's own rules set up.
#include "engine/app/application.h"
#include "engine/graphics/camera.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/resource_tables.h"
#include "game/scenes/scenes.h"
#include "tests/scenes/camp_support.h"
#include "tests/support/scene_harness.h"
#include "tools/sampledata/campaign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace sampledata;

// Both hand out references to the game's globals, so a write through them changes the running game
// and a read sees what the last tick left there.
CGameData& G() { return g_GameData; }
CResourceStore& S() { return g_ResourceStore; }

using camp::Hire;
using camp::kCancel;
using camp::kCursor;
using camp::kDecide;
using camp::kSilent;

// Race ids count from 1, so the entry after the last race is kRaceCount + 1, and its info text is
// m_RaceInfo[kRaceCount], again one below its id.
constexpr uint8_t kNamedEntry = kRaceCount + 1; // the named-character entry of the race list
// The wages are written out here, not read from the class records, so the expected funds do not
// depend on the data under test: 100000 less 150 leaves 99850.
constexpr uint8_t kLieutenantWage = 150;
constexpr uint8_t kLightInfantryWage = 40;

// Gives -1 while the task is not running, so a comparison with a step fails as an ordinary
// expectation and does not read through a null pointer.
int CharaStep() {
    const tpTask* chara = scene::TaskRecord(CharaTask);
    return chara ? chara->step : -1;
}

using scene::Texels;

// The rows of the info text that its first line covers.
std::vector<uint32_t> FirstInfoLine() { return Texels(g_ResourceStore.g_TexInfoText, INT32_MAX, 16); }

// The texels of a number text as the editor shows it: on the number layer at (2, y).
std::vector<uint32_t> NumberText(const char* text, int y = 2) {
    // The text goes through the store's own layer, which keeps whatever was drawn last. It has to
    // be filled with the key colour first, or a longer earlier text would show behind a shorter
    // one.
    tpCTextLayer& layer = S().g_TextLayer;
    layer.FillRectIMG(0, 0, layer.GetWidth(), layer.GetHeight(), kKeyGreen, false);
    layer.DrawShadowText(text, 2, y, 0);
    tpCTexture texture;
    EXPECT_TRUE(texture.CreateTextureFromBMP(g_App, &layer, kKeyGreen, 255));
    return Texels(texture);
}

// The texels of an info entry's four lines as the info window shows them.
std::vector<uint32_t> InfoTexels(const InfoText<4>& entry) {
    tpCTextLayer& layer = S().g_TextLayerWide;
    layer.FillRectIMG(0, 0, layer.GetWidth(), layer.GetHeight(), kKeyGreen, false);
    // The four lines stand 15 pixels apart. Pixel comparison with the game's texture works only
    // while these offsets match the ones the screen draws at.
    const int ys[] = {4, 19, 34, 49};
    // A line that uses all its kInfoLineSize bytes has no terminating zero, so strnlen bounds the
    // copy and the string adds the terminator DrawShadowText needs.
    for (int i = 0; i < 4; ++i)
        layer.DrawShadowText(std::string(entry.line[i], strnlen(entry.line[i], kInfoLineSize)).c_str(), 4,
                             ys[i], 0);
    tpCTexture texture;
    EXPECT_TRUE(texture.CreateTextureFromBMP(g_App, &layer, kKeyGreen, 255));
    return Texels(texture);
}

// One sprite draw as the layouts list it.
struct Sprite {
    std::string texture;
    // The scales default to 1, so the expected layouts name them only where a sprite is stretched.
    float x, y, sx = 1, sy = 1;
    // Positions and scales come out of float arithmetic, so they may differ by less than 0.0001.
    // The texture name must match exactly.
    bool operator==(const Sprite& o) const {
        auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
        return texture == o.texture && near(x, o.x) && near(y, o.y) && near(sx, o.sx) && near(sy, o.sy);
    }
};

// GoogleTest finds this function by its name and argument type, and prints a readable sprite
// instead of raw bytes when two layouts differ.
void PrintTo(const Sprite& s, std::ostream* out) {
    *out << "{" << s.texture << " " << s.x << "," << s.y << " x" << s.sx << "," << s.sy << "}";
}

// Builds the name an array member's texture is recorded under: "g_TexRaise" and 3 give
// "g_TexRaise[3]".
std::string Indexed(const char* member, int index) {
    return std::string(member) + "[" + std::to_string(index) + "]";
}

// Base of the tests here: it starts the event task next to the screen, opens the screen the ways
// the game does, answers its prompt and collects the sprites it drew. The helpers act on global
// state, so their order in a test matters.
class CharaTest : public camp::CampFixture {
protected:
    void SetUp() override {
        CampFixture::SetUp();
        // These globals outlive a test, so they are reset before the event task first runs.
        // Otherwise a help number or a prompt answer from the test before could be taken for this
        // one's.
        g_HelpMessage = g_HelpMessageDrawn = 0;
        g_PromptChoice = 1;
        g_PromptYes = 0;
        // The event task serves the prompt and shows the help texts, as it does from the title on.
        AddTask(7, EventTask);
    }

    void TearDown() override {
        // The flag is a global too, so a test that hides the models must not leave them hidden for
        // the next one.
        g_ShowModels = 1;
        CampFixture::TearDown();
    }

    // Takes ids that count from 1 and sets the flags one index lower. It only sets flags, so a
    // second call adds to the offer and does not replace it.
    void Offer(std::initializer_list<uint8_t> races, std::initializer_list<uint8_t> classes) {
        for (uint8_t r : races)
            G().m_RaceOffered[r - 1] = 1;
        for (uint8_t c : classes)
            G().m_ClassOffered[c - 1] = 1;
    }

    // The single tick runs the task's set-up, which leaves it in step 2 with the cursor on race 1.
    // Offers must be made before this call if the opening state is to reflect them.
    void OpenHire() {
        g_GameState = 2;
        AddTask(3, CharaTask);
        Tick();
    }

    // The camp's hand-over of a class change: the unit is changed first, its index goes into the task data.
    void OpenClassChange(int32_t u, uint8_t classId) {
        // The class changes before the task exists, so the screen opens on a unit that already has
        // its new class and must know by itself how to go back.
        G().ChangeClass(static_cast<uint8_t>(u), classId);
        g_GameState = 20;
        tpTask* task = AddTask(2, CharaTask);
        // The index is the fifth 32-bit value of the task data, at byte 16. It has to be there
        // before the tick, because the first run already shows the unit.
        std::memcpy(task->data + 4 * sizeof(int32_t), &u, sizeof u);
        Tick();
    }

    // Chooses YES or NO on the open prompt; the screen reads the answer on the next tick.
    void Answer(bool yes) {
        // g_SubState is 1 while the prompt waits and 2 once a choice was made that the screen has
        // not read yet. A failed ASSERT here leaves only this helper, and the calling test goes
        // on.
        ASSERT_EQ(g_SubState, 1);
        Keys(yes ? "Up Z" : "Down Z");
        ASSERT_EQ(g_SubState, 2);
        // The prompt's own keys have played sounds by now. Clearing them means that LastSound
        // after Answer tells what the screen played when it took the answer.
        ClearSounds();
        Tick();
        EXPECT_NE(g_SubState, 2); // taken
    }

    // The sprites of the last tick up to those of the event task, which come last: the prompt's first box,
    // or the message window's face.
    std::vector<Sprite> Drawn() const {
        std::vector<Sprite> drawn;
        for (const scene::SpriteDraw& d : Sprites()) {
            // The cut goes by position alone, so the screen's own layouts must not place a sprite
            // at (550, 400) or (20, 370), or everything after it would be dropped from the
            // comparison.
            if ((d.x == 550 && d.y == 400) || (d.x == 20 && d.y == 370)) break;
            drawn.push_back({d.texture, d.x, d.y, d.sx, d.sy});
        }
        return drawn;
    }
};

// ---- The hire lists --------------------------------------------------------------------------------------

TEST_F(CharaTest, TheHireListsShowTheOfferedRacesTheNamedEntryAndTheClassesOfTheRace) {
    Offer({kCivil, kAngel}, {kLightInfantry, kArcher, kMage, kHeavyInfantry, kLieutenant});
    OpenHire();
    EXPECT_EQ(CharaStep(), 2);
    EXPECT_EQ(g_HireRace, 1);
    EXPECT_EQ(g_HireClass, 0);
    EXPECT_EQ(g_HelpMessage, 7);
    EXPECT_TRUE(InfoTexels(G().m_RaceInfo[0]) == Texels(S().g_TexInfoText));
    Tick(); // the lists are drawn from the tick after the set-up
    // The order counts as well as the places, since the vectors are compared element by element
    // and the draw order decides what covers what. g_TexBoxB marks the row under the cursor. The
    // races stand 25 apart from y 10, and the named entry follows the last one after a wider gap,
    // 35 to 80.
    const std::vector<Sprite> frame = {
        {"g_TexWindow1", 235, 10, 1, 1.3f}, {"g_TexInfoText", 245, 20},    {"g_TexBoxB", 20, 10, 1, 1.1f},
        {"g_NameTexRace[0]", 20, 10},       {"g_TexBox", 20, 35, 1, 1.1f}, {"g_NameTexRace[2]", 20, 35},
        {"g_TexBox", 20, 80, 1, 1.1f},      {"g_TexNameCls", 20, 80},
    };
    EXPECT_EQ(Drawn(), frame);

    // Civilians may be hired as every offered class but the lieutenant, who is a named character.
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(g_HireClass, kLightInfantry);
    EXPECT_EQ(KeySound("Down"), kCursor);
    // Opening the class list leaves the race list as it was, so the expected frame is the old one
    // with a second column at x 120 appended.
    std::vector<Sprite> lists = frame;
    // Rows are filled without gaps: the classes at indices 0, 1, 2 and 4 take y 10, 35, 60 and 85.
    // The lieutenant is offered but has no row.
    const std::vector<Sprite> classes = {
        {"g_TexBox", 120, 10, 1, 1.1f}, {"g_NameTexClass[0]", 120, 10}, {"g_TexBoxB", 120, 35, 1, 1.1f},
        {"g_NameTexClass[1]", 120, 35}, {"g_TexBox", 120, 60, 1, 1.1f}, {"g_NameTexClass[2]", 120, 60},
        {"g_TexBox", 120, 85, 1, 1.1f}, {"g_NameTexClass[4]", 120, 85},
    };
    lists.insert(lists.end(), classes.begin(), classes.end());
    EXPECT_EQ(Drawn(), lists);
    EXPECT_EQ(g_HireClass, kArcher);
    EXPECT_TRUE(InfoTexels(G().m_ClassInfo[kArcher - 1]) == Texels(S().g_TexInfoText));
    EXPECT_EQ(KeySound("Down"), kCursor);
    EXPECT_EQ(KeySound("Down"), kCursor);
    EXPECT_EQ(g_HireClass, kMage);
    // On the last class the cursor stays and no sound plays, so the list does not wrap round.
    EXPECT_EQ(KeySound("Down"), kSilent);
    EXPECT_EQ(g_HireClass, kMage);
    // The first X only leaves the class list. The race cursor stays, and the drawn frame is the
    // opening one again.
    EXPECT_EQ(KeySound("X"), kCancel);
    EXPECT_EQ(g_HireClass, 0);
    EXPECT_EQ(Drawn(), frame);
}

// One key press with the race the cursor stands on afterwards and the sound that was played.
struct RaceKeyCase {
    const char* key;
    uint8_t race;
    const char* sound;
};

TEST_F(CharaTest, TheRaceCursorStartsOnRaceOneAndEndsOnTheNamedEntry) {
    Offer({kDemon, kForestFolk}, {kLightInfantry});
    OpenHire();
    // The presses form one run, and each starts where the one before ended. The two ends differ:
    // Down on the named entry still plays the cursor sound though nothing moves, while Up at the
    // top is silent. Race 1 is not offered, so once left it cannot be reached again and Up stops
    // at the demons.
    const RaceKeyCase cases[] = {
        {"Up", 1, kSilent},
        {"Down", kDemon, kCursor},
        {"Down", kForestFolk, kCursor},
        {"Down", kNamedEntry, kCursor},
        {"Down", kNamedEntry, kCursor},
        {"Up", kForestFolk, kCursor},
        {"Up", kDemon, kCursor},
        {"Up", kDemon, kSilent},
    };
    for (const RaceKeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " to " + std::to_string(c.race));
        EXPECT_EQ(KeySound(c.key), c.sound);
        EXPECT_EQ(g_HireRace, c.race);
        EXPECT_TRUE(InfoTexels(G().m_RaceInfo[c.race - 1]) == Texels(S().g_TexInfoText));
    }
    EXPECT_EQ(KeySound("Z"), kCancel); // no offered class of the demons
    EXPECT_EQ(g_HireClass, 0);
    // With no class list open, X closes the screen: its task ends and the camp's task is back at
    // level 3.
    EXPECT_EQ(KeySound("X"), kCancel);
    EXPECT_EQ(g_GameState, 1);
    EXPECT_FALSE(TaskPresent(CharaTask));
    EXPECT_EQ(TaskLevel(CampTask), 3);
}

// A race table longer than the race names: the races past the names are neither shown nor reached, and Up
// from the named-character entry goes to the last race shown.
TEST_F(CharaTest, ARaceTableLongerThanItsNamesListsTheNamedRacesOnly) {
    GrowRaceAndItemTables();
    const uint8_t named = kMaxRaces + 1;
    Offer({5, 20, 21, 30}, {kLightInfantry});
    OpenHire();
    const RaceKeyCase cases[] = {
        {"Down", 5, kCursor}, {"Down", 20, kCursor}, {"Down", named, kCursor},
        {"Up", 20, kCursor},  {"Up", 5, kCursor},    {"Up", 5, kSilent},
    };
    for (const RaceKeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " to " + std::to_string(c.race));
        EXPECT_EQ(KeySound(c.key), c.sound);
        EXPECT_EQ(g_HireRace, c.race);
        EXPECT_TRUE(InfoTexels(G().m_RaceInfo[c.race - 1]) == Texels(S().g_TexInfoText));
    }
    // Race 20 is the last the name table holds room for, but no name is built for it: only its box shows.
    const std::vector<Sprite> frame = {
        {"g_TexWindow1", 235, 10, 1, 1.3f}, {"g_TexInfoText", 245, 20},    {"g_TexBoxB", 20, 10, 1, 1.1f},
        {"g_NameTexRace[4]", 20, 10},       {"g_TexBox", 20, 35, 1, 1.1f}, {"g_TexBox", 20, 80, 1, 1.1f},
        {"g_TexNameCls", 20, 80},
    };
    EXPECT_EQ(Drawn(), frame);
}

TEST_F(CharaTest, ZOnRaceOneLooksForItsClassesEvenWhenItIsNotOffered) {
    // The cursor rests on race 1 whether or not it is offered, so Z at once asks for the classes
    // of a race that has no row in the list.
    Offer({kDemon}, {kLightInfantry});
    OpenHire();
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(g_HireClass, kLightInfantry);
    EXPECT_EQ(g_NamedClassHire, 0);
}

TEST_F(CharaTest, FundsThatReachTheWageHire) {
    Offer({kCivil}, {kLightInfantry});
    OpenHire();
    Keys("Z");
    // One below the wage, 39 against 40. The refusal still plays the decide sound, so only the
    // help number, the unchanged roster and the unchanged step tell it from a hire.
    G().m_Funds = kLightInfantryWage - 1;
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(g_HelpMessage, 58);
    EXPECT_EQ(G().m_RosterCount, 0);
    EXPECT_EQ(CharaStep(), 2);
    EXPECT_EQ(g_HireClass, kLightInfantry);
    EXPECT_FALSE(TaskPresent(CharaPanelTask));

    // Funds equal to the wage are enough, and the hire leaves exactly 0.
    G().m_Funds = kLightInfantryWage;
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(CharaStep(), 1);
    EXPECT_EQ(g_HelpMessage, 8);
    EXPECT_EQ(G().m_Funds, 0);
    EXPECT_EQ(G().m_RosterCount, 1);
    // g_CharaShown counts from 1, with 0 for no unit, so unit 1 is m_Roster[0].
    EXPECT_EQ(g_CharaShown, 1);
    EXPECT_EQ(g_CharaRow, 1);
    EXPECT_EQ(G().m_Roster[0].classId, kLightInfantry);
    EXPECT_EQ(G().m_Roster[0].race, kCivil);
    EXPECT_EQ(TaskLevel(CharaPanelTask), 5);
    EXPECT_EQ(TaskLevel(CharaModelTask), 4);
    EXPECT_TRUE(InfoTexels(G().m_StatusInfo[0]) == Texels(S().g_TexInfoText));
}

// Adds the steps up to a hired named character, so the tests differ only in how they leave the
// editor.
class NamedHireTest : public CharaTest {
protected:
    // The lieutenant is offered; Down Down Z Z hires him from the named-character entry.
    void HireLieutenant() {
        // The light infantry is offered as well, yet the named entry opens on the lieutenant: a
        // class without a named race does not come up there.
        Offer({kCivil}, {kLightInfantry, kLieutenant});
        OpenHire();
        // With one race offered, a single Down goes from race 1 straight to the named entry.
        EXPECT_EQ(KeySound("Down"), kCursor);
        EXPECT_EQ(g_HireRace, kNamedEntry);
        EXPECT_TRUE(InfoTexels(G().m_RaceInfo[kRaceCount]) == Texels(S().g_TexInfoText));
        // Opening the screen already posted help 7. Clearing it proves that the next 7 comes from
        // Z opening the class list.
        g_HelpMessage = 0;
        EXPECT_EQ(KeySound("Z"), kDecide);
        EXPECT_EQ(g_HireClass, kLieutenant);
        EXPECT_EQ(g_NamedClassHire, 1);
        EXPECT_EQ(g_HelpMessage, 7);
        EXPECT_EQ(KeySound("Z"), kDecide);
        ASSERT_EQ(CharaStep(), 1);
        ASSERT_EQ(g_CharaShown, 1);
        EXPECT_EQ(G().m_Roster[0].classId, kLieutenant);
        EXPECT_EQ(G().m_Roster[0].race, kDemon); // the race the class names
        EXPECT_EQ(G().m_Funds, 100000 - kLieutenantWage);
    }
};

TEST_F(NamedHireTest, ConfirmingTheHireClearsTheOffer) {
    HireLieutenant();
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(g_HelpMessage, 9);
    // The flag that shows the learnable skills is up only while the question is open. NO takes it
    // down again and returns to the editor.
    EXPECT_EQ(g_CharaSkillList, 1);
    Answer(false);
    EXPECT_EQ(LastSound(), kCancel);
    EXPECT_EQ(CharaStep(), 1);
    EXPECT_EQ(g_CharaSkillList, 0);
    Keys("Z");
    Answer(true);
    EXPECT_EQ(LastSound(), kDecide);
    EXPECT_EQ(g_GameState, 1);
    EXPECT_EQ(g_CharaShown, 0);
    // A named character can be hired once: confirming takes the class off the offer, while the
    // unit stays in the roster.
    EXPECT_EQ(G().m_ClassOffered[kLieutenant - 1], 0);
    EXPECT_EQ(G().m_RosterCount, 1);
    EXPECT_FALSE(TaskPresent(CharaTask));
    EXPECT_EQ(TaskLevel(CampTask), 3);
    // The panel and the model are tasks of their own and are looked for one tick after the
    // screen's task has gone.
    Tick();
    EXPECT_FALSE(TaskPresent(CharaPanelTask));
    EXPECT_FALSE(TaskPresent(CharaModelTask));
}

TEST_F(NamedHireTest, CancellingTheHireRefundsTheWageKeepsTheOfferAndStartsTheListsAgain) {
    HireLieutenant();
    EXPECT_EQ(KeySound("X"), kCancel);
    EXPECT_EQ(g_HelpMessage, 18);
    // YES to this question undoes the hire: the unit leaves the roster and the wage comes back,
    // 99850 + 150 = 100000. The offer was not cleared yet, because only confirming does that.
    Answer(true);
    EXPECT_EQ(LastSound(), kDecide);
    EXPECT_EQ(G().m_RosterCount, 0);
    EXPECT_EQ(G().m_Funds, 100000);
    EXPECT_EQ(G().m_ClassOffered[kLieutenant - 1], 1);
    // Step 0 is the set-up. The screen does not close but runs it again on the next tick, which
    // puts the cursor, the class and the named flag back to their opening values.
    EXPECT_EQ(CharaStep(), 0);
    Tick();
    EXPECT_EQ(CharaStep(), 2);
    EXPECT_EQ(g_HireRace, 1);
    EXPECT_EQ(g_HireClass, 0);
    EXPECT_EQ(g_NamedClassHire, 0);
    EXPECT_EQ(g_CharaShown, 0);
    EXPECT_EQ(g_HelpMessage, 7);
    EXPECT_FALSE(TaskPresent(CharaPanelTask));
    EXPECT_FALSE(TaskPresent(CharaModelTask));
}

TEST_F(CharaTest, ANamedClassWhoseRaceIsNotInTheTableIsNotOffered) {
    // The record is master data shared by the whole program, so it is changed through the fixture,
    // which puts the old one back in TearDown.
    ChangeClassRecord(kLieutenant).namedRace = 60;
    Offer({kCivil}, {kLieutenant});
    OpenHire();
    Keys("Down");
    ASSERT_EQ(g_HireRace, kNamedEntry);
    EXPECT_EQ(KeySound("Z"), kCancel);
    EXPECT_EQ(g_HireClass, 0);
}

// The camp's hire entry opens the screen, and the confirmed hire goes back to the camp with the new unit.
TEST_F(CharaTest, TheCampHiresThroughTheScreen) {
    Offer({kCivil}, {kLightInfantry});
    g_GameState = 1;
    AddTask(3, CampTask);
    Tick();
    Keys("Z"); // the first entry of the camp's menu
    ASSERT_EQ(g_GameState, 2);
    ASSERT_EQ(TaskLevel(CharaTask), 3);
    // The first Z opens the class list, the second hires, Down goes to the strength row, Right
    // raises it once and the last Z asks for confirmation.
    Keys("Z Z Down Right Z");
    EXPECT_EQ(G().m_Roster[0].raises[kStr], 1);
    Answer(true);
    EXPECT_EQ(g_GameState, 1);
    EXPECT_EQ(G().m_RosterCount, 1);
    EXPECT_FALSE(TaskPresent(CharaTask));
    EXPECT_EQ(TaskLevel(CampTask), 3);
}

// ---- The editor ------------------------------------------------------------------------------------------

class EditorTest : public CharaTest {
protected:
    // A light infantryman of the civilians just hired: categories 1 (melee), 2 (sword) and 25 (the
    // civilians' own), 10 stat points and 2 skill points.
    void SetUp() override {
        // The base set-up loads the game, so it has to run before anything is offered or hired.
        CharaTest::SetUp();
        Offer({kCivil}, {kLightInfantry});
        OpenHire();
        Keys("Z Z");
        ASSERT_EQ(CharaStep(), 1);
        // The tests count on three categories: they take rows 10 to 12, below the nine parameter
        // rows.
        ASSERT_EQ(g_CharaSkillCount, 3);
    }
    // A reference into the live roster: tests set points and raises through it, and see what the
    // screen changed without fetching the unit again.
    ServantRecord& Unit() { return G().m_Roster[0]; }

    // The bonus is read from the game, but the price is passed in, so each test works out the
    // price it expects.
    std::string RaiseText(int param, int price) const {
        return "+" + std::to_string(G().m_GrowthBonus[param]) + " / " + std::to_string(price);
    }
};

// One key press on the strength row, with the points set before it and the sound, help number and
// points expected after it.
struct EditorKeyCase {
    const char* name;
    int32_t statPoints;
    const char* key;
    const char* sound;
    int32_t help;
    int32_t statPointsAfter;
};

TEST_F(EditorTest, RaisesAndLowersOnTheStrengthRow) {
    Keys("Down");
    ASSERT_EQ(g_CharaRow, 2);
    // The cases share one unit, and only its points are set anew. The raise costs 4, 10 to 6, and
    // lowering gives the 4 back, 6 to 10. The second Left then finds no raise left and changes
    // nothing, and 3 points are below the price of 4, so the last raise is refused with help 39.
    const EditorKeyCase cases[] = {
        {"raise", 10, "Right", kDecide, 7, 6},
        {"lower", 6, "Left", kCancel, 7, 10},
        {"nothing to lower", 10, "Left", kSilent, 7, 10},
        {"too few points", 3, "Right", kCancel, 39, 3},
    };
    for (const EditorKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Unit().statPoints = c.statPoints;
        g_HelpMessage = 0;
        EXPECT_EQ(KeySound(c.key), c.sound);
        EXPECT_EQ(g_HelpMessage, c.help);
        EXPECT_EQ(Unit().statPoints, c.statPointsAfter);
        EXPECT_TRUE(NumberText(("STP:" + std::to_string(c.statPointsAfter)).c_str()) ==
                    Texels(S().g_TexStatPoints));
    }
}

TEST_F(EditorTest, TheNumberTextsShowPricesAndRacialCategoriesShowDashes) {
    EXPECT_TRUE(NumberText(RaiseText(kStr, 4).c_str(), 4) == Texels(S().g_TexRaise[kStr]));
    EXPECT_TRUE(NumberText(RaiseText(kCon, 4).c_str(), 4) == Texels(S().g_TexRaise[kCon]));
    // The first number is the category's level and the second the skill points its next raise
    // costs. After the raise below it reads "2/3".
    EXPECT_TRUE(NumberText("1/2") == Texels(S().g_TexSkillLevel[0]));
    EXPECT_TRUE(NumberText("1/2") == Texels(S().g_TexSkillLevel[1]));
    EXPECT_TRUE(NumberText("--") == Texels(S().g_TexSkillLevel[24]));
    EXPECT_TRUE(NumberText("CLP:2") == Texels(S().g_TexClassPoints));

    // Row 11 is the sword: its raise costs 2 of the 2 skill points.
    Keys("Down Down Down Down Down Down Down Down Down Down");
    // Categories start at row 10, so row 11 is the second of the unit's three. Ten Downs lead
    // there from row 1.
    ASSERT_EQ(g_CharaRow, 11);
    EXPECT_EQ(KeySound("Right"), kDecide);
    EXPECT_EQ(g_HelpMessage, 7);
    EXPECT_TRUE(NumberText("2/3") == Texels(S().g_TexSkillLevel[1]));
    EXPECT_TRUE(NumberText("CLP:0") == Texels(S().g_TexClassPoints));
    Keys("Down");
    EXPECT_EQ(KeySound("Right"), kCancel); // the civilians' category cannot be raised
    EXPECT_EQ(g_HelpMessage, 39);
}

// The widest numbers the points can hold fit the text buffer whole.
TEST_F(EditorTest, ThePointTextsHoldTheWidestNumbers) {
    // The longest text is "STP:" with the 11 characters of the lowest number, 15 characters and a
    // terminator. The highest number has 10 digits and gives 14 characters.
    Unit().statPoints = INT32_MIN;
    Unit().skillPoints = INT32_MAX;
    // Left with no raise to take back is the way to have the texts made again without spending or
    // returning a point.
    EXPECT_EQ(KeySound("Left"), kSilent); // nothing to lower; the texts are made again
    EXPECT_TRUE(NumberText("STP:-2147483648") == Texels(S().g_TexStatPoints));
    EXPECT_TRUE(NumberText("CLP:2147483647") == Texels(S().g_TexClassPoints));
}

TEST_F(EditorTest, TheTenthRaiseMakesTheNextOneTenDearer) {
    Keys("Down");
    Unit().statPoints = 1000;
    // Nine raises are set directly, so one key press reaches the tenth, and the points are high
    // enough that the price does not stop it.
    Unit().raises[kStr] = 9;
    Unit().params[kStr] = 100;
    EXPECT_EQ(KeySound("Right"), kDecide);
    EXPECT_EQ(Unit().statPoints, 1000 - 4 * 5); // the tenth raise: four, five times
    // After ten raises the shown price is 24 + 10 = 34: the base went from five to six times four,
    // and the ten is added on top.
    EXPECT_TRUE(NumberText(RaiseText(kStr, 4 * 6 + 10).c_str(), 4) == Texels(S().g_TexRaise[kStr]));
}

TEST_F(EditorTest, TheRowsAreTheParametersAndTheCategoriesThatShareOneHelpText) {
    // Row r shows status text r - 1, so the categories' shared text sits at index 9, the place of
    // row 10.
    const std::vector<uint32_t> categoryHelp = InfoTexels(G().m_StatusInfo[9]);
    for (int row = 2; row <= 12; ++row) {
        SCOPED_TRACE(row);
        g_HelpMessage = 0;
        EXPECT_EQ(KeySound("Down"), kCursor);
        EXPECT_EQ(g_CharaRow, row);
        EXPECT_EQ(g_HelpMessage, 7);
        const std::vector<uint32_t> shown = Texels(S().g_TexInfoText);
        // Comparing the two truth values checks both sides: rows 2 to 9 must show some other text,
        // and rows 10 to 12 exactly this one.
        EXPECT_EQ(shown == categoryHelp, row >= 10);
    }
    EXPECT_EQ(KeySound("Down"), kSilent);
    EXPECT_EQ(g_CharaRow, 12);
    // Eleven presses lead from row 12 back to row 1, and every one must sound.
    for (int row = 11; row >= 1; --row)
        EXPECT_EQ(KeySound("Up"), kCursor);
    EXPECT_EQ(KeySound("Up"), kSilent);
    EXPECT_EQ(g_CharaRow, 1);
    EXPECT_TRUE(InfoTexels(G().m_StatusInfo[0]) == Texels(S().g_TexInfoText));
}

TEST_F(CharaTest, InfoLinesAreReadToTheirFieldsAtMost) {
    InfoText<4>& info = G().m_RaceInfo[0];
    // The fixture restores class records only, so this test keeps its own copy of the race text
    // and writes it back itself.
    const InfoText<4> saved = info;
    // The field is filled to its last byte with no terminator, so a reader that looked for one
    // would run on into line[1].
    std::memset(info.line[0], 'A', kInfoLineSize);
    std::vector<std::vector<uint32_t>> firstLines;
    for (const char* next : {"B", "WWWWWW"}) {
        std::strcpy(info.line[1], next);
        g_HireRace = 1;
        ASSERT_TRUE(RenderRaceInfo());
        // The following line is changed from "B" to "WWWWWW" between two renderings. The first 16
        // rows end before the second line starts at y 19, so they can differ only if the first
        // line was read past its field.
        firstLines.push_back(FirstInfoLine());
    }
    info = saved;
    EXPECT_EQ(firstLines[0], firstLines[1]);
}

// ---- The panel -------------------------------------------------------------------------------------------

const float kBarFactor[kParamCount] = {0.05f, 0.15f, 0.15f, 0.15f, 0.15f, 0.1f, 0.035f, 0.05f, 0.15f};

// The panel of the unit on row row: its frame, its nine parameter rows, its points and its categories.
std::vector<Sprite> PanelLayout(const ServantRecord& unit, int row, const std::vector<int>& categories) {
    std::vector<Sprite> panel = {
        {"g_TexWindow1", 235, 10, 1, 1.3f},
        {"g_TexInfoText", 245, 20},
        {"g_TexWindow9", 15, 0},
        {"g_TexBox", 20, 13, 1, 1.1f},
        {Indexed("g_NameTexClass", unit.classId - 1), 20, 13},
        {"g_TexBoxG", 90, 13, 0.7f, 1.1f},
        {"g_TexPanelLevel", 90, 13},
        {"g_TexBoxG", 20, 165, 1, 1.1f},
        {"g_TexWage", 20, 165},
        {"g_TexBoxG", 90, 165, 0.7f, 1.1f},
        {"g_TexLimit", 90, 165},
    };
    // Rows count from 1 and parameters from 0, so parameter i is under the cursor when row is i +
    // 1. The lines stand 14 apart: the ninth, i = 8, has its boxes at y 30 + 112 = 142.
    for (int i = 0; i < kParamCount; ++i) {
        const float dy = 14.0f * static_cast<float>(i);
        const std::string box = row == i + 1 ? "g_TexBoxB" : "g_TexBox";
        const std::vector<Sprite> line = {
            {box, 120, 30 + dy, 0.25f, 0.8f},
            {box, 140, 30 + dy, 1, 0.8f},
            {Indexed("g_TexRaise", i), 145, 27 + dy},
            {"g_TexStBar", 40, 35 + dy, static_cast<float>(unit.params[i]) * kBarFactor[i], 0.5f},
            {Indexed("g_NameTexParam", i), 17, 30 + dy},
            {Indexed("g_TexPanelParam", i), 120, 28 + dy},
        };
        panel.insert(panel.end(), line.begin(), line.end());
    }
    const std::vector<Sprite> points = {
        {"g_TexBoxG", 155, 170, 1, 1.1f},
        {"g_TexStatPoints", 155, 170},
        {"g_TexBoxG", 230, 170, 1, 1.1f},
        {"g_TexClassPoints", 230, 170},
    };
    panel.insert(panel.end(), points.begin(), points.end());
    // Position k is the place in the unit's own list, while c is the category id that picks the
    // textures. For {1, 2, 25} the third cell stands at y 205 + 46 = 251, is marked on row 12 and
    // uses index 24.
    for (size_t k = 0; k < categories.size(); ++k) {
        const float y = 205 + 23.0f * static_cast<float>(k);
        const int c = categories[k];
        const std::vector<Sprite> cell = {
            {row == 10 + static_cast<int>(k) ? "g_TexBoxB" : "g_TexBox", 80, y, 0.5f, 1.1f},
            {"g_TexBox", 10, y, 1, 1.1f},
            {Indexed("g_NameTexSkillCat", c - 1), 10, y},
            {Indexed("g_TexSkillLevel", c - 1), 80, y},
        };
        panel.insert(panel.end(), cell.begin(), cell.end());
    }
    return panel;
}

TEST_F(EditorTest, ThePanelShowsTheUnitWithTheCursorOnItsRow) {
    Tick();
    EXPECT_EQ(Drawn(), PanelLayout(Unit(), 1, {1, 2, 25}));
    Keys("Down Down Down Down Down Down Down Down Down Down");
    ASSERT_EQ(g_CharaRow, 11);
    EXPECT_EQ(Drawn(), PanelLayout(Unit(), 11, {1, 2, 25}));
}

TEST_F(EditorTest, ThePromptShowsTheNewlyLearnableSkillsAtMostTen) {
    Keys("Down Down Down Down Down Down Down Down Down Down Right"); // the sword to level 2
    ASSERT_EQ(Unit().categoryLevels[1], 2);
    EXPECT_EQ(KeySound("Z"), kDecide);
    ASSERT_EQ(g_SubState, 1);
    ASSERT_EQ(G().m_LearnableCount, 1); // the double slash of the sword's level 2
    std::vector<Sprite> panel = PanelLayout(Unit(), 11, {1, 2, 25});
    // The learnable skills are drawn after the whole panel, so they are appended to its layout and
    // the rest must stay as it was without the prompt.
    panel.push_back({"g_TexBoxB", 420, 150});
    panel.push_back({"g_TexSkillPage[0]", 420, 150});
    EXPECT_EQ(Drawn(), panel);

    // A longer list shows its first ten, five to a column.
    for (int i = 0; i < 12; ++i)
        G().m_Learnable[i] = 1 + i % 4;
    G().m_LearnableCount = 12;
    // The name textures were made for the old list of one, so they have to be rendered again
    // before the next tick draws twelve entries' worth of list.
    RenderSkillPage(1);
    Tick();
    const std::vector<Sprite> drawn = Drawn();
    // Ten entries of a box and a name each make the last 20 sprites. An eleventh entry would shift
    // this window and the comparison would fail.
    std::vector<Sprite> list(drawn.end() - 20, drawn.end());
    std::vector<Sprite> expected;
    for (int i = 0; i < 10; ++i) {
        // The integer division picks the column and the remainder the row: entry 7 is in column 1,
        // row 2, at (530, 194).
        const float x = 420 + 110.0f * static_cast<float>(i / 5), y = 150 + 22.0f * static_cast<float>(i % 5);
        expected.push_back({"g_TexBoxB", x, y});
        expected.push_back({Indexed("g_TexSkillPage", i), x, y});
    }
    EXPECT_EQ(list, expected);
    Answer(false);
    EXPECT_EQ(g_CharaSkillList, 0);
    EXPECT_EQ(Drawn(), PanelLayout(Unit(), 11, {1, 2, 25}));
}

// ---- The class change ------------------------------------------------------------------------------------

class CharaClassChangeTest : public CharaTest {
protected:
    // A strong light infantryman standing in cell 4 of party 1 with the first item.
    void SetUp() override {
        CharaTest::SetUp();
        // The extra hire makes the tested unit number 2, so code that always took the first roster
        // entry would be noticed.
        Hire();
        m_U = Hire();
        std::fill(std::begin(Unit().params), std::end(Unit().params), 200);
        ASSERT_TRUE(G().SetPartyMember(1, 4, m_U));
        G().m_ItemState[0] = 2;
        ASSERT_TRUE(G().EquipItem(1, m_U));
        // The copies are taken after the party, the cost and the item are in place, because that
        // is the state a cancelled change must lead back to.
        m_Before = Unit();
        m_CostBefore = G().m_CostTotal[0];
        // A number of the test's own choice, posted before the screen opens, shows whether opening
        // it replaces the help.
        g_HelpMessage = 42;
    }
    ServantRecord& Unit() { return G().m_Roster[m_U - 1]; }

    int32_t m_U = 0;
    ServantRecord m_Before = {};
    int32_t m_CostBefore = 0;
};

TEST_F(CharaClassChangeTest, CancellingTakesTheChangeBackExactly) {
    OpenClassChange(m_U, kShadowSoldier);
    ASSERT_EQ(CharaStep(), 1);
    EXPECT_EQ(g_CharaShown, m_U);
    EXPECT_EQ(g_HelpMessage, 42); // the camp's help stays
    EXPECT_EQ(TaskLevel(CharaPanelTask), 5);
    EXPECT_EQ(TaskLevel(CharaModelTask), 4);
    EXPECT_EQ(Unit().classId, kShadowSoldier);
    Keys("Down");
    // A raise is made on purpose: taking the change back must also undo what the editor spent and
    // added since.
    EXPECT_EQ(KeySound("Right"), kDecide);
    EXPECT_EQ(g_HelpMessage, 38);
    EXPECT_EQ(KeySound("X"), kCancel);
    EXPECT_EQ(g_HelpMessage, 44);
    Answer(false);
    EXPECT_EQ(LastSound(), kCancel);
    EXPECT_EQ(Unit().classId, kShadowSoldier);
    Keys("X");
    Answer(true);
    EXPECT_EQ(LastSound(), kDecide);

    EXPECT_EQ(0, std::memcmp(&Unit(), &m_Before, sizeof m_Before)); // class, parameters, points, skills
    // The party's cell, its cost total and the item's holder lie outside the unit's record, so the
    // byte comparison cannot vouch for them. Cell 4 is cells[3].
    EXPECT_EQ(G().m_Parties[0].cells[3], m_U);
    EXPECT_EQ(G().m_CostTotal[0], m_CostBefore);
    EXPECT_EQ(Unit().item, 1);
    EXPECT_EQ(G().m_ItemHolder[0], m_U);
    EXPECT_EQ(g_GameState, 1);
    EXPECT_EQ(g_CharaShown, 0);
    EXPECT_FALSE(TaskPresent(CharaTask));
    EXPECT_EQ(TaskLevel(CampTask), 3);
}

TEST_F(CharaClassChangeTest, ConfirmingKeepsTheNewClass) {
    OpenClassChange(m_U, kShadowSoldier);
    EXPECT_EQ(KeySound("Z"), kDecide);
    EXPECT_EQ(g_HelpMessage, 20);
    Answer(true);
    EXPECT_EQ(LastSound(), kDecide);
    EXPECT_EQ(Unit().classId, kShadowSoldier);
    // The class change took the unit out of its party and its item away. Confirming leaves it so,
    // where cancelling puts both back.
    EXPECT_EQ(Unit().party, 0);
    EXPECT_EQ(G().m_ItemHolder[0], 0);
    EXPECT_EQ(g_GameState, 1);
    EXPECT_FALSE(TaskPresent(CharaTask));
    EXPECT_EQ(TaskLevel(CampTask), 3);
}

// A task record that names no roster entry shows nothing and takes nothing back.
TEST_F(CharaClassChangeTest, ARecordOfNoUnitRestoresNothing) {
    G().ChangeClass(static_cast<uint8_t>(m_U), kShadowSoldier);
    // Copied after the class change, not before: with no unit to restore, the changed record is
    // what must survive the answer YES byte for byte.
    const ServantRecord changed = Unit();
    g_GameState = 20;
    tpTask* task = AddTask(2, CharaTask);
    const int32_t none = 99;
    std::memcpy(task->data + 4 * sizeof(int32_t), &none, sizeof none);
    Tick();
    EXPECT_EQ(g_CharaShown, 0);
    EXPECT_FALSE(TaskPresent(CharaPanelTask));
    Keys("X");
    Answer(true);
    EXPECT_EQ(0, std::memcmp(&Unit(), &changed, sizeof changed));
    EXPECT_EQ(g_GameState, 1);
}

// ---- The growth pass -------------------------------------------------------------------------------------

class GrowthTest : public CharaTest {
protected:
    // Party 1 after a won battle against one enemy of level 1: every unit gains 1 experience.
    void SetUp() override {
        CharaTest::SetUp();
        // Index kSideUnits is the first unit after those of the player's side, so this record is
        // the enemy's.
        G().m_Units[kSideUnits].classId = kLesserGoblin;
        G().m_Units[kSideUnits].level = 1;
        G().m_Victory = 1;
        g_CurParty = 1;
    }

    // A unit in a cell of party 1 that levels up with the battle's experience or does not.
    uint8_t Place(uint8_t cell, bool levelsUp) {
        const uint8_t u = Hire();
        EXPECT_TRUE(G().SetPartyMember(1, cell, u));
        // With the 1 experience gained, 4 becomes 5 and reaches level 2, while 0 becomes 1 and
        // falls short.
        G().m_Roster[u - 1].exp = levelsUp ? 4 : 0; // level 1 needs 5
        return u;
    }

    // All placing must be done before this call, since its tick already hands out experience up to
    // the first unit that levels up.
    void StartGrowth() {
        g_GameState = 18;
        AddTask(3, CharaTask);
        Tick();
    }
};

TEST_F(GrowthTest, NoLevelUpEndsInTheFirstTickWithoutAPanel) {
    const uint8_t a = Place(1, false), b = Place(6, false);
    StartGrowth();
    EXPECT_EQ(g_GameState, 7);
    EXPECT_EQ(g_SubState, 4); // the party's end event plays from the same tick
    EXPECT_FALSE(TaskPresent(CharaTask));
    EXPECT_FALSE(TaskPresent(CharaPanelTask));
    EXPECT_FALSE(TaskPresent(CharaModelTask));
    EXPECT_TRUE(SpritesOf("g_TexWindow9").empty());
    EXPECT_EQ(g_CharaShown, 0);
    // The experience is given even though no unit opened the editor.
    EXPECT_EQ(G().m_Roster[a - 1].exp, 1);
    EXPECT_EQ(G().m_Roster[b - 1].exp, 1);
}

TEST_F(GrowthTest, EachLevelledUnitOpensInTurnAndEveryUnitGainsOnce) {
    // The pass goes through the cells in order and stops at each unit that levels up. Units
    // without a level-up stand between and after the two that have one, so the test sees when each
    // gets its share.
    const uint8_t first = Place(2, true), between = Place(3, false), second = Place(5, true),
                  after = Place(7, false);
    StartGrowth();
    EXPECT_EQ(g_GameState, 3);
    ASSERT_EQ(CharaStep(), 1);
    EXPECT_EQ(g_CharaShown, first);
    EXPECT_EQ(g_CharaSlot, 2);
    EXPECT_EQ(g_HelpMessage, 38);
    EXPECT_EQ(G().m_Roster[first - 1].level, 2);
    EXPECT_EQ(G().m_Roster[between - 1].exp, 0); // not reached yet
    EXPECT_EQ(KeySound("X"), kCancel);           // only the sound
    EXPECT_EQ(g_SubState, 0);
    EXPECT_EQ(g_HelpMessage, 38);

    // The cursor is moved off row 1 first, so that row 1 on the next unit proves it was reset.
    Keys("Down Z");
    EXPECT_EQ(g_HelpMessage, 20);
    Answer(true);
    // Going on to the next unit makes no sound. The decide sound comes with the last answer, when
    // the pass is over.
    EXPECT_EQ(LastSound(), kSilent);
    EXPECT_EQ(g_CharaShown, second);
    EXPECT_EQ(g_CharaSlot, 5);
    EXPECT_EQ(g_CharaRow, 1);
    EXPECT_EQ(g_HelpMessage, 20); // still showing
    EXPECT_EQ(G().m_Roster[between - 1].exp, 1);
    EXPECT_EQ(G().m_Roster[second - 1].level, 2);
    // Exactly one panel and one model task may be left. If the first unit's tasks stayed beside
    // the second's, the lists would be longer.
    EXPECT_EQ(TasksAt(5), std::vector<tpTaskProc>{CharaPanelTask});
    EXPECT_EQ(TasksAt(4), std::vector<tpTaskProc>{CharaModelTask});
    EXPECT_EQ(G().m_Roster[after - 1].exp, 0);

    Keys("Z");
    Answer(true);
    EXPECT_EQ(LastSound(), kDecide);
    EXPECT_EQ(G().m_Roster[after - 1].exp, 1);
    EXPECT_EQ(G().m_Roster[first - 1].level, 2); // once only
    EXPECT_EQ(g_GameState, 7);
    EXPECT_EQ(g_SubState, 4); // the party's end event plays
    EXPECT_EQ(g_CharaShown, 0);
    EXPECT_FALSE(TaskPresent(CharaTask));
    // Unlike a confirmed hire, the growth pass does not return to the camp.
    EXPECT_FALSE(TaskPresent(CampTask));
    Tick();
    EXPECT_FALSE(TaskPresent(CharaPanelTask));
    EXPECT_FALSE(TaskPresent(CharaModelTask));
}

TEST_F(GrowthTest, AUnitWithoutCategoriesHasTheParameterRowsOnly) {
    const uint8_t u = Place(1, true);
    // The levels are cleared before the pass starts, because the screen counts a unit's categories
    // when it shows the unit.
    std::memset(G().m_Roster[u - 1].categoryLevels, 0, kCategoryCount);
    StartGrowth();
    ASSERT_EQ(g_CharaShown, u);
    EXPECT_EQ(g_CharaSkillCount, 0);
    Keys("Down Down Down Down Down Down Down Down");
    // Eight Downs from row 1 reach row 9, the last parameter, and the next one finds no category
    // row to go to.
    EXPECT_EQ(g_CharaRow, 9);
    EXPECT_EQ(KeySound("Down"), kSilent);
    EXPECT_EQ(g_CharaRow, 9);
    EXPECT_EQ(g_HelpMessage, 38);
    for (int c = 0; c < kCategoryCount; ++c)
        EXPECT_TRUE(SpritesOf(Indexed("g_NameTexSkillCat", c)).empty()) << c;
}

// ---- The model -------------------------------------------------------------------------------------------

// The hire is cancelled and made again: the model shows anew.
TEST_F(EditorTest, TheModelTurnsFromZeroEachTimeItIsShown) {
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        for (int tick = 0; tick < 3; ++tick) {
            const float angle = 0.025f * static_cast<float>(tick);
            // The angle is advanced after drawing, so the global is one step ahead of the picture:
            // in the first tick the meshes stand at 0 while it already holds 0.025.
            EXPECT_FLOAT_EQ(g_ModelAngle, angle + 0.025f);
            ASSERT_FALSE(Primitives().empty());
            for (const scene::PrimitiveDraw& mesh : Primitives()) {
                // Elements 0 and 8 of the world matrix hold the cosine and sine of a turn about
                // the vertical axis, and 12 and 14 its place along x and z.
                EXPECT_FLOAT_EQ(mesh.world[0], std::cos(angle));
                EXPECT_FLOAT_EQ(mesh.world[8], std::sin(angle));
                EXPECT_FLOAT_EQ(mesh.world[12], 300 + g_WorldOffset.x);
                EXPECT_FLOAT_EQ(mesh.world[14], 100 + g_WorldOffset.z);
                EXPECT_EQ(mesh.texture, "");
            }
            Tick();
        }
        g_ShowModels = 0; // hidden: nothing drawn, but it turns on
        const float before = g_ModelAngle;
        Tick();
        EXPECT_TRUE(Primitives().empty());
        EXPECT_FLOAT_EQ(g_ModelAngle, before + 0.025f);
        g_ShowModels = 1;
        // X and YES take the hire back, the tick sets up the lists again, and Z Z hires anew. The
        // second round then expects the angle from 0, so a turn carried over from the first would
        // fail.
        Keys("X");
        Answer(true);
        Tick();
        ASSERT_FALSE(TaskPresent(CharaModelTask));
        Keys("Z Z");
    }
}

} // namespace
