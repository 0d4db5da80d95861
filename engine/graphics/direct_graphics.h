// tpCDirectGraphics: the Direct3D 8 interface and device, the sprite and the font.
#pragma once

#include "platform/d3d8.h"

class tpCDirectGraphics {
public:
    tpCDirectGraphics();
    ~tpCDirectGraphics();

    bool Initialize(HWND* window, int width, int height, int windowed);
    bool CreateFontObject();
    bool CreateSpriteObject();
    void ReleaseDirectXObject();

    IDirect3D8* m_D3D;
    IDirect3DDevice8* m_Device;
    IUnknown* m_Sprite;
    IUnknown* m_Font;
};
