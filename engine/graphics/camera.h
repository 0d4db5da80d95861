// The camera: view and projection of the 3D scenes.
#pragma once

void SetupCamera();
