/*
 * Drives the headless clock and compares the captured samples with what the registered sources
 * should have added. A source adds a constant and counts its frames, so both level and length
 * follow from 44.1 stereo frames per millisecond. SetUp resets the host and starts capture before
 * a test adds a source.
 */
#include "platform/host/audio.h"
#include "platform/host/headless/headless.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

namespace {

// Adds one value to every sample it is asked for, and counts the frames.
class ConstantSource : public host::AudioSource {
public:
    explicit ConstantSource(float value) : m_Value(value) {}
    // Two samples make a frame, and adding instead of assigning keeps what other sources already
    // put in the buffer.
    void MixAudio(float* out, int frames) override {
        for (int i = 0; i < frames * 2; ++i)
            out[i] += m_Value;
        m_Frames += frames;
    }
    float m_Value;
    long m_Frames = 0;
};

class HeadlessAudio : public testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        headless::StartAudioCapture();
    }
};

TEST_F(HeadlessAudio, MixesFortyFourFramesAndOneTenthForEveryMillisecond) {
    ConstantSource source(0.25f);
    host::AddAudioSource(&source);
    for (int i = 0; i < 10; ++i)
        headless::AdvanceClock(1); // 44.1 frames each: no tenth is lost
    host::RemoveAudioSource(&source);
    EXPECT_EQ(source.m_Frames, 441);
    ASSERT_EQ(headless::AudioCapture().size(), 882u);
    EXPECT_EQ(headless::AudioCapture()[0], 8192); // a quarter of full scale
    EXPECT_EQ(headless::AudioCapture()[881], 8192);
}

TEST_F(HeadlessAudio, SourcesAreSummedAndTheSumIsClipped) {
    ConstantSource a(0.75f), b(0.75f), c(-0.5f);
    host::AddAudioSource(&a);
    host::AddAudioSource(&b);
    headless::AdvanceClock(1);
    host::AddAudioSource(&c);
    headless::AdvanceClock(1);
    // The sources are locals registered by address, so they come off before an ASSERT can leave
    // the test.
    host::RemoveAudioSource(&a);
    host::RemoveAudioSource(&b);
    host::RemoveAudioSource(&c);
    const std::vector<int16_t>& mix = headless::AudioCapture();
    // Two milliseconds are 88.2 frames, so 88 whole ones of two samples.
    ASSERT_EQ(mix.size(), 176u);
    EXPECT_EQ(mix[0], 32767);   // 1.5 clipped
    EXPECT_EQ(mix[175], 32767); // 1.0
    // c joined after the first millisecond, which took 44 of the 88 frames.
    EXPECT_EQ(c.m_Frames, a.m_Frames - 44);
}

TEST_F(HeadlessAudio, AWaitForMessagesMixesTheMillisecondsItWaits) {
    ConstantSource source(0.5f);
    host::AddAudioSource(&source);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT), WAIT_TIMEOUT);
    host::RemoveAudioSource(&source);
    EXPECT_EQ(source.m_Frames, 882);
    headless::AdvanceClock(5);
    EXPECT_EQ(source.m_Frames, 882); // removed: never pulled again
    // The 5 ms after the wait add 220.5 frames, cut to 220, even with no source left.
    EXPECT_EQ(headless::AudioCapture().size(), (882u + 220u) * 2);
}

} // namespace
