/*
 * Drives the track player through its functions and globals on a fake filter graph, which logs
 * calls as text and counts the graphs still alive. A typical test plays a track, clears the log,
 * queues graph events and compares what the player did next. The fixture's TearDown releases the
 * graph and checks that graphs and COM initialisations are balanced, so each fixture test also
 * covers clean-up.
 */
#include "engine/sound/mp3_player.h"
#include "platform/dshow/fake_graph.h"
#include "platform/host/headless/headless.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The player with its setting on, on fake graphs.
class Mp3Player : public testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        dshow::UseFakeGraph();
        g_Mp3Enabled = 1;
        // No track is current, so the first PlayMp3Track of a test is not mistaken for a repeat.
        g_Mp3Track = -1;
        g_Mp3Loop = 1;
    }
    void TearDown() override {
        ReleaseMp3Graph();
        EXPECT_EQ(dshow::FakeGraph().live, 0);  // every graph released
        // CoInitialize answers S_OK only when the thread has no initialisation left, and S_FALSE
        // otherwise; the call below undoes this one.
        EXPECT_EQ(CoInitialize(nullptr), S_OK); // and every COM initialisation ended
        CoUninitialize();
        g_Mp3Enabled = 0;
        dshow::UseNullGraph();
    }
    static Calls& Log() { return dshow::FakeGraph().calls; }
};

// The result is false when the track changes and true when it is already current, though nothing
// plays in either case.
TEST(Mp3PlayerOff, OnlyRecordsTheTrack) {
    dshow::UseFakeGraph();
    ASSERT_EQ(g_Mp3Enabled, 0);
    EXPECT_FALSE(PlayMp3Track(3));
    EXPECT_EQ(g_Mp3Track, 3);
    EXPECT_TRUE(PlayMp3Track(3)); // the same track again
    EXPECT_FALSE(PlayMp3Track(0));
    EXPECT_EQ(g_Mp3Track, 0);
    PollMp3Events();
    ReleaseMp3Graph();
    EXPECT_TRUE(dshow::FakeGraph().calls.empty());
    EXPECT_EQ(dshow::FakeGraph().live, 0);
    dshow::UseNullGraph();
}

struct Track {
    int32_t number;
    const char* file;
    uint8_t loops;
};

TEST_F(Mp3Player, EachTrackRendersItsFileAndRuns) {
    const Track tracks[] = {{0, "mp3\\T-R-V\\110-1.mp3", 0},
                            {1, "mp3\\T-R-V\\infinitdreme -ver 101.mp3", 1},
                            {3, "mp3\\T-R-V\\ME-V_03#D.mp3", 1},
                            {7, "mp3\\PNX\\unknownarea.mp3", 1},
                            {13, "mp3\\B-D-H\\profundity.mp3", 1}};
    for (const Track& t : tracks) {
        SCOPED_TRACE(t.number);
        // Released first, since changing tracks with a live graph would add a Stop to the log.
        ReleaseMp3Graph();
        Log().clear();
        EXPECT_TRUE(PlayMp3Track(t.number));
        EXPECT_EQ(Log(), (Calls{std::string("RenderFile ") + t.file, "Run"}));
        EXPECT_EQ(g_Mp3Loop, t.loops);
        EXPECT_EQ(dshow::FakeGraph().live, 1);
    }
}

TEST_F(Mp3Player, TheCurrentTrackIsNotStartedAgain) {
    PlayMp3Track(2);
    Log().clear();
    EXPECT_TRUE(PlayMp3Track(2));
    EXPECT_TRUE(Log().empty());
}

// The old graph is stopped and the new one runs with no file rendered, which still counts as
// success.
TEST_F(Mp3Player, ATrackOutsideTheTableStopsThePreviousOneAndRunsAnEmptyGraph) {
    for (int32_t track : {14, -1}) {
        SCOPED_TRACE(track);
        PlayMp3Track(5);
        Log().clear();
        EXPECT_TRUE(PlayMp3Track(track));
        EXPECT_EQ(Log(), (Calls{"Stop", "Run"}));
        EXPECT_EQ(dshow::FakeGraph().live, 1);
    }
}

