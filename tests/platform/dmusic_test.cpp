/*
 * Checks the DirectMusic layer in two parts: the wave decoder on its own, and the loader, segments
 * and performance together. Sound files are built in memory with small deliberate changes, written
 * to a temporary folder and loaded as segments. Playback runs on the headless host's clock: a test
 * plays a segment, advances the clock by some milliseconds and then reads samples from the
 * captured output. Nothing is mixed in real time, so positions in the capture follow from the sum
 * of the clock steps. The performance must be initialised before it plays and closed down before
 * it is released.
 */
#include "platform/dmusic.h"
#include "platform/dmusic/wave.h"
#include "platform/host/headless/headless.h"
#include "tests/support/files.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_dir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// One input file and what the decoder should make of it, after conversion to stereo floats.
struct WaveCase {
    const char* name;
    std::string file;
    size_t frames;     // at 44100 Hz
    float left, right; // the first frame
};

TEST(DecodeWave, GivesStereoAtTheHostRate) {
    // 0x4000 is 16384, half of the 16-bit full scale of 32768, hence the 0.5 in the expectations.
    std::string oddChunk = test::ConstantWave(4, 0x4000);
    // Offset 12 is just behind "RIFF", the size and "WAVE", so the chunk comes before the format.
    // Its length says 3, yet 4 bytes follow: a reader that skipped 3 would land on the padding
    // byte and miss the format chunk.
    oddChunk.insert(12, std::string("junk\x03\x00\x00\x00xyz\x00", 12)); // odd size, padded
    std::string truncated = test::ConstantWave(100, 0x4000);
    // A mono 16-bit frame takes 2 bytes, so cutting 20 bytes leaves 90 of the 100 frames. The
    // decoder is expected to keep those and not to refuse the file.
    truncated.resize(truncated.size() - 20); // the data chunk claims 10 frames more than there are
    // Mono is copied to both sides. Eight-bit samples are unsigned around 128, so 192 gives (192 -
    // 128) / 128 = 0.5, and 3 frames at 22050 Hz become 6 at 44100 Hz.
    const WaveCase cases[] = {
        {"Mono16", test::ConstantWave(10, -0x4000), 10, -0.5f, -0.5f},
        {"Stereo16", test::WaveFile(44100, 2, 16, {0x4000, -0x2000, 0, 0}), 2, 0.5f, -0.25f},
        {"Mono8At22050", test::WaveFile(22050, 1, 8, {192, 192, 192}), 6, 0.5f, 0.5f},
        {"PaddedChunkFirst", oddChunk, 4, 0.5f, 0.5f},
        {"TruncatedData", truncated, 90, 0.5f, 0.5f},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = Bytes(c.file);
        std::vector<float> stereo;
        ASSERT_TRUE(dmusic::DecodeWave(bytes.data(), bytes.size(), &stereo));
        // The output is interleaved, two floats for each frame, with the left one first.
        ASSERT_EQ(stereo.size(), c.frames * 2);
        EXPECT_FLOAT_EQ(stereo[0], c.left);
        EXPECT_FLOAT_EQ(stereo[1], c.right);
    }
}

