// Minimal body until the texture fills exist: a texture object that holds a Direct3D texture given to it and
// releases it; every fill fails.
#include "engine/image/texture.h"

tpCTexture::tpCTexture() : m_Texture(nullptr), m_Width(0), m_Height(0) {}

tpCTexture::~tpCTexture() { Release(); }

void tpCTexture::Release() {
    if (m_Texture) {
        m_Texture->Release();
        m_Texture = nullptr;
    }
}

bool tpCTexture::LoadTexture(tpCDirectGraphics*, tpCDIB*, uint32_t, uint32_t) { return false; }
bool tpCTexture::CreateTextureFromBMP(tpCDirectGraphics*, tpCDIB*, uint32_t, uint32_t) { return false; }
bool tpCTexture::CreateTextureFromTPK(tpCDirectGraphics*, tpCTPKImage*) { return false; }
bool tpCTexture::LoadTexture(tpCDirectGraphics*, const char*, uint32_t, uint32_t) { return false; }
