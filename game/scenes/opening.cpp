// Minimal body until the scenes exist: the task stays and shows nothing.
#include "game/scenes/opening.h"

void OpeningTask(tpTask*) {}