TEST(DecodeWave, RefusesWhatIsNotEightOrSixteenBitPcm) {
    std::string compressed = test::ConstantWave(4, 0);
    // Byte 20 is the low byte of the format tag: 12 bytes of RIFF header, then 8 of chunk header.
    compressed[20] = 2; // format tag ADPCM
    std::string noFormat = test::ConstantWave(4, 0);
    // Cuts the whole format chunk, 8 bytes of header and 16 of content, so the data chunk follows
    // "WAVE" directly.
    noFormat.erase(12, 24);
    // The built files each break one limit: 24 bits, three channels, a rate of 999 Hz, and 600'001
    // frames at 1000 Hz, which is 600.001 seconds. The last two are a RIFF header without chunks
    // and the start of a MIDI file.
    const std::string cases[] = {
        test::WaveFile(44100, 1, 24, {0, 0, 0}),
        test::WaveFile(44100, 3, 16, {0, 0, 0}),
        test::WaveFile(999, 1, 16, {0, 0, 0}),
        test::WaveFile(1000, 1, 8, std::vector<int>(600'001, 128)), // over ten minutes
        compressed,
        noFormat,
        std::string("RIFF\x04\x00\x00\x00WAVE", 12),
        "MThd"};
    for (const std::string& file : cases) {
        std::vector<uint8_t> bytes = Bytes(file);
        std::vector<float> stereo;
        EXPECT_FALSE(dmusic::DecodeWave(bytes.data(), bytes.size(), &stereo));
    }
}

// Fixture with an initialised performance, a loader and a running capture. Tests own the segments
// and states they obtain and release them before TearDown.
class Performance : public testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                                   IID_IDirectMusicPerformance8, reinterpret_cast<void**>(&m_Performance)),
                  S_OK);
        ASSERT_EQ(m_Performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_SHARED_STEREOPLUSREVERB, 64,
                                           DMUS_AUDIOF_ALL, nullptr),
                  S_OK);
        ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                                   reinterpret_cast<void**>(&m_Loader)),
                  S_OK);
        // Started last and before the clock moves, so millisecond 0 of the capture is the start of
        // the test body.
        headless::StartAudioCapture();
    }
    void TearDown() override {
        SafeRelease(m_Loader);
        // CloseDown comes before the last Release, as DirectMusic demands. The check matters
        // because TearDown also runs when SetUp failed before the performance existed.
        if (m_Performance) m_Performance->CloseDown();
        SafeRelease(m_Performance);
    }

    // Writes the file and loads it as a segment (null when the loader refuses it, with the result in *hr).
    IDirectMusicSegment8* Load(const std::string& name, const std::string& bytes, HRESULT* hr = nullptr) {
        test::WriteFile(name, bytes);
        return LoadFile(name, hr);
    }
    IDirectMusicSegment8* LoadFile(const std::string& name, HRESULT* hr) {
        // Widens character by character, which is right for ASCII names like those used here.
        std::u16string wide(name.begin(), name.end());
        // Stays null if the loader refuses the file, so the return value alone tells success from
        // failure.
        IDirectMusicSegment8* segment = nullptr;
        HRESULT result = m_Loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8,
                                                      wide.c_str(), reinterpret_cast<void**>(&segment));
        if (hr) *hr = result;
        return segment;
    }

    HRESULT Play(IDirectMusicSegment8* segment, IDirectMusicSegmentState** state = nullptr) {
        // Zero flags and a zero start time ask for the segment to start now. A caller that passes
        // state gets a reference it has to release.
        return m_Performance->PlaySegmentEx(segment, nullptr, nullptr, 0, 0, state, nullptr, nullptr);
    }

    // The left sample of the frame that the capture holds at ms milliseconds.
    static int16_t CapturedAt(int ms) {
        // There are 44.1 frames in a millisecond and two samples in a frame. Multiplying before
        // dividing keeps the fraction: 15 ms gives 15 * 441 / 10 = 661 frames, index 1322, where
        // 44 frames per millisecond would give 660. at() throws if the clock has not been advanced
        // that far.
        return headless::AudioCapture().at(static_cast<size_t>(ms) * 441 / 10 * 2);
    }

    // Members are constructed before SetUp runs and destroyed after TearDown, so the folder
    // outlasts the loader and the performance.
    test::TempDir m_Dir;
    IDirectMusicPerformance8* m_Performance = nullptr;
    IDirectMusicLoader8* m_Loader = nullptr;
};

TEST_F(Performance, LoaderReadsFromItsSearchDirectoryAndNamesWhatFails) {
    HRESULT hr;
    EXPECT_EQ(LoadFile("missing.wav", &hr), nullptr);
    EXPECT_EQ(hr, DMUS_E_LOADER_FAILEDOPEN);
    // An empty file can be opened but holds no known format, so its error differs from that of a
    // missing file.
    EXPECT_EQ(Load("empty.wav", "", &hr), nullptr);
    EXPECT_EQ(hr, DMUS_E_UNSUPPORTED_STREAM);

    test::WriteFile("sub/wave/a.wav", test::ConstantWave(10, 100));
    EXPECT_EQ(m_Loader->SetSearchDirectory(GUID_DirectMusicAllTypes, u"nowhere", FALSE),
              DMUS_E_LOADER_BADPATH);
    ASSERT_EQ(m_Loader->SetSearchDirectory(GUID_DirectMusicAllTypes, u"sub", FALSE), S_OK);
    IDirectMusicSegment8* segment = nullptr;
    // The file was written as sub/wave/a.wav. Finding it by this name shows that the search
    // directory is put in front, that backslashes separate folders and that case is ignored.
    EXPECT_EQ(m_Loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, u"WAVE\\A.wav",
                                           reinterpret_cast<void**>(&segment)),
              S_OK);
    SafeRelease(segment);
    EXPECT_EQ(m_Loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, u"wave\\b.wav",
                                           reinterpret_cast<void**>(&segment)),
              DMUS_E_LOADER_FAILEDOPEN);
    // The file exists under this name, so the refusal is about the class that was asked for.
    EXPECT_EQ(m_Loader->LoadObjectFromFile(CLSID_DirectMusicLoader, IID_IDirectMusicSegment8, u"wave\\a.wav",
                                           reinterpret_cast<void**>(&segment)),
              DMUS_E_LOADER_NOCLASSID);
    EXPECT_EQ(segment, nullptr);
}

