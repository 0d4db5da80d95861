#include "platform/host/host.h"
#include "platform/host/keys.h"
#include "platform/host/sdl/sdl_x11.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <vector>

namespace host {

namespace {

// What a row of the picture in the window's surface holds: not known, a row of the frame, or one colour.
struct RowShown {
    enum Kind { kUnknown, kPixels, kSolid } kind = kUnknown;
    uint32_t color = 0;
};

// The frame given to Present.
struct Frame {
    const uint32_t* pixels;
    int width, height, pitch;
    const uint8_t* solid; // rows holding solidColor only, whose pixels are not read; may be null
    uint32_t solidColor;
    bool repeat; // the picture of the last Present
    bool Solid(int y) const { return solid && solid[y]; }
    const uint32_t* Row(int y) const { return pixels + static_cast<size_t>(y) * pitch; }
};

struct State {
    SDL_Window* window = nullptr;
    bool fullscreen = false;
    // Full screen on a graphics card: a renderer scales the picture. Otherwise (a window, or full screen
    // without one) the picture is copied into the window's own surface, a shared-memory image on X11.
    bool chosen = false; // the way of presenting is chosen at the first frame, once the mode is known
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;
    SDL_Surface* lastSurface = nullptr; // the window surface last drawn, whose borders are black
    int lastW = 0, lastH = 0;           // the part of it last shown
    x11::WindowSize real;               // the window's size as the X server has it, where it is known
    bool exposed = false;          // the window must be shown whole again
    std::vector<RowShown> shown;   // what each row of the picture in the window's surface holds
    std::vector<uint32_t> staging; // the frame with its solid rows filled, where the host reads it whole
    std::vector<SDL_Rect> changed; // the rectangles of the picture written by the last Present
    uint32_t lastPump = 0;         // Milliseconds() when the system's event queue was last read
    int width = 640;
    int height = 480;
    uint8_t keys[256] = {};
};

State& S() {
    static State state;
    return state;
}

// SDL turns SIGINT and SIGTERM into a quit event once its event subsystem runs, so the game's window is
// closed in order when the terminal user presses Ctrl+C.
bool EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

void DestroyRenderer(State& s) {
    if (s.frame) SDL_DestroyTexture(s.frame);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    s.frame = nullptr;
    s.renderer = nullptr;
}

// True when the renderer draws through an OpenGL driver that rasterizes on the processor (Mesa's llvmpipe,
// softpipe or swrast), which would cost more than the copy into the window's surface.
bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return true;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, software)) return true;
    return false;
}

// False when the X server has the window at another size than SDL takes it for.
bool SizeAsSdlTakesIt(const State& s) {
    int w = 0, h = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    return s.real.id == 0 || (s.real.width == w && s.real.height == h);
}

void CreateHardwareRenderer(State& s) {
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (s.renderer && !DrawsInSoftware(s.renderer)) {
        SDL_RenderSetLogicalSize(s.renderer, s.width, s.height); // letterboxed on the desktop
        s.frame = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, s.width,
                                    s.height);
    }
    if (!s.frame) DestroyRenderer(s);
}

// A row of one colour, with the C library's wide memset (much faster than a plain loop).
static_assert(sizeof(wchar_t) == 4, "wmemset fills 32-bit values");
void FillRow(uint32_t* row, uint32_t color, int width) {
    std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(color), static_cast<size_t>(width));
}

// The frame as whole rows of pixels: its own when it has no solid rows, else a copy with them filled.
const uint32_t* WholeRows(State& s, const Frame& f, int& pitch) {
    pitch = f.pitch;
    bool any = false;
    for (int y = 0; y < f.height && !any; ++y)
        any = f.Solid(y);
    if (!any) return f.pixels;
    s.staging.resize(static_cast<size_t>(f.width) * f.height);
    for (int y = 0; y < f.height; ++y) {
        uint32_t* row = &s.staging[static_cast<size_t>(y) * f.width];
        if (f.Solid(y))
            FillRow(row, f.solidColor, f.width);
        else
            std::memcpy(row, f.Row(y), static_cast<size_t>(f.width) * 4);
    }
    pitch = f.width;
    return s.staging.data();
}

void PresentWithRenderer(State& s, const Frame& f) {
    int pitch = 0;
    const uint32_t* pixels = WholeRows(s, f, pitch);
    SDL_UpdateTexture(s.frame, nullptr, pixels, pitch * 4);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    const SDL_Rect dst{0, 0, f.width, f.height};
    SDL_RenderCopy(s.renderer, s.frame, nullptr, &dst);
    SDL_RenderPresent(s.renderer);
}

