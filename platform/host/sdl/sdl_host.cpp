#include "platform/host/host.h"
#include "platform/host/keys.h"

#include <SDL.h>
#include <cstring>
#include <ctime>

namespace host {

namespace {

struct State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;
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

void WaitForEvent(uint32_t ms) {
    if (SDL_WasInit(SDL_INIT_EVENTS))
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    else
        SDL_Delay(ms);
}

bool OpenWindow(int width, int height) {
    if (!EnsureVideo()) return false;
    State& s = S();
    s.width = width;
    s.height = height;
    s.window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                SDL_WINDOW_HIDDEN);
    if (!s.window) return false;
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (s.renderer) {
        SDL_RenderSetLogicalSize(s.renderer, width, height); // letterboxed when the window is larger
        s.frame = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                    height);
    }
    return true;
}

void ShowWindow() {
    if (S().window) SDL_ShowWindow(S().window);
}

void CloseWindow() {
    State& s = S();
    if (s.frame) SDL_DestroyTexture(s.frame);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.frame = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
}

void SetFullscreen(bool fullscreen) {
    if (S().window) SDL_SetWindowFullscreen(S().window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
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
    if (!s.renderer || !s.frame) return;
    SDL_UpdateTexture(s.frame, nullptr, pixels, pitch * 4);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_Rect dst{0, 0, width, height};
    SDL_RenderCopy(s.renderer, s.frame, nullptr, &dst);
    SDL_RenderPresent(s.renderer);
}

void ShowMessageBox(const char* caption, const char* text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) && HasDisplay())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, S().window);
}

bool FaultInjected(const char*) { return false; }

} // namespace host
