// The mesh loader on arbitrary files, and whatever it accepts drawn: no byte outside the file, the buffers or
// the target is touched, whatever the counts, indices and vertex values.
#include "engine/graphics/direct_graphics.h"
#include "engine/graphics/mesh.h"
#include "fuzz/fuzz_file.h"
#include "platform/host/headless/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* path = FuzzInputFile(data, size, "input.msx");
    static tpCDirectGraphics* graphics = [] {
        tpCDirectGraphics* g = new tpCDirectGraphics();
        HWND window = nullptr;
        if (!g->Initialize(&window, 640, 480, 1)) std::abort();
        g->m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        return g;
    }();
    headless::Reset(); // the boxes of refused files would pile up
    tpCMesh mesh;
    if (!mesh.LoadMeshFile(graphics, path)) return 0;
    IDirect3DDevice8* device = graphics->m_Device;
    device->BeginScene();
    graphics->DrawMesh(&mesh);
    device->EndScene();
    return 0;
}
