// tpCTexture: one Direct3D texture (A8R8G8B8, managed pool, power-of-two sides) filled from a bitmap, a
// 24-bit layer or an image record of an archive.
#pragma once

#include "platform/d3d8.h"

#include <cstdint>

class tpCDirectGraphics;
class tpCDIB;
class tpCTPKImage;

class tpCTexture {
public:
    tpCTexture();
    virtual ~tpCTexture();
    tpCTexture(const tpCTexture&) = delete;
    tpCTexture& operator=(const tpCTexture&) = delete;

    // An 8- or 24-bit bitmap; the texture's sides follow the bitmap's up to 512 and stay as they are above.
    virtual bool LoadTexture(tpCDirectGraphics* graphics, tpCDIB* bitmap, uint32_t keyColour, uint32_t alpha);
    // A 24-bit bitmap (text and colour layers); sides are powers of two of at most 512.
    virtual bool CreateTextureFromBMP(tpCDirectGraphics* graphics, tpCDIB* bitmap, uint32_t keyColour,
                                      uint32_t alpha);
    // An image record, its pixels copied unchanged.
    virtual bool CreateTextureFromTPK(tpCDirectGraphics* graphics, tpCTPKImage* image);

    // Loads the BMP file at path and fills the texture from it as LoadTexture does.
    bool LoadTexture(tpCDirectGraphics* graphics, const char* path, uint32_t keyColour, uint32_t alpha);

    void Release();

    IDirect3DTexture8* m_Texture; // null while no texture is held
    int32_t m_Width;              // as chosen by LoadTexture
    int32_t m_Height;

private:
    // Makes sure a texture of width x height is held: the one held when it has that size, else a new one
    // (transparent black). False when it cannot be created.
    bool Prepare(tpCDirectGraphics* graphics, int32_t width, int32_t height);
};