// The rewind and the Stop are common to both cases; only the looping track gets a Run after them.
TEST_F(Mp3Player, AtItsEndTrackZeroStaysAtItsStartAndTheOthersLoop) {
    struct {
        int32_t track;
        Calls calls;
    } cases[] = {{0, {"FreeEventParams", "SetPositions 0", "Stop"}},
                 {4, {"FreeEventParams", "SetPositions 0", "Stop", "Run"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.track);
        PlayMp3Track(c.track);
        Log().clear();
        dshow::FakeGraph().events = {EC_COMPLETE};
        PollMp3Events();
        EXPECT_EQ(Log(), c.calls);
    }
}

TEST_F(Mp3Player, EveryPendingEventIsTakenAndFreed) {
    PlayMp3Track(6);
    Log().clear();
    // 0x0D differs from EC_COMPLETE, so the outer two events are only freed, while the middle one
    // is freed and then restarts the track.
    dshow::FakeGraph().events = {0x0D, EC_COMPLETE, 0x0D};
    PollMp3Events();
    EXPECT_EQ(Log(), (Calls{"FreeEventParams", "FreeEventParams", "SetPositions 0", "Stop", "Run",
                            "FreeEventParams"}));
    EXPECT_TRUE(dshow::FakeGraph().events.empty());
}

TEST_F(Mp3Player, AFailedComInitialisationShowsItsBoxAndLeavesNoGraph) {
    headless::FailNext("CoInitialize");
    EXPECT_FALSE(PlayMp3Track(1));
    ASSERT_EQ(headless::Boxes().size(), 1u);
    EXPECT_EQ(headless::Boxes()[0].caption, "Vantor");
    EXPECT_EQ(headless::Boxes()[0].text, reinterpret_cast<const char*>(u8"COMライブラリ初期化失敗")); // UTF-8
    EXPECT_EQ(g_Mp3Graph, nullptr);
    dshow::FakeGraph().events = {EC_COMPLETE};
    PollMp3Events();
    EXPECT_TRUE(Log().empty());
}

TEST_F(Mp3Player, AGraphThatCannotBeMadeIsNotUsed) {
    headless::FailNext("CoCreateInstance");
    EXPECT_FALSE(PlayMp3Track(1));
    EXPECT_EQ(g_Mp3Graph, nullptr);
    EXPECT_TRUE(Log().empty());
}

// Without IMediaControl the file is still rendered but neither Run nor Stop can be sent; without
// IMediaSeeking the rewind drops out; without IMediaEventEx the completion is not read.
TEST_F(Mp3Player, AGraphWithoutSomeInterfacesIsUsedOnlyThroughTheOthers) {
    struct {
        IID refused;
        bool plays;
        Calls atEnd;
    } cases[] = {{IID_IMediaControl, false, {"FreeEventParams", "SetPositions 0"}},
                 {IID_IMediaSeeking, true, {"FreeEventParams", "Stop", "Run"}},
                 {IID_IMediaEventEx, true, {}}};
    // The cases take tracks 1, 2 and 3 in turn. The file name expected below is track 1's, because
    // only the first case ends without a Run.
    int32_t track = 1;
    for (const auto& c : cases) {
        dshow::FakeGraph().refused = {c.refused};
        Log().clear();
        EXPECT_EQ(PlayMp3Track(track++), c.plays);
        EXPECT_EQ(Log().back(), c.plays ? "Run" : "RenderFile mp3\\T-R-V\\infinitdreme -ver 101.mp3");
        Log().clear();
        dshow::FakeGraph().events = {EC_COMPLETE};
        PollMp3Events();
        EXPECT_EQ(Log(), c.atEnd);
        ReleaseMp3Graph();
        EXPECT_EQ(dshow::FakeGraph().live, 0);
    }
}

} // namespace
