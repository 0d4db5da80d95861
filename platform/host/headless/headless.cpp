#include "platform/host/headless/headless.h"

#include "platform/host/headless/internal.h"
#include "platform/host/keys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <map>
#include <png.h>

namespace headless {

namespace {

constexpr uint32_t kStartClock = 5'000'000; // as a machine that has been up for a while

struct Scheduled {
    uint32_t at;
    host::Event event;
};

struct State {
    uint32_t clock = kStartClock;
    host::DateTime localTime{2004, 3, 7, 0, 9, 5, 12, 0};
    std::vector<Scheduled> pending; // in the order scheduled
    uint8_t keys[256] = {};
    bool windowOpen = false;
    bool fullscreen = false;
    bool cursorVisible = true;
    int frameCount = 0;
    Frame lastFrame;
    std::vector<int64_t> solidRows; // per row of lastFrame: the one colour it holds, or -1
    std::function<void(int, const Frame&)> frameHook;
    std::vector<Box> boxes;
    std::map<std::string, std::deque<bool>> faults; // per function, whether each coming call fails
};

// Never destroyed: static objects of the program (the stores' text layers, the application object) still
// call into the host while they are destroyed at exit.
State& S() {
    static State* state = new State;
    return *state;
}

// A row of one colour, with the C library's wide memset (much faster than a plain loop).
static_assert(sizeof(wchar_t) == 4, "wmemset fills 32-bit values");
void FillRow(uint32_t* row, uint32_t color, int width) {
    std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(color), static_cast<size_t>(width));
}

// Whether a picture given to Present is the frame taken last; solidRows[y] is the colour row y is known to
// hold throughout, or -1.
bool SameAsShown(const headless::Frame& f, const std::vector<int64_t>& solidRows, const uint32_t* pixels,
                 int width, int height, int pitch, const uint8_t* solid, uint32_t solidColor) {
    if (f.width != width || f.height != height) return false;
    for (int y = 0; y < height; ++y) {
        const uint32_t* shown = &f.pixels[static_cast<size_t>(y) * width];
        const bool same = solid && solid[y] ? solidRows[static_cast<size_t>(y)] == solidColor ||
                                                  std::all_of(shown, shown + width,
                                                              [&](uint32_t p) { return p == solidColor; })
                                            : std::memcmp(shown, pixels + static_cast<size_t>(y) * pitch,
                                                          static_cast<size_t>(width) * sizeof(uint32_t)) == 0;
        if (!same) return false;
    }
    return true;
}

// Copies a picture given to Present into f. A row that holds the solid colour already is left as it is.
void TakeFrame(headless::Frame& f, std::vector<int64_t>& solidRows, const uint32_t* pixels, int width,
               int height, int pitch, const uint8_t* solid, uint32_t solidColor) {
    if (f.width != width || f.height != height) solidRows.clear();
    f.width = width;
    f.height = height;
    f.pixels.resize(static_cast<size_t>(width) * height);
    solidRows.resize(static_cast<size_t>(height), -1);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = &f.pixels[static_cast<size_t>(y) * width];
        int64_t& shown = solidRows[static_cast<size_t>(y)];
        if (solid && solid[y]) {
            if (shown != solidColor) FillRow(row, solidColor, width);
            shown = solidColor;
        } else {
            std::memcpy(row, pixels + static_cast<size_t>(y) * pitch,
                        static_cast<size_t>(width) * sizeof(uint32_t));
            shown = -1;
        }
    }
}

// Clock distance that also holds across the 32-bit wrap.
bool Reached(uint32_t at) { return static_cast<int32_t>(S().clock - at) >= 0; }

} // namespace

void Reset() {
    S() = State{};
    ResetAudio();
    ResetJoysticks();
}

void SetClock(uint32_t ms) { S().clock = ms; }
void AdvanceClock(uint32_t ms) {
    S().clock += ms;
    MixAudioFor(ms);
}
uint32_t Clock() { return S().clock; }

void SetLocalTime(const host::DateTime& time) { S().localTime = time; }

void ScheduleEvent(uint32_t atMs, host::EventKind kind) {
    S().pending.push_back({atMs, {kind, 0, 0, false, false}});
}

bool ScheduleKey(uint32_t atMs, const char* name, bool down) {
    const host::KeyInfo* key = host::FindKeyByName(name);
    if (!key) return false;
    host::Event e{down ? host::EventKind::KeyDown : host::EventKind::KeyUp, key->vk, key->scan, key->extended,
                  false};
    S().pending.push_back({atMs, e});
    return true;
}

