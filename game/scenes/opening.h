// The opening scene: logo, opening text and title logo, then the title menu.
#pragma once

#include "engine/app/task_manager.h"

void OpeningTask(tpTask* task);
