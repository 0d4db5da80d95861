/*
 * Plays small wave and MIDI files through the music object on a headless platform that mixes into
 * a capture buffer. A playing test writes a file, loads it as a segment, plays it and advances the
 * headless clock by hand; it then asks IsPlaying or reads the captured samples at a given
 * millisecond. The capture has to be running before the clock moves, which the fixture sees to.
 * Separate set-up tests cover failing steps and the search directory.
 */
#include "engine/sound/direct_music.h"
#include "platform/host/headless/headless.h"
#include "tests/support/files.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// The left sample that the capture holds at ms milliseconds.
int16_t CapturedAt(int ms) { return headless::AudioCapture().at(static_cast<size_t>(ms) * 441 / 10 * 2); }

// Returns the largest absolute sample of both channels. One millisecond is 44.1 frames of two
// samples, so 5 ms gives 5 * 441 / 10 = 220 frames and index 440. An interval past the end of the
// capture is cut off, and an empty one gives 0.
int LoudestBetween(int fromMs, int toMs) {
    const std::vector<int16_t>& mix = headless::AudioCapture();
    size_t from = static_cast<size_t>(fromMs) * 441 / 10 * 2, to = static_cast<size_t>(toMs) * 441 / 10 * 2;
    int loudest = 0;
    for (size_t i = from; i < to && i < mix.size(); ++i)
        loudest = std::max(loudest, std::abs(mix[i]));
    return loudest;
}

TEST(DirectMusicSetUp, EachFailingStepFailsAndLeavesTheRestForRelease) {
    const char* faults[] = {"CoInitialize", "CoCreateInstance", "InitAudio", "SetSearchDirectory"};
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        test::TempDir dir;
        headless::Reset();
        headless::FailNext(fault);
        tpCDirectMusic player;
        HWND window = nullptr;
        EXPECT_FALSE(player.CreateAudio(&window));
        // Must cope with any stage of a half-finished set-up, since each fault stops CreateAudio
        // at a different step.
        player.ReleaseAudio();
        EXPECT_EQ(player.m_Performance, nullptr);
        EXPECT_EQ(player.m_AudioPath, nullptr);
        EXPECT_EQ(player.m_Loader, nullptr);
    }
}

// Enters nested folders below the working directory until its path is length bytes long.
void EnterDirectoryOfLength(size_t length) {
    // The path is measured again on every round, so the loop ends as soon as the length is
    // reached. The starting path must be at least two bytes shorter than length, to leave room for
    // a separator and a name.
    for (size_t size; (size = std::filesystem::current_path().string().size()) < length;) {
        const size_t left = length - size - 1; // the separator takes one byte
        // While more than 200 bytes are left, a round uses up 101 of them, name and separator. At
        // least 100 then remain for the next name, so the last folder never gets an empty name,
        // and none is longer than 200 bytes.
        const std::string name(left > 200 ? 100 : left, 'd');
        std::filesystem::create_directory(name);
        // Going down one relative name at a time keeps the paths handed to the system short, even
        // where the full path nears its limit.
        std::filesystem::current_path(name);
    }
}

// The working directory becomes the loader's search directory: of any name the host gives, up to the
// platform's full path length.
TEST(DirectMusicSetUp, TheWorkingDirectoryIsSearchedUpToTheFullPathLength) {
    const struct {
        const char* name;
        const char* folder; // entered below the test's directory; null: a folder path of pathLength bytes
        size_t pathLength;
        bool created;
    } cases[] = {
        {"Japanese", reinterpret_cast<const char*>(u8"日本語のフォルダ"), 0, true},
        {"AccentedLatin", reinterpret_cast<const char*>(u8"Café"), 0, true},
        {"NotText", "\xFF\x80\xFE", 0, true},
        {"Of4095Bytes", nullptr, 4095, true},
        {"Of4096Bytes", nullptr, 4096, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        headless::Reset();
        if (c.folder) {
            std::filesystem::create_directory(c.folder);
            std::filesystem::current_path(c.folder);
            // Written after entering the folder, so the load below finds the wave only if this
            // very folder is searched.
            test::WriteFile("wave/a.wav", test::ConstantWave(10, 100));
        } else {
            EnterDirectoryOfLength(c.pathLength);
            // The two long rows lie on either side of the limit, so a path that is off by one byte
            // would test the wrong side.
            ASSERT_EQ(std::filesystem::current_path().string().size(), c.pathLength);
        }
        tpCDirectMusic player;
        HWND window = nullptr;
        EXPECT_EQ(player.CreateAudio(&window), c.created);
        if (c.folder) { // the search directory is the working directory itself
            IDirectMusicSegment8* segment = nullptr;
            EXPECT_TRUE(player.LoadSegment(&segment, "wave\\a.wav"));
            SafeRelease(segment);
        }
        // Leaves the nested folders before dir goes out of scope at the end of the round.
        std::filesystem::current_path(dir.Path());
    }
}

class DirectMusic : public testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        HWND window = nullptr;
        ASSERT_TRUE(m_Player.CreateAudio(&window));
        headless::StartAudioCapture();
    }
    // Runs before the members are destroyed, so the segments are released while the player still
    // exists.
    void TearDown() override {
        SafeRelease(m_First);
        SafeRelease(m_Second);
    }

    // Writes the wave (path in the game's form, with backslashes) and loads it.
    IDirectMusicSegment8* LoadWave(IDirectMusicSegment8** segment, const char* path, int frames, int value) {
        std::string file = path;
        // The file is written under the host's separator but loaded by the game's path, so the
        // load also covers the conversion of backslashes. The returned pointer is the one held in
        // the caller's slot, with no reference of its own.
        std::replace(file.begin(), file.end(), '\\', '/');
        test::WriteFile(file, test::ConstantWave(frames, value));
        EXPECT_TRUE(m_Player.LoadSegment(segment, path));
        return *segment;
    }

    test::TempDir m_Dir;
    tpCDirectMusic m_Player;
    IDirectMusicSegment8* m_First = nullptr;
    IDirectMusicSegment8* m_Second = nullptr;
};

