// The cost of a frame that draws nothing, through the program's own host: the clear of the back buffer and of
// its depth, and the present into the window's surface (goal: at most 0.15 of BM_BattleFrame). SDL's dummy
// video driver gives the window unless SDL_VIDEODRIVER names another (x11 with DISPLAY set: a real window).
#include "platform/d3d8.h"
#include "platform/win32.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The window and the device, made as the windowed program makes them.
IDirect3DDevice8* TheDevice() {
    static IDirect3DDevice8* device = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = WindowProc;
        wc.lpszClassName = "PresentBench";
        RegisterClassExA(&wc);
        HWND window = CreateWindowExA(0, "PresentBench", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                      nullptr, nullptr, nullptr);
        if (!window) return static_cast<IDirect3DDevice8*>(nullptr);
        ShowWindow(window, SW_SHOW);
        IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = 640;
        p.BackBufferHeight = 480;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.BackBufferCount = 1;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = TRUE;
        p.EnableAutoDepthStencil = TRUE;
        p.AutoDepthStencilFormat = D3DFMT_D16;
        IDirect3DDevice8* made = nullptr;
        d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p,
                          &made);
        return made;
    }();
    return device;
}

// The frame tasks' clear and present with nothing between them.
void BM_EmptyFrame(benchmark::State& state) {
    IDirect3DDevice8* device = TheDevice();
    if (!device) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        device->BeginScene();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!TheDevice()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
