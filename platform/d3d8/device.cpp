/*
 * Turns Direct3D 8 calls into drawing on a colour and a depth buffer in memory. The setters only
 * store state; a draw packs the current state into a VertexState and a PixelState. Clears and
 * draws become commands that go through Submit, which records each one, compares it with the last
 * frame's command at the same place, and either runs it through Execute or holds it back. Present
 * drops or draws the held commands, swaps the two records and hands the colour buffer to the host.
 * Draws fail outside BeginScene and EndScene; Clear and Present do not check for a scene.
 */
#include "platform/d3d8/device.h"

#include "platform/d3d8/draw_observer.h"
#include "platform/host/host.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cwchar>

namespace d3d8 {

namespace {

// The limit is 64 MiB, 67,108,864 bytes; vertex and index buffers of exactly that length are still
// accepted.
constexpr UINT kMaxBufferLength = 64u << 20;
// This must describe SpriteVertex field for field: 16 bytes of position, 4 of colour and 8 of
// coordinates make its 28 bytes.
constexpr DWORD kSpriteFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

D3DMATRIX Identity() {
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

// The light Direct3D gives an index that was enabled without being set.
D3DLIGHT8 DefaultLight() {
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Direction = {0.0f, 0.0f, 1.0f};
    return light;
}

// A stage argument: the texel, or the diffuse colour (which the current colour is at stage 0). Arguments the
// system never uses (texture factor, specular) read as the diffuse colour.
Source Argument(DWORD arg) { return (arg & 0xF) == D3DTA_TEXTURE ? Source::Texture : Source::Diffuse; }

// Reduces a stage operation to the source the pixel loop reads. An operation not listed here is
// treated as a modulate.
Source StageSource(DWORD op, DWORD arg1, DWORD arg2) {
    switch (op) {
    case D3DTOP_DISABLE:
        return Source::Diffuse;
    case D3DTOP_SELECTARG1:
        return Argument(arg1);
    case D3DTOP_SELECTARG2:
        return Argument(arg2);
    default: // modulate
        // Modulate means texture times diffuse, so it needs two different arguments. The default
        // colour stage, texture with current, gives Modulate; texture with texture gives Texture
        // alone.
        return Argument(arg1) != Argument(arg2) ? Source::Modulate : Argument(arg1);
    }
}

// Picks a mode for the common factor pairs. ONE with ZERO just replaces the target's pixel, so it
// counts as Off even with blending enabled; a pair not named here becomes Factors, which relies on
// the srcFactor and dstFactor that MakePixelState also stores.
BlendMode Blending(DWORD enabled, DWORD src, DWORD dst) {
    if (!enabled || (src == D3DBLEND_ONE && dst == D3DBLEND_ZERO)) return BlendMode::Off;
    if (src == D3DBLEND_SRCALPHA && dst == D3DBLEND_INVSRCALPHA) return BlendMode::Alpha;
    if (src == D3DBLEND_ONE && dst == D3DBLEND_ONE) return BlendMode::Add;
    return BlendMode::Factors;
}

// Fills 32-bit values with the C library's wide memset, much faster on large runs than a plain loop.
static_assert(sizeof(wchar_t) == 4, "wmemset fills 32-bit values");
// The value is a bit pattern, so a float buffer is given the bits of its number: depth 1.0f is
// passed as 0x3F800000. The count is in values, not bytes.
template <class T>
void Fill32(T* at, uint32_t value, size_t count) {
    std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(value), count);
}

// A rectangle of a buffer of 32-bit values; whole rows are one run.
template <class T>
void FillRect(T* buffer, int pitch, const D3DRECT& r, uint32_t value) {
    // With a pitch of 640, rows 10 to 20 at full width are one run of 6400 values, while a
    // rectangle 100 wide over the same rows takes 10 runs of 100. The right and bottom edges are
    // exclusive.
    const bool wholeRows = r.x1 == 0 && r.x2 == pitch;
    const size_t runs = wholeRows ? 1 : static_cast<size_t>(r.y2 - r.y1);
    const size_t length = wholeRows ? static_cast<size_t>(r.y2 - r.y1) * static_cast<size_t>(pitch)
                                    : static_cast<size_t>(r.x2 - r.x1);
    for (size_t run = 0; run < runs; ++run)
        Fill32(buffer + (static_cast<size_t>(r.y1) + run) * static_cast<size_t>(pitch) + r.x1, value, length);
}

// Fills the stale rows with the clear value.
template <class T>
void Settle(T* buffer, RowGenerations& generations, int pitch, int width) {
    ClearedRows& rows = generations.rows;
    for (int y = 0; y < generations.height; ++y) {
        // A row that is not stale may already hold drawn pixels, which a fill would wipe out.
        if (!rows.Stale(y)) continue;
        Fill32(buffer + static_cast<size_t>(y) * static_cast<size_t>(pitch), rows.value,
               static_cast<size_t>(width));
        rows.Settle(y);
    }
}

template <class T>
void Rebind(T*& slot, T* object) {
    // The new object gains its reference before the old one loses its own. In the other order,
    // binding the same object again could destroy it when the slot held the last reference. Either
    // side may be null.
    if (object) object->AddRef();
    if (slot) slot->Release();
    slot = object;
}

} // namespace

// m_LastFrame is copied from m_Frame, so it must stay declared after it in the class: members are
// initialised in order of declaration.
Device::Device(const D3DPRESENT_PARAMETERS& parameters)
    : m_Frame(static_cast<int>(parameters.BackBufferWidth), static_cast<int>(parameters.BackBufferHeight)),
      m_LastFrame(m_Frame) {
    const int width = static_cast<int>(parameters.BackBufferWidth);
    const int height = static_cast<int>(parameters.BackBufferHeight);
    m_Color.assign(static_cast<size_t>(width) * height + kTargetSlack, 0);
    if (parameters.EnableAutoDepthStencil)
        m_Depth.assign(static_cast<size_t>(width) * height + kTargetSlack, 1.0f);
    for (RowGenerations* g : {&m_ColorRows, &m_DepthRows}) {
        // One bit per row, rounded up to whole 64-bit words: 480 rows take (480 + 63) / 64 = 8
        // words.
        g->stale.assign(static_cast<size_t>(height + 63) / 64, 0);
        // This points into the vector's own storage, so the vector must not be resized afterwards;
        // ClearRect only overwrites its words in place.
        g->rows.stale = g->stale.data();
        g->height = height;
    }
    // The target borrows the buffers and row marks of this object, so neither buffer may be
    // reallocated while the device lives. A null depth pointer is how Clear and Present know there
    // is no depth buffer.
    m_Target.color = m_Color.data();
    m_Target.depth = m_Depth.empty() ? nullptr : m_Depth.data();
    m_Target.colorRows = &m_ColorRows.rows;
    m_Target.depthRows = m_Depth.empty() ? nullptr : &m_DepthRows.rows;
    m_Target.width = width;
    m_Target.height = height;
    m_Target.pitch = width;
    m_Viewport = {0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0.0f, 1.0f};

    // States not listed below read as 0 until they are set.
    std::fill(std::begin(m_RenderStates), std::end(m_RenderStates), 0);
    m_RenderStates[D3DRS_ZENABLE] = parameters.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    m_RenderStates[D3DRS_ZWRITEENABLE] = TRUE;
    m_RenderStates[D3DRS_ALPHATESTENABLE] = FALSE;
    m_RenderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    m_RenderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    m_RenderStates[D3DRS_CULLMODE] = D3DCULL_CCW;
    m_RenderStates[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    m_RenderStates[D3DRS_ALPHABLENDENABLE] = FALSE;
    m_RenderStates[D3DRS_LIGHTING] = TRUE;
    m_RenderStates[D3DRS_AMBIENT] = 0;
    for (int stage = 0; stage < kStages; ++stage) {
        DWORD* s = m_StageStates[stage];
        std::fill(s, s + kStageStates, 0);
        s[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        s[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    }
    m_World = m_View = m_Projection = Identity();
    std::fill(std::begin(m_Lights), std::end(m_Lights), DefaultLight());
}

// Held commands go first, undrawn: their references are found through m_Frame, and ReleaseHeld
// also clears g_DrawHolder, which would otherwise keep pointing at a destroyed device.
Device::~Device() {
    ReleaseHeld();
    for (Texture*& texture : m_Textures)
        Rebind<Texture>(texture, nullptr);
    Rebind<VertexBuffer>(m_Stream, nullptr);
    Rebind<IndexBuffer>(m_Indices, nullptr);
}

// Scenes do not nest, so a second call before EndScene fails and leaves the open scene as it is.
HRESULT Device::BeginScene() {
    if (m_InScene) return D3DERR_INVALIDCALL;
    m_InScene = true;
    return S_OK;
}

HRESULT Device::EndScene() {
    if (!m_InScene) return D3DERR_INVALIDCALL;
    m_InScene = false;
    return S_OK;
}

// A frame that repeated the last one has its held commands dropped; any other has them drawn. The rows
// nothing was drawn on since the last clear go to the host as the clear colour, without their pixels.
HRESULT Device::Present(const RECT*, const RECT*, HWND, const void*) {
    // m_Matching only says that the commands so far agree. Without the size test, a frame that
    // stopped after 10 of the last frame's 12 commands would pass as a repeat. An overflowed
    // record is not accepted as proof either.
    const bool repeats = m_Matching && m_Frame.Size() == m_LastFrame.Size() && !m_Frame.Overflowed() &&
                         !m_LastFrame.Overflowed();
    const bool untouched = repeats && Holding(); // nothing was drawn since the last Present
    // This must come before the swap below, because the held commands are the first ones of
    // m_Frame. Both branches also end the holding, so it has to be started again for the next
    // frame.
    if (untouched)
        ReleaseHeld();
    else
        DrawHeld();
    const DWORD whole = D3DCLEAR_TARGET | (m_Target.depth ? D3DCLEAR_ZBUFFER : 0);
    // Holding starts only if the frame first cleared each buffer there is, since its pixels then
    // depend on its commands and not on what was there before. Given three equal frames of that
    // kind, the first two are drawn, the second starts the holding, and the third is held and
    // dropped. Another device that already holds draws keeps its place.
    if (repeats && (m_Frame.ClearedFirst() & whole) == whole && !g_DrawHolder) g_DrawHolder = this;
    // The finished frame becomes the one to compare with, and the older record is emptied for
    // reuse. Matching starts true because an empty frame agrees with the start of any other.
    std::swap(m_Frame, m_LastFrame);
    m_Frame.Clear();
    m_Matching = true;

    const ClearedRows& rows = m_ColorRows.rows;
    m_SolidRows.resize(static_cast<size_t>(m_ColorRows.height));
    for (int y = 0; y < m_ColorRows.height; ++y)
        m_SolidRows[static_cast<size_t>(y)] = rows.Stale(y);
    // In an untouched frame the held clear never ran, so the stale marks and the clear value still
    // describe the pixels left by the last frame drawn.
    host::Present(m_Target.color, m_Target.width, m_Target.height, m_Target.pitch, m_SolidRows.data(),
                  rows.value, untouched);
    return S_OK;
}

// Each rectangle is clipped to the viewport and becomes a command of its own. Bad flags are
// refused before anything is recorded.
HRESULT Device::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD) {
    if ((flags & D3DCLEAR_STENCIL) || ((flags & D3DCLEAR_ZBUFFER) && !m_Target.depth))
        return D3DERR_INVALIDCALL;
    const D3DRECT whole{static_cast<LONG>(m_Viewport.X), static_cast<LONG>(m_Viewport.Y),
                        static_cast<LONG>(m_Viewport.X + m_Viewport.Width),
                        static_cast<LONG>(m_Viewport.Y + m_Viewport.Height)};
    // Without rectangles the count is ignored and the whole viewport is cleared once; with
    // rectangles and a count of 0 nothing is cleared.
    const DWORD n = rects ? count : 1;
    for (DWORD k = 0; k < n; ++k) {
        const D3DRECT& r = rects ? rects[k] : whole;
        // In a 640 by 480 viewport, a rectangle from (600, -10) to (700, 50) becomes (600, 0) to
        // (640, 50). One that lies wholly outside ends up empty and is skipped without an error.
        const LONG x1 = std::max(r.x1, whole.x1), y1 = std::max(r.y1, whole.y1);
        const LONG x2 = std::min(r.x2, whole.x2), y2 = std::min(r.y2, whole.y2);
        if (x1 >= x2 || y1 >= y2) continue;
        Command clear;
        clear.flags = flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
        clear.rect = {x1, y1, x2, y2};
        clear.color = color;
        // The depth travels as its bits, the form in which ClearRect fills the buffer.
        clear.depth = std::bit_cast<uint32_t>(z);
        Submit(clear, nullptr, nullptr);
    }
    return S_OK;
}

// The whole buffer is cleared by marking its rows stale; a part of it by filling that part, once every stale
// row is filled.
template <class T>
void Device::ClearRect(T* buffer, RowGenerations& generations, const D3DRECT& r, uint32_t value) {
    if (r.x1 == 0 && r.y1 == 0 && r.x2 == m_Target.width && r.y2 == m_Target.height) {
        // This also sets the spare bits of the last word, which stand for no row; loops over the
        // rows stop at the height. Every row has to be marked, because the buffer has a single
        // clear value for all its stale rows.
        std::fill(generations.stale.begin(), generations.stale.end(), ~uint64_t{0});
        generations.rows.value = value;
        return;
    }
    // A row left stale would later be filled across its whole width with the old clear value, and
    // the rectangle drawn into it now would be lost.
    Settle(buffer, generations, m_Target.pitch, m_Target.width);
    FillRect(buffer, m_Target.pitch, r, value);
}

void Device::Submit(const Command& command, const VertexState* vertexState, const BYTE* vertices) {
    const size_t index = m_Frame.Size();
    m_Frame.Add(command, vertexState, vertices);
    // Once a command differs, m_Matching stays false until Present. The size test catches a
    // command that Add did not record, which would leave nothing at this index to compare.
    m_Matching = m_Matching && m_Frame.Size() > index && index < m_LastFrame.Size() &&
                 m_Frame.Same(index, m_LastFrame);
    if (Holding()) {
        // The recorded command is held, not the arguments: the vertex state and user vertices
        // belong to the caller and may be gone by the time DrawHeld runs.
        if (m_Matching) return Hold(m_Frame[index]);
        // The earlier commands must reach the buffers before this one. It is already in the record
        // but not counted in m_Held, so DrawHeld leaves it out and it runs exactly once, below.
        DrawHeld();
    }
    Execute(command, vertexState, vertices);
}

void Device::Execute(const Command& command, const VertexState* vertexState, const BYTE* vertices) {
    // Only a draw reads the vertex state and vertices, which is why Clear may submit null for
    // both.
    if (command.draw) {
        m_Pipeline.Draw(m_Target, *vertexState, command.pixelState, vertices, command.stride,
                        command.primitives);
        return;
    }
    if (command.flags & D3DCLEAR_TARGET) ClearRect(m_Target.color, m_ColorRows, command.rect, command.color);
    if (command.flags & D3DCLEAR_ZBUFFER) ClearRect(m_Target.depth, m_DepthRows, command.rect, command.depth);
}

// A held command keeps the resources it reads alive until it is drawn or dropped.
void Device::Hold(const Command& command) {
    if (command.texture) command.texture->AddRef();
    if (command.indices) command.indices->AddRef();
    if (command.buffer) command.buffer->AddRef();
    // The held commands are an unbroken run from the start of m_Frame, because holding begins at
    // Present with an empty record and, once ended, does not resume within the frame. A bare count
    // is therefore enough to find them.
    ++m_Held;
}

// Gives back exactly the references Hold took, then ends the holding, but only if this device is
// the holder. With nothing held it does no harm to call.
void Device::ReleaseHeld() {
    for (size_t i = 0; i < m_Held; ++i) {
        const Command& command = m_Frame[i];
        if (command.texture) command.texture->Release();
        if (command.indices) command.indices->Release();
        if (command.buffer) command.buffer->Release();
    }
    m_Held = 0;
    if (Holding()) g_DrawHolder = nullptr;
}

// Goes straight to Execute, since the commands are already recorded and Submit would add them
// again. The references are released only after the last draw, so the textures and buffers outlive
// their use.
void Device::DrawHeld() {
    for (size_t i = 0; i < m_Held; ++i)
        Execute(m_Frame[i], m_Frame.VertexStateOf(m_Frame[i]), m_Frame.VerticesOf(m_Frame[i]));
    ReleaseHeld();
}

// Stores bare pointers without counting them; only Hold takes references. The vertex buffer fields
// are left for Draw to fill in, as sprites and draws from user memory have no buffer.
Command Device::DrawCommand(const PixelState& pixelState, Texture* texture, UINT stride,
                            const Primitives& primitives, size_t length) const {
    Command command;
    command.draw = true;
    command.pixelState = pixelState;
    command.primitives = primitives;
    command.stride = stride;
    command.texture = texture;
    command.textureStamp = texture ? texture->Stamp() : 0;
    command.indices = primitives.indices ? m_Indices : nullptr;
    command.indexStamp = primitives.indices ? m_Indices->Stamp() : 0;
    command.length = length;
    return command;
}

// A state takes effect at the next draw, which reads the array afresh. Numbers from 256 up are
// refused; the value itself is not checked.
HRESULT Device::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    if (static_cast<unsigned>(state) >= kRenderStates) return D3DERR_INVALIDCALL;
    m_RenderStates[state] = value;
    return S_OK;
}

// All eight stages are stored, but draws read only stage 0.
HRESULT Device::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    if (stage >= kStages || static_cast<unsigned>(type) >= kStageStates) return D3DERR_INVALIDCALL;
    m_StageStates[stage][type] = value;
    return S_OK;
}

// The stage keeps a reference until its texture is replaced or the device is destroyed; null
// empties the stage.
HRESULT Device::SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) {
    if (stage >= kStages) return D3DERR_INVALIDCALL;
    // Every texture of the layer is a Texture: CreateTexture is the only way to make one.
    Rebind(m_Textures[stage], static_cast<Texture*>(texture));
    return S_OK;
}