TEST_F(DirectMusic, ASecondSegmentReplacesTheFirst) {
    LoadWave(&m_First, "wave/first.wav", 44100, 8000);
    LoadWave(&m_Second, "wave/second.wav", 44100, -8000);
    ASSERT_TRUE(m_Player.PlaySegment(m_First, 0, nullptr, nullptr));
    headless::AdvanceClock(10);
    ASSERT_TRUE(m_Player.PlaySegment(m_Second, 0, nullptr, nullptr));
    headless::AdvanceClock(10);
    EXPECT_FALSE(m_Player.IsPlaying(m_First));
    EXPECT_TRUE(m_Player.IsPlaying(m_Second));
    // Both samples lie in the middle of their 10 ms stretch, away from the change. If the two
    // segments were mixed, the second sample would be 8000 - 8000 = 0.
    EXPECT_EQ(CapturedAt(5), 8000);
    EXPECT_EQ(CapturedAt(15), -8000); // the second alone, not the sum
}

struct Ending {
    const char* path; // in the game's form
    const char* file;
    std::string bytes;
    bool midi;
    int endMs;
    int slackMs; // a tune ends within this of its last event
};

TEST_F(DirectMusic, IsPlayingIsTrueUntilTheSegmentsEndAndItsSoundIsMixed) {
    const Ending cases[] = {
        {"wave\\bse_b3.wav", "wave/bse_b3.wav", test::ConstantWave(4410, 1000), false, 100, 0},
        {"midi\\tune.mid", "midi/tune.mid", test::MidiNote(300), true, 300, 10}};
    for (const Ending& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts the capture afresh, so that the times of this row count from 0.
        headless::StartAudioCapture();
        test::WriteFile(c.file, c.bytes);
        ASSERT_TRUE(c.midi ? m_Player.LoadMidiFile(&m_First, c.path)
                           : m_Player.LoadSegment(&m_First, c.path));
        ASSERT_TRUE(m_Player.DownloadSegment(m_First));
        // Downloading prepares the segment but does not start it.
        EXPECT_FALSE(m_Player.IsPlaying(m_First));
        ASSERT_TRUE(m_Player.PlaySegment(m_First, 0, nullptr, nullptr));
        // Stops just short of the end, by the slack or at least 1 ms. The wave is checked at 99 ms
        // and again at 100 ms, the tune at 290 ms and again at 310 ms.
        headless::AdvanceClock(c.endMs - std::max(c.slackMs, 1));
        EXPECT_TRUE(m_Player.IsPlaying(m_First));
        headless::AdvanceClock(std::max(c.slackMs, 1) + c.slackMs);
        EXPECT_FALSE(m_Player.IsPlaying(m_First));
        EXPECT_GT(LoudestBetween(0, c.endMs), 200);
    }
}

