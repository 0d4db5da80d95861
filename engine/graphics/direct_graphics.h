// tpCDirectGraphics: the Direct3D 8 interface and device, the sprite and the font; the set-up of the device
// and the drawing of sprites and meshes.
#pragma once

#include "platform/d3d8.h"
#include "platform/d3dx8.h"

#include <cstdint>

class tpCMesh;
class tpCTexture;

class tpCDirectGraphics {
public:
    tpCDirectGraphics();
    ~tpCDirectGraphics();
    tpCDirectGraphics(const tpCDirectGraphics&) = delete;
    tpCDirectGraphics& operator=(const tpCDirectGraphics&) = delete;

    // The interface and the device for the window: hardware vertex processing, else software.
    bool Initialize(HWND* window, int width, int height, int windowed);
    bool CreateFontObject();
    bool CreateSpriteObject();
    // Releases the device, the interface, the sprite and the font, in that order.
    void ReleaseDirectXObject();

    // The name of a format for the log, kept in g_FormatName; a format without a name leaves the last one.
    static const char* GetFormatName(D3DFORMAT format);

    // The whole texture with its top left corner at (x, y), scaled; the texture's own colours and alpha.
    void DrawSprite(tpCTexture* texture, float x, float y, float scaleX, float scaleY);
    // The same for the source rectangle (left, top, right, bottom) of the texture, in texels.
    void DrawSpriteRect(tpCTexture* texture, float x, float y, int32_t left, int32_t top, int32_t right,
                        int32_t bottom, float scaleX, float scaleY);
    // Every subset of the mesh: its strip, then its list. The caller sets texture, states and world matrix.
    void DrawMesh(tpCMesh* mesh);

    IDirect3D8* m_D3D;
    IDirect3DDevice8* m_Device;
    ID3DXSprite* m_Sprite;
    ID3DXFont* m_Font; // created at set-up, never used for drawing
};

extern char g_FormatName[32];
