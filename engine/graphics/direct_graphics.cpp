/*
 * Sets up Direct3D 8 and draws sprites and meshes with it. Initialize must succeed before the font
 * and sprite objects are created, because both are built on its device; the drawing methods then
 * use the device and sprite without checking them. Set-up steps write their progress to the log,
 * and a failed step returns false. ReleaseDirectXObject gives everything back and also runs from
 * the destructor.
 */
#include "engine/graphics/direct_graphics.h"

#include "engine/file/log.h"
#include "engine/graphics/mesh.h"
#include "engine/image/texture.h"

#include <cstring>

// Shared by all callers of GetFormatName: a later match overwrites the text that an earlier call
// returned.
char g_FormatName[32] = "";

namespace {

struct FormatName {
    D3DFORMAT format;
    const char* name;
};

// The names as the log has always shown them, misspellings included.
const FormatName kFormatNames[] = {
    {D3DFMT_UNKNOWN, "UnKnwon"},
    {D3DFMT_R8G8B8, "R8G8B8"},
    {D3DFMT_A8R8G8B8, "A8R8G8B8"},
    {D3DFMT_X8R8G8B8, "X8R8G8B8"},
    {D3DFMT_R5G6B5, "R5G6B5"},
    {D3DFMT_X1R5G5B5, "X1R5G5B5"},
    {D3DFMT_A1R5G5B5, "A1R5G5B5"},
    {D3DFMT_A4R4G4B4, "A4R4G4B4"},
    {D3DFMT_R3G3B2, "R3G3B2"},
    {D3DFMT_A8, "A8"},
    {D3DFMT_A8R3G3B2, "A8R3G3B2"},
    {D3DFMT_X4R4G4B4, "X4R4G4B4"},
    {D3DFMT_A8P8, "A8P8"},
    {D3DFMT_P8, "INDEX"},
    {D3DFMT_L8, "L8"},
    {D3DFMT_A8L8, "A8L8"},
    {D3DFMT_A4L4, "A4L4"},
    {D3DFMT_V8U8, "V8U8"},
    {D3DFMT_L6V5U5, "L6V5U5"},
    {D3DFMT_X8L8V8U8, "X8L8V8U8"},
    {D3DFMT_Q8W8V8U8, "Q8W8V8U8"},
    {D3DFMT_V16U16, "V16U16"},
    {D3DFMT_W11V11U10, "W11V11U10"},
    {D3DFMT_UYVY, "UYVY"},
    {D3DFMT_YUY2, "YUY2"},
    {D3DFMT_DXT1, "DXT1"},
    {D3DFMT_DXT2, "DXT2"},
    {D3DFMT_DXT3, "DXT3"},
    {D3DFMT_DXT4, "DXT4"},
    {D3DFMT_DXT5, "DXT5"},
    {D3DFMT_D16_LOCKABLE, "D16LOCKENABLE"},
    {D3DFMT_D32, "D32"},
    {D3DFMT_D15S1, "D16S1"},
    {D3DFMT_D24S8, "D24S8"},
    {D3DFMT_D24X8, "D24X8"},
    {D3DFMT_D24X4S4, "D24X4S4"},
    {D3DFMT_D16, "D16"},
    {D3DFMT_VERTEXDATA, "VERTEXDATA"},
    {D3DFMT_INDEX16, "INDEX16"},
    {D3DFMT_INDEX32, "INDEX32"},
};

// The box is modal, so the caller waits here until the user closes it.
void Warn(const char* text) { MessageBoxA(nullptr, text, "Marchwind", MB_ICONWARNING); }

// Takes the pointer by reference and sets it to null, so releasing twice does nothing the second
// time. That lets the destructor follow an explicit ReleaseDirectXObject.
template <class T>
void ReleaseAndClear(T*& object) {
    if (object) {
        object->Release();
        object = nullptr;
    }
}

} // namespace

tpCDirectGraphics::tpCDirectGraphics()
    : m_D3D(nullptr), m_Device(nullptr), m_Sprite(nullptr), m_Font(nullptr) {}

