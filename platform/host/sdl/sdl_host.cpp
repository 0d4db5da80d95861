#include "platform/host/host.h"
#include "platform/host/keys.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <ctime>

namespace host {

namespace {

struct State {
    SDL_Window* window = nullptr;
    bool fullscreen = false;
    // Full screen on a graphics card: a renderer scales the picture. Otherwise (a window, or full screen
    // without one) the picture is copied into the window's own surface, a shared-memory image on X11.
    bool chosen = false; // the way of presenting is chosen at the first frame, once the mode is known
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;
    SDL_Surface* lastSurface = nullptr; // the window surface last drawn, whose borders are black
    int lastW = 0, lastH = 0;
    uint32_t lastPump = 0; // Milliseconds() when the system's event queue was last read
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

void CreateHardwareRenderer(State& s) {
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (s.renderer && !DrawsInSoftware(s.renderer)) {
        SDL_RenderSetLogicalSize(s.renderer, s.width, s.height); // letterboxed on the desktop
        s.frame = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, s.width,
                                    s.height);
    }
    if (!s.frame) DestroyRenderer(s);
}

void PresentWithRenderer(State& s, const uint32_t* pixels, int width, int height, int pitch) {
    SDL_UpdateTexture(s.frame, nullptr, pixels, pitch * 4);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    const SDL_Rect dst{0, 0, width, height};
    SDL_RenderCopy(s.renderer, s.frame, nullptr, &dst);
    SDL_RenderPresent(s.renderer);
}

// The picture's place in a surface of w x h: the whole surface when it has the picture's size, else the
// largest rectangle of the picture's shape, centred.
SDL_Rect PictureRect(int w, int h, int width, int height) {
    if (w == width && h == height) return {0, 0, width, height};
    const double scale = std::min(static_cast<double>(w) / width, static_cast<double>(h) / height);
    const int pw = static_cast<int>(width * scale), ph = static_cast<int>(height * scale);
    return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

// One conversion from the frame into the window's surface (a plain copy of rows when the surface is 32-bit
// RGB, as on X11), or a scaled blit into its letterbox; then the surface is shown.
void PresentToSurface(State& s, const uint32_t* pixels, int width, int height, int pitch) {
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (!surface) return;
    const SDL_Rect picture = PictureRect(surface->w, surface->h, width, height);
    const bool fresh = surface != s.lastSurface || surface->w != s.lastW || surface->h != s.lastH;
    if (fresh) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0)); // the letterbox's borders
        s.lastSurface = surface;
        s.lastW = surface->w;
        s.lastH = surface->h;
    }
    if (picture.w == width && picture.h == height) {
        auto* at = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(picture.y) * surface->pitch +
                   static_cast<size_t>(picture.x) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, pixels, pitch * 4, surface->format->format,
                          at, surface->pitch);
    } else {
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height,
                                                                32, pitch * 4, SDL_PIXELFORMAT_RGB888);
        if (!frame) return;
        SDL_Rect dst = picture;
        SDL_BlitScaled(frame, nullptr, surface, &dst);
        SDL_FreeSurface(frame);
    }
    // The borders are shown once, with the first picture on a new surface.
    if (fresh)
        SDL_UpdateWindowSurface(s.window);
    else
        SDL_UpdateWindowSurfaceRects(s.window, &picture, 1);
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

// A plain sleep: the events that come in meanwhile are taken by the next PollEvent. Waiting in SDL would
// read the display connection on every call, and the program calls this a thousand times a second.
void WaitForEvent(uint32_t ms) { SDL_Delay(ms); }

bool OpenWindow(int width, int height) {
    if (!EnsureVideo()) return false;
    State& s = S();
    s.width = width;
    s.height = height;
    // The window's surface is the system's own image, not a texture of an OpenGL renderer that may be a
    // software rasterizer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    s.window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                SDL_WINDOW_HIDDEN);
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
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                *event = {EventKind::Activate, 0, 0, false, false};
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                *event = {EventKind::Deactivate, 0, 0, false, false};
                return true;
            case SDL_WINDOWEVENT_EXPOSED:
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

void Present(const uint32_t* pixels, int width, int height, int pitch) {
    State& s = S();
    if (!s.window) return;
    if (!s.chosen) {
        DestroyRenderer(s);
        if (s.fullscreen) CreateHardwareRenderer(s);
        s.chosen = true;
    }
    if (s.renderer)
        PresentWithRenderer(s, pixels, width, height, pitch);
    else
        PresentToSurface(s, pixels, width, height, pitch);
}

void ShowMessageBox(const char* caption, const char* text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) && HasDisplay())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, S().window);
}

bool FaultInjected(const char*) { return false; }

} // namespace host
