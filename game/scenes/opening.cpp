// Minimal bodies until the opening and the title menu are built: the tasks stay and show nothing.
#include "game/scenes/scenes.h"

void OpeningTask(tpTask*) {}
void TitleMenuTask(tpTask*) {}
void BgmTask(tpTask*) {}
void BackdropTask(tpTask*) {}