TEST_F(DirectMusic, StoppingEndsTheSegmentAtOnce) {
    using Stop = void (*)(tpCDirectMusic&, IDirectMusicSegment8*);
    // Lambdas without captures convert to plain function pointers, so both ways of stopping share
    // one loop; StopAll has no use for the segment.
    const Stop stops[] = {[](tpCDirectMusic& p, IDirectMusicSegment8* s) { p.StopSegment(s); },
                          [](tpCDirectMusic& p, IDirectMusicSegment8*) { p.StopAll(); }};
    LoadWave(&m_First, "a.wav", 44100, 1000);
    for (Stop stop : stops) {
        ASSERT_TRUE(m_Player.PlaySegment(m_First, 0, nullptr, nullptr));
        stop(m_Player, m_First);
        EXPECT_FALSE(m_Player.IsPlaying(m_First));
    }
    headless::AdvanceClock(10);
    // The clock stood still between each start and stop, so no sample of the wave may have reached
    // the mix.
    EXPECT_EQ(LoudestBetween(0, 10), 0);
}

TEST_F(DirectMusic, MissingOrForeignFilesFailToLoad) {
    test::WriteFile("midi/text.mid", "not a tune");
    EXPECT_FALSE(m_Player.LoadMidiFile(&m_First, "midi\\missing.mid"));
    EXPECT_EQ(m_First, nullptr);
    // The content decides, not the extension: plain text is refused by the general loader as well.
    EXPECT_FALSE(m_Player.LoadSegment(&m_First, "midi\\text.mid"));
    EXPECT_EQ(m_First, nullptr);
    LoadWave(&m_First, "a.wav", 100, 1);
    SafeRelease(m_First);
    EXPECT_FALSE(m_Player.LoadMidiFile(&m_First, "a.wav")); // a wave has no MIDI track
}

TEST_F(DirectMusic, LoadingIntoAHeldSegmentUnloadsAndReleasesTheOldOne) {
    IDirectMusicSegment8* old = LoadWave(&m_First, "wave/a.wav", 100, 1);
    ASSERT_TRUE(m_Player.DownloadSegment(old));
    old->AddRef(); // the test's own reference, to look at it afterwards
    LoadWave(&m_First, "wave/b.wav", 100, 2);
    EXPECT_NE(m_First, old);
    // S_FALSE says that there was nothing left to unload, so the load of the second wave had
    // already done it.
    EXPECT_EQ(old->Unload(m_Player.m_Performance), S_FALSE); // unloaded already
    EXPECT_EQ(old->Release(), 0u);                           // the test's reference was the last
}

// A load that fails does not keep the old segment: the slot is null afterwards, although it held a
// loaded wave.
TEST_F(DirectMusic, APathThatDoesNotFitFailsTheLoad) {
    LoadWave(&m_First, "a.wav", 100, 1);
    std::string path(300, 'a');
    EXPECT_FALSE(m_Player.LoadSegment(&m_First, path.c_str()));
    EXPECT_EQ(m_First, nullptr);
}

TEST_F(DirectMusic, PlayingOnAStandardPathHandsBackTheSegmentState) {
    LoadWave(&m_First, "a.wav", 44100, 1);
    IDirectMusicAudioPath8* path = nullptr;
    ASSERT_TRUE(m_Player.CreateStandardPath(&path));
    IDirectMusicSegmentState8* state = nullptr;
    // The state comes back with a reference that the caller must release, as is the path created
    // above.
    ASSERT_TRUE(m_Player.PlaySegment(m_First, 0, &state, path));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(m_Player.m_Performance->IsPlaying(nullptr, state), S_OK);
    state->Release();
    path->Release();
    headless::FailNext("CreateStandardAudioPath");
    EXPECT_FALSE(m_Player.CreateStandardPath(&path));
}

TEST_F(DirectMusic, MasterVolumeAndTempoReachThePerformance) {
    LoadWave(&m_First, "a.wav", 44100, 16000);
    // The volume is in hundredths of a decibel. A factor of 10 to the power -6.02 / 20 is about
    // 0.5, so samples of 16000 come out near 8000, give or take the rounding that the tolerance of
    // 8 allows.
    ASSERT_TRUE(m_Player.SetMasterVolume(-602)); // -6.02 dB: half
    ASSERT_TRUE(m_Player.PlaySegment(m_First, 0, nullptr, nullptr));
    headless::AdvanceClock(10);
    EXPECT_NEAR(CapturedAt(5), 8000, 8);

    test::WriteFile("tune.mid", test::MidiNote(400));
    ASSERT_TRUE(m_Player.LoadMidiFile(&m_Second, "tune.mid"));
    ASSERT_TRUE(m_Player.SetMasterTempo(2.0f));
    ASSERT_TRUE(m_Player.PlaySegment(m_Second, 0, nullptr, nullptr));
    // At twice the tempo the tune lasts 400 / 2 = 200 ms, which leaves 50 ms to spare; at normal
    // tempo it would still be playing.
    headless::AdvanceClock(250);
    EXPECT_FALSE(m_Player.IsPlaying(m_Second)); // 400 ms at twice the tempo
}

} // namespace
