// The real programs, windowed and full screen, on a virtual X display (Xvfb), driven by xdotool as a
// player's keyboard would drive them and seen through screenshots of their window (xwd). The same keys run
// through the scene harness on the headless host give the frames each screenshot must match: the rasterizer
// draws the same bytes in both.
#include "engine/app/frame_tasks.h"
#include "game/scenes/scenes.h"
#include "platform/host/headless/headless.h"
#include "tests/e2e/program_run.h"
#include "tests/sampledata/sample_fixture.h"
#include "tests/support/files.h"
#include "tests/support/scene_harness.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kWidth = 640, kHeight = 480;

// A virtual X display of its own, without a window manager, on the first free display number from one
// chosen by the process id. The server does not reset when its last client leaves: the test's xdotool calls
// come and go while the program connects, and a connection made during a reset fails, which ended the
// program before it had a window.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const char* screen) {
        for (int attempt = 0; attempt < 50 && !m_Server; ++attempt) {
            const int number = 100 + (::getpid() + attempt * 7) % 800;
            if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
            m_Name = ":" + std::to_string(number);
            m_Server = std::make_unique<test::Child>(
                "/usr/bin/Xvfb",
                std::vector<std::string>{m_Name, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                std::vector<std::string>{}, "xvfb.out");
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            for (int waited = 0; waited < 5000 && !fs::exists(socket); waited += 20)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (!fs::exists(socket)) m_Server.reset();
        }
    }
    bool Ready() const { return m_Server != nullptr; }
    const std::string& Name() const { return m_Name; }
    // A command of the X tools run against this display.
    std::string Run(const std::string& command, int* status = nullptr) const {
        return test::Capture("DISPLAY=" + m_Name + " " + command + " 2>/dev/null", status);
    }

private:
    std::string m_Name;
    std::unique_ptr<test::Child> m_Server;
};

// The pixels of an xwd dump of a window as 0x00RRGGBB, rows from the top; empty when it is not a true-colour
// picture.
struct Dump {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

Dump DecodeXwd(const std::string& dump) {
    auto field = [&](int i) {
        const auto* p = reinterpret_cast<const uint8_t*>(dump.data()) + 4 * i;
        return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
               static_cast<uint32_t>(p[2]) << 8 | p[3];
    };
    if (dump.size() < 100) return {};
    const uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const uint32_t redMask = field(14), greenMask = field(15), blueMask = field(16);
    const size_t offset = size_t{headerSize} + size_t{colours} * 12;
    const uint32_t bytesPerPixel = bitsPerPixel / 8;
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || redMask != 0xFF0000 || greenMask != 0xFF00 ||
        blueMask != 0xFF || dump.size() < offset + size_t{bytesPerLine} * height)
        return {};
    Dump decoded{width, height, {}};
    std::vector<uint32_t>& pixels = decoded.pixels;
    pixels.reserve(size_t{width} * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const uint8_t*>(dump.data()) + offset +
                            size_t{y} * bytesPerLine + x * bytesPerPixel;
            uint32_t value = 0;
            for (uint32_t b = 0; b < bytesPerPixel; ++b)
                value |= static_cast<uint32_t>(p[byteOrder == 0 ? b : bytesPerPixel - 1 - b]) << (8 * b);
            pixels.push_back(value & 0xFFFFFF);
        }
    return decoded;
}

// The kWidth x kHeight picture that a window shows: the whole window when it has that size, else the
// largest rectangle of the picture's shape, centred, on black borders, where the centre of each picture
// pixel is read. Empty when the window shows no such picture (a border not black).
std::vector<uint32_t> ShownPicture(const Dump& window) {
    const uint32_t w = window.width, h = window.height;
    if (window.pixels.size() != size_t{w} * h || w < kWidth || h < kHeight) return {};
    const bool wider = size_t{w} * kHeight >= size_t{h} * kWidth;
    const uint32_t pw = wider ? h * kWidth / kHeight : w, ph = wider ? h : w * kHeight / kWidth;
    const uint32_t left = (w - pw) / 2, top = (h - ph) / 2;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            if ((x < left || x >= left + pw || y < top || y >= top + ph) && window.pixels[size_t{y} * w + x])
                return {};
    std::vector<uint32_t> picture;
    picture.reserve(size_t{kWidth} * kHeight);
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            picture.push_back(window.pixels[size_t{top + (2 * y + 1) * ph / (2 * kHeight)} * w + left +
                                            (2 * x + 1) * pw / (2 * kWidth)]);
    return picture;
}

std::vector<uint32_t> Colours(const headless::Frame& frame) {
    std::vector<uint32_t> colours;
    for (uint32_t p : frame.pixels)
        colours.push_back(p & 0xFFFFFF);
    return colours;
}

headless::Frame AsFrame(const std::vector<uint32_t>& pixels) {
    headless::Frame frame;
    frame.width = kWidth;
    frame.height = kHeight;
    frame.pixels = pixels;
    return frame;
}