// The handle is taken as a vertex format code. It is not checked here: a format DecodeFvf finds
// invalid makes the next draw fail instead.
HRESULT Device::SetVertexShader(DWORD handle) {
    m_VertexShader = handle;
    return S_OK;
}

// Only stream 0 exists. The stride is checked at draw time, when the vertex format it has to fit
// is known.
HRESULT Device::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
    if (stream != 0) return D3DERR_INVALIDCALL;
    Rebind(m_Stream, static_cast<VertexBuffer*>(buffer));
    m_Stride = stride;
    return S_OK;
}

HRESULT Device::SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertexIndex) {
    Rebind(m_Indices, static_cast<IndexBuffer*>(buffer));
    m_BaseVertex = baseVertexIndex;
    return S_OK;
}

HRESULT Device::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                                UINT stride) {
    if (!vertices) return D3DERR_INVALIDCALL;
    // Four triangles take 12 vertices as a list but 6 as a strip. Other types get the strip's
    // count too, but Draw refuses them before using it.
    const UINT vertexCount = type == D3DPT_TRIANGLELIST ? 3 * primitiveCount : primitiveCount + 2;
    HRESULT result = Draw(nullptr, static_cast<const BYTE*>(vertices), stride,
                          {type, primitiveCount, nullptr, 0, 0, vertexCount});
    // As in Direct3D, drawing from user memory leaves stream 0 unset.
    Rebind<VertexBuffer>(m_Stream, nullptr);
    // This happens even when the draw failed, so an indexed draw needs a new SetStreamSource
    // first.
    m_Stride = 0;
    return result;
}

