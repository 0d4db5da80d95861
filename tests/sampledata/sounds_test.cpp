// The sound effects and the tunes: each loads through the game's sound player, downloads, and played on the
// headless host sounds for as long as it was made to: the effects briefly, the tunes for their whole loop.
#include "engine/sound/direct_music.h"
#include "platform/host/headless/headless.h"
#include "tests/sampledata/sample_fixture.h"
#include "tests/support/files.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct Sound {
    const char* path; // in the game's form
    bool midi;
    int lengthMs;
    int slackMs;    // how near its end the player may stop
    int quietestMs; // every window of this length while it plays holds sound
};

const Sound kSounds[] = {
    {"wave\\bse_b3.wav", false, 45, 1, 10},                          // cursor
    {"wave\\bse_b7.wav", false, 200, 1, 20},                         // decide
    {"wave\\bse_b2.wav", false, 140, 1, 20},                         // cancel
    {"midi\\infinitdreme_gm.mid", true, 20000, 20, 1000},            // eight bars at 96 a minute
    {"midi\\the_wings_of_evil_spilit_gm.mid", true, 12800, 20, 500}, // eight bars at 150
};

// The loudest left sample of the capture between two times.
int LoudestBetween(int fromMs, int toMs) {
    const std::vector<int16_t>& mix = headless::AudioCapture();
    const auto frame = [](int ms) { return static_cast<size_t>(ms) * 441 / 10 * 2; };
    int loudest = 0;
    for (size_t i = frame(fromMs); i < frame(toMs) && i < mix.size(); i += 2)
        loudest = std::max(loudest, std::abs(static_cast<int>(mix[i])));
    return loudest;
}

class SampleSounds : public test::SampleDataTest {
protected:
    void SetUp() override {
        headless::Reset();
        test::SampleDataTest::SetUp();
        HWND window = nullptr;
        ASSERT_TRUE(m_Player.CreateAudio(&window));
    }
    void TearDown() override { SafeRelease(m_Segment); }

    tpCDirectMusic m_Player;
    IDirectMusicSegment8* m_Segment = nullptr;
};

TEST_F(SampleSounds, EachPlaysForItsLengthWithSoundThroughout) {
    for (const Sound& s : kSounds) {
        SCOPED_TRACE(s.path);
        ASSERT_TRUE(s.midi ? m_Player.LoadMidiFile(&m_Segment, s.path)
                           : m_Player.LoadSegment(&m_Segment, s.path));
        ASSERT_TRUE(m_Player.DownloadSegment(m_Segment));
        headless::StartAudioCapture();
        ASSERT_TRUE(m_Player.PlaySegment(m_Segment, 0, nullptr, nullptr));
        headless::AdvanceClock(static_cast<uint32_t>(s.lengthMs - s.slackMs));
        EXPECT_TRUE(m_Player.IsPlaying(m_Segment));
        headless::AdvanceClock(static_cast<uint32_t>(2 * s.slackMs));
        EXPECT_FALSE(m_Player.IsPlaying(m_Segment));
        for (int at = 0; at + s.quietestMs <= s.lengthMs - s.slackMs; at += s.quietestMs)
            ASSERT_GT(LoudestBetween(at, at + s.quietestMs), 300) << "silent from " << at << " ms";
        EXPECT_LT(LoudestBetween(0, s.lengthMs), 32767) << "no clipping";
        m_Player.UnloadSegment(m_Segment);
        SafeRelease(m_Segment);
    }
}

TEST_F(SampleSounds, TheThreeEffectsAreDistinct) {
    const std::string cursor = test::ReadFile("wave/bse_b3.wav"), decide = test::ReadFile("wave/bse_b7.wav"),
                      cancel = test::ReadFile("wave/bse_b2.wav");
    EXPECT_NE(cursor, decide);
    EXPECT_NE(decide, cancel);
    EXPECT_NE(cancel, cursor);
}

} // namespace