bool KeyStateDown(int dik) { return dik >= 0 && dik < 256 && S().keys[dik] != 0; }

bool WindowOpen() { return S().windowOpen; }
bool Fullscreen() { return S().fullscreen; }
bool CursorVisible() { return S().cursorVisible; }

int FrameCount() { return S().frameCount; }
const Frame& LastFrame() { return S().lastFrame; }
void SetFrameHook(std::function<void(int, const Frame&)> hook) { S().frameHook = std::move(hook); }

bool SavePng(const Frame& frame, const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<size_t>(frame.width) * 3);
        for (int y = 0; y < frame.height; ++y) {
            const uint32_t* src = frame.pixels.data() + static_cast<size_t>(y) * frame.width;
            for (int x = 0; x < frame.width; ++x) {
                row[x * 3 + 0] = static_cast<png_byte>(src[x] >> 16);
                row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
                row[x * 3 + 2] = static_cast<png_byte>(src[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0 && ok;
}

const std::vector<Box>& Boxes() { return S().boxes; }

void FailNext(const char* function, int count, int after) {
    std::deque<bool>& calls = S().faults[function];
    for (size_t k = static_cast<size_t>(std::max(after, 0)); count > 0; ++k) {
        if (calls.size() <= k) calls.resize(k + 1, false);
        if (calls[k]) continue; // already failing: the fault goes to the next call
        calls[k] = true;
        --count;
    }
}

} // namespace headless

namespace host {

using headless::FillRow;
using headless::S;

uint32_t Milliseconds() { return S().clock; }

DateTime LocalTime() { return S().localTime; }

void WaitForEvent(uint32_t ms) {
    // Advance to the first pending event or by ms, whichever comes first.
    uint32_t step = ms;
    for (const auto& p : S().pending) {
        uint32_t until = p.at - S().clock;
        if (static_cast<int32_t>(until) <= 0) return;
        step = std::min(step, until);
    }
    S().clock += step;
    headless::MixAudioFor(step);
}

bool OpenWindow(int, int) {
    S().windowOpen = true;
    return true;
}
void ShowWindow() {}
void CloseWindow() { S().windowOpen = false; }
void SetFullscreen(bool fullscreen) { S().fullscreen = fullscreen; }
void SetWindowIcon(const uint32_t*, int, int) {}
void SetCursorVisible(bool visible) { S().cursorVisible = visible; }

bool PollEvent(Event* event) {
    auto& pending = S().pending;
    auto it =
        std::find_if(pending.begin(), pending.end(), [](const auto& p) { return headless::Reached(p.at); });
    if (it == pending.end()) return false;
    *event = it->event;
    pending.erase(it);
    uint8_t dik = static_cast<uint8_t>(event->scan | (event->extended ? 0x80 : 0));
    if (event->kind == EventKind::KeyDown) {
        event->repeat = S().keys[dik] != 0;
        S().keys[dik] = 1;
    } else if (event->kind == EventKind::KeyUp) {
        S().keys[dik] = 0;
    }
    return true;
}

const uint8_t* KeyState() { return S().keys; }

// A repeat is checked against the frame taken last: one whose pixels differ is the device's fault, and ends
// the run.
void Present(const uint32_t* pixels, int width, int height, int pitch, const uint8_t* solid,
             uint32_t solidColor, bool repeat) {
    headless::Frame& f = S().lastFrame;
    if (!repeat) {
        headless::TakeFrame(f, S().solidRows, pixels, width, height, pitch, solid, solidColor);
    } else if (!headless::SameAsShown(f, S().solidRows, pixels, width, height, pitch, solid, solidColor)) {
        std::fprintf(stderr, "a frame presented as a repeat differs from the frame before\n");
        std::abort();
    }
    f.repeat = repeat;
    ++S().frameCount;
    if (S().frameHook) S().frameHook(S().frameCount, f);
}

void ShowMessageBox(const char* caption, const char* text) { S().boxes.push_back({caption, text}); }

bool FaultInjected(const char* function) {
    auto it = S().faults.find(function);
    if (it == S().faults.end() || it->second.empty()) return false;
    const bool fails = it->second.front();
    it->second.pop_front();
    return fails;
}

} // namespace host