HRESULT Device::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT startIndex,
                                     UINT primitiveCount) {
    if (!m_Stream || !m_Indices || m_Stride == 0) return D3DERR_INVALIDCALL;
    // Only the vertices that lie in the buffer can be drawn; triangles naming others are skipped.
    const size_t inBuffer = m_Stream->Length() / m_Stride;
    // The sum is made in size_t, so that where it is 64 bits wide a large base cannot wrap round
    // to a low vertex and pass the test below.
    const size_t first = size_t{m_BaseVertex} + minIndex;
    if (first >= inBuffer) return D3DERR_INVALIDCALL;
    // A buffer of 2400 bytes with a stride of 24 holds 100 vertices; a draw of 20 from vertex 90
    // on is cut to 10.
    const UINT available = static_cast<UINT>(std::min<size_t>(vertexCount, inBuffer - first));
    // The pointer starts at the lowest vertex named, so minIndex is passed along to find the
    // others: with a minIndex of 10, index 12 is the vertex at position 2.
    return Draw(m_Stream, m_Stream->Bytes() + first * m_Stride, m_Stride,
                {type, primitiveCount, m_Indices, startIndex, minIndex, available});
}

HRESULT Device::Draw(VertexBuffer* buffer, const BYTE* vertices, UINT stride, const Primitives& primitives) {
    if (!m_InScene) return D3DERR_INVALIDCALL;
    if (primitives.type != D3DPT_TRIANGLELIST && primitives.type != D3DPT_TRIANGLESTRIP)
        return D3DERR_INVALIDCALL;
    const VertexLayout layout = DecodeFvf(m_VertexShader);
    // The stride may exceed the vertex size, leaving a gap between vertices, but a smaller one
    // would make them overlap.
    if (!layout.valid || stride < static_cast<UINT>(layout.size)) return D3DERR_INVALIDCALL;
    // The observer is told before the command is submitted, so it also hears of draws that are
    // held back and later dropped. Sprite quads do not pass through here.
    if (g_DrawObserver)
        g_DrawObserver->primitive({m_Textures[0], m_VertexShader, primitives.type, primitives.count, &m_World,
                                   m_RenderStates[D3DRS_ALPHABLENDENABLE], m_RenderStates[D3DRS_SRCBLEND],
                                   m_RenderStates[D3DRS_DESTBLEND], m_RenderStates[D3DRS_ZENABLE]});
    Texture* texture = StageTexture();
    // The last vertex counts only its own bytes, not a full stride, since the memory may end right
    // after it: 3 vertices of 24 bytes at a stride of 32 span 2 * 32 + 24 = 88. A count of 0 is
    // handled apart because 0 - 1 would wrap.
    const size_t length = primitives.vertexCount
                              ? size_t{primitives.vertexCount - 1} * stride + static_cast<size_t>(layout.size)
                              : 0;
    Command command = DrawCommand(MakePixelState(texture), texture, stride, primitives, length);
    if (buffer) {
        command.buffer = buffer;
        command.bufferStamp = buffer->Stamp();
        command.offset = static_cast<size_t>(vertices - buffer->Bytes());
    }
    const VertexState vertexState = MakeVertexState(layout);
    Submit(command, &vertexState, vertices);
    return S_OK;
}

