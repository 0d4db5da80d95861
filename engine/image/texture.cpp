#include "engine/image/texture.h"

#include "engine/file/log.h"
#include "engine/graphics/direct_graphics.h"
#include "engine/image/dib.h"
#include "engine/image/tpk.h"

#include <cstring>

namespace {

constexpr int32_t kMaxSide = 512;

// The smallest power of two from least up that holds s.
int32_t PowerOfTwoFrom(int32_t least, int32_t s) {
    int32_t side = least;
    while (side < s)
        side <<= 1;
    return side;
}

// Size rule of LoadTexture: at least 2, the next power of two up to 512, a larger side kept as it is.
int32_t SideForBitmap(int32_t s) { return s > kMaxSide ? s : PowerOfTwoFrom(2, s); }

// Size rule of the layer and image fills: at least 1, the next power of two, at most 512.
int32_t SideForLayer(int32_t s) { return s > kMaxSide ? kMaxSide : PowerOfTwoFrom(1, s); }

// A bitmap pixel as a texel: the key colour (0x00BBGGRR, top byte ignored) becomes transparent black, any
// other colour takes the alpha.
uint32_t Texel(uint8_t blue, uint8_t green, uint8_t red, uint32_t keyColour, uint32_t alpha) {
    const uint32_t colour = red | (green << 8) | (static_cast<uint32_t>(blue) << 16);
    if (colour == (keyColour & 0xFFFFFF)) return 0;
    return ((alpha & 0xFF) << 24) | (static_cast<uint32_t>(red) << 16) | (green << 8) | blue;
}

// The bytes of image row y (from the top) of a bitmap; null when it holds no pixels.
const uint8_t* SourceRow(const tpCDIB& bitmap, int32_t y) {
    if (!bitmap.m_Pixels) return nullptr;
    return bitmap.m_Pixels + static_cast<size_t>(bitmap.m_Height - 1 - y) * bitmap.m_Stride;
}

// The locked level 0 of a texture, unlocked and released when it goes.
class LockedLevel {
public:
    // False when the surface cannot be had; the lock's own result is not looked at (a null row is caught
    // per row).
    bool Lock(IDirect3DTexture8* texture) {
        if (FAILED(texture->GetSurfaceLevel(0, &m_Surface))) {
            m_Surface = nullptr;
            return false;
        }
        m_Rect = D3DLOCKED_RECT{};
        m_Surface->LockRect(&m_Rect, nullptr, 0);
        return true;
    }
    ~LockedLevel() {
        if (!m_Surface) return;
        m_Surface->UnlockRect();
        m_Surface->Release();
    }
    uint32_t* Row(int32_t y) const {
        if (!m_Rect.pBits) return nullptr;
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_Rect.pBits) + y * m_Rect.Pitch);
    }

private:
    IDirect3DSurface8* m_Surface = nullptr;
    D3DLOCKED_RECT m_Rect{};
};

// The log lines of one fill operation.
struct FillNames {
    const char* dataNull;
    const char* bitNull;
    const char* failed;
};
const FillNames kLoadTexture = {"ERROR!! -tpCTexture::LoadTexture [data]の値がNULLです。",
                                "ERROR!! -tpCTexture::LoadTexture [bit]の値がNULLです。",
                                "!-ERROR-! LoadTexture."};
const FillNames kFromBMP = {"ERROR!! -tpCTexture::CreateTextureFromBMP [data]の値がNULLです。",
                            "ERROR!! -tpCTexture::CreateTextureFromBMP [bit]の値がNULLです。",
                            "!-ERROR-! CreateTextureFromBMP"};
const FillNames kFromTPK = {"ERROR!! -tpCTexture::CreateTextureFromTPK [data]の値がNULLです。",
                            "ERROR!! -tpCTexture::CreateTextureFromTPK [bit]の値がNULLです。",
                            "!-ERROR-! CreateTextureFromTPK"};

// Writes rows 0..height-1 of the locked level from a bitmap, columns 0..width-1, through the key and alpha;
// false (with its line) at the first null row.
bool CopyBitmapRows(const LockedLevel& level, const tpCDIB& bitmap, int32_t width, int32_t height,
                    uint32_t keyColour, uint32_t alpha, const FillNames& names) {
    const RGBQUAD* palette = bitmap.m_Info ? bitmap.GetBitmapInfo()->bmiColors : nullptr;
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* dst = level.Row(y);
        if (!dst) {
            tpCLog::Write(names.dataNull);
            return false;
        }
        const uint8_t* src = SourceRow(bitmap, y);
        if (!src) {
            tpCLog::Write(names.bitNull);
            return false;
        }
        if (bitmap.m_BitCount == 24) {
            for (int32_t x = 0; x < width; ++x, src += 3)
                dst[x] = Texel(src[0], src[1], src[2], keyColour, alpha);
        } else {
            for (int32_t x = 0; x < width; ++x) {
                const RGBQUAD& c = palette[src[x]];
                dst[x] = Texel(c.rgbBlue, c.rgbGreen, c.rgbRed, keyColour, alpha);
            }
        }
    }
    return true;
}

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

