// An observer of the draws of the device and of the sprite object, for tests that check what a frame drew.
// It is null unless a test sets it, so a draw pays one test of a pointer.
#pragma once

#include "platform/d3d8.h"

namespace d3d8 {

// A sprite as the sprite object was asked to draw it.
struct SpriteDrawCall {
    IDirect3DTexture8* texture;
    RECT source;  // the whole texture when the call gave none
    float sx, sy; // scale
    float x, y;   // translation
    D3DCOLOR colour;
};

// A primitive draw with the state of the device in force.
struct PrimitiveDrawCall {
    IDirect3DTexture8* texture; // stage 0; null for none
    DWORD vertexShader;
    D3DPRIMITIVETYPE type;
    UINT primitiveCount;
    const D3DMATRIX* world;
    DWORD alphaBlendEnable;
    DWORD srcBlend;
    DWORD destBlend;
    DWORD zEnable;
};

struct DrawObserver {
    void (*sprite)(const SpriteDrawCall& call);
    void (*primitive)(const PrimitiveDrawCall& call);
};

inline const DrawObserver* g_DrawObserver = nullptr;

} // namespace d3d8
