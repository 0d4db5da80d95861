/*
 * Keeps texels and buffer bytes in plain vectors and hands out pointers straight into them, so a
 * lock copies nothing. A successful lock or unlock passes through BeforeWrite, which has the held
 * draws drawn and then yields the resource's next stamp. Calls that fail a check return before
 * that point, so they neither draw anything nor change a stamp. A surface has no memory of its
 * own: it works on one level of its texture and renews the stamp of the whole texture.
 */
#include "platform/d3d8/resources.h"

#include "platform/host/host.h"

namespace d3d8 {

namespace {

constexpr UINT kMaxTextureSide = 4096;

// Halves both sides, holding each at 1, until both are 1: 8 x 2 goes to 4 x 1, 2 x 1 and 1 x 1,
// which makes 4 levels.
UINT ChainLength(UINT width, UINT height) {
    UINT levels = 1;
    while (width > 1 || height > 1) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        ++levels;
    }
    return levels;
}

// Held draws drawn, and a new stamp for a resource whose memory is handed out or given back.
uint64_t BeforeWrite() {
    if (g_DrawHolder) g_DrawHolder->DrawHeld();
    return NewStamp();
}

} // namespace

uint64_t NewStamp() {
    // Counts up before returning, so the first stamp is 1 and all resources draw from the same
    // sequence.
    static uint64_t last = 0;
    return ++last;
}

void Texture::Restamp() { m_Stamp = BeforeWrite(); }

Texture* Texture::Create(UINT width, UINT height, UINT levels, DWORD usage, D3DPOOL pool) {
    if (width == 0 || height == 0 || width > kMaxTextureSide || height > kMaxTextureSide) return nullptr;
    const UINT chain = ChainLength(width, height);
    if (levels == 0 || levels > chain) levels = chain;
    Texture* texture = new Texture();
    texture->m_Usage = usage;
    texture->m_Pool = pool;
    for (UINT i = 0; i < levels; ++i) {
        // The vector zeroes its elements, so a new level starts as transparent black.
        texture->m_Levels.push_back({width, height, std::vector<uint32_t>(size_t{width} * height)});
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    return texture;
}

void Texture::Describe(UINT level, D3DSURFACE_DESC* desc) const {
    const Level& l = m_Levels[level];
    desc->Format = D3DFMT_A8R8G8B8;
    desc->Usage = m_Usage;
    desc->Pool = m_Pool;
    desc->Size = l.width * l.height * 4;
    desc->Width = l.width;
    desc->Height = l.height;
}

HRESULT Texture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (!desc || level >= m_Levels.size()) return D3DERR_INVALIDCALL;
    Describe(level, desc);
    return S_OK;
}

HRESULT Texture::GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) {
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (level >= m_Levels.size()) return D3DERR_INVALIDCALL;
    *surface = new Surface(this, level);
    return S_OK;
}

Surface::Surface(Texture* texture, UINT level) : m_Texture(texture), m_Level(level) { m_Texture->AddRef(); }

Surface::~Surface() { m_Texture->Release(); }

HRESULT Surface::GetDesc(D3DSURFACE_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    m_Texture->Describe(m_Level, desc);
    return S_OK;
}

HRESULT Surface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD) {
    if (!locked) return D3DERR_INVALIDCALL;
    // Cleared ahead of the remaining checks, so a refused lock leaves a null pointer and pitch 0.
    locked->pBits = nullptr;
    locked->Pitch = 0;
    Texture::Level& level = m_Texture->LevelAt(m_Level);
    RECT whole{0, 0, static_cast<LONG>(level.width), static_cast<LONG>(level.height)};
    const RECT& r = rect ? *rect : whole;
    if (m_Locked || r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom ||
        r.right > whole.right || r.bottom > whole.bottom)
        return D3DERR_INVALIDCALL;
    if (host::FaultInjected("LockRect")) return D3DERR_INVALIDCALL;
    m_Texture->Restamp();
    m_Locked = true;
    // With a level 64 wide, left 3 and top 2 give texel 2 * 64 + 3 = 131; the pitch stays that of
    // the full row, 256 bytes.
    locked->pBits =
        level.texels.data() + static_cast<size_t>(r.top) * level.width + static_cast<size_t>(r.left);
    locked->Pitch = static_cast<INT>(level.width * 4);
    return S_OK;
}

HRESULT Surface::UnlockRect() {
    if (!m_Locked) return D3DERR_INVALIDCALL;
    // The caller may have written since the lock, so the stamp taken there no longer names these
    // contents.
    m_Texture->Restamp();
    m_Locked = false;
    return S_OK;
}

template <class Interface>
HRESULT Buffer<Interface>::Lock(UINT offset, UINT size, BYTE** data, DWORD) {
    if (!data) return D3DERR_INVALIDCALL;
    *data = nullptr;
    // Size 0 means the rest of the buffer: offset 40 of 100 bytes gives 60. An offset past the end
    // keeps size 0 and fails the next check.
    if (size == 0 && offset <= m_Bytes.size()) size = static_cast<UINT>(m_Bytes.size() - offset);
    if (size_t{offset} + size > m_Bytes.size()) return D3DERR_INVALIDCALL;
    if (host::FaultInjected(m_FaultName)) return D3DERR_INVALIDCALL;
    Restamp();
    *data = m_Bytes.data() + offset;
    return S_OK;
}

template <class Interface>
HRESULT Buffer<Interface>::Unlock() {
    Restamp();
    return S_OK;
}

template <class Interface>
void Buffer<Interface>::Restamp() {
    m_Stamp = BeforeWrite();
}

// The member templates are defined here, so both instantiations must be too for other files to
// link.
template class Buffer<IDirect3DVertexBuffer8>;
template class Buffer<IDirect3DIndexBuffer8>;

} // namespace d3d8
