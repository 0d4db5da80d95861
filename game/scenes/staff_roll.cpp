// Minimal body until the staff roll is built.
#include "game/scenes/scenes.h"

void CreditsTask(tpTask*) {}