HRESULT Device::DrawSpriteQuad(Texture* texture, const SpriteVertex corners[4]) {
    if (!m_InScene || !texture) return D3DERR_INVALIDCALL;
    // The corners are already in screen space, so no transform or light is filled in; only the
    // viewport comes from the device.
    VertexState vertexState{};
    vertexState.layout = DecodeFvf(kSpriteFvf);
    vertexState.viewport = m_Viewport;
    PixelState pixelState;
    pixelState.texture = {texture->Top().texels.data(), static_cast<int>(texture->Top().width),
                          static_cast<int>(texture->Top().height)};
    pixelState.color = Source::Modulate;
    pixelState.alpha = Source::Modulate;
    pixelState.blend = BlendMode::Alpha;
    // Two strip triangles share the 4 corners, 4 * 28 = 112 bytes. Going through Submit means
    // sprites are recorded, compared and held in order with the other draws.
    Submit(DrawCommand(pixelState, texture, sizeof(SpriteVertex), {D3DPT_TRIANGLESTRIP, 2, nullptr, 0, 0, 4},
                       4 * sizeof(SpriteVertex)),
           &vertexState, reinterpret_cast<const BYTE*>(corners));
    return S_OK;
}

VertexState Device::MakeVertexState(const VertexLayout& layout) const {
    VertexState state;
    state.layout = layout;
    state.world = m_World;
    state.view = m_View;
    state.projection = m_Projection;
    state.viewport = m_Viewport;
    state.lighting = m_RenderStates[D3DRS_LIGHTING] != FALSE;
    for (int i = 0; i < kMaxLights; ++i) {
        const D3DLIGHT8& light = m_Lights[i];
        // Lights that are off or not directional are left out and the rest are packed: with only 0
        // and 2 usable, they land in slots 0 and 1.
        if (!m_LightEnabled[i] || light.Type != D3DLIGHT_DIRECTIONAL) continue;
        const D3DVECTOR& d = light.Direction;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // A zero direction has no unit vector and would divide by zero. Written this way round,
        // the test also rejects a length that is not a number.
        if (!(length > 0.0f)) continue;
        // Direction is the way the light travels; the stored unit vector points back towards the
        // light, so (0, 0, 2) becomes (0, 0, -1).
        state.lights[state.lightCount++] = {-d.x / length,   -d.y / length,   -d.z / length,
                                            light.Diffuse.r, light.Diffuse.g, light.Diffuse.b};
    }
    return state;
}

