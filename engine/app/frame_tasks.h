// The two engine tasks that frame every tick: the scene begins at level 0 and is presented at level 9.
#pragma once

#include "engine/app/task_manager.h"

#include <cstdint>

// Key lock-out in ticks: tasks act on a key only while it is 0; EndFrameTask counts it down.
extern int32_t g_KeyWait;
// Set while the lock-out stands at 1 only because Z or X is still held after its count ran out.
extern uint8_t g_KeyWaitHeld;

void BeginFrameTask(tpTask* task);
void EndFrameTask(tpTask* task);
