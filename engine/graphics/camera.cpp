// Minimal body until the Direct3D layer exists.
#include "engine/graphics/camera.h"

void SetupCamera() {}