// One step of the play: the key that begins it and what the headless run waits on before its frame.
struct Step {
    const char* name;
    const char* key;     // xdotool's name of the key; the harness's is given below
    const char* hostKey; // the host key table's name
    bool (*settled)();   // the headless game has reached the step's picture
    int ticksAfter;      // further ticks before the frame is taken, so that fades are over
};

// The first steps of a new game: the opening skipped, the title confirmed, the first slot chosen, YES.
const Step kSteps[] = {
    {"title", "z", "Z", [] { return !g_KeyWait && g_GameState == 0; }, 40},
    {"file menu", "z", "Z", [] { return g_GameState == 12 && !g_KeyWait; }, 40},
    {"new game prompt", "z", "Z", [] { return g_SubState == 1 && !g_KeyWait; }, 20},
    {"first message", "z", "Z", [] { return g_GameState == 5 && g_SubState == 4 && !g_KeyWait; }, 40},
};

// A program of the build on a virtual display of the given screen, beside the scene harness.
class ProgramOnDisplay : public scene::SceneTest {
protected:
    explicit ProgramOnDisplay(const char* screen) : m_Display(screen) {}

    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(m_Display.Ready()) << "Xvfb could not start (scripts/setup installs it)";
        int status = -1;
        m_Display.Run("xdotool version", &status);
        ASSERT_EQ(status, 0) << "xdotool is missing (scripts/setup installs it)";
    }

    // The headless frames of every step, by the same keys.
    std::vector<std::vector<uint32_t>> HeadlessFrames() {
        std::vector<std::vector<uint32_t>> frames;
        StartProgram();
        Tick(5); // the opening's first card, from which Z skips
        for (const Step& step : kSteps) {
            Press(step.hostKey);
            if (!WaitUntil(step.settled, step.name)) return {};
            Tick(step.ticksAfter);
            frames.push_back(Colours(headless::LastFrame()));
        }
        return frames;
    }

    // The headless frame of the title, reached by the same keys as in the first step of the play.
    std::vector<uint32_t> TitleFrame() {
        StartProgram();
        Tick(5);
        Press("Z");
        if (!WaitUntil(kSteps[0].settled, "the title")) return {};
        Tick(kSteps[0].ticksAfter);
        return Colours(headless::LastFrame());
    }

    // Starts the program in a copy of the sample set of its own, away from the harness's files.
    std::unique_ptr<test::Child> StartInOwnSet(const char* program) const {
        fs::create_directory("window");
        fs::current_path("window");
        test::CopyGeneratedSet();
        return std::make_unique<test::Child>(program, std::vector<std::string>{}, ProgramEnvironment(),
                                             "game.out");
    }

    // The program's window: the one of the program's size (or, given a size, of that size too) among those
    // it opened; empty when the program ended or no such window came in time.
    std::string FindWindow(test::Child& game, const char* otherSize = nullptr) const {
        const Clock::time_point until = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < until && game.Running()) {
            // The process id alone: a name pattern beside it would match any window, the root too.
            std::string ids =
                m_Display.Run("xdotool search --onlyvisible --pid " + std::to_string(game.Pid()));
            for (size_t at = 0; at < ids.size();) {
                size_t end = ids.find('\n', at);
                const std::string id = ids.substr(at, end - at);
                at = end == std::string::npos ? ids.size() : end + 1;
                if (id.empty()) continue;
                const std::string geometry = m_Display.Run("xdotool getwindowgeometry " + id);
                if (geometry.find("640x480") != std::string::npos ||
                    (otherSize && geometry.find(otherSize) != std::string::npos))
                    return id;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {};
    }

    void Key(const std::string& window, const char* key) const {
        m_Display.Run("xdotool windowfocus --sync " + window + " keydown " + key);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        m_Display.Run(std::string("xdotool keyup ") + key);
    }

    std::vector<uint32_t> Screenshot(const std::string& window) const {
        return ShownPicture(DecodeXwd(m_Display.Run("xwd -silent -id " + window)));
    }

    // Waits a while for the window to show the picture; the last screenshot when it does not.
    bool WaitForPicture(const std::string& window, const std::vector<uint32_t>& expected,
                        std::vector<uint32_t>* last) const {
        const Clock::time_point until = Clock::now() + std::chrono::seconds(4);
        do {
            *last = Screenshot(window);
            if (*last == expected) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        } while (Clock::now() < until);
        return false;
    }

    // Presses the key until the window shows the picture. A key that the game did not take (it came
    // before the opening could skip, or within a lock-out on a busy machine) leaves the picture of before
    // (before: null for any picture but the expected one), and is pressed again.
    bool KeyUntilPicture(const std::string& window, const char* key, const std::vector<uint32_t>& expected,
                         const std::vector<uint32_t>* before, std::vector<uint32_t>* shown) const {
        for (int attempt = 0; attempt < 5; ++attempt) {
            Key(window, key);
            if (WaitForPicture(window, expected, shown)) {
                // The lock-out of the step (10 ticks) is over before the next key, as it is for a player.
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                return true;
            }
            if (before && *shown != *before) return false;
        }
        return false;
    }

    // Why FindWindow found nothing: whether the program ended, and what it wrote and logged.
    static std::string NoWindow(test::Child& game) {
        return std::string("no window of its size appeared; the program ") +
               (game.Running() ? "still runs" : "ended with status " + std::to_string(game.WaitForExit(0))) +
               "; it said:\n" + test::ReadFile("game.out") + "\nand logged:\n" + test::ReadFile("log.txt");
    }

    std::vector<std::string> ProgramEnvironment() const {
        return {"DISPLAY=" + m_Display.Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    }

    // Presses the key until the window shows the picture, as KeyUntilPicture does; when it never does,
    // the test fails and both pictures are saved under the name.
    void ExpectPictureAfterKey(const std::string& window, const char* key,
                               const std::vector<uint32_t>& expected, const std::vector<uint32_t>* before,
                               const std::string& name) const {
        std::vector<uint32_t> shown;
        if (KeyUntilPicture(window, key, expected, before, &shown)) return;
        const std::string base = testing::TempDir() + name;
        headless::SavePng(AsFrame(expected), (base + "_expected.png").c_str());
        if (shown.size() == expected.size()) headless::SavePng(AsFrame(shown), (base + "_shown.png").c_str());
        ADD_FAILURE() << "the window never showed the headless frame; see " << base << "_*.png";
    }

    VirtualDisplay m_Display;
};

// The windowed build on a desktop larger than its window.
class WindowedProgram : public ProgramOnDisplay {
protected:
    WindowedProgram() : ProgramOnDisplay("800x600x24") {}
};

// The full-screen build on a desktop of another shape than its picture.
class FullScreenProgram : public ProgramOnDisplay {
protected:
    FullScreenProgram() : ProgramOnDisplay("1280x800x24") {}
};

// A player's first keys in a real window show exactly the frames of the headless run: the title, the file
// menu, the new game's prompt and the first message of the campaign.
TEST_F(WindowedProgram, ShowsTheHeadlessFramesForTheSameKeys) {
    const std::vector<std::vector<uint32_t>> expected = HeadlessFrames();
    ASSERT_EQ(expected.size(), std::size(kSteps));

    const std::unique_ptr<test::Child> game = StartInOwnSet(WARBAND_WINDOWED_PROGRAM);
    ASSERT_TRUE(game->Started());
    const std::string window = FindWindow(*game);
    ASSERT_FALSE(window.empty()) << NoWindow(*game);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the opening reaches its first card

    for (size_t i = 0; i < std::size(kSteps); ++i) {
        SCOPED_TRACE(kSteps[i].name);
        ExpectPictureAfterKey(window, kSteps[i].key, expected[i], i == 0 ? nullptr : &expected[i - 1],
                              "window_" + std::to_string(i));
        if (HasFailure()) return;
    }
}

// Escape on the title ends the program with status 0 and a complete log.
TEST_F(WindowedProgram, EscapeOnTheTitleQuitsWithAWholeLog) {
    const std::vector<uint32_t> title = TitleFrame();
    ASSERT_FALSE(title.empty());
    const std::unique_ptr<test::Child> game = StartInOwnSet(WARBAND_WINDOWED_PROGRAM);
    const std::string window = FindWindow(*game);
    ASSERT_FALSE(window.empty()) << NoWindow(*game);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    std::vector<uint32_t> shown;
    ASSERT_TRUE(KeyUntilPicture(window, "z", title, nullptr, &shown)) << "the title never showed";
    Key(window, "Escape");
    ASSERT_EQ(game->WaitForExit(30000), 0) << test::ReadFile("game.out");
    const std::string log = test::ReadFile("log.txt");
    EXPECT_EQ(log.rfind("--- LOG START ---\r\n", 0), 0u);
    EXPECT_NE(log.find("--- LOG END ---\r\n"), std::string::npos);
    const std::string end = "---ReleaseDirectXObject---\r\n  \x81\xA1 Complete.\r\n\r\n";
    ASSERT_GE(log.size(), end.size());
    EXPECT_EQ(log.substr(log.size() - end.size()), end);
}

// Without a window manager the full-screen window keeps the size it was made with while the desktop is
// larger: it shows the whole title in that window (at its size, or letterboxed in a window made full screen).
TEST_F(FullScreenProgram, ShowsTheWholePictureWithoutAWindowManager) {
    const std::vector<uint32_t> title = TitleFrame();
    ASSERT_FALSE(title.empty());
    const std::unique_ptr<test::Child> game = StartInOwnSet(WARBAND_FULLSCREEN_PROGRAM);
    ASSERT_FALSE(FindWindow(*game, "1280x800").empty()) << NoWindow(*game);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // The first frame tries a renderer, for which SDL makes the window again: the window is the one there
    // once the opening runs.
    const std::string window = FindWindow(*game, "1280x800");
    ASSERT_FALSE(window.empty()) << NoWindow(*game);
    ExpectPictureAfterKey(window, "z", title, nullptr, "full_screen_title");
}

} // namespace
