// The mp3 track player; switched off in both builds.
#pragma once

#include <cstdint>

bool PlayMp3Track(int32_t track);
void PollMp3Events();
void ReleaseMp3Graph();