// An image record's side as a signed size (records are at most 4 G pixels; anything past 512 is cut anyway).
int32_t ClampSide(uint32_t side) { return side > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(side); }

} // namespace

tpCTexture::tpCTexture() : m_Texture(nullptr), m_Width(0), m_Height(0) {}

tpCTexture::~tpCTexture() { Release(); }

void tpCTexture::Release() {
    if (!m_Texture) return;
    m_Texture->Release();
    m_Texture = nullptr;
}

bool tpCTexture::Prepare(tpCDirectGraphics* graphics, int32_t width, int32_t height) {
    if (m_Texture) {
        // A refill from a source of another size gets a texture of that size, so no fill writes outside.
        D3DSURFACE_DESC desc{};
        if (SUCCEEDED(m_Texture->GetLevelDesc(0, &desc)) && static_cast<int32_t>(desc.Width) == width &&
            static_cast<int32_t>(desc.Height) == height)
            return true;
        Release();
    }
    // The device makes new textures transparent black, so the texels outside the source are never garbage.
    if (FAILED(graphics->m_Device->CreateTexture(width, height, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                                 &m_Texture))) {
        m_Texture = nullptr;
        return false;
    }
    return true;
}

bool tpCTexture::LoadTexture(tpCDirectGraphics* graphics, tpCDIB* bitmap, uint32_t keyColour,
                             uint32_t alpha) {
    m_Width = SideForBitmap(bitmap->m_Width);
    m_Height = SideForBitmap(bitmap->m_Height);
    LockedLevel level;
    if (!Prepare(graphics, m_Width, m_Height) || !level.Lock(m_Texture)) {
        tpCLog::Write(kLoadTexture.failed);
        return false;
    }
    // A texture from a bitmap wider than 512 keeps the bitmap's side, so the whole bitmap fits.
    if (!CopyBitmapRows(level, *bitmap, bitmap->m_Width, bitmap->m_Height, keyColour, alpha, kLoadTexture)) {
        tpCLog::Write(kLoadTexture.failed);
        return false;
    }
    return true;
}

bool tpCTexture::CreateTextureFromBMP(tpCDirectGraphics* graphics, tpCDIB* bitmap, uint32_t keyColour,
                                      uint32_t alpha) {
    const int32_t width = SideForLayer(bitmap->m_Width);
    const int32_t height = SideForLayer(bitmap->m_Height);
    bool ok = false;
    {
        LockedLevel level;
        if (bitmap->m_BitCount == 24 && Prepare(graphics, width, height) && level.Lock(m_Texture))
            ok = CopyBitmapRows(level, *bitmap, Min(width, bitmap->m_Width), Min(height, bitmap->m_Height),
                                keyColour, alpha, kFromBMP);
    }
    if (!ok) {
        tpCLog::Write(kFromBMP.failed);
        Release();
    }
    return ok;
}

bool tpCTexture::CreateTextureFromTPK(tpCDirectGraphics* graphics, tpCTPKImage* image) {
    const int32_t imageWidth = ClampSide(image->m_Width);
    const int32_t imageHeight = ClampSide(image->m_Height);
    const int32_t width = SideForLayer(imageWidth);
    const int32_t height = SideForLayer(imageHeight);
    bool ok = false;
    {
        LockedLevel level;
        if (Prepare(graphics, width, height) && level.Lock(m_Texture)) {
            ok = true;
            // A record larger than 512 is copied as far as the texture reaches.
            const int32_t rows = Min(height, imageHeight);
            const int32_t columns = Min(width, imageWidth);
            for (int32_t y = 0; y < rows && ok; ++y) {
                uint32_t* dst = level.Row(y);
                const char* fault = !dst ? kFromTPK.dataNull : !image->m_Pixels ? kFromTPK.bitNull : nullptr;
                if (fault) {
                    tpCLog::Write(fault);
                    ok = false;
                    break;
                }
                std::memcpy(dst, image->m_Pixels + static_cast<size_t>(y) * image->m_Width,
                            static_cast<size_t>(columns) * sizeof(uint32_t));
            }
        }
    }
    if (!ok) {
        tpCLog::Write(kFromTPK.failed);
        Release();
    }
    return ok;
}

bool tpCTexture::LoadTexture(tpCDirectGraphics* graphics, const char* path, uint32_t keyColour,
                             uint32_t alpha) {
    tpCDIB bitmap;
    if (!bitmap.LoadBMP(path)) {
        bitmap.Release();
        tpCLog::WriteFormat("!-ERROR-! LoadTexture(DIB) [%s]", path);
        return false;
    }
    tpCLog::WriteFormat(">Complete -LoadTexture(DIB) [%s]", path);
    bool ok = LoadTexture(graphics, &bitmap, keyColour, alpha);
    bitmap.Release();
    return ok;
}
