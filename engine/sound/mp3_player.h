// The mp3 track player: one of fourteen tracks through a DirectShow filter graph. Switched off in both builds
// (g_Mp3Enabled is 0 and nothing sets it): a request then only records the track.
#pragma once

#include "platform/dshow.h"

#include <cstdint>

bool PlayMp3Track(int32_t track);
void CreateMp3Graph();
void ReleaseMp3Graph();
// Handles the graph's pending events; called on every idle pass of the main loop.
void PollMp3Events();

extern uint8_t g_Mp3Enabled; // the enable setting
extern int32_t g_Mp3Track;   // the last track requested; -1 at start
extern uint8_t g_Mp3Loop;    // 1 when the playing track starts again at its end
extern IGraphBuilder* g_Mp3Graph;
extern IMediaControl* g_Mp3Control;
extern IMediaEventEx* g_Mp3Event;
extern IMediaSeeking* g_Mp3Seeking;