tpCDirectGraphics::~tpCDirectGraphics() { ReleaseDirectXObject(); }

// The window must already exist. A failure leaves the objects created so far in their members,
// where ReleaseDirectXObject finds them. Calling this again without that release would overwrite
// pointers that still hold references.
bool tpCDirectGraphics::Initialize(HWND* window, int width, int height, int windowed) {
    tpCLog::Write("--- Initialize DirectGraphics ---");
    m_D3D = Direct3DCreate8(D3D_SDK_VERSION);
    if (!m_D3D) {
        tpCLog::Write("!-ERROR-! Direct3DCreate8");
        tpCLog::Write("＞＞DirectX 8.1 が正しくインストールされていない可能性があります。");
        return false;
    }
    tpCLog::Write("  ■ Complete-Direct3DCretae8.");

    D3DDISPLAYMODE mode;
    if (FAILED(m_D3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) {
        tpCLog::Write("!-ERROR-! GetAdapterDisplayMode");
        tpCLog::Write("＞＞ディスプレイ アダプタの取得に失敗しました。");
        return false;
    }
    tpCLog::Write("  ■ Complete-GetAdapterDisplayMode.");
    tpCLog::WriteFormat("    ＞[ %s ]", GetFormatName(mode.Format));

    D3DPRESENT_PARAMETERS parameters;
    std::memset(&parameters, 0, sizeof parameters);
    parameters.BackBufferWidth = static_cast<UINT>(width);
    parameters.BackBufferHeight = static_cast<UINT>(height);
    // A windowed device needs a back buffer that matches the desktop format, hence the query of
    // the display mode above.
    parameters.BackBufferFormat = mode.Format;
    parameters.BackBufferCount = 1;
    parameters.MultiSampleType = D3DMULTISAMPLE_NONE;
    // After each Present the back buffer's contents are undefined, so every frame has to be drawn
    // in full.
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    // With null here, Direct3D presents to the focus window, which is the one passed to
    // CreateDevice.
    parameters.hDeviceWindow = nullptr;
    parameters.Windowed = windowed;
    // Direct3D creates and owns the depth buffer: 16 bits of depth and no stencil, so stencil
    // operations are not available.
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D16;
    parameters.Flags = 0;
    parameters.FullScreen_RefreshRateInHz = D3DPRESENT_RATE_DEFAULT;
    parameters.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;

    // Holds the log line for the mode being tried. It is replaced before the second attempt, so
    // the log names the mode that really worked.
    const char* completed =
        "  ■ Complete-CreateDevice : Mode - D3DDEVTYPE_HAL / D3DCREATE_HARDWARE_VERTEXPROCESSING\n";
    HRESULT result = m_D3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, *window,
                                         D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &m_Device);
    // Adapters without hardware vertex processing refuse the first call; the second keeps the HAL
    // device and moves only the vertex work to the CPU.
    if (FAILED(result)) {
        completed =
            "  ■ Complete-CreateDevice : Mode - D3DDEVTYPE_HAL / D3DCREATE_SOFTWARE_VERTEXPROCESSING\n";
        result = m_D3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, *window,
                                     D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &m_Device);
    }
    // result belongs to the last attempt made, so this one test covers both.
    if (FAILED(result)) {
        Warn("デバイスが作成できません！");
        tpCLog::Write("!-ERROR-! CreateDevice");
        tpCLog::Write("＞＞デバイスの作成に失敗しました。");
        return false;
    }
    tpCLog::Write(completed);
    return true;
}

bool tpCDirectGraphics::CreateFontObject() {
    // The Shift-JIS character set makes GDI choose a font with Japanese characters; with no face
    // name given, the other attributes decide which.
    HFONT font = CreateFontA(16, 0, 0, 0, 600, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN, nullptr);
    if (FAILED(D3DXCreateFont(m_Device, font, &m_Font))) {
        Warn("ID3DXFontオブジェクトの生成に失敗しました！");
        ReleaseAndClear(m_Font);
        tpCLog::Write("!-ERROR-! D3DXCreateFont");
        return false;
    }
    tpCLog::Write("　■ Complete-D3DXCreateFont.\n");
    return true;
}

