// The camera: the view, world and projection matrices of the 3D scenes, and the projection scale that places
// billboards. The functions set their matrices on the application's device.
#pragma once

#include "platform/d3dx8.h"

class tpCDirectGraphics;

extern D3DXMATRIX g_ViewMatrix;
extern D3DXMATRIX g_WorldMatrix;
extern D3DXMATRIX g_ProjMatrix;
// Added to every translation of SetWorldTransform; moved only by the battle.
extern D3DXVECTOR3 g_WorldOffset;
// Pixels per unit of x / z and y / z in view space; zero until ComputeProjectionScale runs.
extern float g_ProjScaleX;
extern float g_ProjScaleY;

void ComputeProjectionScale(tpCDirectGraphics* graphics, const D3DXMATRIX* projection);
// The start-up view, an identity world and the perspective of the game (pi / 4, 4 : 3, 100 to 3000).
void SetupCamera();
// A view from (x, y, z) towards the world origin.
void SetCameraPosition(float x, float y, float z);
// The world matrix of the next object drawn: turned by yaw, pitch and roll, moved to (x, y, z) +
// g_WorldOffset.
void SetWorldTransform(float x, float y, float z, float yaw, float pitch, float roll);