// The picture's place in an area of w x h: the whole area when it has the picture's size, else the largest
// rectangle of the picture's shape, centred.
SDL_Rect PictureRect(int w, int h, int width, int height) {
    if (w == width && h == height) return {0, 0, width, height};
    const double scale = std::min(static_cast<double>(w) / width, static_cast<double>(h) / height);
    const int pw = static_cast<int>(width * scale), ph = static_cast<int>(height * scale);
    return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

// The rows of a 32-bit RGB surface of the picture's size (the window's surface on X11) that differ from the
// frame are written, each once; the rectangles of the rows written are added to changed. A row that already
// shows the same colour or the same pixels is left alone, so an unchanged frame costs a comparison of its
// drawn rows and nothing more.
void WriteChangedRows(State& s, const Frame& f, uint8_t* at, int surfacePitch,
                      std::vector<SDL_Rect>& changed) {
    const size_t bytes = static_cast<size_t>(f.width) * 4;
    for (int y = 0; y < f.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(at + static_cast<size_t>(y) * surfacePitch);
        RowShown& shown = s.shown[y];
        if (f.Solid(y)) {
            if (shown.kind == RowShown::kSolid && shown.color == f.solidColor) continue;
            FillRow(row, f.solidColor, f.width);
            shown = {RowShown::kSolid, f.solidColor};
        } else {
            if (shown.kind == RowShown::kPixels && std::memcmp(row, f.Row(y), bytes) == 0) continue;
            std::memcpy(row, f.Row(y), bytes);
            shown = {RowShown::kPixels, 0};
        }
        if (!changed.empty() && changed.back().y + changed.back().h == y)
            ++changed.back().h;
        else
            changed.push_back({0, y, f.width, 1});
    }
}

// The frame into the part of the window's surface that the window shows (its top left, of the window's real
// size): its changed rows when the surface is 32-bit RGB and that part has the picture's size (as on X11),
// else one conversion, or a scaled blit into the letterbox; then what changed is shown.
void PresentToSurface(State& s, const Frame& f) {
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (!surface) return;
    const int shownW = s.real.id ? std::min(surface->w, s.real.width) : surface->w;
    const int shownH = s.real.id ? std::min(surface->h, s.real.height) : surface->h;
    const SDL_Rect picture = PictureRect(shownW, shownH, f.width, f.height);
    const bool fresh = s.exposed || surface != s.lastSurface || shownW != s.lastW || shownH != s.lastH;
    if (fresh) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0)); // the letterbox's borders
        s.lastSurface = surface;
        s.lastW = shownW;
        s.lastH = shownH;
        s.exposed = false;
        s.shown.assign(static_cast<size_t>(f.height), RowShown{});
    } else if (f.repeat) {
        return; // the surface shows the picture already
    }
    auto* at = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(picture.y) * surface->pitch +
               static_cast<size_t>(picture.x) * surface->format->BytesPerPixel;
    const bool unscaled = picture.w == f.width && picture.h == f.height;
    std::vector<SDL_Rect>& changed = s.changed;
    changed.clear();
    if (unscaled && surface->format->format == SDL_PIXELFORMAT_RGB888) {
        WriteChangedRows(s, f, at, surface->pitch, changed);
    } else {
        int pitch = 0;
        const uint32_t* pixels = WholeRows(s, f, pitch);
        if (unscaled) {
            SDL_ConvertPixels(f.width, f.height, SDL_PIXELFORMAT_RGB888, pixels, pitch * 4,
                              surface->format->format, at, surface->pitch);
        } else {
            SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<uint32_t*>(pixels), f.width, f.height, 32, pitch * 4, SDL_PIXELFORMAT_RGB888);
            if (!frame) return;
            SDL_Rect dst = picture;
            SDL_BlitScaled(frame, nullptr, surface, &dst);
            SDL_FreeSurface(frame);
        }
        changed.push_back({0, 0, f.width, f.height});
    }
    // The borders are shown once, with the first picture on a new surface.
    if (fresh) {
        SDL_UpdateWindowSurface(s.window);
        return;
    }
    if (changed.empty()) return;
    // Many bands of rows are shown as the one band from the first to the last.
    constexpr size_t kMaxBands = 16;
    if (changed.size() > kMaxBands) {
        const SDL_Rect first = changed.front(), last = changed.back();
        changed.assign(1, {0, first.y, f.width, last.y + last.h - first.y});
    }
    for (SDL_Rect& r : changed) {
        if (unscaled) {
            r.x += picture.x;
            r.y += picture.y;
        } else {
            r = picture;
        }
    }
    SDL_UpdateWindowSurfaceRects(s.window, changed.data(), static_cast<int>(changed.size()));
}

bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

} // namespace

uint32_t Milliseconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1'000'000);
}