// A disabled colour operation switches off the whole stage, alpha included, even while a texture
// is bound.
Texture* Device::StageTexture() const {
    return m_StageStates[0][D3DTSS_COLOROP] == D3DTOP_DISABLE ? nullptr : m_Textures[0];
}

PixelState Device::MakePixelState(const Texture* texture) const {
    PixelState state;
    const DWORD* stage = m_StageStates[0];
    if (texture) {
        // The texels are borrowed from the texture, so it must live until the draw runs; for a
        // held command the reference taken by Hold sees to that.
        state.texture = {texture->Top().texels.data(), static_cast<int>(texture->Top().width),
                         static_cast<int>(texture->Top().height)};
        state.color = StageSource(stage[D3DTSS_COLOROP], stage[D3DTSS_COLORARG1], stage[D3DTSS_COLORARG2]);
        state.alpha = StageSource(stage[D3DTSS_ALPHAOP], stage[D3DTSS_ALPHAARG1], stage[D3DTSS_ALPHAARG2]);
    } else {
        // Without a texture the stage passes the diffuse colour and alpha on.
        state.color = state.alpha = Source::Diffuse;
    }
    state.blend = Blending(m_RenderStates[D3DRS_ALPHABLENDENABLE], m_RenderStates[D3DRS_SRCBLEND],
                           m_RenderStates[D3DRS_DESTBLEND]);
    // The factors are copied whatever the mode, though Blending has already settled the pairs that
    // have a mode of their own.
    state.srcFactor = static_cast<D3DBLEND>(m_RenderStates[D3DRS_SRCBLEND]);
    state.dstFactor = static_cast<D3DBLEND>(m_RenderStates[D3DRS_DESTBLEND]);
    // Any value other than D3DZB_FALSE turns the test on, so D3DZB_USEW acts like D3DZB_TRUE.
    state.depthTest = m_RenderStates[D3DRS_ZENABLE] != D3DZB_FALSE;
    state.depthWrite = m_RenderStates[D3DRS_ZWRITEENABLE] != FALSE;
    state.cull = static_cast<D3DCULL>(m_RenderStates[D3DRS_CULLMODE]);
    return state;
}