TEST_F(Performance, AStateStopsAndAsksForTheSegmentItStarted) {
    IDirectMusicSegment8* wave = Load("a.wav", test::ConstantWave(44100, 1000));
    ASSERT_NE(wave, nullptr);
    IDirectMusicSegmentState* first = nullptr;
    IDirectMusicSegmentState* second = nullptr;
    ASSERT_EQ(Play(wave, &first), S_OK);
    ASSERT_EQ(Play(wave, &second), S_OK); // the same segment again: a new state
    // Starting the segment again ends its first run. S_FALSE is a success code as well, so these
    // answers are compared exactly and not tested with SUCCEEDED.
    EXPECT_EQ(m_Performance->IsPlaying(nullptr, first), S_FALSE);
    EXPECT_EQ(m_Performance->IsPlaying(nullptr, second), S_OK);
    EXPECT_EQ(m_Performance->IsPlaying(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(m_Performance->StopEx(first, 0, 0), S_OK); // not playing: nothing happens
    // The stale state must not stop the later run, although both belong to the same segment.
    EXPECT_EQ(m_Performance->IsPlaying(wave, nullptr), S_OK);
    EXPECT_EQ(m_Performance->StopEx(second, 0, 0), S_OK);
    EXPECT_EQ(m_Performance->IsPlaying(wave, nullptr), S_FALSE);
    // Had the wave gone on, the capture would hold 1000 at 5 ms.
    headless::AdvanceClock(10);
    EXPECT_EQ(CapturedAt(5), 0); // stopped at once
    first->Release();
    second->Release();
    wave->Release();
}

TEST_F(Performance, MasterVolumeScalesWhatPlays) {
    IDirectMusicSegment8* wave = Load("a.wav", test::ConstantWave(44100, 16000));
    ASSERT_EQ(Play(wave), S_OK);
    headless::AdvanceClock(10);
    // The unit is a hundredth of a decibel: 10^(-6.02 / 20) is about 0.5, which takes 16000 down
    // to about 8000.
    LONG volume = -602; // -6.02 dB: half
    EXPECT_EQ(m_Performance->SetGlobalParam(GUID_PerfMasterVolume, &volume, sizeof volume), S_OK);
    // The first 10 ms were captured at full volume and these 10 ms at half, so samples at 5 and 15
    // ms show both sides of the change.
    headless::AdvanceClock(10);
    EXPECT_NEAR(CapturedAt(5), 16000, 1);
    EXPECT_NEAR(CapturedAt(15), 8000, 8);
    // Two bytes are too few for a LONG; the size has to fit the parameter.
    EXPECT_EQ(m_Performance->SetGlobalParam(GUID_PerfMasterVolume, &volume, 2), E_INVALIDARG);
    float tempo = 0.0f;
    // A tempo of zero would never let a tune advance, and it is refused.
    EXPECT_EQ(m_Performance->SetGlobalParam(GUID_PerfMasterTempo, &tempo, sizeof tempo), E_INVALIDARG);
    wave->Release();
}

TEST_F(Performance, MidiParametersDownloadsAndUnloadsFollowTheSegmentKind) {
    IDirectMusicSegment8* wave = Load("a.wav", test::ConstantWave(100, 1));
    IDirectMusicSegment8* midi = Load("a.mid", test::MidiNote(100));
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(midi, nullptr);
    // A wave segment has no MIDI track that could take the parameter, while the same call on the
    // MIDI segment succeeds.
    EXPECT_EQ(wave->SetParam(GUID_StandardMIDIFile, 0xFFFFFFFF, DMUS_SEG_ALLTRACKS, 0, nullptr),
              DMUS_E_TRACK_NOT_FOUND);
    EXPECT_EQ(midi->SetParam(GUID_StandardMIDIFile, 0xFFFFFFFF, DMUS_SEG_ALLTRACKS, 0, nullptr), S_OK);
    EXPECT_EQ(midi->Download(m_Performance), S_OK);
    EXPECT_EQ(midi->Unload(m_Performance), S_OK);
    EXPECT_EQ(midi->Unload(m_Performance), S_FALSE); // not downloaded any more
    // The argument has to be a performance; the loader is a valid object of the wrong kind.
    EXPECT_EQ(wave->Download(m_Loader), E_INVALIDARG);
    wave->Release();
    midi->Release();
}

TEST_F(Performance, LoaderRefusesAMidiFileWhoseChunksDoNotFitIt) {
    const std::string whole = test::MidiNote(100);
    const size_t trackLengthAt = 18; // the track chunk's length, after the 14-byte header and "MTrk"
    std::string longTrack = whole;
    // MIDI lengths are big-endian, so the fourth byte is the lowest one. Adding 1 makes the track
    // claim a single byte more than the file has.
    longTrack[trackLengthAt + 3] = static_cast<char>(longTrack[trackLengthAt + 3] + 1);
    std::string twoTracks = whole;
    // Bytes 10 and 11 of the file hold the track count.
    twoTracks[11] = 2; // the header counts a second track that the file lacks
    std::string longHeader = whole;
    // Byte 7 is the low byte of the header length. 0x7F claims 127 bytes, more than the expected
    // 6; the 5 used below is one too few for the three 16-bit fields.
    longHeader[7] = 0x7F;
    std::string shortHeader = whole;
    shortHeader[7] = 5;
    std::string trailingBytes = whole + "MTr";                        // a chunk header cut short
    // The explicit size of 9 is needed because the text contains zero bytes: 4 for the name, 4 for
    // a length of 1, and 1 for the content.
    std::string extraChunk = whole + std::string("XXXX\0\0\0\1z", 9); // unknown chunks are skipped
    struct Case {
        const char* name;
        std::string file;
        bool loads;
    };
    const Case cases[] = {
        {"Whole", whole, true},
        {"UnknownChunkAfterTheTrack", extraChunk, true},
        {"TrackPastTheEnd", longTrack, false},
        {"CutInTheTrack", whole.substr(0, whole.size() - 3), false},
        {"OnlyTheHeader", whole.substr(0, 14), false},
        {"FewerTracksThanCounted", twoTracks, false},
        {"HeaderPastTheEnd", longHeader, false},
        {"HeaderTooShort", shortHeader, false},
        {"ChunkHeaderCutShort", trailingBytes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HRESULT hr;
        // The same name is written anew for each case, so the loader has to read the current
        // content of the file and cannot answer from an earlier load.
        IDirectMusicSegment8* segment = Load("tune.mid", c.file, &hr);
        EXPECT_EQ(segment != nullptr, c.loads);
        EXPECT_EQ(hr, c.loads ? S_OK : DMUS_E_UNSUPPORTED_STREAM);
        SafeRelease(segment);
    }
}

TEST_F(Performance, MasterTempoSpeedsTheTuneUp) {
    IDirectMusicSegment8* midi = Load("a.mid", test::MidiNote(400));
    // Set before Play. At double tempo the 400 ms note lasts 200 ms, so it still sounds at 150 ms
    // and is over at 300 ms.
    float tempo = 2.0f;
    ASSERT_EQ(m_Performance->SetGlobalParam(GUID_PerfMasterTempo, &tempo, sizeof tempo), S_OK);
    ASSERT_EQ(Play(midi), S_OK);
    headless::AdvanceClock(150);
    EXPECT_EQ(m_Performance->IsPlaying(midi, nullptr), S_OK);
    headless::AdvanceClock(150); // 300 ms: the 400 ms note at twice its tempo has ended
    EXPECT_EQ(m_Performance->IsPlaying(midi, nullptr), S_FALSE);
    midi->Release();
}

TEST_F(Performance, CloseDownEndsEverything) {
    IDirectMusicSegment8* wave = Load("a.wav", test::ConstantWave(44100, 1000));
    ASSERT_EQ(Play(wave), S_OK);
    EXPECT_EQ(m_Performance->CloseDown(), S_OK);
    // After CloseDown the performance answers as if InitAudio had never been called, while the
    // segment remains a valid object to release.
    EXPECT_EQ(Play(wave), DMUS_E_NOT_INIT);
    EXPECT_EQ(m_Performance->IsPlaying(wave, nullptr), DMUS_E_NOT_INIT);
    // The clock still runs, so the capture goes on and shows silence where the wave would have
    // been.
    headless::AdvanceClock(10);
    EXPECT_EQ(CapturedAt(5), 0);
    wave->Release();
}

} // namespace
