// The resource stores of the scenes.
#pragma once

// Releases the sound segments and the map props; called when the window is destroyed.
void ReleaseResource();