// The matrix is copied, so the caller may reuse its own at once. Only these three transforms are
// kept; others, such as texture transforms, are refused.
HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    if (!matrix) return D3DERR_INVALIDCALL;
    switch (state) {
    case D3DTS_WORLD:
        m_World = *matrix;
        return S_OK;
    case D3DTS_VIEW:
        m_View = *matrix;
        return S_OK;
    case D3DTS_PROJECTION:
        m_Projection = *matrix;
        return S_OK;
    default:
        return D3DERR_INVALIDCALL;
    }
}

// The viewport is set in the constructor and not changed afterwards, so it always spans the whole
// target, and a Clear without rectangles takes the quick path of marking rows stale.
HRESULT Device::GetViewport(D3DVIEWPORT8* viewport) {
    if (!viewport) return D3DERR_INVALIDCALL;
    *viewport = m_Viewport;
    return S_OK;
}

// Setting a light does not turn it on. Any type is stored, but MakeVertexState passes over those
// that are not directional.
HRESULT Device::SetLight(DWORD index, const D3DLIGHT8* light) {
    if (index >= kMaxLights || !light) return D3DERR_INVALIDCALL;
    m_Lights[index] = *light;
    return S_OK;
}

// The call may come before or after SetLight, as each slot already holds a usable default light.
HRESULT Device::LightEnable(DWORD index, BOOL enable) {
    if (index >= kMaxLights) return D3DERR_INVALIDCALL;
    m_LightEnabled[index] = enable != FALSE;
    return S_OK;
}

