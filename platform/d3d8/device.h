// The Direct3D 8 device of the layer: the state the system sets, a back buffer and a depth buffer, and the
// pipeline that draws into them. D3DX reaches it through DrawSpriteQuad.
#pragma once

#include "platform/d3d8/frame_record.h"

namespace d3d8 {

constexpr int kRenderStates = 256;
constexpr int kStages = 8;
constexpr int kStageStates = 32;

// A vertex of the sprite path: D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1.
struct SpriteVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};
static_assert(sizeof(SpriteVertex) == 28, "a transformed vertex with one colour and one set of coordinates");

// A buffer's rows as cleared when drawn on, with the words of their stale bits.
struct RowGenerations {
    std::vector<uint64_t> stale;
    ClearedRows rows;
    int height = 0;
};

// A frame that begins by clearing the whole target and repeats the last frame command for command is not
// drawn again: the buffers already hold its pixels. After a frame that repeated the one before, the next
// frame's commands are held back while they repeat it; the first one that differs, a resource about to be
// written, or a Present of a frame that turned out different, has them drawn.
class Device : public Object<IDirect3DDevice8>, public DrawHolder {
public:
    explicit Device(const D3DPRESENT_PARAMETERS& parameters);
    ~Device() override;

    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Present(const RECT* source, const RECT* dest, HWND destWindowOverride,
                    const void* dirtyRegion) override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                  DWORD stencil) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) override;
    HRESULT SetVertexShader(DWORD handle) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) override;
    HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertexIndex) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                            UINT stride) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT startIndex,
                                 UINT primitiveCount) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT GetViewport(D3DVIEWPORT8* viewport) override;
    HRESULT SetLight(DWORD index, const D3DLIGHT8* light) override;
    HRESULT LightEnable(DWORD index, BOOL enable) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture8** texture) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer8** buffer) override;
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer8** buffer) override;

    // Draws a screen-space quad (corners in strip order) with the texture modulated by the corners' colour,
    // blended with source alpha, without depth; the device's own state is neither used nor changed.
    HRESULT DrawSpriteQuad(Texture* texture, const SpriteVertex corners[4]);

    void DrawHeld() override;

private:
    VertexState MakeVertexState(const VertexLayout& layout) const;
    // The texture stage 0 reads; null when it reads none.
    Texture* StageTexture() const;
    PixelState MakePixelState(const Texture* texture) const;
    // vertices lie in buffer, or in the caller's memory when buffer is null.
    HRESULT Draw(VertexBuffer* buffer, const BYTE* vertices, UINT stride, const Primitives& primitives);

    template <class T>
    void ClearRect(T* buffer, RowGenerations& generations, const D3DRECT& r, uint32_t value);

    // A command of the frame: recorded, then carried out at once, or held back while the frame repeats the
    // last one. vertices are the draw's own (copied when the command is held back).
    void Submit(const Command& command, const VertexState* vertexState, const BYTE* vertices);
    void Execute(const Command& command, const VertexState* vertexState, const BYTE* vertices);
    void Hold(const Command& command);
    void ReleaseHeld();
    // The frame's commands are held back: this device is the one that holds draws.
    bool Holding() const { return g_DrawHolder == this; }
    Command DrawCommand(const PixelState& pixelState, Texture* texture, UINT stride,
                        const Primitives& primitives, size_t length) const;

    std::vector<uint32_t> m_Color;
    std::vector<float> m_Depth; // empty without a depth buffer
    RowGenerations m_ColorRows, m_DepthRows;
    std::vector<uint8_t> m_SolidRows; // at Present: the rows nothing was drawn on since the clear
    RenderTarget m_Target;
    D3DVIEWPORT8 m_Viewport;
    bool m_InScene = false;

    DWORD m_RenderStates[kRenderStates];
    DWORD m_StageStates[kStages][kStageStates];
    Texture* m_Textures[kStages] = {};
    DWORD m_VertexShader = 0;
    VertexBuffer* m_Stream = nullptr;
    UINT m_Stride = 0;
    IndexBuffer* m_Indices = nullptr;
    UINT m_BaseVertex = 0;
    D3DMATRIX m_World, m_View, m_Projection;
    D3DLIGHT8 m_Lights[kMaxLights];
    bool m_LightEnabled[kMaxLights] = {};

    Pipeline m_Pipeline;

    FrameRecord m_Frame, m_LastFrame;
    bool m_Matching = true; // the frame's commands so far are the first ones of the last frame
    size_t m_Held = 0;      // the first m_Held commands of m_Frame are held back
};

} // namespace d3d8