DateTime LocalTime() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local;
    localtime_r(&ts.tv_sec, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday,
            local.tm_hour,        local.tm_min,     local.tm_sec,  static_cast<int>(ts.tv_nsec / 1'000'000)};
}

// SDL's wait sleeps on the display connection and returns as soon as an event comes; the event stays queued
// for the next PollEvent.
void WaitForEvent(uint32_t ms) {
    if (SDL_WasInit(SDL_INIT_EVENTS))
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    else
        SDL_Delay(ms);
}

bool OpenWindow(int width, int height) {
    State& s = S();
    s.width = width;
    s.height = height;
    // The window's surface is the system's own image, not a texture of an OpenGL renderer that may be a
    // software rasterizer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (EnsureVideo())
        s.window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                    SDL_WINDOW_HIDDEN);
    // The game ends quietly without its window; the reason goes to the terminal.
    if (!s.window) std::fprintf(stderr, "no window: %s\n", SDL_GetError());
    return s.window != nullptr;
}

void ShowWindow() {
    if (S().window) SDL_ShowWindow(S().window);
}

void CloseWindow() {
    State& s = S();
    DestroyRenderer(s);
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    s.chosen = false;
    s.lastSurface = nullptr;
}

void SetFullscreen(bool fullscreen) {
    State& s = S();
    if (!s.window) return;
    SDL_SetWindowFullscreen(s.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Only a full-screen window can have another size than SDL takes it for: then the X server's changes of
    // its size are read, every other window-system event stays inside SDL.
    SDL_EventState(SDL_SYSWMEVENT, fullscreen ? SDL_ENABLE : SDL_IGNORE);
    s.fullscreen = fullscreen;
    s.chosen = false;
}

void SetWindowIcon(const uint32_t* pixels, int width, int height) {
    if (!S().window) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(S().window, icon);
    SDL_FreeSurface(icon);
}

void SetCursorVisible(bool visible) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool PollEvent(Event* event) {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    // The system's queue is read at most once a millisecond: the message loop asks several times in each.
    State& s = S();
    const uint32_t now = Milliseconds();
    if (now != s.lastPump) {
        SDL_PumpEvents();
        s.lastPump = now;
    }
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        switch (e.type) {
        case SDL_QUIT:
            *event = {EventKind::Close, 0, 0, false, false};
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyInfo* key = FindKeyByUsbUsage(e.key.keysym.scancode);
            if (!key) break;
            bool down = e.type == SDL_KEYDOWN;
            *event = {down ? EventKind::KeyDown : EventKind::KeyUp, key->vk, key->scan, key->extended,
                      e.key.repeat != 0};
            return true;
        }
        case SDL_SYSWMEVENT:
            // A new size: the way of presenting is chosen again, and the picture laid into the new size.
            if (x11::Resized(*e.syswm.msg, s.real)) s.chosen = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                *event = {EventKind::Activate, 0, 0, false, false};
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                *event = {EventKind::Deactivate, 0, 0, false, false};
                return true;
            case SDL_WINDOWEVENT_EXPOSED:
                s.exposed = true;
                *event = {EventKind::Expose, 0, 0, false, false};
                return true;
            case SDL_WINDOWEVENT_CLOSE:
                *event = {EventKind::Close, 0, 0, false, false};
                return true;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    return false;
}

const uint8_t* KeyState() {
    State& s = S();
    std::memset(s.keys, 0, sizeof s.keys);
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return s.keys;
    int sdlCount = 0;
    const Uint8* sdl = SDL_GetKeyboardState(&sdlCount);
    int count = 0;
    const KeyInfo* keys = AllKeys(&count);
    for (int i = 0; i < count; ++i)
        if (keys[i].usbUsage < sdlCount && sdl[keys[i].usbUsage]) s.keys[DikOf(keys[i])] = 1;
    return s.keys;
}

void Present(const uint32_t* pixels, int width, int height, int pitch, const uint8_t* solid,
             uint32_t solidColor, bool repeat) {
    State& s = S();
    if (!s.window) return;
    if (!s.chosen) {
        DestroyRenderer(s);
        if (s.fullscreen) CreateHardwareRenderer(s);
        // Made after the renderer, which may have made the window again. The renderer scales into the size
        // SDL takes the window for, so it is kept only where the window really has that size.
        s.real = x11::ReadWindowSize(s.window);
        if (!SizeAsSdlTakesIt(s)) DestroyRenderer(s);
        s.chosen = true;
    }
    const Frame f{pixels, width, height, pitch, solid, solidColor, repeat};
    if (s.renderer)
        PresentWithRenderer(s, f);
    else
        PresentToSurface(s, f);
}

void ShowMessageBox(const char* caption, const char* text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) && HasDisplay())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, S().window);
}

bool FaultInjected(const char*) { return false; }

} // namespace host