bool tpCDirectGraphics::CreateSpriteObject() {
    tpCLog::Write("---CreateSpriteObject---");
    if (FAILED(D3DXCreateSprite(m_Device, &m_Sprite))) {
        Warn("ID3DXSpriteオブジェクトの生成に失敗しました！");
        ReleaseAndClear(m_Sprite);
        tpCLog::Write("!-ERROR-! D3DXCreateSprite");
        return false;
    }
    tpCLog::Write("  ■ Complete-D3DXCreateSprite.\n");
    return true;
}

void tpCDirectGraphics::ReleaseDirectXObject() {
    ReleaseAndClear(m_Device);
    ReleaseAndClear(m_D3D);
    ReleaseAndClear(m_Sprite);
    ReleaseAndClear(m_Font);
    tpCLog::Write("---ReleaseDirectXObject---");
    tpCLog::Write("  ■ Complete.\n");
}

const char* tpCDirectGraphics::GetFormatName(D3DFORMAT format) {
    for (const FormatName& entry : kFormatNames) {
        if (entry.format == format) {
            // The buffer holds 32 bytes, so a name added to the table may have at most 31
            // characters.
            std::strcpy(g_FormatName, entry.name);
            break;
        }
    }
    return g_FormatName;
}

void tpCDirectGraphics::DrawSprite(tpCTexture* texture, float x, float y, float scaleX, float scaleY) {
    // The translation is not scaled: at scale 2 a sprite doubles in size, but its corner stays at
    // (x, y).
    const D3DXVECTOR2 scaling(scaleX, scaleY), translation(x, y);
    m_Sprite->Draw(texture->m_Texture, nullptr, &scaling, nullptr, 0.0f, &translation, 0xFFFFFFFF);
}

// right and bottom are exclusive: (0, 0, 32, 16) takes 32 x 16 texels, which scale 2 draws as 64 x
// 32 pixels.
void tpCDirectGraphics::DrawSpriteRect(tpCTexture* texture, float x, float y, int32_t left, int32_t top,
                                       int32_t right, int32_t bottom, float scaleX, float scaleY) {
    const RECT source{left, top, right, bottom};
    const D3DXVECTOR2 scaling(scaleX, scaleY), translation(x, y);
    m_Sprite->Draw(texture->m_Texture, &source, &scaling, nullptr, 0.0f, &translation, 0xFFFFFFFF);
}

// All subsets share one vertex buffer and differ in their index buffers. The materials stored in
// the subsets are not applied here, so a caller that wants one must set it on the device.
void tpCDirectGraphics::DrawMesh(tpCMesh* mesh) {
    // A mesh that never loaded has no vertex format: setting it would leave the next draw without one.
    if (!mesh->m_VertexBuffer) return;
    m_Device->SetStreamSource(0, mesh->m_VertexBuffer, static_cast<UINT>(mesh->m_Stride));
    // In Direct3D 8 an FVF code passed here selects the fixed-function pipeline for that vertex
    // layout.
    m_Device->SetVertexShader(mesh->m_FVF);
    const UINT vertexCount = static_cast<UINT>(mesh->m_VertexCount);
    for (uint32_t i = 0; i < mesh->m_SubsetCount; ++i) {
        const tpMeshSubset& subset = mesh->m_Subsets[i];
        m_Device->SetIndices(subset.m_IndexBuffer, 0);
        // A strip or a list shorter than one triangle draws nothing.
        if (subset.m_StripCount >= 3)
            m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, vertexCount, 0,
                                           static_cast<UINT>(subset.m_StripCount - 2));
        // Strip and list share one index buffer, with the list after the strip. A strip count of 5
        // and a list count of 6 give 5 - 2 = 3 strip triangles from index 0, then 6 / 3 = 2 list
        // triangles from index 5. The start index is therefore the strip count even when the strip
        // is too short to be drawn.
        if (subset.m_ListCount >= 3)
            m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, vertexCount,
                                           static_cast<UINT>(subset.m_StripCount),
                                           static_cast<UINT>(subset.m_ListCount / 3));
    }
}