HRESULT Device::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                              D3DPOOL pool, IDirect3DTexture8** texture) {
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // The result is already null here, so a caller that ignores the error does not find a stale
    // pointer. An injected fault looks like running out of video memory.
    if (host::FaultInjected("CreateTexture")) return D3DERR_OUTOFVIDEOMEMORY;
    if (format != D3DFMT_A8R8G8B8) return D3DERR_INVALIDCALL;
    *texture = Texture::Create(width, height, levels, usage, pool);
    // A null from Texture::Create is reported as an invalid call.
    return *texture ? S_OK : D3DERR_INVALIDCALL;
}

// Usage, vertex format and pool are ignored: the buffer is plain bytes, read in whatever format is
// set when it is drawn.
HRESULT Device::CreateVertexBuffer(UINT length, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer8** buffer) {
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (host::FaultInjected("CreateVertexBuffer")) return D3DERR_OUTOFVIDEOMEMORY;
    if (length == 0 || length > kMaxBufferLength) return D3DERR_INVALIDCALL;
    *buffer = new VertexBuffer(length);
    return S_OK;
}

HRESULT Device::CreateIndexBuffer(UINT length, DWORD, D3DFORMAT format, D3DPOOL,
                                  IDirect3DIndexBuffer8** buffer) {
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (host::FaultInjected("CreateIndexBuffer")) return D3DERR_OUTOFVIDEOMEMORY;
    // Only 16-bit indices are supported. The length is in bytes, so 600 bytes hold 300 indices.
    if (format != D3DFMT_INDEX16 || length == 0 || length > kMaxBufferLength) return D3DERR_INVALIDCALL;
    *buffer = new IndexBuffer(length);
    return S_OK;
}

} // namespace d3d8
