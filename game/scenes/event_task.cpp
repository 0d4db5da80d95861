// Minimal body until the event task is built.
#include "game/scenes/scenes.h"

void EventTask(tpTask*) {}
